// The VST 3 binary interface: the plug-in factory (IPluginFactory and its
// versions 2 and 3) with the class descriptions it hands out.
#pragma once

#include "vst3/base.h"

namespace vst3 {

// 64 + 256 + 128 characters and the 4-byte flags give 452. The static constants take no room in
// the structure.
struct PFactoryInfo {
    enum : int32 {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4,
    };
    static constexpr int kURLSize = 256;
    static constexpr int kEmailSize = 128;
    static constexpr int kNameSize = 64;

    // The size includes the terminator, so a vendor name has at most 63 bytes; the other text
    // fields follow the same rule.
    char8 vendor[kNameSize];
    char8 url[kURLSize];
    char8 email[kEmailSize];
    int32 flags;
};

struct PClassInfo {
    // The largest int32, meaning no limit on how many instances may be created.
    static constexpr int32 kManyInstances = 0x7FFFFFFF;
    static constexpr int kCategorySize = 32;
    static constexpr int kNameSize = 64;

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
};

// The first four fields repeat PClassInfo at the same offsets, 116 bytes. The flags (4),
// subcategories (128) and three 64-byte strings bring it to 440.
struct PClassInfo2 {
    static constexpr int kVendorSize = 64;
    static constexpr int kVersionSize = 64;
    static constexpr int kSubCategoriesSize = 128;

    TUID cid;
    int32 cardinality;
    char8 category[PClassInfo::kCategorySize];
    char8 name[PClassInfo::kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char8 vendor[kVendorSize];
    char8 version[kVersionSize];
    char8 sdkVersion[kVersionSize];
};

// Only name, vendor, version and sdkVersion widen to 16-bit characters; category and subCategories
// stay 8-bit. From name on, the offsets differ from PClassInfo2, so one cannot be copied over the
// other as a block: 52 + 128 + 4 + 128 + 3 * 128 = 696.
struct PClassInfoW {
    TUID cid;
    int32 cardinality;
    char8 category[PClassInfo::kCategorySize];
    char16 name[PClassInfo::kNameSize];
    uint32 classFlags;
    char8 subCategories[PClassInfo2::kSubCategoriesSize];
    char16 vendor[PClassInfo2::kVendorSize];
    char16 version[PClassInfo2::kVersionSize];
    char16 sdkVersion[PClassInfo2::kVersionSize];
};

static_assert(sizeof(PFactoryInfo) == 452, "PFactoryInfo layout");
static_assert(sizeof(PClassInfo) == 116, "PClassInfo layout");
static_assert(sizeof(PClassInfo2) == 440, "PClassInfo2 layout");
static_assert(sizeof(PClassInfoW) == 696, "PClassInfoW layout");

class IPluginFactory : public FUnknown {
public:
    static constexpr Uid iid = makeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

    virtual tresult VST3_CALL getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 VST3_CALL countClasses() = 0;
    virtual tresult VST3_CALL getClassInfo(int32 index, PClassInfo* info) = 0;
    // Despite the string type, cid and iid point to 16 raw id bytes that may include zeros, as the
    // id of FUnknown does. Compare them with sameUid, since a string comparison would stop at the
    // first zero.
    virtual tresult VST3_CALL createInstance(FIDString cid, FIDString iid, void** object) = 0;

protected:
    ~IPluginFactory() = default;
};

// Single inheritance keeps one table that only grows: getClassInfo2 comes after the seven entries
// of IPluginFactory, so the same object pointer can serve callers of either version.
class IPluginFactory2 : public IPluginFactory {
public:
    // Hides the iid of the base class. A queryInterface has to compare against each version's id
    // separately, because inheriting the methods does not make the older id match.
    static constexpr Uid iid = makeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

    virtual tresult VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) = 0;

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    static constexpr Uid iid = makeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

    virtual tresult VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    // Comes last in the table, as the tenth entry after getClassInfoUnicode.
    virtual tresult VST3_CALL setHostContext(FUnknown* context) = 0;

protected:
    ~IPluginFactory3() = default;
};

// The category of an audio processor class and the SDK version the class
// descriptions name.
constexpr const char* kVstAudioEffectClass = "Audio Module Class";
// Ten characters and a terminator, well within the 64 that sdkVersion holds. PClassInfoW needs it
// widened to char16 one character at a time, not copied as bytes.
constexpr const char* kVstVersionString = "VST 3.7.14";

// The module's exported entry, for hosts and test hosts.
using GetFactoryProc = IPluginFactory*(VST3_CALL*)();

} // namespace vst3
