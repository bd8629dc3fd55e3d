// The plug-in module's instance handle, saved when the module is attached. It
// serves for loading resources and registering window classes.
#pragma once

#include <windows.h>

HINSTANCE moduleInstance();
