// The editor's gestures on their way to the host: the editor's thread puts
// each begin, value and end in, and whoever hands events to the host takes
// them out (process on the audio thread, or flush, which CLAP never runs at
// the same time as process). One producer, one consumer, a fixed ring: no
// lock and no allocation on either side.
#pragma once

#include <atomic>
#include <cstdint>

namespace clapreverb {

struct EditMessage {
    enum class Kind : std::uint8_t { Begin, Value, End };
    Kind kind;
    std::int32_t param;
    std::int32_t value; // the integer value, for Value
};

class EditQueue {
public:
    // Room for far more than a drag makes between two blocks.
    static constexpr std::uint32_t kCapacity = 1024;

    // False when the ring is full: the message is dropped, the value itself
    // stays in the plug-in.
    bool push(const EditMessage& message)
    {
        std::uint32_t write = writeCount.load(std::memory_order_relaxed);
        if (write - readCount.load(std::memory_order_acquire) >= kCapacity)
            return false;
        slots[write % kCapacity] = message;
        writeCount.store(write + 1, std::memory_order_release);
        return true;
    }

    bool pop(EditMessage* message)
    {
        std::uint32_t read = readCount.load(std::memory_order_relaxed);
        if (read == writeCount.load(std::memory_order_acquire))
            return false;
        *message = slots[read % kCapacity];
        readCount.store(read + 1, std::memory_order_release);
        return true;
    }

private:
    EditMessage slots[kCapacity] = {};
    std::atomic<std::uint32_t> writeCount{0};
    std::atomic<std::uint32_t> readCount{0};
};

} // namespace clapreverb
