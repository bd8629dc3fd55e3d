// Writes the bundle's Contents/Resources/moduleinfo.json from the class
// facts, as the SDK's module information tool would from the built module
// (strict JSON, which its JSON5 reader takes too). Runs during the build, so
// the Windows builds compile it for the build machine.
//   make_module_info OUTPUT
#include "vst3/factory.h"
#include "vst3_plugin/class_facts.h"

#include <cstdio>
#include <string>

namespace {

// "Fx|Reverb" as the list ["Fx", "Reverb"].
std::string subCategoryList(const char* categories)
{
    std::string list = "\"";
    for (const char* c = categories; *c; ++c)
        list += *c == '|' ? std::string("\", \"") : std::string(1, *c);
    return list + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_module_info OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    using namespace class_facts;
    std::fprintf(out,
                 "{\n"
                 "  \"Name\": \"ztReverb\",\n"
                 "  \"Version\": \"%s\",\n"
                 "  \"Factory Info\": {\n"
                 "    \"Vendor\": \"%s\",\n"
                 "    \"URL\": \"%s\",\n"
                 "    \"E-Mail\": \"%s\",\n"
                 "    \"Flags\": {\n"
                 "      \"Unicode\": true,\n"
                 "      \"Classes Discardable\": false,\n"
                 "      \"Component Non Discardable\": false\n"
                 "    }\n"
                 "  },\n"
                 "  \"Compatibility\": [],\n"
                 "  \"Classes\": [\n"
                 "    {\n"
                 "      \"CID\": \"%08X%08X%08X%08X\",\n"
                 "      \"Category\": \"%s\",\n"
                 "      \"Name\": \"%s\",\n"
                 "      \"Vendor\": \"%s\",\n"
                 "      \"Version\": \"%s\",\n"
                 "      \"SDKVersion\": \"%s\",\n"
                 "      \"Sub Categories\": [%s],\n"
                 "      \"Class Flags\": 0,\n"
                 "      \"Cardinality\": 2147483647,\n"
                 "      \"Snapshots\": []\n"
                 "    }\n"
                 "  ]\n"
                 "}\n",
                 kVersion, kVendor, kUrl, kEmail, static_cast<unsigned>(kClassId[0]),
                 static_cast<unsigned>(kClassId[1]), static_cast<unsigned>(kClassId[2]),
                 static_cast<unsigned>(kClassId[3]), vst3::kVstAudioEffectClass, kName, kVendor,
                 kVersion, vst3::kVstVersionString, subCategoryList(kSubCategories).c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
