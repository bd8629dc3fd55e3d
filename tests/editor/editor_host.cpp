/*
 * Stands in for a host: it loads the plug-in, gives its editor a frame window and answers the
 * popup menus it opens. The constructor loads the plug-in and makes the frame, openEditor fits the
 * frame before the editor opens in it, and pumpUntil runs the messages. A menu blocks its caller
 * in a modal loop, so chooseNextMenuItem has to be called before the click that opens it. Its
 * timer callback answerMenu then reads the choice from variables shared by the whole file, which
 * hold one pending answer at a time.
 */
#include "tests/editor/editor_host.h"

namespace {

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

HWND createHostFrame()
{
    // The class is registered once for the process, however many frames are made.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = frameProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "EditorTestFrame";
        RegisterClassA(&windowClass);
        registered = true;
    }
    HWND frame =
        CreateWindowExA(0, "EditorTestFrame", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 460,
                        500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    return frame;
}

int liveGdiObjects()
{
    DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0)
        return static_cast<int>(counted);
    // A GDI handle's low 16 bits are its index, so this range covers the whole table. Index 0 is
    // skipped as the null handle.
    int live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++live;
    return live;
}

namespace {

int pendingMenuChoice = 0;
int pendingSubmenuChoice = -1;
std::vector<ShownMenuItem> shownMenu;

constexpr UINT kGetMenuHandle = 0x01E1; // MN_GETHMENU

// Calls itself for a submenu, so the recorded tree is as deep as the menu.
std::vector<ShownMenuItem> menuItems(HMENU menu)
{
    std::vector<ShownMenuItem> items;
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
        ShownMenuItem item;
        item.text = (info.fType & MFT_SEPARATOR) ? "-" : text;
        item.id = info.hSubMenu ? 0 : static_cast<int>(info.wID);
        item.checked = (info.fState & MFS_CHECKED) != 0;
        item.radio = (info.fType & MFT_RADIOCHECK) != 0;
        item.grayed = (info.fState & MFS_GRAYED) != 0;
        if (info.hSubMenu)
            item.submenu = menuItems(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

void CALLBACK answerMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    // With no menu up yet the timer keeps running and looks again at its next tick, 20 ms later.
    HWND menu = FindWindowA("#32768", nullptr);
    if (!menu)
        return;
    KillTimer(nullptr, timer);
    shownMenu = menuItems(reinterpret_cast<HMENU>(SendMessageA(menu, kGetMenuHandle, 0, 0)));
    if (pendingMenuChoice < 0) {
        EndMenu();
        return;
    }
    // Nothing is selected when the menu opens, so the first Down reaches item 0 and choice 2 takes
    // three. The keys are posted, not sent, and wait for the menu's own loop.
    for (int step = 0; step <= pendingMenuChoice; ++step)
        PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    if (pendingSubmenuChoice >= 0) {
        // Right opens the submenu with its first item selected.
        PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
        for (int step = 0; step < pendingSubmenuChoice; ++step)
            PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    }
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

} // namespace

EditorHost::EditorHost(host::HostAnswers answers)
{
    std::string error;
    hosted = host::HostedPlugin::load(ZT_PLUGIN_FILE, &error, 2400, answers);
    frame = createHostFrame();
    // The callback holds this object's address, so the host must stay where it was built.
    if (hosted)
        hosted->onSizeWindow = [this](int width, int height) { fitFrame(width, height); };
}

SIZE EditorHost::editorRect()
{
    // The plug-in hands back a pointer to its own rectangle; a refusal or a null pointer gives an
    // empty size, which openEditor does not fit the frame to.
    vst::ERect* rect = nullptr;
    if (hosted->dispatch(vst::effEditGetRect, 0, 0, &rect) != 1 || !rect)
        return {0, 0};
    return {rect->right - rect->left, rect->bottom - rect->top};
}

// The frame's client area to the editor's size, the non-client parts added.
void EditorHost::fitFrame(int width, int height)
{
    // The adjusted rectangle starts at negative coordinates, so the outer size is the difference
    // of its edges.
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(frame, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(frame, GWL_EXSTYLE)));
    SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

EditorHost::~EditorHost()
{
    // The editor closes first, then the plug-in goes, and the frame last, since it is the editor's
    // parent.
    if (editorWindow())
        closeEditor();
    hosted.reset();
    if (frame)
        DestroyWindow(frame);
}

bool EditorHost::openEditor()
{
    if (!hosted)
        return false;
    SIZE size = editorRect();
    if (size.cx > 0 && size.cy > 0)
        fitFrame(size.cx, size.cy);
    return hosted->dispatch(vst::effEditOpen, 0, 0, frame) == 1 && editorWindow();
}

vst::VstIntPtr EditorHost::openEditorIn(HWND parent)
{
    return hosted->dispatch(vst::effEditOpen, 0, 0, parent);
}

void EditorHost::closeEditor()
{
    hosted->dispatch(vst::effEditClose);
}

HWND EditorHost::editorWindow() const
{
    // Searches only this frame's direct children; an editor opened in another parent is not found
    // here.
    return FindWindowExA(frame, nullptr, "ztReverbWindowClass", nullptr);
}

std::string EditorHost::text(int id) const
{
    char buffer[256] = {};
    GetWindowTextA(control(id), buffer, sizeof buffer);
    return buffer;
}

void EditorHost::pump(DWORD milliseconds)
{
    pumpUntil([] { return false; }, milliseconds);
}

bool EditorHost::pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The queue is emptied at least once, even with a timeout of 0. The signed difference survives
    // the tick count's wrap: 32 ms from 0xFFFFFFF0 ends at 0x10, and 0x10 minus 0xFFFFFFF0 is
    // still 32.
    DWORD end = GetTickCount() + timeoutMs;
    MSG message;
    do {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition())
            return true;
        Sleep(1);
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
    return condition();
}

void chooseNextMenuItem(int selectableIndex, int submenuIndex)
{
    pendingMenuChoice = selectableIndex;
    pendingSubmenuChoice = submenuIndex;
    shownMenu.clear();
    // A thread timer fires inside the menu's modal loop.
    SetTimer(nullptr, 0, 20, answerMenu);
}

const std::vector<ShownMenuItem>& lastShownMenu()
{
    // The reference is to the shared list, which the next chooseNextMenuItem clears; copy it to
    // compare two menus.
    return shownMenu;
}
