/*
 * Keeps the handle DllMain receives, for moduleInstance() to hand out.
 */
#include "editor/module.h"

namespace {
HINSTANCE instance = nullptr;
}

HINSTANCE moduleInstance()
{
    return instance;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instanceHandle, DWORD, LPVOID)
{
    instance = instanceHandle;
    return TRUE;
}
