/*
 * Builds the Turtle texts of the LV2 bundle as strings: the manifest, the description of the
 * plug-in with its ports, and the presets with their values. The manifest only names the plug-in
 * and the presets and points to the other two files for the rest. A preset has to carry the same
 * URI in the manifest and in the presets file, which holds because both take it from presetUri.
 * Ports are first collected as lists of statements that each end in " ;", and closePort then turns
 * each list into a bracketed node.
 */
#include "lv2/turtle/bundle_turtle.h"

#include "lv2/port_layout.h"
#include "lv2/turtle/port_turtle.h"

#include <cstdio>

namespace lv2reverb {

namespace {

// Heads all three texts. A Turtle parser rejects a prefixed name whose prefix is not declared, so
// a new vocabulary needs a line here, or in kPluginPrefixes if only the plug-in's description uses
// it.
const char kPrefixes[] = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                         "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                         "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                         "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n";
const char kPluginPrefixes[] = "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
                               "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
                               "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n";

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Inside a Turtle string a bare quote would end the text and a bare backslash would start
        // an escape. Line breaks are not escaped, so the text must hold none.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string uriRef(const std::string& uri)
{
    return "<" + uri + ">";
}

// Lower-case letters and digits, runs of anything else as one hyphen.
std::string slug(const std::string& text)
{
    std::string out;
    // Remembers that something was skipped since the last character written. The hyphen is added
    // only when another letter or digit follows, so none ends up at either end: "Large Hall (2)"
    // becomes "large-hall-2". Bytes outside ASCII count as gaps too.
    bool gap = false;
    for (unsigned char c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
            letter = true;
        }
        if (!letter) {
            gap = true;
            continue;
        }
        if (gap && !out.empty())
            out += '-';
        gap = false;
        out += static_cast<char>(c);
    }
    return out;
}

std::string scalePoint(int id, std::int32_t value)
{
    return "        lv2:scalePoint [\n            rdfs:label " + quoted(endLabel(id, value)) +
           " ;\n            rdf:value " + portValueText(id, value) + "\n        ] ;\n";
}

std::string parameterPort(int id)
{
    const ParameterInfo& info = parameterInfo(id);
    std::string port = "        a lv2:InputPort , lv2:ControlPort ;\n";
    // Parameter 0 is port 4, right after the four audio ports, and parameter 17 is port 21.
    port += "        lv2:index " + std::to_string(kFirstParameter + id) + " ;\n";
    port += "        lv2:symbol " + quoted(kParameterSymbols[id]) + " ;\n";
    port += "        lv2:name " + quoted(info.name) + " ;\n";
    port += "        lv2:default " + portValueText(id, info.factoryValue) + " ;\n";
    port += "        lv2:minimum " + portValueText(id, info.minValue) + " ;\n";
    port += "        lv2:maximum " + portValueText(id, info.maxValue) + " ;\n";
    // A switch is toggled and a parameter with one step per unit is an integer port. One that
    // counts in tenths has fractional port values, so it gives its number of positions instead:
    // integers from 0 to 100 make 101, as both ends count.
    if (info.isSwitch)
        port += "        lv2:portProperty lv2:toggled ;\n";
    else if (info.stepsPerUnit == 1)
        port += "        lv2:portProperty lv2:integer ;\n";
    else
        port += "        pprops:rangeSteps " + std::to_string(info.maxValue - info.minValue + 1) +
                " ;\n";
    std::string unit = unitTurtle(id);
    if (!unit.empty())
        port += "        units:unit " + unit + " ;\n";
    if (!info.isSwitch) {
        // An empty label means that this end of the range has no name of its own, and it then gets
        // no scale point.
        if (!endLabel(id, info.minValue).empty())
            port += scalePoint(id, info.minValue);
        if (!endLabel(id, info.maxValue).empty())
            port += scalePoint(id, info.maxValue);
    }
    return port;
}

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// A port value with a decimal point: lilv hands "75" to a host as an
// integer atom, which a host that takes port values as floats may refuse;
// "75.0" arrives as a float.
std::string floatText(int id, std::int32_t value)
{
    std::string text = portValueText(id, value);
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

// Each port's statements end in " ;"; the last one of a port ends the port.
std::string closePort(std::string statements)
{
    // Drops exactly three characters, so the statements must not be empty and have to end in " ;"
    // and a line break, as those of every port built here do.
    statements.erase(statements.size() - 3); // " ;\n"
    return "    [\n" + statements + "\n    ]";
}

} // namespace

std::string presetUri(const LibraryPreset& preset)
{
    // A bank "Halls" with a preset "Big Room" ends the URI in "halls:big-room"; without a bank it
    // ends in "big-room". Names that differ only in case or punctuation give the same URI, so
    // presets need names that differ in more than that.
    std::string bank = slug(preset.bank);
    return kPresetUriPrefix + (bank.empty() ? "" : bank + ":") + slug(preset.name);
}

std::string presetLabel(const LibraryPreset& preset)
{
    return preset.bank.empty() ? preset.name : preset.bank + ": " + preset.name;
}

std::string manifestTurtle(const std::vector<LibraryPreset>& presets)
{
    std::string text = kPrefixes;
    // The version here too: hosts compare copies by their manifests.
    text += "\n" + uriRef(kPluginUri) + "\n    a lv2:Plugin ;\n    lv2:binary <" + kBinaryFile +
            "> ;\n    lv2:minorVersion " + std::to_string(kMinorVersion) +
            " ;\n    lv2:microVersion " + std::to_string(kMicroVersion) + " ;\n    rdfs:seeAlso <" +
            kPluginFile + "> .\n";
    // Each entry is a stub with just enough for a host to list the preset; the values are found
    // through rdfs:seeAlso.
    for (const LibraryPreset& preset : presets)
        text += "\n" + uriRef(presetUri(preset)) + "\n    a pset:Preset ;\n    lv2:appliesTo " +
                uriRef(kPluginUri) + " ;\n    rdfs:label " + quoted(presetLabel(preset)) +
                " ;\n    rdfs:seeAlso <" + kPresetsFile + "> .\n";
    return text;
}

std::string pluginTurtle()
{
    // The audio and meter ports take their index from the size of this list, so the order of the
    // blocks below has to follow PortIndex: audio 0 to 3, parameters 4 to 21, enabled 22, meters
    // 23 to 26.
    std::vector<std::string> ports;
    for (const AudioPortInfo& audio : kAudioPorts)
        ports.push_back(std::string("        a lv2:AudioPort , ") +
                        (audio.isInput ? "lv2:InputPort" : "lv2:OutputPort") +
                        " ;\n        lv2:index " + std::to_string(ports.size()) +
                        " ;\n        lv2:symbol " + quoted(audio.symbol) + " ;\n        lv2:name " +
                        quoted(audio.name) + " ;\n");
    for (int id = 0; id < kParameterCount; ++id)
        ports.push_back(parameterPort(id));
    // The designation tells the host that this port is its bypass switch. The default of 1 starts
    // the plug-in enabled.
    ports.push_back("        a lv2:InputPort , lv2:ControlPort ;\n        lv2:index " +
                    std::to_string(kEnabled) + " ;\n        lv2:symbol " + quoted(kEnabledSymbol) +
                    " ;\n        lv2:name " + quoted(kEnabledName) +
                    " ;\n        lv2:designation lv2:enabled ;\n"
                    "        lv2:portProperty lv2:toggled ;\n"
                    "        lv2:default 1 ;\n        lv2:minimum 0 ;\n        lv2:maximum 1 ;\n");
    for (const MeterPortInfo& meter : kMeterPorts)
        ports.push_back("        a lv2:OutputPort , lv2:ControlPort ;\n        lv2:index " +
                        std::to_string(ports.size()) + " ;\n        lv2:symbol " +
                        quoted(meter.symbol) + " ;\n        lv2:name " + quoted(meter.name) +
                        " ;\n        lv2:default " + number(kMeterFloorDb) +
                        " ;\n        lv2:minimum " + number(kMeterFloorDb) +
                        " ;\n        lv2:maximum " + number(kMeterCeilingDb) +
                        " ;\n        units:unit units:db ;\n");

    std::string text = std::string(kPrefixes) + kPluginPrefixes;
    text += "\n" + uriRef(kPluginUri) + "\n    a lv2:Plugin , lv2:ReverbPlugin ;\n";
    text += "    doap:name " + quoted(kPluginName) + " ;\n";
    text += "    lv2:minorVersion " + std::to_string(kMinorVersion) + " ;\n";
    text += "    lv2:microVersion " + std::to_string(kMicroVersion) + " ;\n";
    // run allocates nothing and takes no lock.
    text += "    lv2:optionalFeature lv2:hardRTCapable ;\n";
    text += "    lv2:port\n";
    // Commas join the ports into one list and the full stop ends the whole description of the
    // plug-in, so any further property has to be added before lv2:port.
    for (std::size_t i = 0; i < ports.size(); ++i)
        text += closePort(ports[i]) + (i + 1 < ports.size() ? " ,\n" : " .\n");
    return text;
}

std::string presetsTurtle(const std::vector<LibraryPreset>& presets)
{
    std::string text = kPrefixes;
    // The bank URIs already written, so that a bank shared by many presets is described once. The
    // comparison is by URI and not by name: of two names with the same slug, the first gives the
    // label.
    std::vector<std::string> banks;
    for (const LibraryPreset& preset : presets) {
        std::string bankUri = kBankUriPrefix + slug(preset.bank);
        bool known = false;
        for (const std::string& bank : banks)
            known = known || bank == bankUri;
        // Without a bank, bankUri is the bare prefix and is neither written nor remembered.
        if (!preset.bank.empty() && !known) {
            banks.push_back(bankUri);
            text += "\n" + uriRef(bankUri) + "\n    a pset:Bank ;\n    rdfs:label " +
                    quoted(preset.bank) + " .\n";
        }
    }
    for (const LibraryPreset& preset : presets) {
        text += "\n" + uriRef(presetUri(preset)) + "\n    a pset:Preset ;\n    lv2:appliesTo " +
                uriRef(kPluginUri) + " ;\n    rdfs:label " + quoted(presetLabel(preset)) + " ;\n";
        if (!preset.bank.empty())
            text += "    pset:bank " + uriRef(kBankUriPrefix + slug(preset.bank)) + " ;\n";
        text += "    lv2:port";
        // A preset sets every parameter port but leaves out the enabled port, so it does not touch
        // the bypass. The values are matched to the symbols by position, so both have to keep the
        // order of the parameter table.
        for (int id = 0; id < kParameterCount; ++id)
            text += std::string(id ? " , [\n" : " [\n") + "        lv2:symbol " +
                    quoted(kParameterSymbols[id]) + " ;\n        pset:value " +
                    floatText(id, preset.values[id]) + "\n    ]";
        text += " .\n";
    }
    return text;
}

} // namespace lv2reverb
