// A library in a folder of its own, registered under a key of its own, with
// an editor stand-in and every message box answered.
#pragma once

#include "presets/preset_store.h"

#include "preset_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() : libraryPath(folder.file("ztReverbVST.ini"))
    {
        registration.setPluginPath(folder.path());
    }

    std::unique_ptr<PresetStore> openStore()
    {
        auto store =
            std::make_unique<PresetStore>(GetModuleHandleA(nullptr), editor.window(), "zt:Reverb");
        store->load(registration.identity(), "ztReverbVST.ini");
        return store;
    }

    void writeLibrary(const std::string& presetSections)
    {
        writeFileBytes(libraryPath, pluginSection(registration.identity()) + presetSections);
    }

    // Five presets, as many tests start from.
    std::string fivePresets() const
    {
        std::string sections;
        for (int n = 1; n <= 5; ++n) {
            std::string name = "Old " + std::to_string(n);
            sections += presetSection(n, 3, name.c_str(), "Old", "1,2,3");
        }
        return sections;
    }

    TempFolder folder;
    TestRegistration registration;
    EditorStandIn editor;
    MessageBoxDriver boxes;
    std::string libraryPath;
};
