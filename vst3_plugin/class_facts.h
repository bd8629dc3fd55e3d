// What the factory says of the plug-in's one class, and what the bundle's
// moduleinfo.json repeats: read by the entry point and by the build's
// moduleinfo writer alike. Nothing but the product's facts and the standard
// library, so that the writer builds for the build machine.
#pragma once

#include "core/product_info.h"

#include <cstdint>

namespace class_facts {

constexpr const char* kName = kProductName;
constexpr const char* kVendor = kVendorName;
constexpr const char* kUrl = "";
constexpr const char* kEmail = "";
constexpr const char* kVersion = kVersionText;
constexpr const char* kSubCategories = "Fx|Reverb";
// The processor class id, as the four numbers the interface writes ids with.
constexpr std::uint32_t kClassId[4] = {0x7A7452B5, 0x4C6F7269, 0x9E3D0C21, 0x5A1B8F63};

} // namespace class_facts
