// Answers the dialogs and message boxes of this thread as they appear: each
// activation of a dialog window takes the next queued action (a dialog that
// is activated again after a message box closes takes another one). A
// dialog without an action left is cancelled, so that a test never hangs.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class DialogDriver {
public:
    using Action = std::function<void(HWND dialog)>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void then(Action action) { actions.push_back(std::move(action)); }

    // What each activated dialog showed: its title and its first static text.
    struct Seen {
        std::string title;
        std::string text;
    };
    std::vector<Seen> seen;

    // Common actions.
    static void press(HWND dialog, int buttonId);
    static void setText(HWND dialog, int controlId, const char* text);
    static std::vector<std::string> comboItems(HWND dialog, int comboId);

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam);
    void activated(HWND dialog);

    HHOOK hook = nullptr;
    std::deque<Action> actions;
};
