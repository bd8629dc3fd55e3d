// The name of the plug-in's one program, as the host reads and sets it. The
// program's values are the current parameters themselves.
#pragma once

struct ProgramName {
    static constexpr int kNameSize = 24; // 23 characters and the terminator

    char text[kNameSize];

    ProgramName();
    // Keeps at most 23 characters.
    void set(const char* name);
};
