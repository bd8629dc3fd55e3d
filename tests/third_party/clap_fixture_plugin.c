// The smallest CLAP plug-in that gives clap-info something to report: one
// effect with a stereo input and output port and one parameter, its audio
// passed through. Built with ZT_FIXTURE_REFUSES_INIT it fails init, the fault
// clap-info must report by its exit status.
#include <clap/clap.h>

#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The id differs from the parameter's index, which is 0, so a caller that passes the index where
// the id belongs gets false from the functions below.
enum { kGainId = 7 };
static const double kGainMin = -60.0;
static const double kGainMax = 12.0;
static const double kGainDefault = -6.0;

// The list has no count; the NULL at its end is what stops a reader.
static const char* const kFeatures[] = {CLAP_PLUGIN_FEATURE_AUDIO_EFFECT,
                                        CLAP_PLUGIN_FEATURE_STEREO, NULL};

// Static, since hosts keep the pointer: the factory hands it out before an instance exists, and
// each instance points to it as well. The id is the string that factoryCreate compares.
static const clap_plugin_descriptor_t kDescriptor = {
    .clap_version = CLAP_VERSION_INIT,
    .id = "zt.tests.clap-fixture",
    .name = "CLAP fixture",
    .vendor = "zt tests",
    .url = "",
    .manual_url = "",
    .support_url = "",
    .version = "1.0.0",
    .description = "One parameter, one stereo port each way",
    .features = kFeatures,
};

// The host's view and the plug-in's own data in one allocation. The host holds a pointer to the
// plugin member, and a single free releases both.
typedef struct FixturePlugin {
    clap_plugin_t plugin;
    double gain; // decibels
} FixturePlugin;

// Goes through plugin_data and not through a cast of the pointer itself, so it does not depend on
// where the plugin member lies in the struct.
static FixturePlugin* fixtureOf(const clap_plugin_t* plugin)
{
    return (FixturePlugin*)plugin->plugin_data;
}

// Parameters

static uint32_t paramCount(const clap_plugin_t* plugin)
{
    (void)plugin;
    return 1;
}

static bool paramInfo(const clap_plugin_t* plugin, uint32_t index, clap_param_info_t* info)
{
    (void)plugin;
    if (index != 0)
        return false;
    // Clears the fields not set below, so that the cookie is null and the module path is empty.
    memset(info, 0, sizeof *info);
    info->id = kGainId;
    info->flags = CLAP_PARAM_IS_AUTOMATABLE;
    snprintf(info->name, sizeof info->name, "Gain");
    info->min_value = kGainMin;
    info->max_value = kGainMax;
    info->default_value = kGainDefault;
    return true;
}

static bool paramValue(const clap_plugin_t* plugin, clap_id id, double* value)
{
    // For an unknown id the result is false and the output stays unwritten.
    if (id != kGainId)
        return false;
    *value = fixtureOf(plugin)->gain;
    return true;
}

static bool paramValueToText(const clap_plugin_t* plugin, clap_id id, double value, char* text,
                             uint32_t size)
{
    (void)plugin;
    if (id != kGainId)
        return false;
    // One decimal place: -6 becomes "-6.0 dB". snprintf cuts the text to the size given and ends
    // it with a zero.
    snprintf(text, size, "%.1f dB", value);
    return true;
}

static bool paramTextToValue(const clap_plugin_t* plugin, clap_id id, const char* text,
                             double* value)
{
    (void)plugin;
    if (id != kGainId)
        return false;
    // strtod stops at the first character that is not part of a number, so "-6.0 dB" reads as -6
    // and the unit is ignored. Text with no number leaves end at the start of the text, and the
    // result is false.
    char* end = NULL;
    *value = strtod(text, &end);
    return end != text;
}

static void paramFlush(const clap_plugin_t* plugin, const clap_input_events_t* in,
                       const clap_output_events_t* out)
{
    (void)plugin;
    (void)in;
    (void)out;
}

// Filled by position, so the order must be that of the members in CLAP's struct.
static const clap_plugin_params_t kParams = {paramCount,       paramInfo,        paramValue,
                                             paramValueToText, paramTextToValue, paramFlush};

// Audio ports

static uint32_t portCount(const clap_plugin_t* plugin, bool isInput)
{
    (void)plugin;
    (void)isInput;
    return 1;
}

static bool portInfo(const clap_plugin_t* plugin, uint32_t index, bool isInput,
                     clap_audio_port_info_t* info)
{
    (void)plugin;
    if (index != 0)
        return false;
    memset(info, 0, sizeof *info);
    // Input is port 0 and output is port 1. The in_place_pair below names the other one of the
    // two, which lets the host pass the same buffer for both; pluginProcess allows for that.
    info->id = isInput ? 0 : 1;
    snprintf(info->name, sizeof info->name, isInput ? "In" : "Out");
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = 2;
    info->port_type = CLAP_PORT_STEREO;
    info->in_place_pair = isInput ? 1 : 0;
    return true;
}

static const clap_plugin_audio_ports_t kAudioPorts = {portCount, portInfo};

// The plug-in

static bool pluginInit(const clap_plugin_t* plugin)
{
    (void)plugin;
#if defined(ZT_FIXTURE_REFUSES_INIT)
    // By now factoryCreate has succeeded, so the host holds an instance that it must still
    // destroy.
    return false;
#else
    return true;
#endif
}

static void pluginDestroy(const clap_plugin_t* plugin)
{
    // The clap_plugin_t lies inside the freed block, so the caller's pointer is dead once this
    // returns.
    free(fixtureOf(plugin));
}

static bool pluginActivate(const clap_plugin_t* plugin, double sampleRate, uint32_t minFrames,
                           uint32_t maxFrames)
{
    (void)plugin;
    (void)sampleRate;
    (void)minFrames;
    (void)maxFrames;
    return true;
}

static void pluginDeactivate(const clap_plugin_t* plugin)
{
    (void)plugin;
}

static bool pluginStartProcessing(const clap_plugin_t* plugin)
{
    (void)plugin;
    return true;
}

static void pluginStopProcessing(const clap_plugin_t* plugin)
{
    (void)plugin;
}

static void pluginReset(const clap_plugin_t* plugin)
{
    (void)plugin;
}

static clap_process_status pluginProcess(const clap_plugin_t* plugin, const clap_process_t* process)
{
    (void)plugin;
    // Both ports are needed before either buffer may be read.
    if (process->audio_inputs_count < 1 || process->audio_outputs_count < 1)
        return CLAP_PROCESS_ERROR;
    const clap_audio_buffer_t* in = &process->audio_inputs[0];
    const clap_audio_buffer_t* out = &process->audio_outputs[0];
    // Two channels, matching the channel_count that portInfo reports.
    for (uint32_t channel = 0; channel < 2; ++channel) {
        // When the host processes in place both pointers are equal: the samples are already there,
        // and memcpy must not be given overlapping memory.
        if (in->data32[channel] != out->data32[channel])
            memcpy(out->data32[channel], in->data32[channel],
                   process->frames_count * sizeof(float));
    }
    return CLAP_PROCESS_CONTINUE;
}

// The host asks by name and casts the result to the struct that belongs to the name. NULL means
// the extension is not supported.
static const void* pluginExtension(const clap_plugin_t* plugin, const char* id)
{
    (void)plugin;
    if (strcmp(id, CLAP_EXT_PARAMS) == 0)
        return &kParams;
    if (strcmp(id, CLAP_EXT_AUDIO_PORTS) == 0)
        return &kAudioPorts;
    return NULL;
}

static void pluginOnMainThread(const clap_plugin_t* plugin)
{
    (void)plugin;
}

// The factory and the entry

static uint32_t factoryCount(const clap_plugin_factory_t* factory)
{
    (void)factory;
    return 1;
}

static const clap_plugin_descriptor_t* factoryDescriptor(const clap_plugin_factory_t* factory,
                                                         uint32_t index)
{
    (void)factory;
    return index == 0 ? &kDescriptor : NULL;
}

static const clap_plugin_t* factoryCreate(const clap_plugin_factory_t* factory,
                                          const clap_host_t* host, const char* pluginId)
{
    (void)factory;
    // The version is checked first, then the id; a mismatch in either gives NULL and allocates
    // nothing.
    if (!clap_version_is_compatible(host->clap_version) || strcmp(pluginId, kDescriptor.id) != 0)
        return NULL;
    FixturePlugin* fixture = calloc(1, sizeof *fixture);
    if (!fixture)
        return NULL;
    // The instance starts at the default that paramInfo reports, so the two agree when a host
    // compares them.
    fixture->gain = kGainDefault;
    // plugin_data must be set before the pointer leaves this function, because fixtureOf relies on
    // it.
    fixture->plugin = (clap_plugin_t){
        .desc = &kDescriptor,
        .plugin_data = fixture,
        .init = pluginInit,
        .destroy = pluginDestroy,
        .activate = pluginActivate,
        .deactivate = pluginDeactivate,
        .start_processing = pluginStartProcessing,
        .stop_processing = pluginStopProcessing,
        .reset = pluginReset,
        .process = pluginProcess,
        .get_extension = pluginExtension,
        .on_main_thread = pluginOnMainThread,
    };
    // From here the host owns the instance and gives it back through destroy.
    return &fixture->plugin;
}

static const clap_plugin_factory_t kFactory = {factoryCount, factoryDescriptor, factoryCreate};

static bool entryInit(const char* path)
{
    (void)path;
    return true;
}

static void entryDeinit(void) {}

static const void* entryFactory(const char* factoryId)
{
    // Only the plug-in factory is offered; a request for any other kind gets NULL.
    return strcmp(factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &kFactory : NULL;
}

// The one exported symbol. Hosts look it up by this exact name and reach everything else through
// it.
CLAP_EXPORT const clap_plugin_entry_t clap_entry = {CLAP_VERSION_INIT, entryInit, entryDeinit,
                                                    entryFactory};
