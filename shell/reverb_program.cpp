#include "shell/reverb_program.h"

#include <cstring>

ReverbProgram::ReverbProgram()
{
    for (int id = 0; id < kNumParams; ++id)
        std::memcpy(&values[id], &kFactoryValueBits[id], sizeof(float));
    setName(kFactoryProgramName);
}

void ReverbProgram::setName(const char* text)
{
    std::strncpy(name, text, kNameSize - 1);
    name[kNameSize - 1] = 0;
}
