/*
 * Builds the full path of an installed file from what the registry holds. locateInstallFile tries
 * the recorded folder first and then the registered module's path, both read through
 * readStringValue, and passes the result to the matching path builder. Lengths are checked before
 * anything is copied, so a path that does not fit is refused whole.
 */
#include "presets/install_location.h"

#include <windows.h>

#include <cstring>

namespace {

bool readStringValue(const char* keyPath, const char* valueName, char* text, std::size_t size)
{
    if (size == 0)
        return false;
    // Set empty first, so that each later failure leaves a valid empty string.
    text[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Room for kMaxInstallPath characters; a longer value is refused rather
    // than cut, since a cut path names some other file.
    char buffer[kMaxInstallPath + 1];
    DWORD type = 0;
    // Holds the buffer's capacity on the way in and the stored size on the way out. A value too
    // large for the buffer makes the query fail.
    DWORD bytes = sizeof buffer;
    LONG status =
        RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // The stored string need not carry its terminator.
    std::size_t length = bytes;
    // Drops one terminator if it was stored, so length counts characters only.
    if (length > 0 && buffer[length - 1] == '\0')
        --length;
    // A value filling all 260 bytes without a terminator is one character too long. A zero byte
    // inside the text is refused, as string functions would stop there and see a shorter path.
    if (length > kMaxInstallPath || length >= size || std::memchr(buffer, '\0', length))
        return false;
    std::memcpy(text, buffer, length);
    text[length] = '\0';
    // An empty value counts as missing, which lets locateInstallFile go on to the module path.
    return length > 0;
}

bool containsDllIgnoringCase(const char* text)
{
    for (const char* p = text; *p; ++p) {
        // Setting bit 0x20 lowers the letters. The && chain stops at the terminator, which becomes
        // 0x20 and matches no letter, so nothing is read beyond the end.
        if (p[0] == '.' && (p[1] | 0x20) == 'd' && (p[2] | 0x20) == 'l' && (p[3] | 0x20) == 'l')
            return true;
    }
    return false;
}

bool fits(std::size_t length, std::size_t size)
{
    return length <= kMaxInstallPath && length < size;
}

} // namespace

bool readPluginPathValue(const char* identityText, char* folder, std::size_t size)
{
    return readStringValue(identityText, "PluginPath", folder, size);
}

bool readRegisteredModulePath(const char* identityText, char* modulePath, std::size_t size)
{
    char subkey[kMaxInstallPath + 32];
    std::size_t length = std::strlen(identityText);
    // sizeof counts the suffix's terminator too, so the finished key path fits with its end.
    if (length + sizeof "\\InProcserver32" > sizeof subkey)
        return false;
    std::memcpy(subkey, identityText, length);
    std::memcpy(subkey + length, "\\InProcserver32", sizeof "\\InProcserver32");
    return readStringValue(subkey, nullptr, modulePath, size);
}

bool joinFolderAndFile(const char* folder, const char* fileName, char* path, std::size_t size)
{
    std::size_t folderLength = std::strlen(folder);
    bool hasSeparator = folderLength > 0 && folder[folderLength - 1] == '\\';
    std::size_t fileLength = std::strlen(fileName);
    // "C:\Plug" and "a.ini" need 7 + 1 + 5 = 13 characters; with a trailing backslash on the
    // folder, no separator is added.
    std::size_t total = folderLength + (hasSeparator ? 0 : 1) + fileLength;
    if (!fits(total, size))
        return false;
    std::memcpy(path, folder, folderLength);
    if (!hasSeparator)
        path[folderLength++] = '\\';
    std::memcpy(path + folderLength, fileName, fileLength + 1);
    return true;
}

bool replaceModuleFileName(const char* modulePath, const char* fileName, char* path,
                           std::size_t size)
{
    const char* lastSeparator = std::strrchr(modulePath, '\\');
    if (!lastSeparator || !containsDllIgnoringCase(modulePath))
        return false;
    // The + 1 keeps the backslash: "C:\VST\x.dll" gives a folder part of 7 characters.
    std::size_t folderLength = static_cast<std::size_t>(lastSeparator - modulePath) + 1;
    std::size_t fileLength = std::strlen(fileName);
    if (!fits(folderLength + fileLength, size))
        return false;
    std::memcpy(path, modulePath, folderLength);
    std::memcpy(path + folderLength, fileName, fileLength + 1);
    return true;
}

bool locateInstallFile(const char* identityText, const char* fileName, char* path, std::size_t size)
{
    char registered[kMaxInstallPath + 1];
    // Once this value is read, its result is final: if the joined path does not fit, the
    // registered module is not tried.
    if (readPluginPathValue(identityText, registered, sizeof registered))
        return joinFolderAndFile(registered, fileName, path, size);
    if (readRegisteredModulePath(identityText, registered, sizeof registered))
        return replaceModuleFileName(registered, fileName, path, size);
    return false;
}
