/*
 * Reduces repeated timings to median, minimum and maximum, and prints results as Markdown tables
 * and aligned lines on standard output. Both tables take their first row as the reference: its
 * figure is divided by that of each later row, so a ratio below 1 means the first row is the
 * cheaper one.
 */
#include "tools/bench/bench_table.h"

#include "tools/bench/bench_run.h"

#include <algorithm>
#include <cstdio>

// Takes its own copy, since the median needs the values sorted. An empty list gives zeros.
Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
    spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

void printCaseTable(const std::string& title, const std::vector<CaseRow>& rows)
{
    std::printf("\n%s\n\n", title.c_str());
    std::printf("| plug-in | ns/frame median | min | max | x real time | ours / this |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    // One frame lasts about 20833 ns at 48 kHz, so 100 ns per frame prints as 208 times real time.
    const double framePeriodNs = 1.0e9 / kBenchRate;
    for (const CaseRow& row : rows) {
        const Spread& ns = row.nsPerFrame;
        std::printf("| %s | %.1f | %.1f | %.1f | %.0f |", row.name.c_str(), ns.median, ns.min,
                    ns.max, framePeriodNs / ns.median);
        // Rows are told apart by address, not by name, so the loop must go by reference.
        if (&row == &rows.front())
            std::printf(" - |\n");
        else
            std::printf(" %.2f |\n", rows.front().nsPerFrame.median / ns.median);
    }
}

void printInstructionTable(const std::vector<InstructionRow>& rows)
{
    std::printf("\nInstructions per stereo frame under callgrind (48 kHz)\n\n");
    std::printf("| plug-in | noise, 512 | noise, 64 | silence after burst | ours / this, noise, "
                "512 |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const InstructionRow& row : rows) {
        std::printf("| %s |", row.name.c_str());
        for (double count : row.perFrame) {
            if (count < 0.0)
                std::printf(" - |");
            else
                std::printf(" %.0f |", count);
        }
        // A count that is missing or zero can't be a divisor, so the ratio is left out.
        if (&row == &rows.front() || row.perFrame[0] <= 0.0)
            std::printf(" - |\n");
        else
            std::printf(" %.2f |\n", rows.front().perFrame[0] / row.perFrame[0]);
    }
}

void printTarget(const std::string& what, double value, double limit, const char* unit)
{
    // A value equal to the limit counts as met.
    std::printf("%-52s %8.2f%s (target <= %.2f%s) %s\n", what.c_str(), value, unit, limit, unit,
                value <= limit ? "met" : "MISSED");
}

void printRatio(const std::string& what, double value)
{
    std::printf("%-52s %8.2fx\n", what.c_str(), value);
}
