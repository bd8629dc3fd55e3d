/*
 * Plays the mouse on a control and reads back the picture it drew. A test can capture a graph's
 * window, let handleCentres find the handles, and pass those points to hover, press, moveTo and
 * release. The messages go straight to the control, past the input queue. Only hover and moveTo
 * place the real cursor, so one of them goes first where the control asks for its position.
 */
#include "tests/editor/editor_drags.h"

#include <algorithm>

std::unique_ptr<Canvas> capture(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    auto canvas = std::make_unique<Canvas>(client.right, client.bottom);
    HDC dc = GetDC(window);
    BitBlt(canvas->dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    return canvas;
}

std::vector<POINT> handleCentres(const Canvas& canvas, int rim)
{
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (int y = rim; y < canvas.height - rim; ++y)
        for (int x = rim; x < canvas.width - rim; ++x) {
            // A pixel joins the first box within 2 pixels of it, which bridges small gaps; two
            // boxes are not merged later. A box from x 10 to 16 gives the centre 13.
            COLORREF c = canvas.at(x, y);
            bool whiteish =
                GetRValue(c) > 180 && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
            if (!whiteish)
                continue;
            bool joined = false;
            for (Box& box : boxes)
                if (x >= box.left - 2 && x <= box.right + 2 && y >= box.top - 2 &&
                    y <= box.bottom + 2) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
                    joined = true;
                    break;
                }
            if (!joined)
                boxes.push_back({x, y, x, y});
        }
    std::vector<POINT> centres;
    for (const Box& box : boxes)
        centres.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    // The scan finds boxes top to bottom, so they are sorted by x.
    std::sort(centres.begin(), centres.end(), [](POINT a, POINT b) { return a.x < b.x; });
    return centres;
}

void hover(HWND control, int x, int y)
{
    POINT at = {x, y};
    ClientToScreen(control, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void press(HWND control, int x, int y)
{
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void moveTo(HWND control, int x, int y)
{
    POINT at = {x, y};
    ClientToScreen(control, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

void release(HWND control, int x, int y)
{
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
