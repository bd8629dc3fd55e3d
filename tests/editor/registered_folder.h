// The plug-in's folder as the editor tests register it: "PluginPath" of the
// plug-in's own registration (the identity the built DLL looks up), set or
// removed for one test, with what was there put back afterwards.
#pragma once

#include "presets/plugin_identity.h"

#include <windows.h>

#include <string>

// Sets or removes the value.
class PluginPathValue {
public:
    // nullptr removes the value.
    explicit PluginPathValue(const std::string* folder)
    {
        char value[MAX_PATH] = {};
        DWORD size = sizeof value;
        hadValue = RegGetValueA(HKEY_LOCAL_MACHINE, kPluginIdentityText, "PluginPath",
                                RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS;
        previous = value;
        set(folder);
    }
    ~PluginPathValue() { set(hadValue ? &previous : nullptr); }
    PluginPathValue(const PluginPathValue&) = delete;
    PluginPathValue& operator=(const PluginPathValue&) = delete;

private:
    static void set(const std::string* folder)
    {
        HKEY key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPluginIdentityText, 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        if (folder)
            RegSetValueExA(key, "PluginPath", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(folder->c_str()),
                           static_cast<DWORD>(folder->size() + 1));
        else
            RegDeleteValueA(key, "PluginPath");
        RegCloseKey(key);
    }

    bool hadValue = false;
    std::string previous;
};

// A new folder of the test's own under the temporary folder, registered as
// the plug-in's folder while it lives. It is removed at the end; whoever puts
// files into it deletes them first, except for the lock file that every save
// of the library leaves beside it.
class RegisteredFolder {
public:
    explicit RegisteredFolder(const char* prefix) : folder(made(prefix)), registration(&folder) {}
    ~RegisteredFolder()
    {
        DeleteFileA(file("ztReverbVST.ini.lock").c_str());
        RemoveDirectoryA(folder.c_str());
    }
    RegisteredFolder(const RegisteredFolder&) = delete;
    RegisteredFolder& operator=(const RegisteredFolder&) = delete;

    const std::string& path() const { return folder; } // without a final backslash
    std::string file(const char* name) const { return folder + "\\" + name; }

private:
    static std::string made(const char* prefix)
    {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        std::string path = std::string(base) + prefix + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path.c_str(), nullptr);
        return path;
    }

    std::string folder;
    PluginPathValue registration;
};
