// The Turtle files of the bundle, written from the parameter table and the
// preset library: the manifest, the plug-in's description with its ports,
// and the factory presets.
#pragma once

#include "lv2/turtle/preset_library.h"

#include <string>
#include <vector>

namespace lv2reverb {

constexpr char kManifestFile[] = "manifest.ttl";
constexpr char kPluginFile[] = "ztReverb.ttl";
constexpr char kPresetsFile[] = "presets.ttl";

std::string manifestTurtle(const std::vector<LibraryPreset>& presets);
std::string pluginTurtle();
std::string presetsTurtle(const std::vector<LibraryPreset>& presets);

// The preset's URI and the label hosts list it by ("Halls: Concert Hall").
std::string presetUri(const LibraryPreset& preset);
std::string presetLabel(const LibraryPreset& preset);

} // namespace lv2reverb
