#include "core/OutputStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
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

// The stage's steps written out one sample at a time, without the compressor: trim and volume
// glide, the estimate between samples per channel, the limiter, the volume.
struct PlainLimiter
{
    float trimGain = -1.0f, volumeGain = -1.0f, limiterGain = 1.0f;
    float history[2][2] = {};

    void process(float* left, float* right, int n, float trimDb, float volumeDb)
    {
        const auto gainOf = [](float db) {
            return db > -100.0f ? std::pow(10.0f, db * 0.05f) : 0.0f;
        };
        const float t = gainOf(trimDb), v = gainOf(volumeDb);
        if (trimGain < 0.0f)
        {
            trimGain = t;
            volumeGain = v;
        }
        const float s = static_cast<float>(1.0 - std::exp(-1.0 / (rate * 0.01)));
        const float ceiling = std::pow(10.0f, -0.075f);
        const float release = static_cast<float>(std::exp(-1.0 / (0.08 * rate)));
        for (int i = 0; i < n; ++i)
        {
            trimGain += (t - trimGain) * s;
            volumeGain += (v - volumeGain) * s;
            float x[2] = {trimGain * left[i], trimGain * right[i]};
            float peak = 0.0f;
            for (int c = 0; c < 2; ++c)
            {
                const float w = history[c][0], b = history[c][1], a = x[c];
                const float p = 2.0f * a - b;
                float d = std::max(std::abs(p), std::abs(a));
                for (const float f : {0.25f, 0.5f, 0.75f})
                    d = std::max(
                        d, std::abs(0.5f * (2.0f * b + (a - w) * f +
                                            (2.0f * w - 5.0f * b + 4.0f * a - p) * f * f +
                                            (3.0f * b - w - 3.0f * a + p) * f * f * f)));
                peak = c == 0 ? d : std::max({peak, d, 0.0f});
                history[c][0] = b;
                history[c][1] = a;
            }
            const float q = limiterGain * peak > ceiling ? ceiling / std::max(peak, 1e-9f) : 1.0f;
            limiterGain = std::min(limiterGain + (1.0f - limiterGain) * (1.0f - release), q);
            left[i] = limiterGain * x[0] * volumeGain;
            right[i] = limiterGain * x[1] * volumeGain;
        }
    }
};

// Blocks whose gains stand still are worked in passes over runs of samples, and quiet runs skip
// the estimate: sample for sample the result is the plain one's, through quiet signals, signals
// that bring the limiter in and let it recover, channels alike and apart, broken samples, blocks
// of every length around the runs, and a trim that glides in between.
TEST(OutputStage, SteadyBlocksGiveThePlainStepsSampleForSample)
{
    const struct
    {
        const char* name;
        int length;
        float trimDb, volumeDb;
        float level;     // of a sine
        float rightGain; // the right channel is this times the left
        int brokenAt;    // a NaN in the right channel there, -1: none
        float hz = 700.0f;
    } blocks[] = {
        {"quiet", 512, 0.0f, -6.0f, 0.1f, 1.0f, -1},
        {"quiet, one sample", 1, 0.0f, -6.0f, 0.1f, 1.0f, -1},
        {"loud: the limiter comes in", 700, 0.0f, -6.0f, 1.4f, 1.0f, -1},
        {"quiet while it recovers", 65, 0.0f, -6.0f, 0.05f, 1.0f, -1},
        {"moderate while it recovers", 63, 0.0f, -6.0f, 0.5f, 1.0f, -1},
        {"quiet while it nearly recovers", 24000, 0.0f, -6.0f, 0.05f, 1.0f, -1},
        {"stereo, right louder", 640, 0.0f, -6.0f, 0.6f, 1.6f, -1},
        {"stereo, quiet", 128, 0.0f, -6.0f, 0.1f, -0.5f, -1},
        {"a broken sample", 256, 0.0f, -6.0f, 0.3f, 1.0f, 70},
        {"near half the rate, every sample below the ceiling", 512, 0.0f, -6.0f, 0.6f, 1.0f, -1,
         23000.0f},
        {"recovering from that", 512, 0.0f, -6.0f, 0.3f, 1.0f, -1},
        {"trim gliding", 300, 6.0f, -6.0f, 0.6f, 1.0f, -1},
        {"trim settled again", 4800, 6.0f, -6.0f, 0.6f, 1.0f, -1},
        {"after the glide", 512, 6.0f, -6.0f, 0.6f, 1.0f, -1},
    };
    OutputStage stage;
    stage.prepare(rate);
    PlainLimiter plain;
    int t = 0;
    for (const auto& b : blocks)
    {
        std::vector<float> left(static_cast<size_t>(b.length)), right(left.size());
        for (int i = 0; i < b.length; ++i, ++t)
        {
            const auto k = static_cast<size_t>(i);
            left[k] = b.level * std::sin(2.0f * 3.14159265f * b.hz * static_cast<float>(t) /
                                         static_cast<float>(rate));
            right[k] = i == b.brokenAt ? std::numeric_limits<float>::quiet_NaN()
                                       : b.rightGain * left[k];
        }
        auto expectedLeft = left, expectedRight = right;
        stage.process(left.data(), right.data(), b.length, b.trimDb, 0.0f, b.volumeDb);
        plain.process(expectedLeft.data(), expectedRight.data(), b.length, b.trimDb, b.volumeDb);
        for (size_t k = 0; k < left.size(); ++k)
        {
            ASSERT_TRUE(left[k] == expectedLeft[k] ||
                        (std::isnan(left[k]) && std::isnan(expectedLeft[k])))
                << b.name << ", left " << k << ": " << left[k] << " " << expectedLeft[k];
            ASSERT_TRUE(right[k] == expectedRight[k] ||
                        (std::isnan(right[k]) && std::isnan(expectedRight[k])))
                << b.name << ", right " << k << ": " << right[k] << " " << expectedRight[k];
        }
        ASSERT_EQ(stage.limiterGain, plain.limiterGain) << b.name;
        if (std::string(b.name) == "loud: the limiter comes in")
            EXPECT_LT(stage.limiterGain, 0.9f) << "the case brings the limiter in";
        if (std::string(b.name) == "quiet, one sample")
            EXPECT_EQ(stage.limiterGain, 1.0f) << "the quiet blocks leave the limiter at rest";
    }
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

float peakOf(const std::vector<float>& x, size_t from)
{
    float peak = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        peak = std::max(peak, std::abs(x[i]));
    return peak;
}

// The ceiling sits 1.5 dB below full scale: a slow sine peaking at 0.95 comes out at or
// below it. A sine at a quarter of the rate, its peaks between the samples, is caught by the
// estimate between samples although no sample comes near the ceiling.
TEST(OutputStage, CeilingHoldsSlowPeaksAndCatchesPeaksBetweenSamples)
{
    const float ceiling = std::pow(10.0f, -0.075f);
    const struct
    {
        const char* name;
        double cyclesPerSample, phase;
        float amplitude;
        bool limited;
    } cases[] = {
        {"slow sine at 0.95", 100.0 / rate, 0.0, 0.95f, true},
        {"slow sine at 0.8", 100.0 / rate, 0.0, 0.8f, false},
        {"quarter rate between samples", 0.25, 3.14159265 / 4.0, 0.5f, true},
    };
    for (const auto& c : cases)
    {
        OutputStage stage;
        stage.prepare(rate);
        const int n = 24000;
        std::vector<float> l(n), r(n);
        for (int i = 0; i < n; ++i)
            l[static_cast<size_t>(i)] = r[static_cast<size_t>(i)] = static_cast<float>(
                c.amplitude * std::sin(2.0 * 3.14159265358979 * c.cyclesPerSample * i + c.phase));
        const float inPeak = peakOf(l, 0);
        stage.process(l.data(), r.data(), n, 0.0f, 0.0f, 0.0f);
        EXPECT_LE(peakOf(l, 0), ceiling + 1e-4f) << c.name;
        if (c.limited)
            EXPECT_LT(peakOf(l, n / 2), 0.98f * inPeak) << c.name;
        else
            EXPECT_NEAR(peakOf(l, n / 2), inPeak, 1e-4f) << c.name;
    }
}

// Density below full: threshold -6 - 18 d, ratio 1 + 5 d, half the reduction of a 0 dB signal
// back as make-up. The follower rises in 5 ms and falls in 120 ms.
TEST(OutputStage, DensityCompressesByItsCurveAndFollowsWithItsOwnTimes)
{
    for (const float d : {0.3f, 0.6f})
    {
        OutputStage stage;
        stage.prepare(rate);
        Stereo s(48000, unity);
        stage.process(s.left.data(), s.right.data(), 48000, 0.0f, d, 0.0f);
        const float ratio = 1.0f + 5.0f * d, threshold = -6.0f - 18.0f * d;
        const float expected = (1.0f - 1.0f / ratio) * -threshold * 0.5f +
                               threshold * (1.0f - 1.0f / ratio); // level 0 dB
        EXPECT_NEAR(20.0f * std::log10(s.left.back()), expected, 0.05f) << d;
    }

    OutputStage stage;
    stage.prepare(rate);
    Stereo rise(240, unity); // 5 ms
    stage.process(rise.left.data(), rise.right.data(), 240, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(stage.envelope, 1.0f - std::exp(-1.0f), 0.01f);
    const float top = stage.envelope;
    std::vector<float> silence(5760, 0.0f), other(5760, 0.0f); // 120 ms
    stage.process(silence.data(), other.data(), 5760, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(stage.envelope, top * std::exp(-1.0f), 0.01f);
}

} // namespace
} // namespace voskar
