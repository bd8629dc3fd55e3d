#include "preset_test_support.h"

#include "presets/preset_data.h"
#include "presets/settings_request.h"

#include <algorithm>
#include <cstdio>

namespace {

// Callers add the process id, which keeps test processes running side by side apart. The counter
// is not locked, so they must share one thread.
int uniqueNumber()
{
    static int counter = 0;
    return ++counter;
}

void removeTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Following ".." would climb out of the folder and delete its parent's files.
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            // DeleteFile refuses read-only files. The attributes in found are still those listed,
            // so the folder test below is unaffected.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        // An open search would keep the folder from being removed.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// Windows passes a hook procedure no pointer of ours, so hookProc finds its driver here. Just one
// driver may exist at a time.
MessageBoxDriver* activeDriver = nullptr;

std::string windowText(HWND window)
{
    char text[2048];
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH + 64];
    // GetTempPath ends its result with a backslash, so none is added: process 812 first gets a
    // folder named zt-presets-812-1.
    std::snprintf(name, sizeof name, "%szt-presets-%lu-%d", base,
                  static_cast<unsigned long>(GetCurrentProcessId()), uniqueNumber());
    folder = name;
    // An earlier process with the same id may have left its folder behind; a missing one does no
    // harm.
    removeTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    removeTree(folder);
}

TestRegistration::TestRegistration()
{
    char text[128];
    std::snprintf(text, sizeof text, "SOFTWARE\\Classes\\CLSID\\{ZT-PRESET-TEST-%lu-%d}",
                  static_cast<unsigned long>(GetCurrentProcessId()), uniqueNumber());
    identityText = text;
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, identityText.c_str());
}

TestRegistration::~TestRegistration()
{
    // The subkeys go first, because RegDeleteKey refuses a key that still has any, such as
    // InProcServer32.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, identityText.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, identityText.c_str());
}

static void setRegistryString(const std::string& keyPath, const char* valueName,
                              const std::string& value)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    // The size of a REG_SZ value includes its final zero. A null valueName sets the key's default
    // value.
    RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void TestRegistration::setPluginPath(const std::string& folder)
{
    setRegistryString(identityText, "PluginPath", folder);
}

void TestRegistration::setModulePath(const std::string& modulePath)
{
    setRegistryString(identityText + "\\InProcServer32", nullptr, modulePath);
}

std::string readFileBytes(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    // Lets a comparison tell a missing file from an empty one.
    if (!file)
        return "<missing>";
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The order in which the system lists files depends on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

std::string pluginSection(const char* identity)
{
    return std::string("[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=") + identity +
           "\r\nDefaultPreset=1\r\n";
}

std::string presetSection(int position, int version, const char* name, const char* bank,
                          const char* data)
{
    // Sections longer than 8191 characters are cut.
    char text[8192];
    std::snprintf(text, sizeof text,
                  "[Preset%d]\r\nVersion=%d\r\nName=%s\r\nBank=%s\r\nData=%s\r\n", position,
                  version, name, bank, data);
    return text;
}

static LRESULT CALLBACK editorStandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages sent while the window is being created, before the constructor stores the
    // pointer.
    auto* standIn = reinterpret_cast<EditorStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == kSettingsRequestMessage && standIn) {
        ++standIn->requests;
        if (!standIn->answers)
            return 0;
        // The buffer ends with this call, so the sender's pointer, whose address is in wParam,
        // gets the text from newDataText instead.
        char text[kDataTextSize];
        formatPresetData(standIn->values, text);
        *reinterpret_cast<char**>(wParam) = newDataText(text);
        return kSettingsRequestAnswered;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

EditorStandIn::EditorStandIn()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = editorStandInProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "zt:PresetTestEditor";
        RegisterClassA(&windowClass);
        registered = true;
    }
    handle = CreateWindowExA(0, "zt:PresetTestEditor", "editor", WS_POPUP, 0, 0, 100, 100, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

EditorStandIn::~EditorStandIn()
{
    DestroyWindow(handle);
}

MessageBoxDriver::MessageBoxDriver()
{
    activeDriver = this;
    hook = SetWindowsHookExA(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
}

MessageBoxDriver::~MessageBoxDriver()
{
    UnhookWindowsHookEx(hook);
    activeDriver = nullptr;
}

LRESULT CALLBACK MessageBoxDriver::hookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (activeDriver) {
        // Holds a window just for some hook codes, so both branches check the code before using
        // it.
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[32] = {};
        GetClassNameA(window, className, sizeof className);
        bool isBox = std::string(className) == "#32770";
        auto& open = activeDriver->open;
        auto known = std::find(open.begin(), open.end(), window);
        // A box's controls exist by the time it is activated. It can be activated again, and the
        // open list keeps it from being recorded and answered twice.
        if (code == HCBT_ACTIVATE && isBox && known == open.end()) {
            open.push_back(window);
            activeDriver->boxActivated(window);
        } else if (code == HCBT_DESTROYWND && known != open.end()) {
            // Windows may give the same handle to a later box, which must count as new.
            open.erase(known);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MessageBoxDriver::boxActivated(HWND box)
{
    SeenBox seen{windowText(box), "", GetWindow(box, GW_OWNER), false, false, false};
    // The system's icons are shared, so a box's icon can be recognised by comparing handles.
    HICON errorIcon = LoadIconA(nullptr, IDI_HAND);
    HICON questionIcon = LoadIconA(nullptr, IDI_QUESTION);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0)
            continue;
        HICON icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        // A static control without an icon holds text; the first such text is the message.
        if (icon) {
            seen.errorIcon = seen.errorIcon || icon == errorIcon;
            seen.questionIcon = seen.questionIcon || icon == questionIcon;
        } else if (seen.text.empty()) {
            seen.text = windowText(child);
        }
    }
    HWND yes = GetDlgItem(box, IDYES);
    // A box that also offers Cancel does not count as a yes-no question.
    seen.yesNo = yes && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDCANCEL);
    // A box without a Yes button gets OK and takes nothing from the queue.
    int answer = IDOK;
    if (yes) {
        answer = IDNO;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
    }
    boxes.push_back(seen);
    // Posted and not sent, because the box is still being activated; its own message loop handles
    // the click afterwards.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}
