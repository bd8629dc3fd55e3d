// A host window with the plug-in's editor open in it, for the editor tests:
// the built DLL loaded through its entry, the editor opened with
// effEditOpen, messages pumped as a host's message loop would.
#pragma once

#include "tools/host/vst_host.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

class EditorHost {
public:
    explicit EditorHost(host::HostAnswers answers = host::HostAnswers::Full);
    ~EditorHost();

    host::HostedPlugin& plugin() { return *hosted; }
    // Opens the editor with the frame fitted to the rectangle the plug-in
    // gives, as hosts do; the frame also follows the plug-in's size requests.
    bool openEditor();
    // effEditOpen with any parent, as a host may send it; the plug-in's answer.
    vst::VstIntPtr openEditorIn(HWND parent);
    void closeEditor();
    HWND frameWindow() const { return frame; }
    // The editor's rectangle as effEditGetRect gives it (width, height).
    SIZE editorRect();
    void fitFrame(int width, int height);
    HWND editorWindow() const;
    HWND control(int id) const { return GetDlgItem(editorWindow(), id); }
    std::string text(int id) const;
    void idle() { hosted->dispatch(vst::effEditIdle); }

    // Runs the message loop for a while, or until the condition holds.
    static void pump(DWORD milliseconds);
    static bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

private:
    std::unique_ptr<host::HostedPlugin> hosted;
    HWND frame = nullptr;
};

// GDI objects the process holds. GetGuiResources where the system answers
// it; Wine does not, and there the handle table is probed: it accepts a
// handle given by its index alone.
int liveGdiObjects();

// A visible top-level window of the size a host gives the editor's frame.
HWND createHostFrame();

// One item of a popup menu as it was shown.
struct ShownMenuItem {
    std::string text; // "-" for a separator
    int id;           // command id; 0 for separators and submenus
    bool checked;
    bool radio;
    bool grayed;
    std::vector<ShownMenuItem> submenu;
};

// Answers the next popup menu that opens on this thread: records its items,
// then chooses with the keyboard the n-th selectable item of its top level
// (0 first, separators not counted) and, with a second index of 0 or more,
// the n-th item of the submenu that item opens. -1 closes the menu unchosen.
void chooseNextMenuItem(int selectableIndex, int submenuIndex = -1);
// The items of the menu the last chooseNextMenuItem answered.
const std::vector<ShownMenuItem>& lastShownMenu();
