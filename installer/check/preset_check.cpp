// Renders every preset of a library through the plug-in and checks that it
// does what it says: the reverb time measured from its impulse response lies
// within 20 % of what its Decay and RoomSize promise, and a full-scale drum
// hit does not drive the output beyond full scale.
//
// usage: preset_check PLUGIN LIBRARY.ini [--report FILE.md] [--wav-dir DIR]
// Exit status: 0 all presets pass, 1 some fail, 2 usage or load error, 77 the
// plug-in does not reverberate (a pass-through build): nothing to verify.
#include "core/value_conversion.h"
#include "core/value_text.h"
#include "installer/check/decay_analysis.h"
#include "installer/check/library_file.h"
#include "installer/check/wav_file.h"
#include "tools/host/vst_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kSampleRate = 44100;
constexpr int kBlock = 512;
constexpr double kTolerance = 0.20;

struct Stereo {
    std::vector<float> left, right;
};

void applyPreset(host::HostedPlugin& plugin, const decay::PresetValues& values)
{
    for (int id = 0; id < kNumParams; ++id)
        plugin.setParameter(id, intToNormalized(id, clampToRange(id, values[id])));
}

// Runs input through the plug-in from a cleared state, then silence until
// the output is `frames` long.
Stereo render(host::HostedPlugin& plugin, const decay::PresetValues& values,
              const std::vector<float>& input, size_t frames)
{
    plugin.suspend();
    applyPreset(plugin, values);
    plugin.resume();
    Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> inL(kBlock), inR(kBlock);
    for (size_t at = 0; at < frames; at += kBlock) {
        int count = static_cast<int>(std::min<size_t>(kBlock, frames - at));
        for (int i = 0; i < count; ++i)
            inL[i] = inR[i] = at + i < input.size() ? input[at + i] : 0.0f;
        float* ins[2] = {inL.data(), inR.data()};
        float* outs[2] = {out.left.data() + at, out.right.data() + at};
        plugin.processReplacing(ins, outs, count);
    }
    return out;
}

// A kick (a falling sine with a click) and, half a second later, a snare (a
// tone with a noise burst), each normalised to a 0 dBFS peak.
std::vector<float> drumHits()
{
    std::vector<float> hits(static_cast<size_t>(kSampleRate), 0.0f);
    std::vector<double> kick(static_cast<size_t>(0.4 * kSampleRate));
    std::vector<double> snare(static_cast<size_t>(0.3 * kSampleRate));
    double phase = 0;
    for (size_t i = 0; i < kick.size(); ++i) {
        double t = i / kSampleRate;
        phase += 2 * M_PI * (50 + 100 * std::exp(-t / 0.04)) / kSampleRate;
        kick[i] = std::sin(phase) * std::exp(-t / 0.12) + (i < 40 ? 0.5 : 0.0);
    }
    std::uint32_t seed = 12345;
    for (size_t i = 0; i < snare.size(); ++i) {
        double t = i / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        double noise = (seed >> 8) / 8388608.0 - 1.0;
        snare[i] = (0.6 * noise + 0.5 * std::sin(2 * M_PI * 190 * t)) * std::exp(-t / 0.06);
    }
    auto place = [&hits](const std::vector<double>& hit, size_t at) {
        double peak = 0;
        for (double s : hit)
            peak = std::max(peak, std::fabs(s));
        for (size_t i = 0; i < hit.size() && at + i < hits.size(); ++i)
            hits[at + i] = static_cast<float>(hit[i] / peak);
    };
    place(kick, 0);
    place(snare, static_cast<size_t>(0.5 * kSampleRate));
    return hits;
}

struct Result {
    LibraryPreset preset;
    decay::Prediction promise;
    decay::Measurement measured;
    double drumPeak = 0;
    bool passes() const
    {
        return measured.decays && std::fabs(measured.rt60 / promise.rt60 - 1) <= kTolerance &&
               drumPeak <= 1.0;
    }
};

Result checkPreset(host::HostedPlugin& plugin, const LibraryPreset& preset)
{
    Result result{preset, decay::predictForPreset(preset.values, kSampleRate), {}, 0};

    // The tail alone: the dry path and the early reflections muted, so that
    // the curve is the tank's decay and not the direct sound's.
    decay::PresetValues tailOnly = preset.values;
    tailOnly[kMuteDry] = 1;
    tailOnly[kMuteER] = 1;
    double seconds = std::min(40.0, 1.6 * result.promise.rt60 + 0.5);
    Stereo ir = render(plugin, tailOnly, {1.0f}, static_cast<size_t>(seconds * kSampleRate));
    std::vector<double> left(ir.left.begin(), ir.left.end());
    std::vector<double> right(ir.right.begin(), ir.right.end());
    decay::octaveBandPass(left, result.promise.centreHz, kSampleRate);
    decay::octaveBandPass(right, result.promise.centreHz, kSampleRate);
    std::vector<double> energy(left.size());
    for (size_t i = 0; i < energy.size(); ++i)
        energy[i] = left[i] * left[i] + right[i] * right[i];
    result.measured = decay::measureRt60(energy, kSampleRate);

    Stereo drums =
        render(plugin, preset.values, drumHits(),
               static_cast<size_t>((1.0 + std::min(8.0, result.promise.rt60)) * kSampleRate));
    for (size_t i = 0; i < drums.left.size(); ++i)
        result.drumPeak = std::max(
            {result.drumPeak, double(std::fabs(drums.left[i])), double(std::fabs(drums.right[i]))});
    return result;
}

// Whether the plug-in makes a tail at all: a pass-through gives an impulse
// response that is silent after its first samples.
bool reverberates(host::HostedPlugin& plugin, const decay::PresetValues& values)
{
    decay::PresetValues tailOnly = values;
    tailOnly[kMuteDry] = 1;
    Stereo ir = render(plugin, tailOnly, {1.0f}, static_cast<size_t>(0.5 * kSampleRate));
    double energy = 0;
    for (size_t i = static_cast<size_t>(0.05 * kSampleRate); i < ir.left.size(); ++i)
        energy += ir.left[i] * ir.left[i] + ir.right[i] * ir.right[i];
    return energy > 1e-9;
}

void writeReport(FILE* out, const std::vector<Result>& results)
{
    std::fprintf(out, "| Bank | Preset | Room | Decay s | Band Hz | Promised RT60 s | "
                      "Measured RT60 s | Deviation | Drum peak | Result |\n");
    std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const Result& r : results) {
        double deviation = r.measured.decays ? 100 * (r.measured.rt60 / r.promise.rt60 - 1) : 0;
        std::fprintf(out, "| %s | %s | %d | %.1f | %.0f | %.2f | ", r.preset.bank.c_str(),
                     r.preset.name.c_str(), r.preset.values[kRoomSize],
                     r.preset.values[kDecay] * 0.1, r.promise.centreHz, r.promise.rt60);
        if (r.measured.decays)
            std::fprintf(out, "%.2f | %+.1f %% | ", r.measured.rt60, deviation);
        else
            std::fprintf(out, "no decay | - | ");
        std::fprintf(out, "%.3f | %s |\n", r.drumPeak, r.passes() ? "pass" : "FAIL");
    }
}

// One file per bank: the wet impulse responses of its presets (dry muted,
// which would only draw a line at each start), half a second of silence
// before each and four seconds of response.
void writeBankResponses(host::HostedPlugin& plugin, const std::vector<LibraryPreset>& presets,
                        const std::string& dir)
{
    std::map<std::string, std::vector<float>> banks;
    for (const LibraryPreset& preset : presets) {
        decay::PresetValues wet = preset.values;
        wet[kMuteDry] = 1;
        Stereo ir = render(plugin, wet, {1.0f}, static_cast<size_t>(4 * kSampleRate));
        std::vector<float>& bank = banks[preset.bank];
        bank.insert(bank.end(), static_cast<size_t>(0.5 * kSampleRate), 0.0f);
        for (size_t i = 0; i < ir.left.size(); ++i) {
            bank.push_back(ir.left[i]);
            bank.push_back(ir.right[i]);
        }
    }
    for (const auto& [name, samples] : banks)
        writeFloatWav(dir + "/" + name + ".wav", samples, 2, static_cast<int>(kSampleRate));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: preset_check PLUGIN LIBRARY.ini [--report FILE.md] "
                             "[--wav-dir DIR]\n");
        return 2;
    }
    std::string reportPath, wavDir;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--report"))
            reportPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--wav-dir"))
            wavDir = argv[i + 1];
    }
    std::string error;
    std::vector<LibraryPreset> presets;
    if (!readLibrary(argv[2], &presets, &error) || presets.empty()) {
        std::fprintf(stderr, "preset_check: %s\n", error.empty() ? "no presets" : error.c_str());
        return 2;
    }
    auto plugin = host::HostedPlugin::load(argv[1], &error);
    if (!plugin) {
        std::fprintf(stderr, "preset_check: %s\n", error.c_str());
        return 2;
    }
    plugin->setSampleRate(static_cast<float>(kSampleRate));
    plugin->setBlockSize(kBlock);

    if (!reverberates(*plugin, presets.front().values)) {
        std::printf("no decay: the plug-in's impulse response is silent after 50 ms, so this "
                    "build has no reverb engine to verify the presets with\n");
        return 77;
    }
    std::vector<Result> results;
    for (const LibraryPreset& preset : presets)
        results.push_back(checkPreset(*plugin, preset));
    writeReport(stdout, results);
    if (!reportPath.empty()) {
        if (FILE* report = std::fopen(reportPath.c_str(), "w")) {
            writeReport(report, results);
            std::fclose(report);
        }
    }
    if (!wavDir.empty())
        writeBankResponses(*plugin, presets, wavDir);
    size_t failed =
        std::count_if(results.begin(), results.end(), [](const Result& r) { return !r.passes(); });
    std::printf("%zu of %zu presets pass\n", results.size() - failed, results.size());
    return failed ? 1 : 0;
}
