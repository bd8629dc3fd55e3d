// The coefficient update against worked values at 44 100 Hz and RoomSize 100.
#include "engine/coefficients.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Factory integer values, with the room at full size so that the line
// lengths are the full-scale ones.
struct CoefficientFixture : ::testing::Test {
    DelayNetwork network;
    Coefficients c;
    // The array is indexed by ParamId, so its order must follow the enumeration. Levels are in
    // tenths of a decibel: -35 is -3.5 dB and -120 is -12.0 dB.
    std::int32_t values[kNumParams] = {0,  75, 40,  0,    100, 100, 10, 500, 15,
                                       40, 0,  -35, -120, 100, 0,   0,  0,   0};

    CoefficientFixture() { allocateDelayMemory(network, 44100.0f); }
    ~CoefficientFixture() override { freeDelayMemory(network); }

    // Changes one value and recomputes everything. Earlier changes stay in the array for the rest
    // of the test, while the next test gets a fresh fixture. The result refers to the shared c, so
    // it must be read before the next call.
    const Coefficients& update(ParamId id, std::int32_t value)
    {
        values[id] = value;
        updateCoefficients(c, network, values, 44100.0f);
        return c;
    }
};

TEST(LevelToGain, SilenceFloorAndDecibels)
{
    // Levels at or below the floor give exactly 0. One step above it, -360 is -36.0 dB, or
    // 10^(-1.8) = 0.0158489, so the gain jumps at the floor instead of fading to zero.
    EXPECT_EQ(levelToGain(-361, -361), 0.0f);
    EXPECT_EQ(levelToGain(-400, -361), 0.0f);
    EXPECT_NEAR(levelToGain(-360, -361), 0.0158489f, 1e-7);
    EXPECT_EQ(levelToGain(0, -361), 1.0f);
    EXPECT_NEAR(levelToGain(60, -361), 1.99526f, 1e-5);
}

TEST(OnePole, TenKilohertzAt44100)
{
    EXPECT_NEAR(onePoleCoef(2.0 * 3.14159265358979 * 10000.0 / 44100.0), 0.70728f, 1e-5);
    // HighCut counts in steps of 100 Hz: 100 stands for 10 kHz and must give the coefficient of
    // the line above.
    EXPECT_NEAR(highCutCoefficient(100, 44100.0f), 0.70728f, 1e-5);
}

TEST_F(CoefficientFixture, LoopTimeAndDecayGains)
{
    DecayTerms terms = decayTerms(network, 44100.0f, 20, 10, 500);
    // The loop time fits the four longest tank lines at full scale: 9818 + 8202 + 9298 + 6974 =
    // 34292 samples, and 34292 / 44100 = 0.7775964 s.
    EXPECT_NEAR(terms.loopSeconds, 0.7775964f, 1e-7);
    EXPECT_EQ(terms.invSr, static_cast<float>(1.0 / 44100.0));
    // Decay counts in tenths of a second. For 20, or 2.0 s to fall by 60 dB, a quarter of the loop
    // needs a gain of 10^(-3 * 0.7775964 / 4 / 2.0) = 0.51098.
    EXPECT_NEAR(terms.decayGain, 0.51098f, 1e-5);
    EXPECT_NEAR(decayTerms(network, 44100.0f, 200, 10, 500).decayGain, 0.93506f, 1e-5);
    EXPECT_EQ(update(kDecay, 20).decayGain, terms.decayGain);
}

TEST_F(CoefficientFixture, BassMultiplierShelfAndCrossover)
{
    struct Case {
        std::int32_t bass, crossover;
        double ratio;
        float shelf, crossoverCoef;
    };
    // Bass 30 means a multiplier of 3.0, so the bass gain is 0.51098^(1/3) = 0.79947 and the ratio
    // 0.79947 / 0.51098 = 1.56458. The shelf is (ratio - 1) / 2 = 0.28229. Both rows use 2000 Hz,
    // yet the crossover coefficient differs, because a ratio below 1 enters into it.
    const Case cases[] = {
        {30, 2000, 1.56458, 0.28229f, -0.74910f},
        {2, 2000, 0.06817, -0.46591f, 0.35571f},
    };
    for (const Case& k : cases) {
        DecayTerms terms = decayTerms(network, 44100.0f, 20, k.bass, k.crossover);
        EXPECT_NEAR(terms.ratio, k.ratio, 1e-5) << k.bass;
        EXPECT_NEAR(terms.bassShelf, k.shelf, 1e-5) << k.bass;
        EXPECT_NEAR(terms.crossoverCoef, k.crossoverCoef, 1e-5) << k.bass;
    }
    // A multiplier of 1.0 leaves the tank unshelved, for any Decay.
    for (std::int32_t decay : {1, 15, 200})
        EXPECT_NEAR(decayTerms(network, 44100.0f, decay, 10, 500).bassShelf, 0.0f, 1e-6);
}

TEST_F(CoefficientFixture, DiffusionCoefficients)
{
    // The values at 50 are the squares of those at 100, for example 0.5417 * 0.5417 = 0.2934. That
    // fits an exponent of 100 / Diffusion, which has no value at 0, so 0 is checked for exact
    // zeros.
    update(kDiffusion, 100);
    EXPECT_NEAR(c.inDiffCoef1, 0.5417f, 1e-4);
    EXPECT_NEAR(c.inDiffCoef2, 0.3574f, 1e-4);
    EXPECT_NEAR(c.tankDiffCoef1, 0.4587f, 1e-4);
    EXPECT_NEAR(c.tankDiffCoef2, 0.2212f, 1e-4);
    update(kDiffusion, 50);
    EXPECT_NEAR(c.inDiffCoef1, 0.2934f, 1e-4);
    EXPECT_NEAR(c.inDiffCoef2, 0.1278f, 1e-4);
    EXPECT_NEAR(c.tankDiffCoef1, 0.2104f, 1e-4);
    EXPECT_NEAR(c.tankDiffCoef2, 0.0489f, 1e-4);
    update(kDiffusion, 0);
    EXPECT_EQ(c.inDiffCoef1, 0.0f);
    EXPECT_EQ(c.inDiffCoef2, 0.0f);
    EXPECT_EQ(c.tankDiffCoef1, 0.0f);
    EXPECT_EQ(c.tankDiffCoef2, 0.0f);
}

TEST_F(CoefficientFixture, FiltersAndTheirOffPositions)
{
    // 20 Hz is the lowest working cutoff. One step below it the filter is off and its coefficient
    // is exactly 0.
    EXPECT_NEAR(update(kLowCut, 20).lowCutCoef, -0.99715f, 1e-5);
    EXPECT_EQ(update(kLowCut, 19).lowCutCoef, 0.0f);
    // At or above half the rate the low cut sits at Nyquist.
    EXPECT_EQ(lowCutCoefficient(3000, 6000.0f), lowCutCoefficient(2999, 5998.0f));

    // 221 is the off position, where a coefficient of exactly 1 lets the signal through unchanged.
    // 220, or 22 kHz, still filters.
    EXPECT_EQ(update(kHighCut, 221).highCutCoef, 1.0f);
    EXPECT_LT(update(kHighCut, 220).highCutCoef, 1.0f);
    EXPECT_EQ(update(kHighDamping, 221).dampCoef, 1.0f);
    EXPECT_LT(update(kHighDamping, 220).dampCoef, 1.0f);
    EXPECT_NEAR(update(kHighDamping, 100).dampCoef, 0.70728f, 1e-5);
}

TEST_F(CoefficientFixture, GainsAndMutes)
{
    // Any update recomputes all gains, so setting Input to 0 is enough to make the other fields of
    // c valid.
    update(kInput, 0);
    EXPECT_EQ(c.inputGain, 1.0f);
    EXPECT_EQ(c.dryGain, 1.0f);
    EXPECT_NEAR(c.earlyGain, 0.5f * 0.6683439f, 1e-6);  // -3.5 dB
    EXPECT_NEAR(c.reverbGain, 0.3f * 0.2511886f, 1e-6); // -12.0 dB
    EXPECT_EQ(update(kInput, -361).inputGain, 0.0f);
    // This also leaves Input just above its floor. At -361 the unmuted input gain in the loop
    // below would still be 0 and its check would fail.
    EXPECT_NEAR(update(kInput, -360).inputGain, 0.0158489f, 1e-7);

    const std::pair<ParamId, float Coefficients::*> mutes[] = {
        {kMuteInput, &Coefficients::inputGain},
        {kMuteDry, &Coefficients::dryGain},
        {kMuteER, &Coefficients::earlyGain},
        {kMuteReverb, &Coefficients::reverbGain},
    };
    for (const auto& mute : mutes) {
        // Each mute is set and then released, so the next entry starts with everything audible
        // again.
        EXPECT_EQ(update(mute.first, 1).*mute.second, 0.0f) << mute.first;
        EXPECT_GT(update(mute.first, 0).*mute.second, 0.0f) << mute.first;
    }
}

TEST_F(CoefficientFixture, OnlyARoomSizeChangeTouchesTheMemory)
{
    // The first update always clears the tank, so it is done before the refill. From then on the
    // fill value marks memory that nobody has cleared.
    update(kRoomSize, 100);
    fillDelayMemory(network);
    update(kDecay, 120);
    update(kReverb, 10);
    update(kPredelay, 30);
    EXPECT_EQ(network.lines[kTankDelayA1].start[0], kFillValue);
    // One step of RoomSize is enough to clear the line, unlike the changes to Decay, Reverb and
    // Predelay above.
    update(kRoomSize, 99);
    EXPECT_EQ(network.lines[kTankDelayA1].start[0], 0.0f);
}

} // namespace
