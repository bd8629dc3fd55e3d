// What the preset tests share: a private folder and registry key per test,
// files written and read as bytes, a stand-in editor window that answers the
// settings request, and a driver that answers message boxes as they appear.
#pragma once

#include "core/value_conversion.h"
#include "core/value_text.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A new folder under the temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return folder; } // without a final backslash
    std::string file(const char* name) const { return folder + "\\" + name; }

private:
    std::string folder;
};

// A class-registration key of the test's own under HKLM (in this process's
// registry view), deleted afterwards. Its identity text stands in for the
// plug-in's, so that tests running side by side never share values.
class TestRegistration {
public:
    TestRegistration();
    ~TestRegistration();
    const char* identity() const { return identityText.c_str(); }
    void setPluginPath(const std::string& folder);
    void setModulePath(const std::string& modulePath);

private:
    std::string identityText;
};

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
std::vector<std::string> filesIn(const std::string& folder);

// The "Plug-in" section of a library with the given identity.
std::string pluginSection(const char* identity);
// One preset section as the full save writes it.
std::string presetSection(int position, int version, const char* name, const char* bank,
                          const char* data);

// A hidden top-level window that answers the settings request with the
// values in `values`, as the editor window does.
class EditorStandIn {
public:
    EditorStandIn();
    ~EditorStandIn();
    HWND window() const { return handle; }
    std::int32_t values[kNumParams] = {};
    bool answers = true;
    int requests = 0;

private:
    HWND handle = nullptr;
};

// Answers every message box of this thread: error boxes with OK, questions
// with the next queued answer (No once the queue is empty), and records what
// each box showed.
struct SeenBox {
    std::string caption;
    std::string text;
    HWND owner;
    bool errorIcon;
    bool questionIcon;
    bool yesNo;
};

class MessageBoxDriver {
public:
    MessageBoxDriver();
    ~MessageBoxDriver();
    void queueAnswer(int answer) { answers.push_back(answer); }
    std::vector<SeenBox> boxes;

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam);
    void boxActivated(HWND box);
    HHOOK hook = nullptr;
    std::vector<int> answers;
    std::vector<HWND> open;
};
