/*
 * Wraps liblilv so that tests can load one bundle, ask about its ports, read its presets and run
 * it. A World finds the plug-in, and Instance::create takes it from there, wiring the control
 * ports to storage inside the Instance. Preset reading and the check of value types share the
 * World's one URID map, so their integers agree. Nothing here activates an instance by itself: a
 * test calls activate before run or process.
 */
#include "tests/lv2/lilv_host.h"

#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lv2test {

UridMap::UridMap()
{
    // The callback gets this address back as its handle, so the map must stay where it was
    // constructed.
    feature.handle = this;
    feature.map = mapUri;
}

std::uint32_t UridMap::id(const std::string& uri)
{
    // An id is the place in the list plus one, since LV2 keeps 0 for a failed mapping. The first
    // URI gets 1, the second 2, and asking for the first again gives 1. Entries are not removed,
    // so ids stay stable.
    auto found = std::find(uris.begin(), uris.end(), uri);
    if (found != uris.end())
        return static_cast<std::uint32_t>(found - uris.begin()) + 1;
    uris.push_back(uri);
    return static_cast<std::uint32_t>(uris.size());
}

LV2_URID UridMap::mapUri(LV2_URID_Map_Handle handle, const char* uri)
{
    return static_cast<UridMap*>(handle)->id(uri);
}

World::World(const std::string& bundleFolder)
{
    world = lilv_world_new();
    std::string uri = "file://" + bundleFolder;
    if (uri.back() != '/')
        uri += '/';
    LilvNode* bundle = lilv_new_uri(world, uri.c_str());
    lilv_world_load_bundle(world, bundle);
    lilv_node_free(bundle);
    LilvNode* pluginUri = lilv_new_uri(world, kPluginUri);
    // The world owns this plug-in, so it is not freed separately. It is null if the bundle does
    // not hold kPluginUri.
    found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), pluginUri);
    lilv_node_free(pluginUri);
}

World::~World()
{
    lilv_world_free(world);
}

std::uint32_t World::portIndex(const std::string& symbol) const
{
    LilvNode* node = lilv_new_string(world, symbol.c_str());
    const LilvPort* port = lilv_plugin_get_port_by_symbol(found, node);
    lilv_node_free(node);
    // UINT32_MAX stands for an unknown symbol, because 0 is a real port index.
    return port ? lilv_port_get_index(found, port) : UINT32_MAX;
}

float World::portDefault(std::uint32_t index) const
{
    LilvNode* value = nullptr;
    // Only the default is asked for. The index must be one of an existing port, and the returned
    // node belongs to the caller.
    lilv_port_get_range(found, lilv_plugin_get_port_by_index(found, index), &value, nullptr,
                        nullptr);
    float result = value ? lilv_node_as_float(value) : NAN;
    lilv_node_free(value);
    return result;
}

namespace {

struct EmittedValues {
    std::uint32_t floatType;
    std::map<std::string, float>* values;
    bool allFloats = true;
};

void collectValue(const char* symbol, void* userData, const void* value, std::uint32_t size,
                  std::uint32_t type)
{
    auto* emitted = static_cast<EmittedValues*>(userData);
    // Values of another type are left out and only flagged, because a callback without a result
    // cannot stop lilv; presets() checks the flag afterwards.
    if (type != emitted->floatType || size != sizeof(float)) {
        emitted->allFloats = false;
        return;
    }
    float number;
    // The value comes as an untyped pointer with no promise of alignment, hence the copy.
    std::memcpy(&number, value, sizeof number);
    (*emitted->values)[symbol] = number;
}

} // namespace

bool World::presets(std::vector<PresetValues>* out, std::string* error)
{
    LilvNode* presetClass = lilv_new_uri(world, LV2_PRESETS__Preset);
    LilvNode* labelProperty = lilv_new_uri(world, LILV_NS_RDFS "label");
    LilvNodes* related = lilv_plugin_get_related(found, presetClass);
    bool good = true;
    LILV_FOREACH(nodes, i, related)
    {
        const LilvNode* preset = lilv_nodes_get(related, i);
        // Label and state may sit in a file that the manifest merely refers to, so this load has
        // to come before both are read.
        lilv_world_load_resource(world, preset);
        PresetValues values;
        values.uri = lilv_node_as_uri(preset);
        LilvNode* label = lilv_world_get(world, preset, labelProperty, nullptr);
        values.label = label ? lilv_node_as_string(label) : "";
        lilv_node_free(label);
        LilvState* state = lilv_state_new_from_world(world, urids.map(), preset);
        if (!state) {
            *error = "lilv cannot read the state of " + values.uri;
            good = false;
            // Leaves the loop rather than the method so that the nodes below are still freed.
            // Presets read before the failure stay in out.
            break;
        }
        EmittedValues emitted{urids.id(LV2_ATOM__Float), &values.portValues};
        lilv_state_emit_port_values(state, collectValue, &emitted);
        // Freed before the check, so that both outcomes release it.
        lilv_state_free(state);
        if (!emitted.allFloats) {
            *error = values.uri + " holds a port value that is not a float";
            good = false;
            break;
        }
        out->push_back(values);
    }
    lilv_nodes_free(related);
    lilv_node_free(labelProperty);
    lilv_node_free(presetClass);
    return good;
}

std::unique_ptr<Instance> Instance::create(const World& world, double sampleRate)
{
    LilvInstance* made = lilv_plugin_instantiate(world.plugin(), sampleRate, nullptr);
    if (!made)
        return nullptr;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Instance> instance(new Instance);
    instance->instance = made;
    // Ports 4 to 26 each get the array element of their own index. The plug-in keeps these
    // addresses, so a write through control() reaches it without reconnecting. A port without a
    // default starts as NAN.
    for (std::uint32_t port = kFirstParameter; port < kPortCount; ++port) {
        instance->controls[port] = world.portDefault(port);
        lilv_instance_connect_port(made, port, &instance->controls[port]);
    }
    return instance;
}

Instance::~Instance()
{
    lilv_instance_free(instance);
}

void Instance::connectAudio(std::uint32_t index, float* buffer)
{
    lilv_instance_connect_port(instance, index, buffer);
}

void Instance::activate()
{
    lilv_instance_activate(instance);
}

void Instance::deactivate()
{
    lilv_instance_deactivate(instance);
}

void Instance::run(std::uint32_t frames)
{
    lilv_instance_run(instance, frames);
}

// Leaves the plug-in's state alone between blocks and calls. blockFrames must be above zero or the
// loop would not advance, and right must be as long as left. 1000 frames in blocks of 256 run as
// 256, 256, 256 and 232. The ports end up pointing at buffers local to this call, so connect them
// again before a direct run.
Stereo Instance::process(const Stereo& input, std::uint32_t blockFrames)
{
    Stereo output{std::vector<float>(input.frames()), std::vector<float>(input.frames())};
    Stereo copy = input; // the plug-in's inputs are not const
    for (std::size_t done = 0; done < input.frames(); done += blockFrames) {
        auto count =
            static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames, input.frames() - done));
        connectAudio(kInLeft, copy.left.data() + done);
        connectAudio(kInRight, copy.right.data() + done);
        connectAudio(kOutLeft, output.left.data() + done);
        connectAudio(kOutRight, output.right.data() + done);
        run(count);
    }
    return output;
}

} // namespace lv2test
