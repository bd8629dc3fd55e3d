// Finding files in the plug-in's installation folder through the registry:
// the preset library and, for the editor, the help file. The installer records
// the folder as "PluginPath" under the class-registration key; failing that,
// the registered module path in "InProcserver32" gives it. Read only.
#pragma once

#include <cstddef>

// Paths are at most this many characters (and a terminator).
constexpr std::size_t kMaxInstallPath = 259;

// Reads the string value "PluginPath" of the key named by identityText under
// the local-machine root. False when the key or value is missing, is not a
// string, or does not fit.
bool readPluginPathValue(const char* identityText, char* folder, std::size_t size);

// Reads the default value of the key's "InProcserver32" subkey.
bool readRegisteredModulePath(const char* identityText, char* modulePath, std::size_t size);

// folder joined with fileName by exactly one backslash. False when the result
// would be longer than kMaxInstallPath.
bool joinFolderAndFile(const char* folder, const char* fileName, char* path, std::size_t size);

// modulePath with everything after its last backslash replaced by fileName,
// provided it contains ".dll" (in any case) and a backslash.
bool replaceModuleFileName(const char* modulePath, const char* fileName, char* path,
                           std::size_t size);

// The full rule: "PluginPath" first, then the registered module. False when
// neither yields a path.
bool locateInstallFile(const char* identityText, const char* fileName, char* path,
                       std::size_t size);
