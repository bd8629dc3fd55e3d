// Figures of the benchmark and the tables that print them.
#pragma once

#include <string>
#include <vector>

struct Spread {
    double median = 0.0, min = 0.0, max = 0.0;
};
Spread spreadOf(std::vector<double> values);

// One row per plug-in of one case; the first row is ours, the ratio column
// is our median over the row's.
struct CaseRow {
    std::string name;
    Spread nsPerFrame;
};
void printCaseTable(const std::string& title, const std::vector<CaseRow>& rows);

// Instructions per frame over the three cases (noise in blocks of 512, of 64,
// silence after a burst); below 0 where not counted. The first row is ours.
struct InstructionRow {
    std::string name;
    double perFrame[3];
};
void printInstructionTable(const std::vector<InstructionRow>& rows);

// A target line: "name: value (target <= limit) met/MISSED".
void printTarget(const std::string& what, double value, double limit, const char* unit);
// A ratio without a target: "name: value x".
void printRatio(const std::string& what, double value);
