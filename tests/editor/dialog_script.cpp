/*
 * A 10 ms thread timer calls run(), which asks the front step's ready function for its window. If
 * there is one, the step leaves the queue and its action is called; if not, the step is tried
 * again at the next tick. Ready functions search this thread's visible dialogs and tell them apart
 * by control ids, icons and titles. The timer callback reaches the script through activeScript, so
 * one script can be in use at a time, and steps advance only while the thread dispatches messages.
 */
#include "tests/editor/dialog_script.h"

#include <cstring>

namespace {

DialogScript* activeScript = nullptr;
// Counted from the end of the last action, or from the moment a step entered an empty queue. The
// unsigned subtraction in run() stays right when the tick counter wraps to 0.
constexpr DWORD kStepPatienceMs = 20000;
constexpr int kFileNameBox = 0x47c; // cmb13
constexpr int kPresetTree = 1510;

bool isDialogWindow(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 && IsWindowVisible(window);
}

struct Search {
    std::function<bool(HWND)> matches;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match wins. The Search lives on findDialog's
// stack, which is enough because EnumThreadWindows calls back before it returns.
BOOL CALLBACK searchWindow(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    if (isDialogWindow(window) && search.matches(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findDialog(std::function<bool(HWND)> matches)
{
    Search search{std::move(matches), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), searchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool isStatic(HWND child)
{
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    return lstrcmpiA(className, "Static") == 0;
}

bool isIcon(HWND child)
{
    // The type of a static is a number in the low style bits, not a flag, so it has to be masked
    // out before the comparison.
    return isStatic(child) && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

// Every message box of the plug-in shows an icon; no other dialog does.
bool isMessageBox(HWND window)
{
    // The Manager and file dialogs are ruled out by their own controls before any icon is looked
    // for.
    if (GetDlgItem(window, kPresetTree) || GetDlgItem(window, kFileNameBox))
        return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isIcon(child))
            return true;
    return false;
}

std::string messageText(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[1024] = {};
        GetWindowTextA(child, text, sizeof text);
        if (isStatic(child) && !isIcon(child) && text[0])
            return text;
    }
    return {};
}

HTREEITEM nextItem(HWND tree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The text goes into the caller's buffer, which must outlive any use of pszText in the result.
TVITEMA itemInfo(HWND tree, HTREEITEM item, char* text, int size)
{
    TVITEMA info = {};
    info.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_HANDLE;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = size;
    info.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

std::string itemText(HWND tree, HTREEITEM item)
{
    char text[512] = {};
    itemInfo(tree, item, text, sizeof text);
    return text;
}

// Copies the item and, by recursion, everything below it, with siblings in tree order.
tree::Node nodeOf(HWND tree, HTREEITEM item)
{
    char text[512] = {};
    TVITEMA info = itemInfo(tree, item, text, sizeof text);
    tree::Node node;
    node.text = text;
    node.data = info.lParam;
    node.image = info.iImage;
    node.selectedImage = info.iSelectedImage;
    node.expanded = (info.state & TVIS_EXPANDED) != 0;
    node.selected = nextItem(tree, nullptr, TVGN_CARET) == item;
    for (HTREEITEM child = nextItem(tree, item, TVGN_CHILD); child;
         child = nextItem(tree, child, TVGN_NEXT))
        node.children.push_back(nodeOf(tree, child));
    return node;
}

LPARAM pointOfItem(HWND tree, HTREEITEM item)
{
    // Makes the item visible first: its bank may be closed.
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT place = {};
    std::memcpy(&place, &item, sizeof item);
    // TRUE asks for the rectangle of the text alone, so its centre lies on the label. A label from
    // (40, 16) to (100, 32) gives the point (70, 24).
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&place));
    return MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
}

} // namespace

DialogScript::DialogScript(std::function<void()> closeEditor) : closeEditor(std::move(closeEditor))
{
    activeScript = this;
    waitingSince = GetTickCount();
    // With no window the system chooses the timer's id, which the destructor needs to stop it.
    timer = SetTimer(nullptr, 0, 10, tick);
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, timer);
    activeScript = nullptr;
}

void DialogScript::answerBox(int button)
{
    onBox([button](HWND box) { press(box, button); });
}

void DialogScript::onDialog(const char* titlePrefix, Action action)
{
    // Copied because the step runs later, when the caller's text may be gone.
    std::string prefix = titlePrefix;
    step([prefix] { return dialogTitled(prefix.c_str()); }, std::move(action));
}

void CALLBACK DialogScript::tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (activeScript)
        activeScript->run();
}

void DialogScript::run()
{
    // An action that enters a message loop lets the timer tick again inside it. Those ticks return
    // here, so no further step runs until the action is over; an action must therefore not wait
    // for something that a later step does.
    if (running || steps.empty())
        return;
    running = true;
    HWND window = steps.front().ready();
    if (window) {
        // Taken off the queue before it is called, so the action may add steps itself. It also
        // means that finished() is already true during the last action.
        Step next = std::move(steps.front());
        steps.pop_front();
        // Recorded before the action, which may close the box.
        if (isMessageBox(window))
            boxes.push_back({windowText(window), messageText(window)});
        next.action(window);
        waitingSince = GetTickCount();
    } else if (GetTickCount() - waitingSince > kStepPatienceMs) {
        timedOut = true;
        // Emptied first, so that no step acts on dialogs that are closing. finished() is then true
        // as well, and only timedOut tells this end from a normal one.
        steps.clear();
        closeEditor();
    }
    running = false;
}

HWND DialogScript::manager()
{
    // An open menu leaves the Manager enabled, so the test below would not notice it.
    if (FindWindowA("#32768", nullptr) && IsWindowVisible(FindWindowA("#32768", nullptr)))
        return nullptr; // a menu is open
    return findDialog([](HWND window) {
        // A modal dialog disables its owner, so an enabled Manager has none open over it.
        return GetDlgItem(window, kPresetTree) != nullptr && IsWindowEnabled(window);
    });
}

HWND DialogScript::messageBox()
{
    return findDialog(isMessageBox);
}

HWND DialogScript::fileDialog()
{
    return findDialog([](HWND window) {
        return GetDlgItem(window, kFileNameBox) != nullptr && IsWindowEnabled(window);
    });
}

HWND DialogScript::dialogTitled(const char* titlePrefix)
{
    std::string prefix = titlePrefix;
    return findDialog([prefix](HWND window) {
        // Leaves out message boxes, which may carry a title with the same beginning.
        return windowText(window).rfind(prefix, 0) == 0 && !isMessageBox(window) &&
               IsWindowEnabled(window);
    });
}

namespace tree {

HWND of(HWND manager)
{
    return GetDlgItem(manager, kPresetTree);
}

HTREEITEM find(HWND manager, std::initializer_list<const char*> path)
{
    HWND control = of(manager);
    HTREEITEM item = nextItem(control, nullptr, TVGN_ROOT);
    // Goes down one level per text and takes the first sibling whose text is exactly equal. Once a
    // level has no match, item stays null for the rest of the path; an empty path leaves the root.
    for (const char* text : path) {
        HTREEITEM child = item ? nextItem(control, item, TVGN_CHILD) : nullptr;
        while (child && itemText(control, child) != text)
            child = nextItem(control, child, TVGN_NEXT);
        item = child;
    }
    return item;
}

void select(HWND manager, std::initializer_list<const char*> path)
{
    // Sent, so the selection has changed by the time this returns. An absent path passes a null
    // item, which clears the selection.
    SendMessageA(of(manager), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(find(manager, path)));
}

void rightClick(HWND manager, std::initializer_list<const char*> path)
{
    HWND control = of(manager);
    PostMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, pointOfItem(control, find(manager, path)));
}

void doubleClick(HWND manager, std::initializer_list<const char*> path)
{
    // As the mouse sends it: the tree waits for each press to be released.
    HWND control = of(manager);
    // Worked out once before posting, since finding the point may scroll the tree.
    LPARAM point = pointOfItem(control, find(manager, path));
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(control, WM_LBUTTONUP, 0, point);
    PostMessageA(control, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageA(control, WM_LBUTTONUP, 0, point);
}

void pressKey(HWND manager, int key)
{
    SetFocus(of(manager));
    // The 1 is a repeat count of one key press.
    PostMessageA(of(manager), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
}

Node snapshot(HWND manager)
{
    HWND control = of(manager);
    return nodeOf(control, nextItem(control, nullptr, TVGN_ROOT));
}

std::string outline(const Node& node)
{
    // Each node writes its own mark and text, then its children in brackets; a leaf has no
    // brackets. Halls with the children Big and Long, Long being selected, gives
    // "Halls[Big,*Long]".
    std::string text = (node.selected ? "*" : "") + node.text;
    if (!node.children.empty()) {
        text += "[";
        for (size_t index = 0; index < node.children.size(); ++index)
            text += (index ? "," : "") + outline(node.children[index]);
        text += "]";
    }
    return text;
}

} // namespace tree

void press(HWND dialog, int buttonId)
{
    // Posted so that the action returns before the dialog reacts. If it were sent, a box opened in
    // response would run its loop inside the action, and run() would hold back the step meant to
    // answer it.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void closeBox(HWND dialog)
{
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::string windowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool enabled(HWND dialog, int controlId)
{
    return IsWindowEnabled(GetDlgItem(dialog, controlId)) != FALSE;
}

void chooseFileName(HWND fileDialog, const std::string& path)
{
    // The text is set at once and the press is only posted, so the box already holds the path when
    // OK is handled.
    SetWindowTextA(GetDlgItem(fileDialog, kFileNameBox), path.c_str());
    press(fileDialog, IDOK);
}
