#include "core/OutputStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

double rmsDb(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return 10.0 * std::log10(sum / static_cast<double>(x.size() - from) + 1e-30);
}

TEST(OutputStage, LevelFollowerRestartsFromSilenceAfterANonFiniteSample)
{
    OutputStage fresh, hit;
    fresh.prepare(rate);
    hit.prepare(rate);
    Stereo poison(64, unity);
    poison.left[10] = std::numeric_limits<float>::quiet_NaN();
    poison.right[20] = std::numeric_limits<float>::infinity();
    hit.process(poison.left.data(), poison.right.data(), 64, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(hit.envelope));

    Stereo a(24000, sine), b(24000, sine);
    fresh.process(a.left.data(), a.right.data(), 24000, 0.0f, 1.0f, 0.0f);
    hit.process(b.left.data(), b.right.data(), 24000, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(rmsDb(b.left, 12000), rmsDb(a.left, 12000), 0.1);
    EXPECT_GT(rmsDb(b.left, 12000), -20.0);
}

} // namespace
} // namespace voskar
