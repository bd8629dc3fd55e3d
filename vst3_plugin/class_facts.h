// What the factory says of the plug-in's one class, and what the bundle's
// moduleinfo.json repeats: read by the entry point and by the build's
// moduleinfo writer alike. Standard library only, so that the writer builds
// for the build machine.
#pragma once

#include <cstdint>

#ifndef ZT_VERSION
#error "ZT_VERSION (installer/VERSION) must be defined by the build"
#endif

namespace class_facts {

constexpr const char* kName = "zt:Reverb";
constexpr const char* kVendor = "Lorimette Corvane";
constexpr const char* kUrl = "";
constexpr const char* kEmail = "";
constexpr const char* kVersion = ZT_VERSION;
constexpr const char* kSubCategories = "Fx|Reverb";
// The processor class id, as the four numbers the interface writes ids with.
constexpr std::uint32_t kClassId[4] = {0x7A7452B5, 0x4C6F7269, 0x9E3D0C21, 0x5A1B8F63};

} // namespace class_facts
