// Writes the parameter table as comma-separated text, one row per parameter
// in ParamId order, for the build's scripts (the factory preset library
// generator reads its columns and ranges from it):
//   print_parameter_table OUTPUT.csv
#include "model/parameter_table.h"

#include <cstdio>

namespace {

const char* displayName(DisplayKind kind)
{
    switch (kind) {
    case DisplayKind::Decibels:
        return "decibels";
    case DisplayKind::Whole:
        return "whole";
    case DisplayKind::Tenths:
        return "tenths";
    case DisplayKind::OnOff:
        return "onoff";
    }
    return "";
}

const char* offName(OffEnd off)
{
    switch (off) {
    case OffEnd::None:
        return "none";
    case OffEnd::Lowest:
        return "lowest";
    case OffEnd::Highest:
        return "highest";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_parameter_table OUTPUT.csv\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "print_parameter_table: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "id,name,label,min,max,display,off,factory\n");
    for (int id = 0; id < kNumParams; ++id) {
        const ParamRow& row = paramRow(id);
        std::fprintf(out, "%d,%s,%s,%ld,%ld,%s,%s,%ld\n", id, row.name, row.label,
                     static_cast<long>(row.minValue), static_cast<long>(row.maxValue),
                     displayName(row.display), offName(row.off),
                     static_cast<long>(row.factoryValue));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
