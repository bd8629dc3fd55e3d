// make_bundle_turtle LIBRARY.ini BUNDLE_FOLDER
// Writes the Turtle files of the LV2 bundle: the ports from the parameter
// table, the presets from the factory preset library.
#include "lv2/turtle/bundle_turtle.h"
#include "lv2/turtle/preset_library.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test pushes the buffered text out, so a failure on the last write is
    // caught as well as a failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_bundle_turtle: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace lv2reverb;
    // Three arguments means the program name plus two. Wrong usage exits with 2, the failures
    // below with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bundle_turtle LIBRARY.ini BUNDLE_FOLDER\n");
        return 2;
    }
    std::vector<LibraryPreset> presets;
    std::string error;
    if (!readPresetLibrary(argv[1], &presets, &error)) {
        std::fprintf(stderr, "make_bundle_turtle: %s\n", error.c_str());
        return 1;
    }
    if (presets.empty()) {
        std::fprintf(stderr, "make_bundle_turtle: %s holds no presets\n", argv[1]);
        return 1;
    }
    std::set<std::string> uris;
    for (const LibraryPreset& preset : presets) {
        // insert reports false in second when the URI is already in the set. Stopping here keeps
        // two presets from being written under one URI, and it happens before any file is touched.
        if (!uris.insert(presetUri(preset)).second) {
            std::fprintf(stderr, "make_bundle_turtle: two presets would share the URI %s\n",
                         presetUri(preset).c_str());
            return 1;
        }
    }
    const std::string folder = std::string(argv[2]) + "/";
    // The && chain stops at the first file that fails; files written before it stay in the folder.
    bool written = writeFile(folder + kManifestFile, manifestTurtle(presets)) &&
                   writeFile(folder + kPluginFile, pluginTurtle()) &&
                   writeFile(folder + kPresetsFile, presetsTurtle(presets));
    return written ? 0 : 1;
}
