// A minimal VST 2.x effect that reports how a host drives it: an editor of a
// size unlike the real one, made of two solid-coloured child windows, and
// processing that halves the signal. It writes what it sees to standard
// output, so that a test can check the standalone host's sizing, idle calls,
// close order, audio path and screenshot without depending on the real
// editor.
#include "vst/aeffect.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr int kEditorWidth = 300;
constexpr int kEditorHeight = 200;
// The inner panel sits in the lower right, so that a screenshot shows where
// child windows are, not only that they are there.
constexpr RECT kInnerPanel = {200, 100, 300, 200};
constexpr COLORREF kOuterColour = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kInnerColour = RGB(0xC0, 0x80, 0x40);
constexpr char kOuterClass[] = "ztProbeEditorOuter";
constexpr char kInnerClass[] = "ztProbeEditorInner";

struct ProbeState {
    vst::AEffect effect = {};
    vst::ERect rect = {0, 0, kEditorHeight, kEditorWidth};
    HWND editor = nullptr;
    HBRUSH brushes[2] = {};
    long idleCalls = 0;
};

HINSTANCE moduleHandle()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&moduleHandle), &module);
    return module;
}

// Straight to the handle: the host's C runtime buffers its own stdout apart
// from this module's.
void report(const char* format, long a = 0, long b = 0)
{
    char line[160];
    int length = std::snprintf(line, sizeof(line), format, a, b);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
}

void registerClass(const char* name, HBRUSH brush)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = moduleHandle();
    windowClass.hbrBackground = brush;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

void openEditor(ProbeState* state, HWND parent)
{
    RECT client = {};
    GetClientRect(parent, &client);
    report("probe: editor opened in a %ldx%ld client\n", client.right, client.bottom);
    state->brushes[0] = CreateSolidBrush(kOuterColour);
    state->brushes[1] = CreateSolidBrush(kInnerColour);
    registerClass(kOuterClass, state->brushes[0]);
    registerClass(kInnerClass, state->brushes[1]);
    state->editor = CreateWindowExA(0, kOuterClass, "", WS_CHILD | WS_VISIBLE, 0, 0, kEditorWidth,
                                    kEditorHeight, parent, nullptr, moduleHandle(), nullptr);
    CreateWindowExA(0, kInnerClass, "", WS_CHILD | WS_VISIBLE, kInnerPanel.left, kInnerPanel.top,
                    kInnerPanel.right - kInnerPanel.left, kInnerPanel.bottom - kInnerPanel.top,
                    state->editor, nullptr, moduleHandle(), nullptr);
    state->idleCalls = 0;
}

void closeEditor(ProbeState* state)
{
    if (!state->editor)
        return;
    DestroyWindow(state->editor);
    state->editor = nullptr;
    UnregisterClassA(kInnerClass, moduleHandle());
    UnregisterClassA(kOuterClass, moduleHandle());
    for (HBRUSH& brush : state->brushes) {
        DeleteObject(brush);
        brush = nullptr;
    }
    report("probe: editor closed after %ld idle calls\n", state->idleCalls);
}

vst::VstIntPtr VST_CALL dispatcher(vst::AEffect* effect, vst::VstInt32 opcode, vst::VstInt32,
                                   vst::VstIntPtr, void* ptr, float)
{
    auto* state = static_cast<ProbeState*>(effect->object);
    switch (opcode) {
    case vst::effClose:
        report(state->editor ? "probe: closed with the editor open\n"
                             : "probe: closed with the editor closed\n");
        delete state;
        return 1;
    case vst::effEditGetRect:
        *static_cast<vst::ERect**>(ptr) = &state->rect;
        return 1;
    case vst::effEditOpen:
        openEditor(state, static_cast<HWND>(ptr));
        return 1;
    case vst::effEditClose:
        closeEditor(state);
        return 0;
    case vst::effEditIdle:
        if (state->editor)
            ++state->idleCalls;
        return 0;
    default:
        return 0;
    }
}

void VST_CALL processReplacing(vst::AEffect*, float** inputs, float** outputs, vst::VstInt32 frames)
{
    for (int channel = 0; channel < 2; ++channel)
        for (vst::VstInt32 i = 0; i < frames; ++i)
            outputs[channel][i] = 0.5f * inputs[channel][i];
}

void VST_CALL process(vst::AEffect*, float** inputs, float** outputs, vst::VstInt32 frames)
{
    for (int channel = 0; channel < 2; ++channel)
        for (vst::VstInt32 i = 0; i < frames; ++i)
            outputs[channel][i] += 0.5f * inputs[channel][i];
}

void VST_CALL setParameter(vst::AEffect*, vst::VstInt32, float) {}
float VST_CALL getParameter(vst::AEffect*, vst::VstInt32)
{
    return 0.0f;
}

} // namespace

extern "C" __declspec(dllexport) vst::AEffect* VST_CALL VSTPluginMain(vst::AudioMasterCallback)
{
    auto* state = new ProbeState;
    vst::AEffect& effect = state->effect;
    effect.magic = vst::kEffectMagic;
    effect.dispatcher = dispatcher;
    effect.process = process;
    effect.processReplacing = processReplacing;
    effect.setParameter = setParameter;
    effect.getParameter = getParameter;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = vst::effFlagsHasEditor | vst::effFlagsCanReplacing;
    effect.object = state;
    effect.uniqueID = vst::fourCharCode('z', 't', 'P', 'b');
    effect.version = 1;
    return &effect;
}
