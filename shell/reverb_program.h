// The plug-in's one VST program. It always mirrors the current parameters:
// every parameter setter writes into it.
#pragma once

#include "model/parameter_table.h"

struct ReverbProgram {
    static constexpr int kNameSize = 24; // 23 characters and the terminator

    float values[kNumParams];
    char name[kNameSize];

    ReverbProgram();
    void setName(const char* text);
};
