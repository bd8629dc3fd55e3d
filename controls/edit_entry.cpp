// The in-place text entry of the edit fields: a standard edit window over
// the field that commits on Enter and is discarded on Escape or when it loses
// the keyboard focus. Only one can have the focus, so the module keeps one.
#include "controls/edit_field.h"

#include "controls/control_classes.h"
#include "controls/control_font.h"
#include "controls/control_scale.h"

namespace {

constexpr int kEntryId = 4321;
constexpr int kMostTextLength = 255;

// Module-wide: the open entry.
HWND openEntryWindow = nullptr;

WNDPROC previousProcedure(HWND entry)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(entry, GWLP_USERDATA));
}

// Copies the typed text into the field and tells the field's parent, which
// reads and applies it; the step 0 makes it rewrite the field's text. The
// two are one change of the user's.
void commit(HWND entry)
{
    HWND field = GetParent(entry);
    char text[kMostTextLength + 1] = "";
    GetWindowTextA(entry, text, sizeof text);
    SetWindowTextA(field, text);
    HWND parent = GetParent(field);
    WORD id = static_cast<WORD>(GetDlgCtrlID(field));
    LPARAM fieldWindow = reinterpret_cast<LPARAM>(field);
    PostMessageA(parent, EFN_BEGINCHANGE, id, fieldWindow);
    PostMessageA(parent, WM_COMMAND, MAKEWPARAM(id, kEditEntryCommitted), fieldWindow);
    PostMessageA(parent, EFN_STEP, MAKEWPARAM(id, 0), fieldWindow);
    PostMessageA(parent, EFN_ENDCHANGE, id, fieldWindow);
}

LRESULT CALLBACK entryProc(HWND entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = previousProcedure(entry);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && entry == openEntryWindow) {
            commit(entry);
            closeEntry();
            return 0;
        }
        if (wParam == VK_ESCAPE && entry == openEntryWindow) {
            closeEntry();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The edit window finishes its own focus handling (its caret) first.
        LRESULT result = CallWindowProcA(previous, entry, message, wParam, lParam);
        if (entry == openEntryWindow)
            closeEntry();
        return result;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(entry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        if (entry == openEntryWindow)
            openEntryWindow = nullptr;
        break;
    }
    return CallWindowProcA(previous, entry, message, wParam, lParam);
}

// The library keeps the font; the entry only borrows it.
void giveControlFont(HWND entry, int percent)
{
    HDC dc = GetDC(entry);
    HFONT font =
        dc ? controlFont(dc, percent) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (dc)
        ReleaseDC(entry, dc);
    SendMessageA(entry, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

void openEntry(HWND field, int percent)
{
    closeEntry();
    RECT client;
    GetClientRect(field, &client);
    int margin = scaledLength(2, percent);
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(field, GWLP_HINSTANCE));
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_RIGHT | ES_AUTOHSCROLL;
    HWND entry = CreateWindowExA(0, "EDIT", "", style, margin, margin, client.right - 2 * margin,
                                 client.bottom - 2 * margin, field,
                                 reinterpret_cast<HMENU>(kEntryId), module, nullptr);
    if (!entry)
        return;
    giveControlFont(entry, percent);
    char text[kMostTextLength + 1] = "";
    GetWindowTextA(field, text, sizeof text);
    SetWindowTextA(entry, text);
    SetFocus(entry);
    SendMessageA(entry, EM_SETSEL, 0, -1);
    // The previous procedure is in place before the first message reaches
    // the entry procedure.
    SetWindowLongPtrA(entry, GWLP_USERDATA, GetWindowLongPtrA(entry, GWLP_WNDPROC));
    SetWindowLongPtrA(entry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entryProc));
    openEntryWindow = entry;
}

void closeEntry()
{
    HWND entry = openEntryWindow;
    if (!entry)
        return;
    // Forgotten before the destruction, whose focus change must not close it
    // a second time.
    openEntryWindow = nullptr;
    DestroyWindow(entry);
}

bool isEntryOpen()
{
    return openEntryWindow != nullptr;
}
