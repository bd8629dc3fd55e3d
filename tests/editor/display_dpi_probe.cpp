// Run by display_dpi_test.sh in a Wine prefix whose display resolution it
// set: loads the plug-in as a host does, with no content scale and no
// choice of the user, and prints what follows from the resolution alone:
//   dpi N
//   rect W H            effEditGetRect before the opening
//   window W H          the editor's window once open
//   dialog ID W H font F clipped C
// the last for each preset dialog made from its template, F the height of
// its font in pixels, C how many of its texts do not fit their controls.
#include "presets/dialog_ids.h"
#include "tools/host/vst_host.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

INT_PTR CALLBACK quietDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Static texts (wrapped) and buttons whose text, in the dialog's font, needs
// more room than the control has.
int clippedTexts(HWND dialog)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font);
    int clipped = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {}, text[256] = {};
        GetClassNameA(child, className, sizeof className);
        GetWindowTextA(child, text, sizeof text);
        std::string kind = className;
        if (!*text || (kind != "Static" && kind != "Button"))
            continue;
        RECT client;
        GetClientRect(child, &client);
        RECT needed = {0, 0, client.right, 0};
        DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK);
        if (needed.right > client.right || needed.bottom > client.bottom) {
            std::printf("  clipped \"%s\": needs %ldx%ld, has %ldx%ld\n", text, needed.right,
                        needed.bottom, client.right, client.bottom);
            ++clipped;
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return clipped;
}

int fontHeight(HWND dialog)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return metrics.tmHeight;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: display_dpi_probe PLUGIN.dll\n");
        return 2;
    }
    std::string error;
    auto plugin = host::HostedPlugin::load(argv[1], &error);
    if (!plugin) {
        std::fprintf(stderr, "display_dpi_probe: %s\n", error.c_str());
        return 1;
    }
    HDC screen = GetDC(nullptr);
    std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);

    vst::ERect* rect = nullptr;
    plugin->dispatch(vst::effEditGetRect, 0, 0, &rect);
    if (rect)
        std::printf("rect %d %d\n", rect->right - rect->left, rect->bottom - rect->top);

    HWND frame = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 950,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (plugin->dispatch(vst::effEditOpen, 0, 0, frame) == 1) {
        HWND editor = FindWindowExA(frame, nullptr, "ztReverbWindowClass", nullptr);
        RECT client = {};
        GetClientRect(editor, &client);
        std::printf("window %ld %ld\n", client.right, client.bottom);
        plugin->dispatch(vst::effEditClose);
    }

    HMODULE module = GetModuleHandleA(argv[1]);
    if (!module) {
        const char* name = argv[1];
        for (const char* at = argv[1]; *at; ++at)
            if (*at == '/' || *at == '\\')
                name = at + 1;
        module = GetModuleHandleA(name);
    }
    for (int id : {ZT_DIALOG_PRESET_MANAGER, ZT_DIALOG_ADD_PRESET, ZT_DIALOG_RENAME_PRESET,
                   ZT_DIALOG_NEW_BANK}) {
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(id), frame, quietDialog, 0);
        if (!dialog) {
            std::printf("dialog %d missing\n", id);
            continue;
        }
        RECT client = {};
        GetClientRect(dialog, &client);
        int height = fontHeight(dialog);
        int clipped = clippedTexts(dialog);
        std::printf("dialog %d %ld %ld font %d clipped %d\n", id, client.right, client.bottom,
                    height, clipped);
        DestroyWindow(dialog);
    }
    DestroyWindow(frame);
    return 0;
}
