// A host that sets a locale with a decimal comma in the C runtime it shares
// with the plug-in (msvcrt): what the plug-in writes and reads must not change,
// neither the host's display texts nor the editor's fields and readouts.
#include "controls/control_classes.h"
#include "editor/control_ids.h"
#include "tests/editor/editor_host.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using namespace ControlId;

constexpr int kParams = 18;
constexpr int kDecayParam = 8;

class DecimalCommaHost : public ::testing::Test {
protected:
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // The host's locale; "German" is a name Windows' C runtime knows (Wine's
    // too), where "de-DE" is not.
    static void useDecimalComma()
    {
        ASSERT_NE(std::setlocale(LC_ALL, "German"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }

    // Every display text, at settings that give decimals in each kind of field.
    static std::vector<std::string> displayTexts(host::HostedPlugin& plugin)
    {
        std::vector<std::string> texts;
        for (float value : {0.0f, 0.37f, 1.0f})
            for (int id = 0; id < kParams; ++id) {
                plugin.setParameter(id, value);
                texts.push_back(plugin.parameterDisplay(id));
            }
        return texts;
    }

    // The editor after a typed Decay entry and a block whose input peaks at
    // 0.5 (-6.0 dB) with the dry path alone.
    static std::vector<std::string> editorTexts()
    {
        EditorHost host;
        EXPECT_TRUE(host.openEditor());
        HWND decay = host.control(DecayEdit);
        SetWindowTextA(decay, "2.25");
        SendMessageA(host.editorWindow(), WM_COMMAND, MAKEWPARAM(DecayEdit, 0x300),
                     reinterpret_cast<LPARAM>(decay));
        host.plugin().setParameter(11, 0.0f); // ER silent
        host.plugin().setParameter(12, 0.0f); // Reverb silent
        host.plugin().resume();
        float left[256], right[256], outLeft[256], outRight[256];
        for (int i = 0; i < 256; ++i) {
            left[i] = i % 2 ? 0.5f : -0.25f;
            right[i] = 0.25f;
        }
        float* inputs[2] = {left, right};
        float* outputs[2] = {outLeft, outRight};
        host.plugin().processReplacing(inputs, outputs, 256);
        EXPECT_TRUE(EditorHost::pumpUntil([&] {
            int maximum = -9999;
            SendMessageA(host.control(InputMeterLeft), MTM_GETMAX,
                         reinterpret_cast<WPARAM>(&maximum), 0);
            return maximum == -60;
        }));
        host.idle();
        return {host.plugin().parameterDisplay(kDecayParam), host.text(DecayEdit),
                host.text(InputReadout), host.text(OutputReadout)};
    }
};

TEST_F(DecimalCommaHost, DisplayTextsReadAsInTheCLocale)
{
    EditorHost reference;
    std::vector<std::string> expected = displayTexts(reference.plugin());
    useDecimalComma();
    EditorHost host;
    EXPECT_EQ(displayTexts(host.plugin()), expected);
}

TEST_F(DecimalCommaHost, TypedEntriesAndReadoutsReadAsInTheCLocale)
{
    std::vector<std::string> expected = editorTexts();
    ASSERT_EQ(expected[0], "2.2");
    ASSERT_NE(expected[2].find("-6.0"), std::string::npos) << expected[2];
    useDecimalComma();
    EXPECT_EQ(editorTexts(), expected);
}

} // namespace
