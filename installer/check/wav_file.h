// Writes interleaved 32-bit float samples as a WAV file (for sox and players).
#pragma once

#include <string>
#include <vector>

bool writeFloatWav(const std::string& path, const std::vector<float>& interleaved, int channels,
                   int sampleRate);
