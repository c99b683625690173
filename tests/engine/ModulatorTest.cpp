/*
 * Drives one Modulator slot chunk by chunk and checks its phase, its cycle count and the offsets
 * it adds to the targets. The fixture routes the slot to target 1, play() sets shape, mode and
 * phase offset and then resets, and next() and run() advance the slot to read a value or let time
 * pass. Most expectations use shape 2, a saw whose unipolar value equals the phase, so a value
 * read back tells where the cycle stands.
 */
#include "engine/Modulator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace voskar
{
namespace
{

constexpr double rate = 48000.0;
constexpr int chunk = 16;

// One slot routed at full amount to target 1, so the offset there is the slot's value.
struct ModulatorFixture : ::testing::Test
{
    Modulator mod;
    ModShape shape;

    // Unipolar output at full amount keeps the saw's value equal to its phase; tests that need the
    // range -1 to 1 switch bipolar on themselves.
    void SetUp() override
    {
        resetModShape(shape);
        mod.settings.routeTarget[0] = 1;
        mod.settings.routeAmount[0] = 1.0f;
        mod.settings.bipolar = false;
    }

    // The settings must be in place before reset(), because the reset starts the phase at the
    // offset. Settings not named here, such as the rate or sync, carry over from an earlier call
    // in the same test.
    void play(int kind, int32_t mode, double offset = 0.0)
    {
        shape.shape = kind;
        mod.settings.mode = mode;
        mod.settings.phaseOffset = offset;
        mod.reset();
    }

    // The array starts at zero on every call, since advance() adds to what it finds. Reading a
    // value also moves the slot on by one chunk. A negative position stands for no song position.
    float next(double position = -1.0, double bpm = 120.0)
    {
        std::array<float, 21> offsets{};
        mod.advance(shape, rate, chunk, position, bpm, offsets.data());
        return offsets[1];
    }

    // Whole chunks first, then the remainder as a shorter one, so the slot advances by exactly the
    // given samples: 600 samples are 37 chunks of 16 and one of 8.
    void run(int samples, double position = -1.0, double bpm = 120.0)
    {
        std::array<float, 21> offsets{};
        for (; samples >= chunk; samples -= chunk)
            mod.advance(shape, rate, chunk, position, bpm, offsets.data());
        if (samples > 0)
            mod.advance(shape, rate, samples, position, bpm, offsets.data());
    }

    // Count and phase are summed so that a cycle ending a rounding error before or after the wrap
    // reads nearly the same: 0 + 0.9999999999 or 1 + 0.0.
    double cyclesDone() const { return static_cast<double>(mod.cycleCount) + mod.cyclePhase; }
};

TEST_F(ModulatorFixture, CycleLastsOneOverTheRate)
{
    for (double hz : {0.02, 0.5, 2.0, 40.0})
    {
        play(2, modMode::cycle);
        mod.settings.rateHz = hz;
        run(static_cast<int>(rate / hz / 2.0));
        EXPECT_NEAR(cyclesDone(), 0.5, 1e-9) << hz;
        run(static_cast<int>(rate / hz / 2.0));
        EXPECT_NEAR(cyclesDone(), 1.0, 1e-9) << hz;
    }
}

TEST_F(ModulatorFixture, SyncedCycleLastsItsBeatsAtTheTempo)
{
    struct Case
    {
        double bpm, beats;
    };
    for (const auto& c :
         {Case{120.0, 1.0}, Case{90.0, 16.0}, Case{174.0, 1.0 / 12.0}, Case{60.0, 0.375}})
    {
        play(2, modMode::cycle);
        mod.settings.sync = true;
        mod.settings.rateHz = 40.0; // ignored while synced
        mod.settings.beatsPerCycle = c.beats;
        // At 120 BPM one beat is 0.5 s or 24,000 samples, so three cycles take 72,000. Other cases
        // do not come out at whole samples, and the tolerance of 1e-3 cycles leaves room for the
        // rounding.
        const double seconds = c.beats * 60.0 / c.bpm;
        run(static_cast<int>(std::lround(seconds * rate * 3.0)), -1.0, c.bpm);
        EXPECT_NEAR(cyclesDone(), 3.0, 1e-3) << c.bpm << " " << c.beats;
    }
}

TEST_F(ModulatorFixture, ValueIsTakenAtTheChunkStartThenTheCycleMovesOn)
{
    play(2, modMode::cycle);
    mod.settings.rateHz = 30.0; // 0.01 cycles per chunk
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(next(), 0.01 * k, 1e-6) << k;
}

TEST_F(ModulatorFixture, CycleWrapsAndCountsCycles)
{
    play(2, modMode::cycle);
    mod.settings.rateHz = 1.0;
    // 60,000 samples at 1 Hz are 1.25 cycles: one wrap counted and a quarter left in the phase.
    run(static_cast<int>(rate * 1.25));
    EXPECT_EQ(mod.cycleCount, 1u);
    EXPECT_FALSE(mod.finished);
    EXPECT_NEAR(next(), 0.25, 1e-6);
}

TEST_F(ModulatorFixture, OneShotHoldsItsEndUntilRestarted)
{
    play(2, modMode::oneShot, 0.5);
    mod.settings.rateHz = 1.0;
    // From offset 0.5 half a cycle remains, 24,000 samples at 1 Hz. The run stops one chunk short
    // of that, and the next two chunks carry the slot past the end.
    run(static_cast<int>(rate * 0.5) - chunk);
    EXPECT_FALSE(mod.finished);
    run(2 * chunk);
    EXPECT_TRUE(mod.finished);
    for (int k = 0; k < 3; ++k)
    {
        // The held value stays just under 1, because a phase of exactly 1 would wrap the saw back
        // to 0.
        EXPECT_NEAR(next(), 0.999999, 1e-6);
        run(static_cast<int>(rate));
    }
    mod.restart();
    EXPECT_FALSE(mod.finished);
    EXPECT_NEAR(next(), 0.5, 1e-6);
}

TEST_F(ModulatorFixture, RestartReturnsToThePhaseOffsetAndMovesTheRandomShapesOn)
{
    play(5, modMode::cycle, 0.3);
    mod.settings.rateHz = 3.0;
    run(1000);
    const uint64_t before = mod.cycleCount;
    mod.restart();
    EXPECT_DOUBLE_EQ(mod.cyclePhase, 0.3);
    EXPECT_EQ(mod.cycleCount, before + 1);
}

TEST_F(ModulatorFixture, FreeSlotIgnoresRestarts)
{
    play(2, modMode::free);
    mod.settings.rateHz = 2.0;
    // 5,000 samples at 2 Hz bring the phase to about 0.208, away from the start, so a restart that
    // took effect would be seen.
    run(5000);
    const double phase = mod.cyclePhase;
    const uint64_t count = mod.cycleCount;
    mod.restart();
    EXPECT_DOUBLE_EQ(mod.cyclePhase, phase);
    EXPECT_EQ(mod.cycleCount, count);
}

TEST_F(ModulatorFixture, SyncedFreeSlotFollowsTheSongPosition)
{
    play(0, modMode::free, 0.25);
    mod.settings.bipolar = true;
    mod.settings.sync = true;
    mod.settings.beatsPerCycle = 2.0;
    EXPECT_NEAR(next(0.0), 1.0, 1e-6); // a sine a quarter turn on starts at its top
    EXPECT_NEAR(next(0.0), 1.0, 1e-6); // held by the song, not by the clock

    shape.shape = 2;
    mod.settings.phaseOffset = 0.0;
    // The position alone sets the cycle: 3 beats / 2 per cycle = 1.5, so count 1 and phase 0.5,
    // and the bipolar saw gives 2 * 0.5 - 1 = 0.
    EXPECT_NEAR(next(3.0), 0.0, 1e-6); // bipolar saw at half a cycle
    EXPECT_EQ(mod.cycleCount, 1u);
    EXPECT_NEAR(next(9.5), 0.5, 1e-6); // 4.75 cycles
    EXPECT_EQ(mod.cycleCount, 4u);
}

TEST_F(ModulatorFixture, SyncedFreeSlotRunsOnItsOwnWithoutASongPosition)
{
    play(2, modMode::free);
    mod.settings.sync = true;
    mod.settings.beatsPerCycle = 1.0;
    run(static_cast<int>(rate / 4.0), -1.0, 120.0); // half a beat at 120 BPM
    EXPECT_NEAR(cyclesDone(), 0.5, 1e-9);
}

TEST_F(ModulatorFixture, PolarityMapsSquareToItsRange)
{
    for (const auto& [bipolar, low] : {std::pair{false, 0.0f}, std::pair{true, -1.0f}})
    {
        play(4, modMode::cycle);
        mod.settings.bipolar = bipolar;
        // 750 Hz * 16 / 48000 = 0.25, so the values are taken at phases 0, 0.25, 0.5, 0.75 and 0
        // again. The square is already low at 0.5 itself.
        mod.settings.rateHz = rate / chunk / 4.0; // a quarter cycle per chunk
        const float expected[] = {1.0f, 1.0f, low, low, 1.0f};
        for (float v : expected)
            EXPECT_FLOAT_EQ(next(), v) << bipolar;
    }
}

TEST_F(ModulatorFixture, BendMovesThePhaseWithinTheCycle)
{
    // The expected values follow phase ^ (4 ^ bend) at phase 0.5: bend 0.5 gives the exponent 2
    // and 0.25, bend -1 the exponent 1/4. A positive bend lowers the phase, a negative one raises
    // it.
    const std::pair<float, double> cases[] = {
        {0.0f, 0.5},
        {0.5f, 0.25},
        {1.0f, 0.0625},
        {-0.5f, std::sqrt(0.5)},
        {-1.0f, std::pow(0.5, 0.25)},
    };
    for (const auto& [bend, expected] : cases)
    {
        play(2, modMode::cycle, 0.5);
        mod.settings.shapeBend = bend;
        EXPECT_NEAR(next(), expected, 1e-6) << bend;
    }
}

TEST_F(ModulatorFixture, RoutesAddTheirAmountsToTheirTargets)
{
    play(4, modMode::cycle); // value 1 at the start
    // Two routes share target 1 and sum to 0.75. Target 0 means none, so its amount of 1 must
    // leave no trace, not even in offsets[0].
    const std::pair<int32_t, float> routes[8] = {
        {1, 0.5f}, {1, 0.25f}, {9, -1.0f}, {0, 1.0f}, {20, 0.1f}, {13, 0.0f}, {0, 0.0f}, {2, -0.3f},
    };
    for (int r = 0; r < 8; ++r)
    {
        mod.settings.routeTarget[r] = routes[r].first;
        mod.settings.routeAmount[r] = routes[r].second;
    }
    std::array<float, 21> offsets{};
    offsets[2] = 0.5f; // added to, not replaced
    mod.advance(shape, rate, chunk, -1.0, 120.0, offsets.data());

    std::array<float, 21> expected{};
    expected[1] = 0.75f;
    expected[2] = 0.2f;
    expected[9] = -1.0f;
    expected[20] = 0.1f;
    for (size_t t = 0; t < offsets.size(); ++t)
        EXPECT_FLOAT_EQ(offsets[t], expected[t]) << t;
}

TEST_F(ModulatorFixture, UnroutedSlotStillRuns)
{
    play(2, modMode::cycle);
    mod.settings.routeAmount[0] = 0.0f;
    mod.settings.rateHz = 1.0;
    std::array<float, 21> offsets{};
    for (int k = 0; k < 300; ++k)
        mod.advance(shape, rate, chunk, -1.0, 120.0, offsets.data());
    for (float o : offsets)
        EXPECT_EQ(o, 0.0f);
    EXPECT_NEAR(mod.cyclePhase, 300.0 * chunk / rate, 1e-9);
}

TEST_F(ModulatorFixture, TargetsOutsideTheTableAreNeverWritten)
{
    play(4, modMode::cycle);
    mod.settings.routeTarget[0] = 21;
    mod.settings.routeTarget[1] = -1;
    mod.settings.routeAmount[1] = 1.0f;
    // One spare element on either side of the 21 targets: advance() gets the address of the second
    // element, so a write for target -1 would land in the first and one for target 21 in the last.
    std::array<float, 23> offsets{};
    mod.advance(shape, rate, chunk, -1.0, 120.0, offsets.data() + 1);
    for (float o : offsets)
        EXPECT_EQ(o, 0.0f);
}

TEST_F(ModulatorFixture, MissingTempoOrRateHoldsThePhase)
{
    struct Case
    {
        bool sync;
        double bpm, sampleRate;
    };
    // Without a usable tempo or sample rate no phase step can be worked out. The slot must keep
    // its phase, yet still add the value found there.
    for (const auto& c :
         {Case{true, 0.0, rate}, Case{true, std::nan(""), rate}, Case{false, 120.0, 0.0}})
    {
        play(2, modMode::cycle, 0.4);
        mod.settings.sync = c.sync;
        std::array<float, 21> offsets{};
        mod.advance(shape, c.sampleRate, chunk, -1.0, c.bpm, offsets.data());
        EXPECT_DOUBLE_EQ(mod.cyclePhase, 0.4);
        EXPECT_NEAR(offsets[1], 0.4f, 1e-6);
    }
}

// A slot whose followed settings route nowhere adds nothing, yet keeps its cycle moving exactly
// as a routed one; routed again and followed, it adds its value from the continued cycle.
TEST_F(ModulatorFixture, UnroutedSlotsKeepTheirCycleAndAddNothing)
{
    // The copy is taken before the settings part, so both slots start from the same state and
    // differ in the route amount alone.
    Modulator routed = mod;
    routed.settings.rateHz = mod.settings.rateHz = 3.7;
    mod.settings.routeAmount[0] = 0.0f;
    mod.followSettings();
    routed.followSettings();
    for (int i = 0; i < 500; ++i)
    {
        std::array<float, 21> quiet{}, heard{};
        mod.advance(shape, rate, chunk, -1.0, 120.0, quiet.data());
        routed.advance(shape, rate, chunk, -1.0, 120.0, heard.data());
        ASSERT_EQ(quiet, (std::array<float, 21>{})) << i;
        // Compared exactly, not within a tolerance: the silent slot has to take the same phase
        // steps as the routed one, or rounding would drive them apart over 500 chunks.
        ASSERT_EQ(mod.cyclePhase, routed.cyclePhase) << i;
        ASSERT_EQ(mod.cycleCount, routed.cycleCount) << i;
    }

    mod.settings.routeAmount[0] = 1.0f;
    mod.followSettings();
    for (int i = 0; i < 3; ++i)
    {
        std::array<float, 21> a{}, b{};
        mod.advance(shape, rate, chunk, -1.0, 120.0, a.data());
        routed.advance(shape, rate, chunk, -1.0, 120.0, b.data());
        ASSERT_EQ(a, b) << i;
        EXPECT_NE(a[1], 0.0f) << i;
    }
}

} // namespace
} // namespace voskar
