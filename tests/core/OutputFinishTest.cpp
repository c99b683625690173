/*
 * Checks the last step before the output: broken frames are silenced, peaks are bent below full
 * scale and the bypass fade is applied. finishOutput works in place on the left buffer and writes
 * the right channel to a separate pointer; a null pointer there asks for a mono mix in the left
 * buffer. It returns the number of broken frames and whether the signal clipped. The fade lives in
 * a BypassRamp that the caller keeps between calls, with steps set before setTarget starts a fade.
 */
#include "core/OutputFinish.h"

#include <gtest/gtest.h>

#include <cmath>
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
    // The range runs from just over full scale to far beyond it. At 100 a curve that flattens
    // quickly can round to exactly 1.0 in float, which the strict comparison rejects.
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
    // Frame 1 is broken on the left and frame 3 on the right, so the repair is tested from both
    // sides. Frame 2 is the one finite frame above full scale.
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
    // The right buffer serves as input and output here, so writing in place must work for that
    // channel too.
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
    // Index 479 is the 480th of 960 frames, so half of the fade is done and half of the signal
    // remains.
    EXPECT_NEAR(left[479], 0.5f, 0.01f);
    EXPECT_EQ(left[959], 0.0f) << "fully bypassed at the end of the fade";
    ramp.setTarget(1.0f);
    EXPECT_EQ(ramp.countdown, 0) << "the same target starts no new fade";
}

// Long blocks go through in runs: a frame above the knee, a broken frame or a running fade in
// one run is finished as such, while the frames of the other runs pass exactly as they came.
TEST(FinishOutput, OnlyFramesThatNeedItAreTouchedInLongBlocks)
{
    const struct
    {
        const char* name;
        // Frame whose right sample is replaced by value, or -1 to leave the block as it is.
        int at;
        float value;
        bool mono;
    } cases[] = {
        {"loud frame late in the block", 700, 1.5f, false},
        {"frame above the knee", 300, 0.95f, false},
        {"broken frame in the first run", 5, std::numeric_limits<float>::quiet_NaN(), false},
        {"mono, loud frame", 513, -2.0f, true},
        {"mono, all within the knee", -1, 0.0f, true},
    };
    for (const auto& c : cases)
    {
        const int n = 1024;
        // No correct output comes near -7, so a frame that was never written stands out.
        std::vector<float> left(n), right(n), out(n, -7.0f);
        for (int i = 0; i < n; ++i)
        {
            // The sines peak at 0.9 and 0.85, inside the range softClip leaves alone, so just the
            // planted frame can need work.
            left[static_cast<size_t>(i)] = 0.9f * std::sin(0.01f * static_cast<float>(i));
            right[static_cast<size_t>(i)] = -0.85f * std::sin(0.013f * static_cast<float>(i));
        }
        if (c.at >= 0)
            right[static_cast<size_t>(c.at)] = c.value;
        // finishOutput overwrites its left buffer, so the expected values must come from copies.
        const auto inLeft = left, inRight = right;
        BypassRamp ramp;
        const auto result =
            finishOutput(left.data(), right.data(), c.mono ? nullptr : out.data(), n, ramp);
        for (int i = 0; i < n; ++i)
        {
            const auto k = static_cast<size_t>(i);
            float l = inLeft[k], r = inRight[k];
            // The expected order is repair, mix, then clip. For the loud mono frame, -0.82 and
            // -2.0 average to about -1.41, and that average is what gets bent.
            if (!std::isfinite(l) || !std::isfinite(r))
                l = r = 0.0f;
            if (c.mono)
                ASSERT_EQ(left[k], softClip((l + r) * 0.5f)) << c.name << " at " << i;
            else
            {
                ASSERT_EQ(left[k], softClip(l)) << c.name << " at " << i;
                ASSERT_EQ(out[k], softClip(r)) << c.name << " at " << i;
            }
        }
        const bool broken = c.at >= 0 && !std::isfinite(c.value);
        EXPECT_EQ(result.nonFiniteFrames, broken ? 1 : 0) << c.name;
        // Bending starts at 0.9 but the flag only above 1.0, so the 0.95 frame is reshaped without
        // being reported. A NaN compares false and does not count as clipping either.
        EXPECT_EQ(result.clipped, c.at >= 0 && std::abs(c.value) > 1.0f) << c.name;
    }

    // A fade that starts in a long block moves every frame of it.
    BypassRamp ramp;
    ramp.steps = 960;
    ramp.setTarget(1.0f);
    std::vector<float> left(1024, 0.5f), right(1024, 0.5f), out(1024);
    finishOutput(left.data(), right.data(), out.data(), 1024, ramp);
    // The check ends before frame 959, where the fade reaches zero; from there on the samples are
    // equal and no longer fall.
    for (size_t i = 1; i < 959; ++i)
        ASSERT_LT(left[i], left[i - 1]) << i;
    EXPECT_EQ(left[1000], 0.0f);
}

} // namespace
} // namespace voskar
