#include "tools/bench/bench_cases.h"

namespace {

constexpr float kNoiseAmplitude = 0.5f;
constexpr std::uint32_t kNoiseSeed = 0x5eed1234u;

} // namespace

const char* caseTitle(BenchCase which)
{
    switch (which) {
    case BenchCase::kNoise512:
        return "White noise, blocks of 512 frames";
    case BenchCase::kNoise64:
        return "White noise, blocks of 64 frames";
    default:
        return "Silence after a burst of full-scale noise, blocks of 512";
    }
}

const char* caseName(BenchCase which)
{
    switch (which) {
    case BenchCase::kNoise512:
        return "noise512";
    case BenchCase::kNoise64:
        return "noise64";
    default:
        return "silence";
    }
}

bool caseByName(const std::string& name, BenchCase* which)
{
    for (BenchCase candidate : kBenchCases) {
        if (name == caseName(candidate)) {
            *which = candidate;
            return true;
        }
    }
    return false;
}

int caseBlockFrames(BenchCase which)
{
    return which == BenchCase::kNoise64 ? 64 : 512;
}

StereoSignal caseSignal(BenchCase which, std::int64_t frames)
{
    if (which == BenchCase::kSilenceAfterBurst)
        return silence(frames);
    return whiteNoise(frames, kNoiseAmplitude, kNoiseSeed);
}

bool caseHasPrelude(BenchCase which)
{
    return which == BenchCase::kSilenceAfterBurst;
}

StereoSignal casePrelude()
{
    return whiteNoise(2 * static_cast<std::int64_t>(kBenchRate), 1.0f, kNoiseSeed + 1);
}

std::vector<CaseRow> runCase(std::vector<Contender>& contenders, BenchCase which,
                             std::int64_t frames, int reps)
{
    const int block = caseBlockFrames(which);
    const StereoSignal timed = caseSignal(which, frames);
    const StereoSignal prelude = caseHasPrelude(which) ? casePrelude() : StereoSignal{};
    std::vector<std::vector<double>> samples(contenders.size());
    for (Contender& contender : contenders) {
        restartPlugin(*contender.plugin, block);
        processSignal(*contender.plugin, caseHasPrelude(which) ? prelude : timed, block);
    }
    for (int rep = 0; rep < reps; ++rep) {
        for (std::size_t index = 0; index < contenders.size(); ++index) {
            host::HostedPlugin& plugin = *contenders[index].plugin;
            if (caseHasPrelude(which))
                processSignal(plugin, prelude, block);
            double ns = processSignal(plugin, timed, block);
            samples[index].push_back(ns / static_cast<double>(timed.frames()));
        }
    }
    std::vector<CaseRow> rows;
    for (std::size_t index = 0; index < contenders.size(); ++index)
        rows.push_back({contenders[index].name, spreadOf(samples[index])});
    return rows;
}
