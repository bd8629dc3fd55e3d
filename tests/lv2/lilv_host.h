// A small LV2 host on liblilv for the tests: loads the built bundle as hosts
// find it, lists its presets, and runs instances with every port connected.
#pragma once

#include "tests/lv2/expected_ports.h"

#include <lilv/lilv.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lv2test {

// Port indices of the plug-in, in the order its description gives them.
enum : std::uint32_t {
    kInLeft,
    kInRight,
    kOutLeft,
    kOutRight,
    kFirstParameter,
    kEnabled = kFirstParameter + 18,
    kFirstMeter,
    kPortCount = kFirstMeter + 4
};

// URIs to integers, as the host side of the URID feature.
class UridMap {
public:
    UridMap();
    LV2_URID_Map* map() { return &feature; }
    std::uint32_t id(const std::string& uri);

private:
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri);
    std::vector<std::string> uris;
    LV2_URID_Map feature;
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    std::size_t frames() const { return left.size(); }
};

struct PresetValues {
    std::string uri;
    std::string label;
    std::map<std::string, float> portValues; // by port symbol
};

class World {
public:
    // Loads the bundle folder (ending in "ztReverb.lv2/") alone.
    explicit World(const std::string& bundleFolder);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const LilvPlugin* plugin() const { return found; }
    std::uint32_t portIndex(const std::string& symbol) const;
    float portDefault(std::uint32_t index) const;

    // Every preset related to the plug-in, with the port values lilv reads
    // from it; false with a message when one cannot be read.
    bool presets(std::vector<PresetValues>* out, std::string* error);

private:
    LilvWorld* world = nullptr;
    const LilvPlugin* found = nullptr;
    UridMap urids;
};

// One instance with its own buffers: controls at their defaults, the
// enabled port on, and audio buffers that a test may point elsewhere.
class Instance {
public:
    static std::unique_ptr<Instance> create(const World& world, double sampleRate);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    float& control(std::uint32_t index) { return controls[index]; }
    void connectAudio(std::uint32_t index, float* buffer);
    void activate();
    void deactivate();
    void run(std::uint32_t frames);

    // Runs a whole signal through separate buffers in blocks of blockFrames.
    Stereo process(const Stereo& input, std::uint32_t blockFrames);

private:
    Instance() = default;
    LilvInstance* instance = nullptr;
    float controls[kPortCount] = {};
};

} // namespace lv2test
