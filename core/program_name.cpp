/*
 * Fills the fixed name buffer, first with the factory name, then with whatever set is given.
 */
#include "core/program_name.h"

#include <cstring>

namespace {
constexpr const char* kFactoryProgramName = "[1] Default Reverb";
} // namespace

ProgramName::ProgramName()
{
    set(kFactoryProgramName);
}

void ProgramName::set(const char* name)
{
    std::strncpy(text, name, kNameSize - 1);
    // strncpy writes no terminator once it has copied 23 characters.
    text[kNameSize - 1] = 0;
}
