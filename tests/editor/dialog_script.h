// Drives the Preset Manager and everything it opens as a user would, one step
// at a time: each step waits until its window is the one the user could act
// on (the Manager with nothing open over it, a message box, a named dialog,
// a file dialog), then acts by posting input to it. A thread timer runs the
// steps, so they also run inside every modal loop. A step that waits too long
// ends the run by closing the editor, which ends every dialog, and the run
// reports it.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class DialogScript {
public:
    using Ready = std::function<HWND()>; // the window to act on, or null
    using Action = std::function<void(HWND window)>;

    // closeEditor is what the watchdog calls.
    explicit DialogScript(std::function<void()> closeEditor);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void step(Ready ready, Action action)
    {
        if (steps.empty())
            waitingSince = GetTickCount();
        steps.push_back({std::move(ready), std::move(action)});
    }

    // The usual steps.
    void onManager(Action action) { step(manager, std::move(action)); }
    void onBox(Action action) { step(messageBox, std::move(action)); }
    void answerBox(int button);
    void onDialog(const char* titlePrefix, Action action);
    void onFileDialog(Action action) { step(fileDialog, std::move(action)); }

    bool finished() const { return steps.empty(); }
    bool timedOut = false;
    // Title and text of every message box a step acted on.
    struct SeenBox {
        std::string title;
        std::string text;
    };
    std::vector<SeenBox> boxes;

    // Windows the steps look for.
    static HWND manager();    // enabled, visible, with no menu open
    static HWND messageBox(); // any visible message box
    static HWND fileDialog(); // an open or save dialog
    static HWND dialogTitled(const char* titlePrefix);

private:
    struct Step {
        Ready ready;
        Action action;
    };
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
    void run();

    std::function<void()> closeEditor;
    std::deque<Step> steps;
    UINT_PTR timer = 0;
    DWORD waitingSince = 0;
    bool running = false;
};

// Input for the Manager's tree, posted the way the mouse and keys arrive.
namespace tree {
HWND of(HWND manager);
// The item at a path of texts below the root ({} is the root); null if absent.
HTREEITEM find(HWND manager, std::initializer_list<const char*> path);
void select(HWND manager, std::initializer_list<const char*> path);
void rightClick(HWND manager, std::initializer_list<const char*> path);
void doubleClick(HWND manager, std::initializer_list<const char*> path);
void pressKey(HWND manager, int key);

struct Node {
    std::string text;
    LPARAM data = 0;
    int image = -1;
    int selectedImage = -1;
    bool expanded = false;
    bool selected = false;
    std::vector<Node> children;
};
Node snapshot(HWND manager);
// "root[Halls[Big,Long],Zeta]" with the selected item marked by '*'.
std::string outline(const Node& node);
} // namespace tree

void press(HWND dialog, int buttonId);
void closeBox(HWND dialog); // the close box in the title bar
std::string windowText(HWND window);
bool enabled(HWND dialog, int controlId);
// Types a path into a file dialog's file-name box and presses its OK button.
void chooseFileName(HWND fileDialog, const std::string& path);
