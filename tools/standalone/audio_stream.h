// Streams a looping stereo signal through a plug-in on a thread of its own, as
// a host's audio thread does: to the default waveOut device when one opens,
// otherwise silently at the same pace, so that the plug-in sees real-time
// traffic either way and its meters move.
#pragma once

#include "tools/standalone/demo_signal.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace host {
class HostedPlugin;
}

namespace standalone {

class AudioStream {
public:
    AudioStream(host::HostedPlugin* plugin, StereoLoop loop, int sampleRate, int blockFrames);
    ~AudioStream();

    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Opens the default output device unless silent is asked for or none
    // opens, then starts the audio thread. The plug-in must be resumed.
    void start(bool silent);
    // Ends the audio thread; the plug-in is not called afterwards.
    void stop();

    bool usesDevice() const { return device != nullptr; }
    long long blocksProcessed() const { return blockCount.load(); }
    // Highest absolute sample since start, linear (1.0 = full scale).
    float inputPeak() const { return inputHighest.load(); }
    float outputPeak() const { return outputHighest.load(); }
    int blockFrames() const { return frames; }
    // How long the audio thread ran, from start to stop.
    double secondsRun() const { return runSeconds; }

private:
    void runDevice();
    void runSilent();
    // Runs the next block of the loop through the plug-in into outLeft and
    // outRight and keeps the counts.
    void renderBlock();

    host::HostedPlugin* plugin;
    StereoLoop loop;
    int sampleRate;
    int frames;
    int loopPosition = 0;
    std::vector<float> inLeft, inRight, outLeft, outRight;
    bool replacing; // the plug-in has processReplacing; otherwise process is used

    void* device = nullptr;      // HWAVEOUT while a device is open
    void* deviceEvent = nullptr; // signalled by the device when a buffer is done

    double runSeconds = 0.0;
    std::chrono::steady_clock::time_point startTime;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<long long> blockCount{0};
    std::atomic<float> inputHighest{0.0f};
    std::atomic<float> outputHighest{0.0f};
};

} // namespace standalone
