// The module's exports as VST 3 hosts look for them: GetPluginFactory, and
// InitDll / ExitDll (Windows) or ModuleEntry / ModuleExit (Linux) around
// the module's use. The factory describes the one class and makes its
// instances.
#include "vst3/factory.h"
#include "vst3/strings.h"
#include "vst3_plugin/class_facts.h"
#include "vst3_plugin/reverb_vst3.h"

using namespace vst3;

#if defined(_WIN32)
// Hosts look the exports up by plain name, so C linkage has to keep C++ name mangling off them.
#define VST3_EXPORT extern "C" __declspec(dllexport)
#else
// Default visibility keeps the symbol exported even when the module is built with hidden symbols.
#define VST3_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Built from the same four numbers that the moduleinfo writer prints as the CID, so the factory
// and the JSON file can't name different classes.
constexpr Uid kClassUid = makeUid(class_facts::kClassId[0], class_facts::kClassId[1],
                                  class_facts::kClassId[2], class_facts::kClassId[3]);

// One factory for the module's life: static, so its references count
// nothing.
class ReverbFactory final : public IPluginFactory3 {
public:
    // One object answers for the whole chain of factory interfaces, so every accepted id gets the
    // same pointer. An unknown id sets the caller's pointer to null. No addRef is needed on
    // success because the count is fixed.
    tresult VST3_CALL queryInterface(const TUID iid, void** object) override
    {
        if (!object)
            return kInvalidArgument;
        if (sameUid(iid, FUnknown::iid) || sameUid(iid, IPluginFactory::iid) ||
            sameUid(iid, IPluginFactory2::iid) || sameUid(iid, IPluginFactory3::iid)) {
            *object = this;
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    // A constant count means that no number of release calls can destroy the static object, even
    // when a host's calls don't balance.
    uint32 VST3_CALL addRef() override { return 1; }
    uint32 VST3_CALL release() override { return 1; }

    tresult VST3_CALL getFactoryInfo(PFactoryInfo* info) override
    {
        if (!info)
            return kInvalidArgument;
        *info = PFactoryInfo{};
        copyText(info->vendor, sizeof info->vendor, class_facts::kVendor);
        copyText(info->url, sizeof info->url, class_facts::kUrl);
        copyText(info->email, sizeof info->email, class_facts::kEmail);
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    // Index 0 is therefore the one index that the three class info methods accept; they refuse
    // others, and a null target, before writing anything.
    int32 VST3_CALL countClasses() override { return 1; }
    tresult VST3_CALL getClassInfo(int32 index, PClassInfo* info) override
    {
        if (index != 0 || !info)
            return kInvalidArgument;
        *info = PClassInfo{};
        // The id is raw bytes, not text: a text copy would stop at the first zero byte.
        std::memcpy(info->cid, kClassUid.bytes, sizeof info->cid);
        info->cardinality = PClassInfo::kManyInstances;
        copyText(info->category, sizeof info->category, kVstAudioEffectClass);
        copyText(info->name, sizeof info->name, class_facts::kName);
        return kResultOk;
    }
    // The caller's pointer is cleared before anything can fail, so each later error leaves it
    // null. The new instance comes with a reference of its own, which covers it while the
    // requested interface is looked up.
    tresult VST3_CALL createInstance(FIDString cid, FIDString iid, void** object) override
    {
        if (!object)
            return kInvalidArgument;
        *object = nullptr;
        if (!sameUid(cid, kClassUid))
            return kNoInterface;
        ReverbVst3* instance = ReverbVst3::create();
        if (!instance)
            return kOutOfMemory;
        const tresult result = instance->queryInterface(iid, object);
        // Must run on both outcomes. After a successful query the caller's reference keeps the
        // instance alive; after a refused one this was the last reference, and the instance
        // deletes itself here.
        instance->release(); // the reference queryInterface took is the caller's
        return result;
    }

    // Has the fields of getClassInfo plus sub-categories, vendor and versions. A fact that both
    // report has to be changed in each, and in getClassInfoUnicode too.
    tresult VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) override
    {
        if (index != 0 || !info)
            return kInvalidArgument;
        *info = PClassInfo2{};
        std::memcpy(info->cid, kClassUid.bytes, sizeof info->cid);
        info->cardinality = PClassInfo::kManyInstances;
        copyText(info->category, sizeof info->category, kVstAudioEffectClass);
        copyText(info->name, sizeof info->name, class_facts::kName);
        copyText(info->subCategories, sizeof info->subCategories, class_facts::kSubCategories);
        copyText(info->vendor, sizeof info->vendor, class_facts::kVendor);
        copyText(info->version, sizeof info->version, class_facts::kVersion);
        // This is the version text of the interface, taken from the vst3 headers, while the field
        // before it carries the product's own version.
        copyText(info->sdkVersion, sizeof info->sdkVersion, kVstVersionString);
        return kResultOk;
    }

    tresult VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) override
    {
        if (index != 0 || !info)
            return kInvalidArgument;
        *info = PClassInfoW{};
        std::memcpy(info->cid, kClassUid.bytes, sizeof info->cid);
        info->cardinality = PClassInfo::kManyInstances;
        copyText(info->category, sizeof info->category, kVstAudioEffectClass);
        // The wide copies take their size in char16 units. With sizeof, which counts bytes, the
        // limit would be twice the array's length and a long text could run past its end. The id,
        // category and sub-categories stay char fields in this struct, so sizeof fits them.
        copyToUtf16(info->name, PClassInfo::kNameSize, class_facts::kName);
        copyText(info->subCategories, sizeof info->subCategories, class_facts::kSubCategories);
        copyToUtf16(info->vendor, PClassInfo2::kVendorSize, class_facts::kVendor);
        copyToUtf16(info->version, PClassInfo2::kVersionSize, class_facts::kVersion);
        copyToUtf16(info->sdkVersion, PClassInfo2::kVersionSize, kVstVersionString);
        return kResultOk;
    }
    // The context is accepted but not kept, so no reference to it is taken.
    tresult VST3_CALL setHostContext(FUnknown*) override { return kResultOk; }
};

// Lives in static storage, so pointers handed to the host stay valid until the module is unloaded.
ReverbFactory factory;

} // namespace

// Each call returns the same object, and nothing is allocated, so the result is never null.
VST3_EXPORT IPluginFactory* VST3_CALL GetPluginFactory()
{
    return &factory;
}

// The module keeps nothing that needs setting up or tearing down: these only
// answer that it is ready.
#if defined(_WIN32)
VST3_EXPORT bool VST3_CALL InitDll()
{
    return true;
}

VST3_EXPORT bool VST3_CALL ExitDll()
{
    return true;
}
#else
VST3_EXPORT bool ModuleEntry(void*)
{
    return true;
}

VST3_EXPORT bool ModuleExit()
{
    return true;
}
#endif
