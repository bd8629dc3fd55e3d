/*
 * CLAP-INFO
 *
 * https://github.com/free-audio/clap-info
 *
 * CLAP-INFO is Free and Open Source software, released under the MIT
 * License, a copy of which is included with this source in the file
 * "LICENSE.md"
 *
 * Copyright (c) 2022-2026 Various Authors, per the Git Transaction Log
 */

#include "info.h"
#include "clap/factory/preset-discovery.h"
#include <vector>
#include <string>
#include <filesystem>

namespace clap_info_host
{

// Collects what one provider declares about itself. The indexer callbacks reach it through
// indexer_data, and scanProvider reads the two lists once init has returned.
struct ProviderContext
{
    Json::Value &json;
    bool debugInfo;

    // Keeps std::string copies, so the entries do not depend on the provider's own strings after
    // the callback returns.
    struct Location
    {
        uint32_t flags;
        std::string name;
        uint32_t kind;
        std::string location;
    };
    std::vector<Location> locations;

    struct FileType
    {
        std::string name;
        std::string description;
        // Held without a leading dot, since scanProvider strips the dot from a file's extension
        // before comparing. An empty string matches every file.
        std::string file_extension;
    };
    std::vector<FileType> fileTypes;

    ProviderContext(Json::Value &j, bool d) : json(j), debugInfo(d) {}
};

static bool declare_filetype(const clap_preset_discovery_indexer_t *indexer,
                             const clap_preset_discovery_filetype_t *filetype)
{
    auto *ctx = static_cast<ProviderContext *>(indexer->indexer_data);
    // A null description or extension is turned into an empty string, because building a
    // std::string from a null pointer is undefined behaviour. For the extension this also makes
    // the file type a wildcard during the directory walk.
    ctx->fileTypes.push_back({filetype->name, filetype->description ? filetype->description : "",
                              filetype->file_extension ? filetype->file_extension : ""});
    return true;
}

static bool declare_location(const clap_preset_discovery_indexer_t *indexer,
                             const clap_preset_discovery_location_t *location)
{
    auto *ctx = static_cast<ProviderContext *>(indexer->indexer_data);
    // A null path becomes an empty string here, and crawl turns an empty string back into null
    // when it calls the provider.
    ctx->locations.push_back({location->flags, location->name, location->kind,
                              location->location ? location->location : ""});
    return true;
}

static bool declare_soundpack(const clap_preset_discovery_indexer_t *indexer,
                              const clap_preset_discovery_soundpack_t *soundpack)
{
    return true;
}

static const void *get_indexer_extension(const clap_preset_discovery_indexer_t *indexer,
                                         const char *extension_id)
{
    // Null tells the provider that this indexer offers no extensions.
    return nullptr;
}

// Builds up one preset at a time from the receiver callbacks. A preset has no explicit end call,
// so it is complete only when the next one begins or when crawl finishes.
struct ReceiverContext
{
    // Refers to the "presets" member of the caller's location object, so that object must outlive
    // this context.
    Json::Value &presets;
    Json::Value currentPreset;

    ReceiverContext(Json::Value &p) : presets(p) {}

    // Moves the pending preset into the output array and resets it to null. The null check makes a
    // call with nothing pending do nothing, which covers both the first begin_preset and a file
    // that reports no presets.
    void finalize_preset()
    {
        if (!currentPreset.isNull())
        {
            presets.append(currentPreset);
            currentPreset = Json::Value();
        }
    }
};

static void on_error(const struct clap_preset_discovery_metadata_receiver *receiver,
                     int32_t os_error, const char *error_message)
{
}

static bool begin_preset(const struct clap_preset_discovery_metadata_receiver *receiver,
                         const char *name, const char *load_key)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    // Stores the previous preset before its fields are overwritten. If a container reports A and
    // then B, A is appended here when B begins, and B is appended by the final call in crawl.
    ctx->finalize_preset();
    // Name and load key may be null, and are then written as empty strings so that both keys exist
    // for every begun preset.
    ctx->currentPreset["name"] = name ? name : "";
    ctx->currentPreset["load_key"] = load_key ? load_key : "";
    return true;
}

static void add_plugin_id(const struct clap_preset_discovery_metadata_receiver *receiver,
                          const clap_universal_plugin_id_t *plugin_id)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    Json::Value pid;
    pid["abi"] = plugin_id->abi;
    pid["id"] = plugin_id->id;
    // Appending to a member that does not exist yet turns it into an array, so a preset without
    // plugin ids has no "plugin_ids" key at all. Creators and features work the same way.
    ctx->currentPreset["plugin_ids"].append(pid);
}

static void set_soundpack_id(const struct clap_preset_discovery_metadata_receiver *receiver,
                             const char *soundpack_id)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["soundpack_id"] = soundpack_id;
}

static void set_flags(const struct clap_preset_discovery_metadata_receiver *receiver,
                      uint32_t flags)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["flags"] = flags;
}

static void add_creator(const struct clap_preset_discovery_metadata_receiver *receiver,
                        const char *creator)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["creators"].append(creator);
}

static void set_description(const struct clap_preset_discovery_metadata_receiver *receiver,
                            const char *description)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["description"] = description;
}

static void set_timestamps(const struct clap_preset_discovery_metadata_receiver *receiver,
                           clap_timestamp creation_time, clap_timestamp modification_time)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["creation_time"] = (Json::Int64)creation_time;
    ctx->currentPreset["modification_time"] = (Json::Int64)modification_time;
}

static void add_feature(const struct clap_preset_discovery_metadata_receiver *receiver,
                        const char *feature)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    ctx->currentPreset["features"].append(feature);
}

static void add_extra_info(const struct clap_preset_discovery_metadata_receiver *receiver,
                           const char *key, const char *value)
{
    auto *ctx = static_cast<ReceiverContext *>(receiver->receiver_data);
    // Stored as an object keyed by name, so a repeated key keeps only the last value.
    ctx->currentPreset["extra_info"][key] = value;
}

// Asks the provider for the metadata of one location or file and adds the presets found to
// out["presets"]. Repeated calls with the same out extend the same array, which is how a
// directory's files end up in one list.
void crawl(const clap_preset_discovery_provider_t *provider, uint32_t kind,
           const std::string &location, Json::Value &out)
{
    // The struct starts uninitialised, so each callback has to be assigned before the provider
    // sees it.
    clap_preset_discovery_metadata_receiver_t rec;
    ReceiverContext recCtx(out["presets"]);
    rec.receiver_data = &recCtx;
    rec.on_error = on_error;
    rec.begin_preset = begin_preset;
    rec.add_plugin_id = add_plugin_id;
    rec.set_soundpack_id = set_soundpack_id;
    rec.set_flags = set_flags;
    rec.add_creator = add_creator;
    rec.set_description = set_description;
    rec.set_timestamps = set_timestamps;
    rec.add_feature = add_feature;
    rec.add_extra_info = add_extra_info;

    // An empty location stands for presets inside the plugin itself and is passed as null.
    provider->get_metadata(provider, kind, location.empty() ? nullptr : location.c_str(), &rec);
    // The last preset has no following begin_preset to store it, so without this call it would be
    // lost.
    recCtx.finalize_preset();
}

// Runs one provider through create, init, crawl and destroy, and appends its result to
// providersJson. A provider that cannot be created or whose init returns false adds no entry.
void scanProvider(const clap_preset_discovery_factory_t *fac,
                  const clap_preset_discovery_provider_descriptor_t *desc,
                  Json::Value &providersJson, bool debugInfo)
{
    ProviderContext ctx(providersJson, debugInfo);
    // The provider is given pointers to this indexer and to ctx, both on the stack, so it must be
    // destroyed before this function returns.
    clap_preset_discovery_indexer_t indexer;
    indexer.clap_version = CLAP_VERSION;
    indexer.name = "clap-info";
    indexer.vendor = "clap-info";
    indexer.url = "https://github.com/free-audio/clap-info";
    indexer.version = "1.0.0";
    indexer.indexer_data = &ctx;
    indexer.declare_filetype = declare_filetype;
    indexer.declare_location = declare_location;
    indexer.declare_soundpack = declare_soundpack;
    indexer.get_extension = get_indexer_extension;

    auto *provider = fac->create(fac, &indexer, desc->id);
    if (!provider)
        return;

    // The provider declares its file types and locations during init, so ctx is filled only after
    // this call.
    if (provider->init(provider))
    {
        Json::Value thisProvider;
        thisProvider["name"] = desc->name;
        thisProvider["id"] = desc->id;

        for (const auto &loc : ctx.locations)
        {
            Json::Value l;
            l["name"] = loc.name;
            l["kind"] = loc.kind;
            l["location"] = loc.location;
            l["flags"] = loc.flags;

            if (loc.kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN)
            {
                crawl(provider, loc.kind, "", l);
            }
            else if (loc.kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE)
            {
                // A path that is neither a directory nor a regular file is not crawled, but the
                // location is still listed, without a "presets" key.
                if (std::filesystem::is_directory(loc.location))
                {
                    for (auto const &dir_entry :
                         std::filesystem::recursive_directory_iterator(loc.location))
                    {
                        if (dir_entry.is_regular_file())
                        {
                            auto ext = dir_entry.path().extension().string();
                            // Removes the dot that std::filesystem keeps: "Lead.fxp" gives ".fxp"
                            // and then "fxp", which equals a declared "fxp". The comparison is
                            // case-sensitive, so "FXP" would not match.
                            if (!ext.empty() && ext[0] == '.')
                                ext = ext.substr(1);

                            // With no declared file types, every regular file is offered to the
                            // provider.
                            bool match = ctx.fileTypes.empty();
                            for (const auto &ft : ctx.fileTypes)
                            {
                                if (ft.file_extension == ext || ft.file_extension == "")
                                {
                                    match = true;
                                    break;
                                }
                            }

                            if (match)
                            {
                                crawl(provider, loc.kind, dir_entry.path().string(), l);
                            }
                        }
                    }
                }
                else if (std::filesystem::is_regular_file(loc.location))
                {
                    // A location naming a single file is crawled directly, without the extension
                    // filter.
                    crawl(provider, loc.kind, loc.location, l);
                }
            }
            // append copies the value, so this must come after the crawling that adds presets to
            // l.
            thisProvider["locations"].append(l);
        }
        providersJson.append(thisProvider);
    }
    // Reached whether or not init succeeded, so each created provider is released.
    provider->destroy(provider);
}

// Returns a report that always has "implements-preset-discovery". The "providers" key appears only
// when the factory exists and lists at least one provider.
Json::Value presetDiscovery(const clap_plugin_entry_t *entry)
{
    auto res = Json::Value();
    auto fac =
        (clap_preset_discovery_factory_t *)entry->get_factory(CLAP_PRESET_DISCOVERY_FACTORY_ID);
    res["implements-preset-discovery"] = (fac != nullptr);
    if (!fac)
        return res;

    uint32_t count = fac->count(fac);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto *desc = fac->get_descriptor(fac, i);
        scanProvider(fac, desc, res["providers"], false);
    }

    return res;
}
} // namespace clap_info_host
