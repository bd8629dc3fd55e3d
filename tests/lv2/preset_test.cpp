// The bundle's presets as a lilv host loads them, against the factory preset
// library that the installer ships: one LV2 preset per library preset, and
// each sets every parameter port to the value of the preset's Data text.
#include "tests/lv2/expected_ports.h"
#include "tests/lv2/lilv_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace lv2test;

namespace {

struct LibraryEntry {
    std::string label; // "Bank: Name"
    std::vector<int> values;
};

// The library's [PresetN] sections, read plainly: the factory file holds
// Version, Name, Bank and Data in each.
std::vector<LibraryEntry> readLibrary(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::map<int, std::map<std::string, std::string>> sections;
    std::string line;
    int section = 0;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("[Preset", 0) == 0)
            section = std::stoi(line.substr(7));
        else if (line.rfind("[", 0) == 0)
            section = 0;
        else if (section && line.find('=') != std::string::npos)
            sections[section][line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
    std::vector<LibraryEntry> entries;
    for (auto& [number, keys] : sections) {
        EXPECT_EQ(keys["Version"], "3") << "preset " << number;
        LibraryEntry entry{keys["Bank"] + ": " + keys["Name"], {}};
        std::istringstream data(keys["Data"]);
        std::string item;
        while (std::getline(data, item, ','))
            entry.values.push_back(std::stoi(item));
        entries.push_back(entry);
    }
    return entries;
}

TEST(Lv2Presets, EveryLibraryPresetSetsThePortsToItsDataValues)
{
    std::vector<LibraryEntry> library = readLibrary(ZT_FACTORY_LIBRARY);
    ASSERT_EQ(library.size(), 47u);

    World world(ZT_LV2_BUNDLE);
    ASSERT_NE(world.plugin(), nullptr);
    std::vector<PresetValues> presets;
    std::string error;
    ASSERT_TRUE(world.presets(&presets, &error)) << error;
    ASSERT_EQ(presets.size(), library.size());

    std::map<std::string, const PresetValues*> byLabel;
    for (const PresetValues& preset : presets) {
        EXPECT_EQ(preset.uri.rfind("urn:ztreverb:reverb:preset:", 0), 0u) << preset.uri;
        EXPECT_TRUE(byLabel.emplace(preset.label, &preset).second) << preset.label << " twice";
    }
    for (const LibraryEntry& entry : library) {
        SCOPED_TRACE(entry.label);
        auto found = byLabel.find(entry.label);
        ASSERT_NE(found, byLabel.end());
        const std::map<std::string, float>& ports = found->second->portValues;
        // The parameters and nothing else: bypass and meters are no part of a preset.
        EXPECT_EQ(ports.size(), 18u);
        ASSERT_EQ(entry.values.size(), 18u);
        for (int id = 0; id < 18; ++id) {
            const ExpectedPort& port = kParameterPorts[id];
            auto value = ports.find(port.symbol);
            ASSERT_NE(value, ports.end()) << port.symbol;
            // The value stands for the Data integer within a hair's breadth
            // of float rounding: the host sends the step itself.
            double steps = static_cast<double>(value->second) * port.stepsPerUnit;
            EXPECT_NEAR(steps, entry.values[id], 1e-4) << port.symbol;
        }
    }
}

} // namespace
