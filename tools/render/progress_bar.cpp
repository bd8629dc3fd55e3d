/*
 * Draws one status line on stderr: a bar, a percentage, and the audio time rendered against the
 * total audio time, not the time spent waiting. update() takes a running frame count and redraws
 * only when the per-mille figure moves; finish() draws the full line again and moves to a new one.
 */
#include "tools/render/progress_bar.h"

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace render {

namespace {

constexpr int kBarWidth = 30;

std::string clock(double seconds)
{
    long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

} // namespace

bool stderrIsTerminal()
{
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

ProgressBar::ProgressBar(bool enabled, std::uint64_t totalFrames, std::uint32_t sampleRate)
    : enabled(enabled), totalFrames(totalFrames), sampleRate(sampleRate)
{
}

void ProgressBar::update(std::uint64_t framesDone)
{
    if (!enabled)
        return;
    // With no frames to render the figure is 1000, which avoids dividing by zero and shows a full
    // bar.
    int perMille = totalFrames ? static_cast<int>(framesDone * 1000 / totalFrames) : 1000;
    if (perMille != shownPerMille) {
        shownPerMille = perMille;
        draw(framesDone);
    }
}

void ProgressBar::finish()
{
    if (!enabled)
        return;
    draw(totalFrames);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void ProgressBar::draw(std::uint64_t framesDone)
{
    int perMille = totalFrames ? static_cast<int>(framesDone * 1000 / totalFrames) : 1000;
    // Integer division rounds down: 455 per mille gives 455 * 30 / 1000 = 13 marks and 17 dashes,
    // shown as 45.5%.
    int filled = perMille * kBarWidth / 1000;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '-');
    double done = static_cast<double>(framesDone) / sampleRate;
    double total = static_cast<double>(totalFrames) / sampleRate;
    std::fprintf(stderr, "\r[%s] %3d.%d%%  %s / %s", bar.c_str(), perMille / 10, perMille % 10,
                 clock(done).c_str(), clock(total).c_str());
    std::fflush(stderr);
}

} // namespace render
