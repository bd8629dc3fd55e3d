// Measures what the editor costs on the UI thread: one meter timer tick with
// all four meters moving and a full repaint of the editor and its controls,
// at each of the editor's sizes (100 to 200 %), and opening the editor and
// its preset menu with a library of 5 000 presets in 50 banks. Run it under
// Wine:
//   editor_bench ztReverbVST.dll
// The library test registers a temporary library folder under the plug-in's
// class key and puts the previous value back afterwards.
#include "tools/host/vst_host.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kIdentityText =
    "SOFTWARE\\Classes\\CLSID\\{365AB2C5-FD28-4D7E-938E-E2458050F332}";
constexpr int kPresetButton = 20015;
constexpr WORD kPressedCode = 1; // the push button's press notification

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND createFrame()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "EditorBenchFrame";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "EditorBenchFrame", "editor bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           0, 0, 460, 500, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND editorWindow(HWND frame)
{
    return FindWindowExA(frame, nullptr, "ztReverbWindowClass", nullptr);
}

// Noise at a level that changes from block to block, so that every tick
// moves the meters.
void processNoise(host::HostedPlugin& plugin, std::mt19937& random, int block)
{
    std::vector<float> left(512), right(512), outLeft(512), outRight(512);
    float level = 0.1f + 0.8f * static_cast<float>(block % 10) / 10.0f;
    std::uniform_real_distribution<float> noise(-level, level);
    for (int i = 0; i < 512; ++i) {
        left[i] = noise(random);
        right[i] = noise(random);
    }
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    plugin.processReplacing(inputs, outputs, 512);
}

// The peer the repaint is measured against: a window of the editor's size
// with plain children where the editor has its controls, each painting
// itself with one copy of a picture made beforehand. It is the least a
// window of that many children costs to repaint on this system, so the
// editor's time as a multiple of it says what our painting adds, whatever
// else the machine is busy with.
HDC peerPicture = nullptr;
HGDIOBJ peerPictureBefore = nullptr; // what the picture's context held before its bitmap

LRESULT CALLBACK peerChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    BitBlt(dc, 0, 0, client.right, client.bottom, peerPicture, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK peerPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_ERASEBKGND)
        return DefWindowProcA(window, message, wParam, lParam);
    RECT client;
    GetClientRect(window, &client);
    BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, client.right, client.bottom, peerPicture, 0, 0,
           SRCCOPY);
    return 1;
}

HWND createPeer(HWND editor)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.hInstance = instance;
    windowClass.lpfnWndProc = peerChildProc;
    windowClass.lpszClassName = "EditorBenchPeerChild";
    RegisterClassA(&windowClass);
    windowClass.lpfnWndProc = peerPanelProc;
    windowClass.lpszClassName = "EditorBenchPeerPanel";
    RegisterClassA(&windowClass);

    RECT size;
    GetClientRect(editor, &size);
    HDC screen = GetDC(nullptr);
    peerPicture = CreateCompatibleDC(screen);
    peerPictureBefore =
        SelectObject(peerPicture, CreateCompatibleBitmap(screen, size.right, size.bottom));
    ReleaseDC(nullptr, screen);
    PatBlt(peerPicture, 0, 0, size.right, size.bottom, WHITENESS);

    // Where the editor's frame is, as large: each is shown alone while it is
    // measured, so that both repaint all of themselves.
    RECT outer = size;
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND frame = CreateWindowExA(0, "EditorBenchFrame", "peer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                 nullptr, instance, nullptr);
    HWND panel = CreateWindowExA(0, "EditorBenchPeerPanel", "", WS_CHILD | WS_VISIBLE, 0, 0,
                                 size.right, size.bottom, frame, nullptr, instance, nullptr);
    for (HWND child = GetWindow(editor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT placed;
        GetWindowRect(child, &placed);
        MapWindowPoints(HWND_DESKTOP, editor, reinterpret_cast<POINT*>(&placed), 2);
        CreateWindowExA(0, "EditorBenchPeerChild", "", WS_CHILD | WS_VISIBLE, placed.left,
                        placed.top, placed.right - placed.left, placed.bottom - placed.top, panel,
                        nullptr, instance, nullptr);
    }
    pump();
    return panel;
}

void destroyPeer(HWND peer)
{
    DestroyWindow(GetParent(peer));
    DeleteObject(SelectObject(peerPicture, peerPictureBefore));
    DeleteDC(peerPicture);
    peerPicture = nullptr;
}

// The one of the two frames to be measured on the screen alone: overlapping
// windows cost Wine far more to repaint than either alone.
void showAlone(HWND shown, HWND hidden)
{
    ShowWindow(GetAncestor(hidden, GA_ROOT), SW_HIDE);
    ShowWindow(GetAncestor(shown, GA_ROOT), SW_SHOWNOACTIVATE);
    pump();
}

double batchOfRepaints(HWND window, bool anew)
{
    const int repaints = 50;
    auto start = Clock::now();
    for (int repaint = 0; repaint < repaints; ++repaint) {
        if (anew) {
            for (HWND child = GetWindow(window, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                SendMessageA(child, WM_NULL, 0, 0);
        }
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return millisecondsSince(start) / repaints;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Full repaints in batches of 50, taking turns with the peer; the medians
// of nine batches each, since a batch a neighbour slowed down says nothing.
// Controls repaint an unchanged look from the painting they kept; with
// `anew`, each control first gets a message, after which it draws
// everything again, as after a change.
struct RepaintFigures {
    double kept = 0.0; // controls repaint from their kept paintings
    double anew = 0.0; // every control draws everything again
    double peer = 0.0;
};

RepaintFigures measureFullRepaints(HWND editor, HWND peer)
{
    std::vector<double> kept, anew, least;
    for (int batch = 0; batch < 9; ++batch) {
        showAlone(peer, editor);
        least.push_back(batchOfRepaints(peer, false));
        showAlone(editor, peer);
        kept.push_back(batchOfRepaints(editor, false));
        anew.push_back(batchOfRepaints(editor, true));
    }
    RepaintFigures figures{median(kept), median(anew), median(least)};
    std::printf("full repaint of the editor         %8.3f ms per repaint (%.2f x the peer)\n",
                figures.kept, figures.kept / figures.peer);
    std::printf("  every control drawn anew         %8.3f ms per repaint (%.2f x the peer)\n",
                figures.anew, figures.anew / figures.peer);
    std::printf("  peer: 44 children, one copy each %8.3f ms per repaint\n", figures.peer);
    return figures;
}

// Where a full repaint goes: the editor's own background, then each kind of
// control repainted on its own.
void measureRepaintsByClass(HWND editor)
{
    const int repaints = 100;
    auto start = Clock::now();
    for (int repaint = 0; repaint < repaints; ++repaint)
        RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::printf("  background only                  %8.3f ms\n",
                millisecondsSince(start) / repaints);

    std::map<std::string, std::pair<int, double>> byClass;
    for (HWND child = GetWindow(editor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        start = Clock::now();
        for (int repaint = 0; repaint < repaints; ++repaint)
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        auto& entry = byClass[name];
        entry.first += 1;
        entry.second += millisecondsSince(start) / repaints;
    }
    for (const auto& [name, entry] : byClass)
        std::printf("  %-20s x%-2d             %8.3f ms (%.3f each)\n", name.c_str(), entry.first,
                    entry.second, entry.second / entry.first);
}

struct SizeFigures {
    double tick = 0.0;
    RepaintFigures repaint;
};

// The editor opened at a size, as a host with that content scale opens it,
// in a frame fitted to the editor.
SizeFigures measureTicksAndRepaints(host::HostedPlugin& plugin, HWND frame, int percent)
{
    plugin.dispatch(vst::effVendorSpecific, vst::kContentScaleIndex, vst::kContentScaleValue,
                    nullptr, percent / 100.0f);
    vst::ERect* rect = nullptr;
    plugin.dispatch(vst::effEditGetRect, 0, 0, &rect);
    if (rect) {
        RECT outer = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
        AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    std::printf("at %d %%\n", percent);
    plugin.dispatch(vst::effEditOpen, 0, 0, frame);
    HWND editor = editorWindow(frame);
    pump();
    std::mt19937 random(7);
    plugin.resume();

    const int ticks = 1000;
    double tickTime = 0.0;
    for (int tick = 0; tick < ticks; ++tick) {
        processNoise(plugin, random, tick);
        auto start = Clock::now();
        SendMessageA(editor, WM_TIMER, 1, 0);
        tickTime += millisecondsSince(start);
    }
    std::printf("timer tick, four meters moving     %8.3f ms per tick (%d ticks)\n",
                tickTime / ticks, ticks);

    SizeFigures figures;
    figures.tick = tickTime / ticks;
    HWND peer = createPeer(editor);
    figures.repaint = measureFullRepaints(editor, peer);
    destroyPeer(peer);
    measureRepaintsByClass(editor);
    plugin.dispatch(vst::effEditClose);
    return figures;
}

// Each size in the same run, so that the larger sizes are measured against
// 100 % on the same machine at the same time.
void measureEachSize(host::HostedPlugin& plugin, HWND frame)
{
    const int sizes[] = {100, 125, 150, 175, 200};
    SizeFigures figures[5];
    for (int index = 0; index < 5; ++index) {
        figures[index] = measureTicksAndRepaints(plugin, frame, sizes[index]);
        std::printf("\n");
    }
    std::printf("against 100 %%:    full repaint   drawn anew   timer tick\n");
    for (int index = 0; index < 5; ++index)
        std::printf("  at %3d %%          %5.2f x        %5.2f x      %5.2f x\n", sizes[index],
                    figures[index].repaint.kept / figures[0].repaint.kept,
                    figures[index].repaint.anew / figures[0].repaint.anew,
                    figures[index].tick / figures[0].tick);
    std::printf("\n");
    // What a host without a content scale opens, for what follows.
    plugin.dispatch(vst::effVendorSpecific, vst::kContentScaleIndex, vst::kContentScaleValue,
                    nullptr, 1.0f);
}

std::string registeredFolder(bool* existed)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    *existed = RegGetValueA(HKEY_LOCAL_MACHINE, kIdentityText, "PluginPath", RRF_RT_REG_SZ, nullptr,
                            value, &size) == ERROR_SUCCESS;
    return value;
}

void registerFolder(const std::string& folder)
{
    HKEY key;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, kIdentityText, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, "PluginPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

void unregisterFolder()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kIdentityText, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "PluginPath");
        RegCloseKey(key);
    }
}

// A library of count presets, its last change dated a year back: a library a
// user opens was not written a moment ago, and Wine reads a file that changed
// within the last two seconds anew at every call.
void writeLibrary(const std::string& path, int count, bool justNow = false)
{
    {
        std::ofstream file(path, std::ios::binary);
        file << "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" << kIdentityText << "\r\n";
        std::mt19937 random(11);
        for (int n = 1; n <= count; ++n) {
            // Unsorted on purpose: the load sorts.
            int bank = static_cast<int>(random() % 50);
            file << "[Preset" << n << "]\r\nVersion=3\r\nName=Preset " << random() % 100000
                 << "\r\nBank=Bank " << bank
                 << "\r\nData=0,75,40,0,50,100,10,500,15,40,0,-35,-120,100,0,0,0,0\r\n";
        }
    }
    if (justNow)
        return;
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME now;
    GetSystemTime(&now);
    now.wYear = static_cast<WORD>(now.wYear - 1);
    FILETIME time;
    SystemTimeToFileTime(&now, &time);
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
}

// Other work on the machine makes single figures wander by a fifth or more:
// the least of several is the cost itself, the median what to expect.
struct Figures {
    std::vector<double> times;
    void add(double milliseconds) { times.push_back(milliseconds); }
    void print(const char* what)
    {
        if (times.empty()) {
            std::printf("%-34s not measured\n", what);
            return;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-34s %8.1f ms least, %.1f median, %.1f most (%d)\n", what, times.front(),
                    times[times.size() / 2], times.back(), static_cast<int>(times.size()));
    }
};

Clock::time_point menuShownAt;

void CALLBACK closeMenuWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!FindWindowA("#32768", nullptr))
        return;
    menuShownAt = Clock::now();
    KillTimer(nullptr, timer);
    EndMenu();
}

double timeEditorOpening(host::HostedPlugin& plugin, HWND frame)
{
    auto start = Clock::now();
    plugin.dispatch(vst::effEditOpen, 0, 0, frame);
    return millisecondsSince(start);
}

// Negative when the menu never showed.
double timePresetMenu(HWND editor)
{
    menuShownAt = Clock::time_point();
    UINT_PTR timer = SetTimer(nullptr, 0, 1, closeMenuWhenShown);
    auto start = Clock::now();
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(kPresetButton, kPressedCode),
                 reinterpret_cast<LPARAM>(GetDlgItem(editor, kPresetButton)));
    if (menuShownAt == Clock::time_point()) {
        KillTimer(nullptr, timer);
        return -1.0;
    }
    return std::chrono::duration<double, std::milli>(menuShownAt - start).count();
}

void measureLargeLibrary(host::HostedPlugin& plugin, HWND frame)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "zt-editor-bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string library = folder + "\\ztReverbVST.ini";

    bool existed = false;
    std::string previous = registeredFolder(&existed);
    registerFolder(folder);

    // The same opening with a library that holds no preset: what the
    // library adds is the difference.
    const int openings = 7;
    writeLibrary(library, 0);
    Figures emptyOpening;
    for (int opening = 0; opening < openings; ++opening) {
        emptyOpening.add(timeEditorOpening(plugin, frame));
        pump();
        plugin.dispatch(vst::effEditClose);
    }
    emptyOpening.print("editor opening, no presets");

    writeLibrary(library, 5000);
    Figures libraryOpening, menu;
    for (int opening = 0; opening < openings; ++opening) {
        libraryOpening.add(timeEditorOpening(plugin, frame));
        pump();
        double menuTime = timePresetMenu(editorWindow(frame));
        if (menuTime >= 0.0)
            menu.add(menuTime);
        plugin.dispatch(vst::effEditClose);
    }
    libraryOpening.print("editor opening, 5000 presets");
    menu.print("preset menu shown, 5000 presets");

    // Right after another instance saved the library.
    Figures freshOpening;
    for (int opening = 0; opening < openings; ++opening) {
        writeLibrary(library, 5000, true);
        freshOpening.add(timeEditorOpening(plugin, frame));
        pump();
        plugin.dispatch(vst::effEditClose);
    }
    freshOpening.print("  the file written a moment ago");

    if (existed)
        registerFolder(previous);
    else
        unregisterFolder();
    DeleteFileA(library.c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_bench PLUGIN.dll\n");
        return 2;
    }
    std::string error;
    auto plugin = host::HostedPlugin::load(argv[1], &error);
    if (!plugin) {
        std::fprintf(stderr, "editor_bench: %s\n", error.c_str());
        return 1;
    }
    HWND frame = createFrame();
    measureEachSize(*plugin, frame);
    measureLargeLibrary(*plugin, frame);
    DestroyWindow(frame);
    return 0;
}
