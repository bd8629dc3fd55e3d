// The time-based step of a wheel turn, shared by the slider and the edit
// field: the quicker the notches follow each other, the larger the step.
#pragma once

#include <windows.h>

#include <cstdint>

// notches x |notches| x max(500 / dt, 1), dt being the milliseconds since the
// previous wheel message (at least 1), and records this message's time. The
// difference is taken on the unsigned 32-bit clock, so that a first message
// (last time 0) and the clock's wrap-around count as a slow turn rather than
// as one of 500 times the step.
inline std::int64_t wheelStep(int notches, LONG messageTime, LONG& lastWheelTime)
{
    std::uint32_t elapsed =
        static_cast<std::uint32_t>(messageTime) - static_cast<std::uint32_t>(lastWheelTime);
    lastWheelTime = messageTime;
    if (elapsed < 1)
        elapsed = 1;
    std::int64_t speed = 500 / elapsed;
    if (speed < 1)
        speed = 1;
    std::int64_t magnitude = notches < 0 ? -static_cast<std::int64_t>(notches) : notches;
    return notches * magnitude * speed;
}
