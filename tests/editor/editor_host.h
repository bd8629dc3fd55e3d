// A host window with the plug-in's editor open in it, for the editor tests:
// the built DLL loaded through its entry, the editor opened with
// effEditOpen, messages pumped as a host's message loop would.
#pragma once

#include "tools/host/vst_host.h"

#include <functional>
#include <memory>
#include <string>
#include <windows.h>

class EditorHost {
public:
    EditorHost();
    ~EditorHost();

    host::HostedPlugin& plugin() { return *hosted; }
    bool openEditor();
    void closeEditor();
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

// Answers the next popup menu that opens on this thread by choosing its n-th
// selectable item (0 first, separators not counted) with the keyboard, or
// closes it unchosen for -1.
void chooseNextMenuItem(int selectableIndex);
