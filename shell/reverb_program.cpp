/*
 * Fills a new program with the table's factory values and the default name.
 */
#include "shell/reverb_program.h"

#include <cstring>

namespace {
constexpr const char* kFactoryProgramName = "[1] Default Reverb";
} // namespace

ReverbProgram::ReverbProgram()
{
    // Copying the stored bits gives exactly the table's float, without any conversion.
    for (int id = 0; id < kNumParams; ++id)
        std::memcpy(&values[id], &paramRow(id).factoryBits, sizeof(float));
    setName(kFactoryProgramName);
}

void ReverbProgram::setName(const char* text)
{
    // strncpy adds no terminator to a text that fills the space, hence the explicit one.
    std::strncpy(name, text, kNameSize - 1);
    name[kNameSize - 1] = 0;
}
