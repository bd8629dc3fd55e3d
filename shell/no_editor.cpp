// Editor factory of builds without an editor window (the native Linux build).
#include "shell/editor_factory.h"

vst::AEffEditor* createEditor(ReverbPlugin*)
{
    return nullptr;
}
