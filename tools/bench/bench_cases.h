// The benchmark's cases and the wall-clock run of one case over several
// plug-ins loaded side by side.
#pragma once

#include "tools/bench/bench_run.h"
#include "tools/bench/bench_table.h"

#include <string>
#include <vector>

enum class BenchCase { kNoise512, kNoise64, kSilenceAfterBurst };
constexpr BenchCase kBenchCases[] = {BenchCase::kNoise512, BenchCase::kNoise64,
                                     BenchCase::kSilenceAfterBurst};

// Printed titles and the names the command line uses.
const char* caseTitle(BenchCase which);
const char* caseName(BenchCase which);
bool caseByName(const std::string& name, BenchCase* which);
int caseBlockFrames(BenchCase which);

// The signal of a case: white noise (amplitude 0.5) or silence, `frames`
// long; the silence comes after a burst of full-scale noise (`prelude`,
// processed untimed before each timed pass).
StereoSignal caseSignal(BenchCase which, std::int64_t frames);
bool caseHasPrelude(BenchCase which);
StereoSignal casePrelude();

// The seconds of audio a case times per repetition.
int caseSeconds(BenchCase which);

// Nanoseconds per frame of every repetition: [case][contender][repetition].
using CaseSamples = std::vector<std::vector<std::vector<double>>>;

// Every contender processes every case once untimed; then each repetition
// runs every case on every contender in turn, moments apart.
CaseSamples runCases(std::vector<Contender>& contenders, int reps);

// One row per contender for a case: median, least and most.
std::vector<CaseRow> caseRows(const CaseSamples& samples, BenchCase which,
                              const std::vector<Contender>& contenders);

// The median over the repetitions of contender a's time in case A over
// contender b's in case B in the same repetition. The two ran moments apart,
// so a machine that slows down for a while slows both: ratios between cases
// are as fair as ratios between plug-ins.
double pairedRatio(const CaseSamples& samples, BenchCase caseA, std::size_t a, BenchCase caseB,
                   std::size_t b);
