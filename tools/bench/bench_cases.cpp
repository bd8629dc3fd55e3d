/*
 * Defines what is fed to the plug-ins in each benchmark case and times all cases over all
 * contenders. runCases builds the signals once, then collects nanoseconds per frame into a table
 * indexed by case, contender and repetition. caseRows and pairedRatio reduce that table, so they
 * need the contender order used for the run. Enumerator values serve directly as case indices.
 */
#include "tools/bench/bench_cases.h"

namespace {

constexpr float kNoiseAmplitude = 0.5f;
// A fixed seed gives every run and every contender the same noise.
constexpr std::uint32_t kNoiseSeed = 0x5eed1234u;

} // namespace

const char* caseTitle(BenchCase which)
{
    switch (which) {
    case BenchCase::kNoise512:
        return "White noise, blocks of 512 frames";
    case BenchCase::kNoise64:
        return "White noise, blocks of 64 frames";
    // Stands for the silence case, here and in caseName.
    default:
        return "Silence after a burst of full-scale noise, blocks of 512";
    }
}

// These names go unquoted into the callgrind command line and come back through caseByName, so
// they must stay free of spaces and distinct.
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

// Leaves *which untouched when no name matches.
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
    // Two seconds at full scale, from a different seed than the timed noise.
    return whiteNoise(2 * static_cast<std::int64_t>(kBenchRate), 1.0f, kNoiseSeed + 1);
}

int caseSeconds(BenchCase which)
{
    return which == BenchCase::kSilenceAfterBurst ? 20 : 10;
}

CaseSamples runCases(std::vector<Contender>& contenders, int reps)
{
    // The enumerators must run from 0 without gaps and all be listed in kBenchCases, or the
    // indices below leave these arrays.
    constexpr int kCases = sizeof kBenchCases / sizeof kBenchCases[0];
    const auto rate = static_cast<std::int64_t>(kBenchRate);
    StereoSignal timed[kCases];
    for (BenchCase which : kBenchCases)
        timed[static_cast<int>(which)] = caseSignal(which, caseSeconds(which) * rate);
    const StereoSignal prelude = casePrelude();

    CaseSamples samples(kCases, std::vector<std::vector<double>>(contenders.size()));
    for (int rep = -1; rep < reps; ++rep) { // repetition -1 warms up, untimed
        for (BenchCase which : kBenchCases) {
            const int block = caseBlockFrames(which);
            const StereoSignal& signal = timed[static_cast<int>(which)];
            for (std::size_t index = 0; index < contenders.size(); ++index) {
                host::HostedPlugin& plugin = *contenders[index].plugin;
                // The restart comes before the prelude, so that the timed silence directly follows
                // the burst.
                restartPlugin(plugin, block);
                if (caseHasPrelude(which))
                    processSignal(plugin, prelude, block);
                double ns = processSignal(plugin, signal, block);
                // Dividing by the frame count makes the 20-second case comparable with the
                // 10-second ones.
                if (rep >= 0)
                    samples[static_cast<int>(which)][index].push_back(
                        ns / static_cast<double>(signal.frames()));
            }
        }
    }
    return samples;
}

std::vector<CaseRow> caseRows(const CaseSamples& samples, BenchCase which,
                              const std::vector<Contender>& contenders)
{
    std::vector<CaseRow> rows;
    for (std::size_t index = 0; index < contenders.size(); ++index)
        rows.push_back({contenders[index].name, spreadOf(samples[static_cast<int>(which)][index])});
    return rows;
}

double pairedRatio(const CaseSamples& samples, BenchCase caseA, std::size_t a, BenchCase caseB,
                   std::size_t b)
{
    const std::vector<double>& first = samples[static_cast<int>(caseA)][a];
    const std::vector<double>& second = samples[static_cast<int>(caseB)][b];
    std::vector<double> ratios;
    // Divides before taking the median: times 10, 30, 10 against 20, 60, 20 give 0.5 three times,
    // and the slow middle repetition cancels out.
    for (std::size_t rep = 0; rep < first.size() && rep < second.size(); ++rep)
        ratios.push_back(first[rep] / second[rep]);
    return spreadOf(ratios).median;
}
