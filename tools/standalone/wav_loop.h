// Reads a WAV file into a stereo loop for the standalone host, so that users
// can hear the plug-in on their own material. Deliberately small: PCM of 16,
// 24 or 32 bits and 32-bit float, mono or more channels (the first two are
// used; mono is played on both sides).
#pragma once

#include "tools/standalone/demo_signal.h"

#include <string>

namespace standalone {

// Fills loop and sampleRate from the file. Returns false and fills error for
// a file that cannot be read or is not such a WAV.
bool loadWavLoop(const std::string& path, StereoLoop* loop, int* sampleRate, std::string* error);

} // namespace standalone
