/*
 * Pulls a looping stereo signal through the plug-in block by block on a worker thread, paced by
 * finished waveOut buffers or by the clock. start opens the device first and then launches the
 * thread on runDevice, or on runSilent when there is no device. Both loops call renderBlock, which
 * copies input from the loop, runs the plug-in and updates the atomic peaks and block count. stop
 * lowers the running flag, joins the thread and only then closes the device and its event, so the
 * thread never uses a closed handle.
 */
#include "tools/standalone/audio_stream.h"

#include "tools/host/vst_host.h"

#include <windows.h>
// mmsystem.h needs the base types of windows.h.
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace standalone {

namespace {

// Four buffers in flight: enough to ride out a slow idle or repaint on the
// window thread without a drop-out, few enough to keep the latency near 50 ms.
constexpr int kDeviceBuffers = 4;

void raiseTo(std::atomic<float>* highest, float value)
{
    // Only the audio thread writes, so a plain compare and store suffices.
    if (value > highest->load())
        highest->store(value);
}

// Yields 0 for an empty vector. A NaN sample fails the comparison inside std::max and leaves the
// peak as it was.
float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Clamps before scaling, because an out-of-range value would wrap in the 16-bit cast. A sample of
// 1.7 gives 32767, -1.0 gives -32767 and 0.5 gives 16384 in the default rounding mode.
std::int16_t toPcm16(float sample)
{
    float limited = std::min(1.0f, std::max(-1.0f, sample));
    return static_cast<std::int16_t>(std::lrint(limited * 32767.0f));
}

HWAVEOUT openDevice(int sampleRate, HANDLE event)
{
    if (waveOutGetNumDevs() == 0)
        return nullptr;
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    // Two channels of 16 bits make 4 bytes per frame, so 44100 Hz comes to 176400 bytes per
    // second.
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR)
        return nullptr;
    return device;
}

} // namespace

AudioStream::AudioStream(host::HostedPlugin* plugin, StereoLoop loop, int sampleRate,
                         int blockFrames)
    : plugin(plugin), loop(std::move(loop)), sampleRate(sampleRate), frames(blockFrames),
      inLeft(blockFrames), inRight(blockFrames), outLeft(blockFrames), outRight(blockFrames),
      replacing((plugin->effect()->flags & vst::effFlagsCanReplacing) != 0)
{
}

AudioStream::~AudioStream()
{
    // Destroying a std::thread that is still joinable would terminate the program. After an
    // earlier stop this call does nothing.
    stop();
}

void AudioStream::start(bool silent)
{
    if (running.load())
        return;
    if (!silent) {
        deviceEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        device = deviceEvent ? openDevice(sampleRate, deviceEvent) : nullptr;
        // Without a device the event is dropped too, so the two handles are either both set or
        // both null.
        if (!device && deviceEvent) {
            CloseHandle(deviceEvent);
            deviceEvent = nullptr;
        }
    }
    // Set before the thread exists, because both loops test the flag first and would otherwise end
    // at once.
    running.store(true);
    startTime = std::chrono::steady_clock::now();
    thread = std::thread([this] { device ? runDevice() : runSilent(); });
}

void AudioStream::stop()
{
    // Covers a stream that was never started as well as a second call.
    if (!thread.joinable())
        return;
    running.store(false);
    // Wakes runDevice from its wait, which could otherwise last up to 200 ms.
    if (deviceEvent)
        SetEvent(deviceEvent);
    thread.join();
    runSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    if (device) {
        waveOutClose(static_cast<HWAVEOUT>(device));
        device = nullptr;
    }
    if (deviceEvent) {
        CloseHandle(deviceEvent);
        deviceEvent = nullptr;
    }
}

void AudioStream::renderBlock()
{
    for (int i = 0; i < frames; ++i) {
        // The loop needs at least one frame, since the position is read before it is wrapped. With
        // 88200 frames and blocks of 512, the 173rd block takes 136 frames from the end and 376
        // from the beginning.
        inLeft[i] = loop.left[loopPosition];
        inRight[i] = loop.right[loopPosition];
        if (++loopPosition == loop.frames())
            loopPosition = 0;
    }
    float* inputs[2] = {inLeft.data(), inRight.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    if (replacing) {
        plugin->processReplacing(inputs, outputs, frames);
    } else {
        // Plug-ins of the first interface only add to the host's buffers.
        std::fill(outLeft.begin(), outLeft.end(), 0.0f);
        std::fill(outRight.begin(), outRight.end(), 0.0f);
        plugin->process(inputs, outputs, frames);
    }
    raiseTo(&inputHighest, std::max(peakOf(inLeft), peakOf(inRight)));
    raiseTo(&outputHighest, std::max(peakOf(outLeft), peakOf(outRight)));
    blockCount.fetch_add(1);
}

void AudioStream::runSilent()
{
    // Blocks are due at fixed times from the start; sleeping until each one
    // keeps the long-run pace exact even when a single sleep overshoots.
    using Clock = std::chrono::steady_clock;
    const auto blockDuration = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / sampleRate));
    auto due = Clock::now();
    while (running.load()) {
        renderBlock();
        due += blockDuration;
        // A due time already past returns at once, so late blocks are caught up. At 44100 Hz, 512
        // frames fall due about every 11.6 ms.
        std::this_thread::sleep_until(due);
    }
}

void AudioStream::runDevice()
{
    HWAVEOUT out = static_cast<HWAVEOUT>(device);
    // The device reads these samples and headers while they are queued, so neither container may
    // be resized or moved before the reset below.
    std::vector<std::vector<std::int16_t>> pcm(kDeviceBuffers,
                                               std::vector<std::int16_t>(frames * 2));
    WAVEHDR headers[kDeviceBuffers] = {};
    auto fill = [&](int index) {
        renderBlock();
        std::vector<std::int16_t>& samples = pcm[index];
        for (int i = 0; i < frames; ++i) {
            samples[2 * i] = toPcm16(outLeft[i]);
            samples[2 * i + 1] = toPcm16(outRight[i]);
        }
        waveOutWrite(out, &headers[index], sizeof(WAVEHDR));
    };
    for (int index = 0; index < kDeviceBuffers; ++index) {
        headers[index].lpData = reinterpret_cast<LPSTR>(pcm[index].data());
        headers[index].dwBufferLength = static_cast<DWORD>(frames * 2 * sizeof(std::int16_t));
        waveOutPrepareHeader(out, &headers[index], sizeof(WAVEHDR));
        fill(index);
    }
    while (running.load()) {
        // The event resets itself and several finished buffers can share one signal, so every
        // header is checked after each wake-up. The timeout makes the loop look at the running
        // flag even when no signal comes.
        WaitForSingleObject(static_cast<HANDLE>(deviceEvent), 200);
        for (int index = 0; index < kDeviceBuffers && running.load(); ++index) {
            if (headers[index].dwFlags & WHDR_DONE)
                fill(index);
        }
    }
    // Returns every buffer to us before the headers are released.
    waveOutReset(out);
    for (WAVEHDR& header : headers)
        waveOutUnprepareHeader(out, &header, sizeof(WAVEHDR));
}

} // namespace standalone
