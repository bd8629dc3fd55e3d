// Who the plug-in is to Windows and to its preset files. The identity text is
// the path of the class-registration key that the installer fills with the
// plug-in's folder, and it is also the "CLSID" value that marks a preset file
// as ours: one constant serves both, so that they can never drift apart.
#pragma once

#define ZT_PLUGIN_CLASS_ID "{365AB2C5-FD28-4D7E-938E-E2458050F332}"

constexpr char kPluginClassId[] = ZT_PLUGIN_CLASS_ID;
constexpr char kPluginIdentityText[] = "SOFTWARE\\Classes\\CLSID\\" ZT_PLUGIN_CLASS_ID;

// The name the preset store shows in its texts and writes as "PluginName".
constexpr char kPresetPluginName[] = "zt:Reverb";

// The preset library, kept in the plug-in's installation folder.
constexpr char kPresetLibraryFileName[] = "ztReverbVST.ini";
