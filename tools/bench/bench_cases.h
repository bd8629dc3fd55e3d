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

// Every contender processes every case once untimed; then each repetition
// runs every case on every contender in turn, so that contenders and cases
// share the machine's moods alike (ratios between cases are as fair as
// ratios between plug-ins). Per case one row per contender, in their order.
std::vector<std::vector<CaseRow>> runCases(std::vector<Contender>& contenders, int reps);
