// Measures what the editor costs on the UI thread: one meter timer tick with
// all four meters moving, a full repaint of the editor and its controls, and
// opening the editor and its preset menu with a library of 5 000 presets in
// 50 banks. Run it under Wine:
//   editor_bench ztReverbVST.dll
// The library test registers a temporary library folder under the plug-in's
// class key and puts the previous value back afterwards.
#include "tools/host/vst_host.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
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

void measureTicksAndRepaints(host::HostedPlugin& plugin, HWND frame)
{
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

    const int repaints = 100;
    auto start = Clock::now();
    for (int repaint = 0; repaint < repaints; ++repaint)
        RedrawWindow(editor, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::printf("full repaint of the editor         %8.3f ms per repaint (%d repaints)\n",
                millisecondsSince(start) / repaints, repaints);
    plugin.dispatch(vst::effEditClose);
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

void writeLargeLibrary(const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=" << kIdentityText << "\r\n";
    std::mt19937 random(11);
    for (int n = 1; n <= 5000; ++n) {
        // Unsorted on purpose: the load sorts.
        int bank = static_cast<int>(random() % 50);
        file << "[Preset" << n << "]\r\nVersion=3\r\nName=Preset " << random() % 100000
             << "\r\nBank=Bank " << bank
             << "\r\nData=0,75,40,0,50,100,10,500,15,40,0,-35,-120,100,0,0,0,0\r\n";
    }
}

Clock::time_point menuShownAt;

void CALLBACK closeMenuWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!FindWindowA("#32768", nullptr))
        return;
    menuShownAt = Clock::now();
    KillTimer(nullptr, timer);
    EndMenu();
}

void measureLargeLibrary(host::HostedPlugin& plugin, HWND frame)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "zt-editor-bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string library = folder + "\\ztReverbVST.ini";
    writeLargeLibrary(library);

    // A library a user opens was not written a moment ago; Wine reads a file
    // that changed within the last two seconds anew at every call.
    Sleep(2500);

    bool existed = false;
    std::string previous = registeredFolder(&existed);
    registerFolder(folder);

    const int openings = 5;
    double openTime = 0.0, menuTime = 0.0;
    for (int opening = 0; opening < openings; ++opening) {
        auto start = Clock::now();
        plugin.dispatch(vst::effEditOpen, 0, 0, frame);
        openTime += millisecondsSince(start);
        HWND editor = editorWindow(frame);
        pump();

        SetTimer(nullptr, 0, 1, closeMenuWhenShown);
        start = Clock::now();
        SendMessageA(editor, WM_COMMAND, MAKEWPARAM(kPresetButton, kPressedCode),
                     reinterpret_cast<LPARAM>(GetDlgItem(editor, kPresetButton)));
        menuTime += std::chrono::duration<double, std::milli>(menuShownAt - start).count();
        plugin.dispatch(vst::effEditClose);
    }
    std::printf("editor opening, 5000 presets       %8.1f ms (load, sort, controls)\n",
                openTime / openings);
    std::printf("preset menu shown, 5000 presets    %8.1f ms (build and first display)\n",
                menuTime / openings);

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
    measureTicksAndRepaints(*plugin, frame);
    measureLargeLibrary(*plugin, frame);
    DestroyWindow(frame);
    return 0;
}
