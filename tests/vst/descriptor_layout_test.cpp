// The descriptor and the request numbers as hosts compiled against the
// original interface read them: by offset and by number. Built for 32-bit and
// 64-bit Windows and natively, so each layout is checked where it is used.
#include "vst/aeffect.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct Field {
    const char* name;
    std::size_t offset;
    std::size_t offset32;
    std::size_t offset64;
};

#define ZT_FIELD(name, offset32, offset64)                                                         \
    {                                                                                              \
#name, offsetof(vst::AEffect, name), offset32, offset64                                    \
    }

TEST(Descriptor, FieldsSitWhereHostsReadThem)
{
    const Field fields[] = {
        ZT_FIELD(magic, 0, 0),
        ZT_FIELD(dispatcher, 4, 8),
        ZT_FIELD(process, 8, 16),
        ZT_FIELD(setParameter, 12, 24),
        ZT_FIELD(getParameter, 16, 32),
        ZT_FIELD(numPrograms, 20, 40),
        ZT_FIELD(numParams, 24, 44),
        ZT_FIELD(numInputs, 28, 48),
        ZT_FIELD(numOutputs, 32, 52),
        ZT_FIELD(flags, 36, 56),
        ZT_FIELD(reserved1, 40, 64),
        ZT_FIELD(reserved2, 44, 72),
        ZT_FIELD(initialDelay, 48, 80),
        ZT_FIELD(realQualities, 52, 84),
        ZT_FIELD(offQualities, 56, 88),
        ZT_FIELD(ioRatio, 60, 92),
        ZT_FIELD(object, 64, 96),
        ZT_FIELD(user, 68, 104),
        ZT_FIELD(uniqueID, 72, 112),
        ZT_FIELD(version, 76, 116),
        ZT_FIELD(processReplacing, 80, 120),
        ZT_FIELD(processDoubleReplacing, 84, 128),
        ZT_FIELD(future, 88, 136),
    };
    const bool wide = sizeof(void*) == 8;
    for (const Field& field : fields)
        EXPECT_EQ(field.offset, wide ? field.offset64 : field.offset32) << field.name;
    EXPECT_EQ(sizeof(vst::AEffect), wide ? 192u : 144u);
    EXPECT_EQ(sizeof(vst::ERect), 8u);
    EXPECT_EQ(offsetof(vst::ERect, right), 6u);
}

#undef ZT_FIELD

TEST(Descriptor, RequestNumbersAndCodesAreTheInterfaces)
{
    // A number left out in the middle of the list would shift every later one.
    const struct {
        const char* name;
        int value;
        int expected;
    } numbers[] = {
        {"effEditIdle", vst::effEditIdle, 19},
        {"effIdentify", vst::effIdentify, 22},
        {"effSetChunk", vst::effSetChunk, 24},
        {"effProcessEvents", vst::effProcessEvents, 25},
        {"effString2Parameter", vst::effString2Parameter, 27},
        {"effGetPlugCategory", vst::effGetPlugCategory, 35},
        {"effSetBypass", vst::effSetBypass, 44},
        {"effGetVendorString", vst::effGetVendorString, 47},
        {"effVendorSpecific", vst::effVendorSpecific, 50},
        {"effCanDo", vst::effCanDo, 51},
        {"effGetVstVersion", vst::effGetVstVersion, 58},
        {"audioMasterPinConnected", vst::audioMasterPinConnected, 4},
        {"effFlagsCanReplacing", vst::effFlagsCanReplacing, 16},
        {"effFlagsCanDoubleReplacing", vst::effFlagsCanDoubleReplacing, 4096},
    };
    for (const auto& number : numbers)
        EXPECT_EQ(number.value, number.expected) << number.name;
    // 'VstP' as a 32-bit value, first character in the highest byte.
    EXPECT_EQ(vst::kEffectMagic, 0x56737450);
}

} // namespace
