// The plug-in as lv2info (lilv-utils) lists it from the built bundle: its
// ports with symbols, ranges, defaults, properties and scale points, and, in
// the description lv2info writes out, the units and step counts.
#include "tests/lv2/expected_ports.h"
#include "tests/tools/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace lv2test;

namespace {

// One port as printed. Types have a list of their own because a port has several, while each other
// field keeps a single value.
struct ListedPort {
    std::vector<std::string> types;
    std::map<std::string, std::string> fields;      // "Symbol", "Minimum", ...
    std::map<std::string, std::string> scalePoints; // label by value text
};

struct Listing {
    std::string header; // everything before the first port
    std::map<int, ListedPort> ports;
};

// Strips spaces and tabs at both ends. In "  a b " the first kept character is at 2 and the last
// at 4, so three characters remain; a blank line gives an empty string.
std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads line by line with two pieces of memory: the current port, null until the first "Port N:"
// line, and the last field name, which tells where a line without a name of its own belongs.
Listing parseListing(const std::string& output)
{
    Listing listing;
    std::istringstream lines(output);
    std::string line;
    ListedPort* port = nullptr;
    std::string lastField;
    while (std::getline(lines, line)) {
        std::string text = trimmed(line);
        if (text.rfind("Port ", 0) == 0 && text.back() == ':') {
            // std::stoi stops at the colon, so "5:" gives 5. The pointer stays valid while more
            // ports are added, as std::map does not move its elements.
            port = &listing.ports[std::stoi(text.substr(5))];
            continue;
        }
        if (!port) {
            // The untrimmed line is kept, because tests search the header with its column spacing
            // and use its blank lines as ends of sections.
            listing.header += line + "\n";
            continue;
        }
        std::size_t colon = text.find(':');
        std::size_t equals = text.find(" = ");
        // Tested before the field branch, so that a colon inside a label does not start a new
        // field. A line such as 0 = "Off" is stored under "0" as Off, without the quotes.
        if (lastField == "Scale Points" && equals != std::string::npos) {
            std::string label = text.substr(equals + 3);
            port->scalePoints[text.substr(0, equals)] = label.substr(1, label.size() - 2);
        } else if (colon != std::string::npos && text.find("http") != 0) {
            // The cut is at the first colon, so a URI in the value keeps its own. Lines starting
            // with http do not come here: their colon belongs to a URI, not to a field name.
            lastField = text.substr(0, colon);
            std::string value = trimmed(text.substr(colon + 1));
            if (lastField == "Type")
                port->types.push_back(value);
            else
                port->fields[lastField] = value;
        } else if (lastField == "Type" && !text.empty()) {
            // The second and later types stand on lines of their own below the "Type" field.
            port->types.push_back(text);
        }
    }
    return listing;
}

// The port blocks of the description that `lv2info -p` writes, by index.
std::map<int, std::string> portBlocks(const std::string& turtle)
{
    std::map<int, std::string> blocks;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < turtle.size(); ++i) {
        // A block opens only where the depth leaves 0 and closes where it returns there, so nested
        // brackets stay inside their port's block.
        if (turtle[i] == '[' && depth++ == 0)
            start = i;
        if (turtle[i] == ']' && --depth == 0) {
            std::string block = turtle.substr(start, i - start + 1);
            // Outermost brackets without an index are not ports and are dropped. The offset 10 is
            // the length of the searched text, so "lv2:index 4 ;" gives 4.
            std::size_t index = block.find("lv2:index ");
            if (index != std::string::npos)
                blocks[std::stoi(block.substr(index + 10))] = block;
        }
    }
    return blocks;
}

std::string readWhole(const std::string& path)
{
    // A file that cannot be opened reads as empty, which later shows as missing port blocks.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kCore = "http://lv2plug.in/ns/lv2core#";
// Starts with the angle bracket because it is matched against raw Turtle, whereas kCore is
// compared with the bare URIs of the listing.
const std::string kUnits = "<http://lv2plug.in/ns/extensions/units#";

// Runs lv2info once for the suite and shares the parsed results through static members. The
// listing and the written description come from two separate runs, since each holds details the
// tests need.
class Lv2info : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        runtest::ProgramResult result = runtest::runProgram(ZT_LV2INFO, {kPluginUri});
        status = result.status;
        listing = parseListing(result.output);
        // Each test of the suite runs in a process of its own, side by side
        // with the others in one folder: the description file is this
        // process's own.
        const std::string file = "lv2info-description-" + std::to_string(getpid()) + ".ttl";
        // A leftover file of the same name must not pass for this run's output if the program
        // writes none.
        runtest::removeFile(file);
        runtest::runProgram(ZT_LV2INFO, {"-p", file, kPluginUri});
        description = portBlocks(readWhole(file));
        runtest::removeFile(file);
    }
    static int status;
    static Listing listing;
    static std::map<int, std::string> description;
};

// Not a success status, so the check for 0 holds only once the program has run.
int Lv2info::status = -1;
Listing Lv2info::listing;
std::map<int, std::string> Lv2info::description;

TEST_F(Lv2info, ListsThePluginAsAReverbThatNeedsNoFeature)
{
    ASSERT_EQ(status, 0) << listing.header;
    EXPECT_NE(listing.header.find("Name:              zt:Reverb"), std::string::npos);
    EXPECT_NE(listing.header.find("Class:             Reverb"), std::string::npos);
    EXPECT_EQ(listing.header.find("Required Features"), std::string::npos);
    EXPECT_NE(listing.header.find("Has latency:       no"), std::string::npos);
    // Four audio ports, 18 parameters, the enabled port and four meters make 27.
    EXPECT_EQ(listing.ports.size(), 27u);
}

TEST_F(Lv2info, ListsStereoAudioPorts)
{
    const char* symbols[4] = {"in_l", "in_r", "out_l", "out_r"};
    for (int index = 0; index < 4; ++index) {
        // A port absent from the listing appears here as an empty entry, and at() then throws,
        // which fails the test.
        const ListedPort& port = listing.ports[index];
        EXPECT_EQ(port.fields.at("Symbol"), symbols[index]);
        std::string direction = index < 2 ? "InputPort" : "OutputPort";
        EXPECT_EQ(port.types.size(), 2u);
        for (const std::string& type : {std::string("AudioPort"), direction})
            EXPECT_NE(std::find(port.types.begin(), port.types.end(), kCore + type),
                      port.types.end())
                << symbols[index] << " is no " << type;
    }
}

TEST_F(Lv2info, ListsEveryParameterWithItsRangeDefaultStepsUnitAndWords)
{
    for (const ExpectedPort& expected : kParameterPorts) {
        SCOPED_TRACE(expected.symbol);
        const ListedPort& port = listing.ports[static_cast<int>(expected.index)];
        EXPECT_EQ(port.fields.at("Symbol"), expected.symbol);
        EXPECT_EQ(port.fields.at("Name"), expected.name);
        EXPECT_EQ(port.fields.at("Minimum"), expected.minimum);
        EXPECT_EQ(port.fields.at("Maximum"), expected.maximum);
        EXPECT_EQ(port.fields.at("Default"), expected.defaultValue);
        std::string property = port.fields.count("Properties") ? port.fields.at("Properties") : "";
        std::string steps;
        const std::string& block = description[static_cast<int>(expected.index)];
        std::size_t stepsAt = block.find("port-props#rangeSteps> ");
        // 23 is the length of the searched text, and the number runs to the next space. Without
        // the property, steps stays empty.
        if (stepsAt != std::string::npos)
            steps = block.substr(stepsAt + 23, block.find(' ', stepsAt + 23) - stepsAt - 23);
        switch (expected.stepping) {
        case Stepping::Integer:
            EXPECT_EQ(property, kCore + "integer");
            EXPECT_EQ(steps, "");
            break;
        case Stepping::Toggle:
            EXPECT_EQ(property, kCore + "toggled");
            EXPECT_EQ(steps, "");
            break;
        case Stepping::Steps: {
            // One step per tenth from the minimum to the maximum, both ends
            // included.
            EXPECT_EQ(property, "");
            double span = std::stod(expected.maximum) - std::stod(expected.minimum);
            // The added 0.5 makes the cast round to the nearest integer, as tenths are not exact
            // in binary. From 0.1 to 20.0 the span is 19.9, so 199.5 is cut to 199, and one more
            // for the starting end gives 200.
            EXPECT_EQ(steps, std::to_string(static_cast<int>(span * 10 + 0.5) + 1));
            break;
        }
        }

        // Three cases: no unit at all, "x" as a unit described in place by its symbol, and
        // otherwise a named unit of the units extension, so "db" is looked for as the URI ending
        // in units#db.
        std::string unit = expected.unit;
        if (unit.empty())
            EXPECT_EQ(block.find("units#unit>"), std::string::npos);
        else if (unit == "x")
            EXPECT_NE(block.find(kUnits + "symbol> \"x\""), std::string::npos) << block;
        else
            EXPECT_NE(block.find("units#unit> " + kUnits + unit + ">"), std::string::npos) << block;

        // Keyed by number, so that "1" and "1.000000" count as the same point. Comparing whole
        // maps also catches scale points that nobody expects, and labels are expected only at the
        // two ends of the range.
        std::map<float, std::string> wanted, listed;
        if (*expected.lowLabel)
            wanted[std::stof(expected.minimum)] = expected.lowLabel;
        if (*expected.highLabel)
            wanted[std::stof(expected.maximum)] = expected.highLabel;
        for (const auto& [value, label] : port.scalePoints)
            listed[std::stof(value)] = label;
        EXPECT_EQ(listed, wanted);
    }
}

TEST_F(Lv2info, ListsTheEnabledPortAsTheBypassDesignation)
{
    // Index 22 follows the four audio ports and 18 parameters. The default of 1 checked below
    // means a host that never touches the port hears the effect, since 0 is bypass.
    const ListedPort& port = listing.ports[22];
    EXPECT_EQ(port.fields.at("Symbol"), "enabled");
    EXPECT_EQ(port.fields.at("Designation"), kCore + "enabled");
    EXPECT_EQ(port.fields.at("Properties"), kCore + "toggled");
    EXPECT_EQ(port.fields.at("Minimum"), "0.000000");
    EXPECT_EQ(port.fields.at("Maximum"), "1.000000");
    EXPECT_EQ(port.fields.at("Default"), "1.000000");
}

TEST_F(Lv2info, ListsFourMeterOutputsInDecibels)
{
    const char* symbols[4] = {"in_peak_l", "in_peak_r", "out_peak_l", "out_peak_r"};
    for (int meter = 0; meter < 4; ++meter) {
        SCOPED_TRACE(symbols[meter]);
        // The meters take the last four indices, 23 to 26.
        const ListedPort& port = listing.ports[23 + meter];
        EXPECT_EQ(port.fields.at("Symbol"), symbols[meter]);
        EXPECT_NE(std::find(port.types.begin(), port.types.end(), kCore + "OutputPort"),
                  port.types.end());
        EXPECT_EQ(port.fields.at("Minimum"), "-60.000000");
        EXPECT_EQ(port.fields.at("Maximum"), "6.000000");
        // The unit is looked up in the Turtle block, as in the parameter test.
        EXPECT_NE(description[23 + meter].find("units#unit> " + kUnits + "db>"), std::string::npos);
    }
}

TEST_F(Lv2info, ListsTheFactoryPresets)
{
    std::size_t presets = listing.header.find("Presets:");
    ASSERT_NE(presets, std::string::npos);
    std::istringstream lines(listing.header.substr(presets));
    std::string line;
    int count = 0;
    // Skips the "Presets:" heading itself. Counting then ends at the first blank line or at the
    // end of the header, with one line taken as one preset.
    std::getline(lines, line);
    while (std::getline(lines, line) && !trimmed(line).empty())
        ++count;
    EXPECT_EQ(count, 47);
    EXPECT_NE(listing.header.find("Halls: Concert Hall"), std::string::npos);
}

} // namespace
