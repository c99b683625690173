#include "core/OutputStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace voskar
{
namespace
{

constexpr double rate = 48000.0;

struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo(int n, float (*fn)(int))
        : left(static_cast<size_t>(n))
        , right(static_cast<size_t>(n))
    {
        for (int i = 0; i < n; ++i)
            left[static_cast<size_t>(i)] = right[static_cast<size_t>(i)] = fn(i);
    }
};

float sine(int i)
{
    return 0.5f *
           std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) / static_cast<float>(rate));
}

float square(int i)
{
    return (i / 109) % 2 == 0 ? 1.0f : -1.0f;
}

float unity(int)
{
    return 1.0f;
}

TEST(OutputStage, NeutralSettingsPassTheSignalUnchanged)
{
    OutputStage stage;
    stage.prepare(rate);
    Stereo s(4800, sine);
    const auto original = s.left;
    stage.process(s.left.data(), s.right.data(), 4800, 0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < original.size(); ++i)
        ASSERT_NEAR(s.left[i], original[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(stage.limiterGain, 1.0f);
}

TEST(OutputStage, LimiterHoldsPeaksBelowTheCeilingBeforeVolume)
{
    OutputStage stage;
    stage.prepare(rate);
    Stereo s(9600, square);
    stage.process(s.left.data(), s.right.data(), 9600, 0.0f, 0.0f, 0.0f);
    const float ceiling = std::pow(10.0f, -0.075f);
    for (size_t i = 0; i < s.left.size(); ++i)
        ASSERT_LE(std::abs(s.left[i]), ceiling + 1e-6f) << i;
    EXPECT_LT(stage.limiterGain, 1.0f);
}

TEST(OutputStage, FullDensityGivesTenDecibelsDownAtZeroDecibelLevel)
{
    OutputStage stage;
    stage.prepare(rate);
    Stereo s(48000, unity); // a second: the follower settles at 0 dBFS
    stage.process(s.left.data(), s.right.data(), 48000, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(20.0f * std::log10(s.left.back()), -10.0f, 0.05f);
}

TEST(OutputStage, LevelChangesGlideExceptOnTheFirstBlock)
{
    OutputStage stage;
    stage.prepare(rate);
    Stereo first(64, unity);
    stage.process(first.left.data(), first.right.data(), 64, -20.0f, 0.0f, 0.0f);
    EXPECT_NEAR(first.left[0], 0.1f, 1e-5) << "first block after prepare starts at its target";

    // A jump to 0 dB takes about 10 ms (one time constant gets ~63 % of the way).
    Stereo next(480, unity);
    stage.process(next.left.data(), next.right.data(), 480, 0.0f, 0.0f, 0.0f);
    EXPECT_LT(next.left[0], 0.11f);
    EXPECT_NEAR(next.left[479], 0.1f + 0.9f * (1.0f - std::exp(-1.0f)), 0.01f);
}

TEST(OutputStage, VolumeAtMinusOneHundredIsSilence)
{
    OutputStage stage;
    stage.prepare(rate);
    Stereo s(256, sine);
    stage.process(s.left.data(), s.right.data(), 256, 0.0f, 0.0f, -100.0f);
    for (float x : s.left)
        ASSERT_EQ(x, 0.0f);
}

// The channels are handled alike: a stage given the channels swapped gives the outputs swapped,
// sample for sample, through blocks where the channels are copies and blocks where only the
// right one peaks (a spike, a louder copy, one differing sample), of lengths down to one sample.
TEST(OutputStage, EachChannelsPeaksCountWhetherTheChannelsMatchOrNot)
{
    struct Block
    {
        int length;
        float rightGain;
        int spikeAt; // -1: none
    };
    const Block blocks[] = {{256, 1.0f, -1}, {256, 1.0f, 100}, {1, 1.0f, -1},    {1, 1.0f, 0},
                            {64, 2.5f, -1},  {512, 1.0f, -1},  {128, 1.0f, 127}, {300, 1.0f, -1}};
    OutputStage straight, swapped;
    straight.prepare(rate);
    swapped.prepare(rate);
    int t = 0;
    for (const auto& b : blocks)
    {
        std::vector<float> left(static_cast<size_t>(b.length)), right(left.size());
        for (int i = 0; i < b.length; ++i, ++t)
        {
            left[static_cast<size_t>(i)] = 0.7f * sine(t);
            right[static_cast<size_t>(i)] =
                i == b.spikeAt ? 1.8f : b.rightGain * left[static_cast<size_t>(i)];
        }
        auto l1 = left, r1 = right, l2 = right, r2 = left;
        straight.process(l1.data(), r1.data(), b.length, 3.0f, 0.0f, 0.0f);
        swapped.process(l2.data(), r2.data(), b.length, 3.0f, 0.0f, 0.0f);
        ASSERT_EQ(l1, r2) << "block of " << b.length;
        ASSERT_EQ(r1, l2) << "block of " << b.length;
        const float ceiling = std::pow(10.0f, -0.075f);
        for (const float x : r1)
            ASSERT_LE(std::abs(x), ceiling + 1e-6f) << "block of " << b.length;
    }
    EXPECT_LT(straight.limiterGain, 1.0f);
}

} // namespace
} // namespace voskar
