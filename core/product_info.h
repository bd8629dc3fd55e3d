// What every format tells its host about the product.
#pragma once

#if !defined(ZT_VERSION_TEXT)
#error "the build defines the product's version from installer/VERSION"
#endif

constexpr const char* kProductName = "zt:Reverb";
constexpr const char* kVendorName = "Lorimette Corvane";
constexpr const char* kVersionText = ZT_VERSION_TEXT;
constexpr int kVersionMajor = ZT_VERSION_MAJOR;
constexpr int kVersionMinor = ZT_VERSION_MINOR;
constexpr int kVersionPatch = ZT_VERSION_PATCH;
// One number, as hosts compare versions: 1.2.3 is 1203.
constexpr int kVersionNumber = kVersionMajor * 1000 + kVersionMinor * 100 + kVersionPatch;
