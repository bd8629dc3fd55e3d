// The window procedure shape the nine classes share: one state record per
// window in its extra bytes, and the default answers common to all.
//
// A class is described by a type with
//   using State = ...;                      // its state record
//   static constexpr UINT dialogCode;       // WM_GETDLGCODE answer, 0: default
//   static constexpr bool repaintOnFocus;   // focus gain and loss repaint
//   static LRESULT create(HWND, State&, const CREATESTRUCTA&);  // 0, or -1 to refuse
//   static void paint(HWND, State&, HDC target);  // target nullptr: the window
//   static LRESULT message(HWND, State&, UINT, WPARAM, LPARAM);
// and, optionally,
//   static bool leavesLookAlone(HWND, const State&, UINT, WPARAM, LPARAM);
// which tells the messages that will not change the look (a setter given the
// value the control already holds), where message() handles the class's own
// messages and hands every other one to defaultControlMessage<Class>(). What the record owns beyond
// its C++ members (GDI objects) is released in the class's WM_DESTROY handling.
#pragma once

#include "controls/kept_painting.h"

#include <windows.h>

#include <new>
#include <type_traits>

// What a window's extra bytes point to: the class's state and the last
// painting, kept for repainting while nothing has changed.
template <class State> struct ControlRecord {
    State state;
    KeptPainting kept;
};

template <class State> ControlRecord<State>* controlRecord(HWND window)
{
    return reinterpret_cast<ControlRecord<State>*>(GetWindowLongPtrA(window, 0));
}

// The messages that only ask for the look the control already has, or ask
// something that no look depends on (its own text, which reading the text
// asks the window for; where the pointer is; which cursor to show).
inline bool asksOnlyForPainting(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_SYNCPAINT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
        return true;
    default:
        return false;
    }
}

template <class Control, class = void> struct NamesUnchangingMessages : std::false_type {
};
template <class Control>
struct NamesUnchangingMessages<Control, std::void_t<decltype(&Control::leavesLookAlone)>>
    : std::true_type {
};

// Whether the message keeps the look the control has: painting requests, and
// what the class itself names (a setter given the value it holds, which
// would otherwise throw away the kept painting at every refresh).
template <class Control>
bool keepsTheLook(HWND window, const typename Control::State& state, UINT message, WPARAM wParam,
                  LPARAM lParam)
{
    if (asksOnlyForPainting(message))
        return true;
    if constexpr (NamesUnchangingMessages<Control>::value)
        return Control::leavesLookAlone(window, state, message, wParam, lParam);
    else
        return false;
}

// Paints through the class's painter into `target`, or copies the kept
// painting into `reuseTarget` when nothing has changed since it was made (a
// paint message's own context saves fetching another).
template <class Control>
void paintOrReuse(HWND window, typename Control::State& state, HDC target, HDC reuseTarget)
{
    KeptPainting& kept = controlRecord<typename Control::State>(window)->kept;
    if (kept.showIn(window, reuseTarget))
        return;
    KeepingPainting keeping(window, kept);
    Control::paint(window, state, target);
}

// The whole procedure of a class: the record is allocated (zero-filled, then
// its fields' initial values) at WM_CREATE, which fails the creation when
// that is impossible; messages before it or without a record go to default
// processing; the record is freed and the slot cleared at WM_NCDESTROY, the
// last message a window receives.
template <class Control>
LRESULT controlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    using Record = ControlRecord<typename Control::State>;
    Record* record = controlRecord<typename Control::State>(window);
    if (message == WM_CREATE && !record) {
        record = new (std::nothrow) Record();
        if (!record)
            return -1;
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(record));
        return Control::create(window, record->state,
                               *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    }
    if (!record)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, 0, 0);
        delete record;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Any other message may change the look, so the kept painting goes.
    if (!keepsTheLook<Control>(window, record->state, message, wParam, lParam))
        record->kept.forget();
    return Control::message(window, record->state, message, wParam, lParam);
}

// The answers every class gives to messages it does not handle itself: no
// erasing (each painting covers the client), painting through the class's
// painter (also into a print-client context), the class's dialog code, a
// repaint on focus changes for the classes that draw a focus look, and the
// system's default processing for everything else.
template <class Control>
LRESULT defaultControlMessage(HWND window, typename Control::State& state, UINT message,
                              WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // The painter draws through its own window context; begin and end
        // only validate the update region.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        paintOrReuse<Control>(window, state, nullptr, paint.hdc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintOrReuse<Control>(window, state, reinterpret_cast<HDC>(wParam),
                              reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETDLGCODE:
        if (Control::dialogCode != 0)
            return Control::dialogCode;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (Control::repaintOnFocus) {
            Control::paint(window, state, nullptr);
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
