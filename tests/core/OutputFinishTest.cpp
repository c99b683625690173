#include "core/OutputFinish.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace voskar
{
namespace
{

TEST(SoftClip, PassesUpToPointNineAndNeverReachesFullScale)
{
    EXPECT_EQ(softClip(0.9f), 0.9f);
    EXPECT_EQ(softClip(-0.5f), -0.5f);
    for (float x : {1.0001f, 2.0f, 100.0f})
    {
        EXPECT_GT(softClip(x), 0.9f);
        EXPECT_LT(softClip(x), 1.0f);
        EXPECT_EQ(softClip(-x), -softClip(x));
    }
}

TEST(FinishOutput, RepairsNonFiniteFramesAndFlagsClipping)
{
    BypassRamp ramp;
    std::vector<float> left{0.5f, std::numeric_limits<float>::quiet_NaN(), 1.0001f, 0.9f};
    std::vector<float> right{0.5f, 0.3f, 0.2f, std::numeric_limits<float>::infinity()};
    std::vector<float> outRight(4);

    const auto result = finishOutput(left.data(), right.data(), outRight.data(), 4, ramp);
    EXPECT_EQ(result.nonFiniteFrames, 2);
    EXPECT_TRUE(result.clipped);
    EXPECT_EQ(left[1], 0.0f);
    EXPECT_EQ(outRight[1], 0.0f) << "both channels of a broken frame go silent";
    EXPECT_EQ(left[3], 0.0f);
    EXPECT_GT(left[2], 0.9f);
    EXPECT_LT(left[2], 1.0f);
    EXPECT_EQ(left[0], 0.5f);

    BypassRamp quiet;
    std::vector<float> l{0.5f}, r{0.9f};
    EXPECT_FALSE(finishOutput(l.data(), r.data(), r.data(), 1, quiet).clipped);
}

TEST(FinishOutput, MonoOutputIsTheAverageOfBothChannels)
{
    BypassRamp ramp;
    std::vector<float> left{0.2f, -0.4f}, right{0.6f, 0.0f};
    finishOutput(left.data(), right.data(), nullptr, 2, ramp);
    EXPECT_FLOAT_EQ(left[0], 0.4f);
    EXPECT_FLOAT_EQ(left[1], -0.2f);
}

TEST(FinishOutput, BypassFadesLinearlyOverItsSteps)
{
    BypassRamp ramp;
    ramp.steps = 960; // 20 ms at 48 kHz
    ramp.setTarget(1.0f);
    std::vector<float> left(960, 1.0f), right(960, 1.0f), out(960);
    finishOutput(left.data(), right.data(), out.data(), 960, ramp);
    EXPECT_NEAR(left[479], 0.5f, 0.01f);
    EXPECT_EQ(left[959], 0.0f) << "fully bypassed at the end of the fade";
    ramp.setTarget(1.0f);
    EXPECT_EQ(ramp.countdown, 0) << "the same target starts no new fade";
}

} // namespace
} // namespace voskar
