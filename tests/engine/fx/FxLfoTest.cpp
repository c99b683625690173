#include "engine/fx/FxLfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kdv::fx
{
namespace
{

FxLfo lfoAt(double rate, uint32_t seed)
{
    FxLfo lfo;
    lfo.sampleRate = 48000.0;
    lfo.seed = seed;
    lfo.setRate(rate);
    lfo.resetPhase();
    return lfo;
}

// The current random value after each step of 32 samples.
std::vector<float> randomTrail(FxLfo& lfo, int steps)
{
    std::vector<float> trail;
    for (int i = 0; i < steps; ++i)
    {
        lfo.advance(32.0);
        trail.push_back(lfo.randomValues[1]);
    }
    return trail;
}

TEST(FxLfo, RandomValuesStepOncePerWholeCycleAndRepeatFromTheSeed)
{
    auto lfo = lfoAt(2.0, 0x1234u);
    const auto trail = randomTrail(lfo, 4500); // 3 s at 2 Hz: six whole cycles
    int changes = 0;
    for (size_t i = 1; i < trail.size(); ++i)
        changes += trail[i] != trail[i - 1] ? 1 : 0;
    EXPECT_EQ(changes, 6);
    for (float v : trail)
    {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }

    auto again = lfoAt(2.0, 0x1234u);
    EXPECT_EQ(randomTrail(again, 4500), trail);
    auto other = lfoAt(2.0, 0x4321u);
    EXPECT_NE(randomTrail(other, 4500), trail);

    // A modulator faster than one cycle per step still steps once per cycle.
    auto fast = lfoAt(3000.0, 0x1234u);
    auto slowTwin = lfoAt(1.0, 0x1234u);
    fast.advance(32.0); // two cycles of 16 samples
    for (int i = 0; i < 2; ++i)
        slowTwin.advance(48000.0);
    EXPECT_EQ(fast.randomValues[1], slowTwin.randomValues[1]);
}

TEST(FxLfo, SyncFollowsTheTempoAndReturnsToItsRateWithoutAJump)
{
    auto lfo = lfoAt(0.7, 1u);
    lfo.setTempo(120.0);
    lfo.setSync(true, 2.0); // one cycle per two beats: 1 Hz at 120 BPM
    EXPECT_DOUBLE_EQ(lfo.effectiveRate, 1.0);
    lfo.advance(12000.0);
    EXPECT_NEAR(lfo.phase(), 0.25, 1e-12);
    lfo.setTempo(60.0); // 0.5 Hz from here
    lfo.advance(24000.0);
    EXPECT_NEAR(lfo.phase(), 0.5, 1e-12);
    lfo.setSync(false, 2.0);
    EXPECT_DOUBLE_EQ(lfo.effectiveRate, 0.7);
    EXPECT_NEAR(lfo.phase(), 0.5, 1e-12) << "the phase carries over";
    lfo.setTempo(0.0);
    EXPECT_DOUBLE_EQ(lfo.tempo, 120.0);
}

} // namespace
} // namespace kdv::fx
