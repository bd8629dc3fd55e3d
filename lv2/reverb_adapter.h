// What the LV2 plug-in takes from the rest of the code base: the parameter
// table and the reverb engine. The plug-in reaches both through this file
// alone, so that it follows them without copies; the Turtle generator also
// takes the words of the display texts from the shell (turtle/port_turtle).
#pragma once

#include <cstdint>

namespace lv2reverb {

constexpr int kParameterCount = 18;

// One row of the parameter table, as far as a port needs it.
struct ParameterInfo {
    const char* name;  // what the plug-in calls the parameter
    const char* label; // its unit as the plug-in shows it: "dB", "kHz", "" ...
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t factoryValue;
    // Integer steps per shown unit: 10 where the integer counts tenths of
    // what is shown (-35 shows -3.5 dB, 40 shows 4.0 kHz), else 1.
    int stepsPerUnit;
    bool isSwitch; // 0 or 1: off or on
};

const ParameterInfo& parameterInfo(int id);

// Peak absolute sample values of one block, linear (1.0 is full scale): the
// inputs after the input gain, and the outputs.
struct BlockPeaks {
    float inputLeft = 0.0f;
    float inputRight = 0.0f;
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
};

// The reverb engine with its parameters, driven through integer values.
class ReverbCore {
public:
    ReverbCore();
    ~ReverbCore();
    ReverbCore(const ReverbCore&) = delete;
    ReverbCore& operator=(const ReverbCore&) = delete;

    // Lays out the delay memory for a rate and clears the running state, as
    // a freshly made plug-in is. False when the rate is outside what the
    // engine accepts or the memory cannot be had.
    bool prepare(float sampleRate);

    // Sets one integer value; the next block recomputes the coefficients.
    void setValue(int id, std::int32_t value);
    std::int32_t value(int id) const;

    void resume();  // the next block recomputes every coefficient
    void suspend(); // refills the memory and clears the filter states

    // One block written over the outputs; each input sample is read before
    // the output at the same place is written, so buffers may be shared.
    // Bypassed, the inputs are copied and the reverb stays as it is.
    void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                 std::uint32_t frames, bool bypassed, BlockPeaks* peaks);

private:
    struct Parts;
    Parts* parts;
};

} // namespace lv2reverb
