// A one-line progress bar on stderr for long renders, redrawn in place.
#pragma once

#include <cstdint>

namespace render {

// True when stderr is a terminal (a console under Windows).
bool stderrIsTerminal();

class ProgressBar {
public:
    // totalFrames at sampleRate; draws nothing when not enabled.
    ProgressBar(bool enabled, std::uint64_t totalFrames, std::uint32_t sampleRate);

    // Redraws when the shown figure changes, at most a thousand times a run,
    // so that drawing costs nothing next to the audio.
    void update(std::uint64_t framesDone);
    // Draws the full bar and ends the line.
    void finish();

private:
    void draw(std::uint64_t framesDone);

    bool enabled;
    std::uint64_t totalFrames;
    std::uint32_t sampleRate;
    int shownPerMille = -1;
};

} // namespace render
