/*
 * Checks how the effect base class handles parameters, its 32-sample update grid, the dry/wet mix
 * and the transport. Most tests use a probe effect that logs its updates, sub-blocks and resets
 * and writes a constant as its wet signal. A test typically prepares the probe, sends a constant
 * buffer through `run`, then reads gains from the output or values from the logs. Parameters set
 * before `prepare` apply from the first sample, while later changes wait for a grid point. Only
 * the identifier lookup uses a real reverb.
 */
#include "engine/fx/EffectBase.h"
#include "engine/fx/PlateReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kdv::fx
{
namespace
{

// The order is the parameter value: 0 selects equal power and 1 selects linear.
const char* const lawChoices[] = {"equalPower", "linear"};

// The order matters, because the tests and the probe address these parameters by index. The last
// number in a row is the smoothing time in seconds, and the final flag is false for a value that
// must wait for `commitParameters`.
const ParameterSpec probeSpecs[] = {
    {"probe.freqHz", "Freq", 20.0f, 20000.0f, 100.0f, "Hz", scaleLog, nullptr, 0, 0.02f, true},
    {"probe.steps", "Steps", 0.0f, 8.0f, 2.0f, "", scaleStepped, nullptr, 0, 0.5f, true},
    {"probe.deferred", "Deferred", 0.0f, 10.0f, 1.0f, "", scaleLinear, nullptr, 0, 0.0f, false},
    {"probe.mix", "Mix", 0.0f, 1.0f, 0.5f, "", scaleLinear, nullptr, 0, 0.0f, true},
    {"probe.mixLaw", "Mix law", 0.0f, 1.0f, 0.0f, "", scaleChoice, lawChoices, 2, 0.0f, true},
};

// One `processImpl` call: where it starts in the caller's buffer, how many samples it covers, and
// how far into the grid step it begins.
struct SubBlock
{
    int32_t offset;
    int32_t length;
    int32_t phase;
};

// Replaces its input by a constant so the dry and wet gains can be read off the output.
class ProbeEffect : public detail::EffectBase
{
public:
    // The count must match the number of rows in `probeSpecs`.
    ProbeEffect()
        : EffectBase("probe", probeSpecs, 5)
    {
    }
    double tailSeconds() const override { return 0.0; }

    float wetValue = 0.0f;
    std::vector<SubBlock> subBlocks;
    // These four logs gain one entry per `updateImpl` call, so equal indices describe the same
    // grid point.
    std::vector<float> freqAtUpdate;
    std::vector<float> deferredAtUpdate;
    std::vector<double> tempoAtUpdate;
    std::vector<double> beatAtUpdate;
    int resets = 0;

protected:
    bool prepareImpl() override { return true; }
    void resetImpl() override { ++resets; }
    void updateImpl(bool) override
    {
        // Reads the current values, not the targets, so a glide is visible from one entry to the
        // next.
        freqAtUpdate.push_back(currentValues[0]);
        deferredAtUpdate.push_back(currentValues[2]);
        tempoAtUpdate.push_back(tempo);
        beatAtUpdate.push_back(beatPosition);
    }
    void processImpl(float* const* channels, int32_t n, int32_t offset, int32_t length) override
    {
        // `gridPhase` has to be logged during the call, since it changes as the grid advances.
        subBlocks.push_back({offset, length, gridPhase});
        for (int32_t c = 0; c < n; ++c)
            for (int32_t i = 0; i < length; ++i)
                channels[c][offset + i] = wetValue;
    }
    uint64_t implMemoryBytes() const override { return 0; }
};

constexpr double rate = 48000.0;

ProcessSetup setupAt(double sampleRate, int32_t channels = 2, int32_t block = 512)
{
    ProcessSetup setup;
    setup.sampleRate = sampleRate;
    setup.numChannels = channels;
    setup.maxBlockSize = block;
    return setup;
}

// Runs a constant input through the effect, one channel, and returns the output.
std::vector<float> run(Effect& effect, int32_t samples, float input, TransportInfo transport = {})
{
    // The buffer is processed in place, so what comes back is the output. One channel is enough
    // even though `setupAt` prepares two by default.
    std::vector<float> buffer(static_cast<size_t>(samples), input);
    float* channels[] = {buffer.data()};
    effect.process(channels, 1, samples, transport);
    return buffer;
}

// The gains one sample sees: dry from a zero wet signal, wet from a zero input.
std::vector<float> dryGains(ProbeEffect& effect, int32_t samples)
{
    // The output is dry gain * 1 + wet gain * 0, which is the dry gain itself. `wetValue` stays at
    // zero afterwards, so a caller that needs a wet signal must set it again.
    effect.wetValue = 0.0f;
    return run(effect, samples, 1.0f);
}

TEST(EffectBase, SupportsOnlyTheListedRatesChannelsAndBlocks)
{
    struct Case
    {
        double sampleRate;
        int32_t channels;
        int32_t block;
        bool expected;
    };
    // Both ends of the rate range are inclusive: 44100 and 192000 pass, while one hertz beyond
    // either end fails.
    const Case cases[] = {
        {44100.0, 2, 512, true},  {192000.0, 1, 1, true},    {32000.0, 2, 512, false},
        {44099.0, 2, 512, false}, {192001.0, 2, 512, false}, {48000.0, 3, 512, false},
        {48000.0, 0, 512, false}, {48000.0, 2, 0, false},
    };
    for (const auto& c : cases)
    {
        ProbeEffect effect;
        const ProcessSetup setup = setupAt(c.sampleRate, c.channels, c.block);
        EXPECT_EQ(effect.supports(setup), c.expected)
            << c.sampleRate << " " << c.channels << " " << c.block;
        // `prepare` must agree with `supports`, and a refused setup must leave the effect
        // unprepared.
        EXPECT_EQ(effect.prepare(setup), c.expected);
        EXPECT_EQ(effect.isPrepared(), c.expected);
    }
}

TEST(EffectBase, SetParameterClampsRoundsAndIgnoresBadInput)
{
    struct Case
    {
        int32_t index;
        float value;
        float expected;
    };
    // A half rounds up (2.5 gives 3), choices round like steps (0.7 gives 1), infinity clamps to
    // the maximum, and NaN is dropped so the default of 100 remains.
    const Case cases[] = {
        {0, 5.0f, 20.0f},
        {0, 1e6f, 20000.0f},
        {1, 2.4f, 2.0f},
        {1, 2.5f, 3.0f},
        {1, -3.0f, 0.0f},
        {4, 0.7f, 1.0f},
        {0, std::numeric_limits<float>::quiet_NaN(), 100.0f},
        {0, std::numeric_limits<float>::infinity(), 20000.0f},
    };
    for (const auto& c : cases)
    {
        ProbeEffect effect;
        effect.setParameter(c.index, c.value);
        EXPECT_EQ(effect.getParameter(c.index), c.expected) << c.index << " " << c.value;
    }
    ProbeEffect effect;
    // Indices outside 0 to 4 are ignored on write and read back as zero, while `parameterSpec`
    // falls back to the first row.
    effect.setParameter(-1, 3.0f);
    effect.setParameter(5, 3.0f);
    EXPECT_EQ(effect.getParameter(5), 0.0f);
    EXPECT_EQ(effect.getParameter(-1), 0.0f);
    EXPECT_STREQ(effect.parameterSpec(7).id, "probe.freqHz");
}

TEST(EffectBase, UpdatesFollowTheSampleGridAcrossCalls)
{
    ProbeEffect effect;
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    run(effect, 48, 0.0f);
    run(effect, 40, 0.0f);
    // The first call splits at sample 32 and ends 16 samples into a grid step. The second call
    // therefore finishes that step with 16 samples at phase 16 before a new one starts. Updates
    // fall at samples 0, 32 and 64, hence three.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {32, 0}, {0, 16}, {16, 0}};
    ASSERT_EQ(effect.subBlocks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(effect.subBlocks[i].offset, expected[i].first);
        EXPECT_EQ(effect.subBlocks[i].phase, expected[i].second);
    }
    EXPECT_EQ(effect.freqAtUpdate.size(), 3u);
}

TEST(EffectBase, OnlyTheLastValueBeforeAGridPointCounts)
{
    ProbeEffect effect;
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    effect.setParameter(3, 1.0f); // mix has no smoothing
    // Stops halfway through a grid step, so both following changes arrive before the grid point at
    // sample 32, which is index 16 of the next buffer.
    run(effect, 16, 1.0f);
    effect.setParameter(3, 0.2f);
    effect.setParameter(3, 0.0f);
    effect.wetValue = 0.0f;
    const auto out = run(effect, 48, 1.0f);
    // The grid point at sample 32 ramps the dry gain to the last value (fully dry) over 32 samples.
    EXPECT_FLOAT_EQ(out[47], 1.0f);
    EXPECT_NEAR(out[16 + 0], 1.0f / 32.0f, 1e-6);
}

TEST(EffectBase, LogParameterGlidesAtAConstantRatio)
{
    ProbeEffect effect;
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    run(effect, 32, 0.0f);
    effect.setParameter(0, 1000.0f);
    run(effect, 32 * 8, 0.0f);
    // The share of the remaining distance, in octaves, that survives one grid step: exp(-32 /
    // 960), about 0.967.
    const double keep = std::exp(-32.0 / (rate * 0.02));
    const auto& f = effect.freqAtUpdate;
    ASSERT_GE(f.size(), 6u);
    // Starts at 1 because entry 0 was logged before the new target was set.
    for (size_t k = 1; k + 1 < f.size(); ++k)
    {
        const double before = std::log2(1000.0 / f[k]);
        const double after = std::log2(1000.0 / f[k + 1]);
        EXPECT_NEAR(after / before, keep, 1e-3) << k;
    }
    EXPECT_GT(f[1], 100.0f);
}

TEST(EffectBase, MixGainsAfterAResetJumpToTheLaw)
{
    struct Case
    {
        float mix;
        float law;
        float dry;
        float wet;
    };
    // Equal power at mix 0.5 gives cos(45 degrees), about 0.707, for both gains, where the linear
    // law gives 0.5.
    const float quarter = static_cast<float>(std::cos(0.25 * 3.14159265358979));
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f},    {0.5f, 0.0f, quarter, quarter},
        {0.5f, 1.0f, 0.5f, 0.5f}, {0.25f, 1.0f, 0.75f, 0.25f}, {0.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        ProbeEffect effect;
        effect.setParameter(3, c.mix);
        effect.setParameter(4, c.law);
        ASSERT_TRUE(effect.prepare(setupAt(rate)));
        const auto dry = dryGains(effect, 40);
        // Restarts the grid, so the wet run begins at a grid point just as the dry run did.
        effect.reset();
        effect.wetValue = 1.0f;
        const auto wet = run(effect, 40, 0.0f);
        for (size_t i = 0; i < dry.size(); ++i)
        {
            ASSERT_NEAR(dry[i], c.dry, 1e-6) << c.mix << " " << c.law << " " << i;
            ASSERT_NEAR(wet[i], c.wet, 1e-6) << c.mix << " " << c.law << " " << i;
        }
    }
}

TEST(EffectBase, FullyDryPassesTheInputExactly)
{
    ProbeEffect effect;
    effect.setParameter(3, 0.0f);
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    // A large wet value makes even a tiny leftover wet gain break the exact comparison below.
    effect.wetValue = 7.0f;
    const auto out = run(effect, 70, 0.3f);
    for (float v : out)
        ASSERT_EQ(v, 0.3f);
    EXPECT_FALSE(effect.subBlocks.empty()); // the effect still runs so its tail evolves
}

TEST(EffectBase, MixChangeRampsTheGainsOverOneGridStep)
{
    ProbeEffect effect;
    effect.setParameter(3, 0.0f);
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    // Consumes exactly one grid step, so the mix change takes effect at index 0 of the next
    // buffer.
    run(effect, 32, 0.0f);
    effect.setParameter(3, 1.0f);
    const auto dry = dryGains(effect, 64);
    // The ramp is linear in gain even under the equal power law: index 0 reads 31/32 and index 31
    // reads 0.
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(dry[static_cast<size_t>(i)], 1.0f - static_cast<float>(i + 1) / 32.0f, 1e-5)
            << i;
    EXPECT_NEAR(dry[63], 0.0f, 1e-6);
}

TEST(EffectBase, LawSwitchBlendsOverTenMilliseconds)
{
    ProbeEffect effect;
    effect.setParameter(3, 0.5f);
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    run(effect, 32, 0.0f);
    effect.setParameter(4, 1.0f);
    const auto dry = dryGains(effect, 32 * 20);
    const float power = static_cast<float>(std::cos(0.25 * 3.14159265358979));
    // Ten milliseconds are 480 samples at 48 kHz, so the blend moves 1/15 per grid step and
    // completes at k = 14.
    const float slew = 32.0f / 480.0f;
    for (int k = 0; k < 20; ++k)
    {
        const float blend = std::min(1.0f, static_cast<float>(k + 1) * slew);
        const float expected = power + (0.5f - power) * blend;
        // Index k * 32 + 31 is the last sample of a grid step, where the gain ramp has reached its
        // end value.
        EXPECT_NEAR(dry[static_cast<size_t>(k * 32 + 31)], expected, 1e-5) << k;
    }
}

TEST(EffectBase, WetOnlyIgnoresTheMix)
{
    ProbeEffect effect;
    // Mix 0 would pass only the dry input of 1.0, so an output of 0.25 shows that the mix is
    // bypassed.
    effect.setParameter(3, 0.0f);
    effect.setWetOnly(true);
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    effect.wetValue = 0.25f;
    const auto out = run(effect, 50, 1.0f);
    for (float v : out)
        ASSERT_EQ(v, 0.25f);
}

TEST(EffectBase, DeferredValueWaitsForCommitWhichResets)
{
    ProbeEffect effect;
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    // Later checks count from here, so they don't depend on how many resets `prepare` performs.
    const int resetsAfterPrepare = effect.resets;
    effect.setParameter(2, 5.0f);
    EXPECT_TRUE(effect.hasPendingChanges());
    run(effect, 64, 0.0f);
    EXPECT_EQ(effect.deferredAtUpdate.back(), 1.0f);
    effect.commitParameters();
    EXPECT_FALSE(effect.hasPendingChanges());
    EXPECT_EQ(effect.resets, resetsAfterPrepare + 1);
    // One sample is enough, because the reset puts the next sample on a grid point and triggers an
    // update.
    run(effect, 1, 0.0f);
    EXPECT_EQ(effect.deferredAtUpdate.back(), 5.0f);
    // With nothing pending, a commit must not reset, since the count stays where it was.
    effect.commitParameters();
    EXPECT_EQ(effect.resets, resetsAfterPrepare + 1);
}

TEST(EffectBase, ResetJumpsAGlidingValueToItsTarget)
{
    ProbeEffect effect;
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    run(effect, 32, 0.0f);
    effect.setParameter(0, 4000.0f);
    run(effect, 32, 0.0f);
    // Confirms that the glide is still under way, without which the jump after the reset would
    // prove nothing.
    EXPECT_LT(effect.freqAtUpdate.back(), 4000.0f);
    effect.reset();
    run(effect, 1, 0.0f);
    EXPECT_EQ(effect.freqAtUpdate.back(), 4000.0f);
}

TEST(EffectBase, BadTempoFallsBackAndBeatsAdvancePerGridPoint)
{
    struct Case
    {
        double tempo;
        double expected;
    };
    const Case cases[] = {{140.0, 140.0},
                          {0.0, 120.0},
                          {-10.0, 120.0},
                          {std::numeric_limits<double>::infinity(), 120.0},
                          {std::numeric_limits<double>::quiet_NaN(), 120.0}};
    for (const auto& c : cases)
    {
        ProbeEffect effect;
        ASSERT_TRUE(effect.prepare(setupAt(rate)));
        TransportInfo transport;
        transport.tempo = c.tempo;
        transport.beatPosition = 4.0;
        // Forty samples cover the grid points at 0 and 32, which gives the two updates expected
        // below.
        run(effect, 40, 0.0f, transport);
        ASSERT_EQ(effect.tempoAtUpdate.size(), 2u);
        EXPECT_EQ(effect.tempoAtUpdate[0], c.expected);
        EXPECT_DOUBLE_EQ(effect.beatAtUpdate[0], 4.0);
        // The beat advances with the tempo actually used. At 140 that is 32 * 140 / 60 / 48000,
        // about 0.00156 beats, and a rejected tempo still advances at 120.
        EXPECT_DOUBLE_EQ(effect.beatAtUpdate[1], 4.0 + 32.0 * c.expected / 60.0 / rate);
    }
}

TEST(EffectBase, UnpreparedOrEmptyCallsLeaveTheBuffer)
{
    ProbeEffect effect;
    effect.wetValue = 9.0f;
    EXPECT_EQ(run(effect, 8, 0.5f)[0], 0.5f);
    ASSERT_TRUE(effect.prepare(setupAt(rate)));
    std::vector<float> buffer(8, 0.5f);
    float* channels[] = {buffer.data()};
    // No channels, a null channel array and no samples must each return before any processing.
    effect.process(channels, 0, 8, {});
    effect.process(nullptr, 1, 8, {});
    effect.process(channels, 1, 0, {});
    EXPECT_EQ(buffer[0], 0.5f);
    // Also covers the unprepared call above, since the log is never cleared.
    EXPECT_TRUE(effect.subBlocks.empty());
}

TEST(EffectBase, FindParameterByFullAliasAndShortId)
{
    struct Case
    {
        const char* id;
        int32_t expected;
    };
    // The same parameter answers to its full name, to the shorter `reverb.` prefix and to its bare
    // name. Unknown, empty and null names give -1.
    const Case cases[] = {
        {"plateReverb.decayTimeSec", 0},
        {"reverb.decayTimeSec", 0},
        {"decayTimeSec", 0},
        {"reverb.mix", 9},
        {"mixLaw", 10},
        {"plateReverb.nothing", -1},
        {"", -1},
        {nullptr, -1},
    };
    PlateReverb plate;
    for (const auto& c : cases)
        EXPECT_EQ(plate.findParameter(c.id), c.expected) << (c.id != nullptr ? c.id : "null");
}

} // namespace
} // namespace kdv::fx
