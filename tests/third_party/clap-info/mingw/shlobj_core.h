// mingw-w64 declares what Windows SDKs split out into <shlobj_core.h> in
// <shlobj.h>; clap-info's scanner includes the former.
#pragma once
#include <shlobj.h>
