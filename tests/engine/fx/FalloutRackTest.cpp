#include "engine/SignalMeasure.h"
#include "engine/fx/FalloutRun.h"
#include "engine/fx/FalloutShared.h"

#include <gtest/gtest.h>

#include <cstring>

namespace voskar::test
{
namespace
{

// RELAY with a one-beat echo and no repeats: silent wet for its first 24,000 samples.
FalloutSlotSettings longEcho(float mix, bool on = true)
{
    return fxSlot(fxRelay, mix, {0.7f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, on);
}

Stereo noise(size_t n)
{
    return Stereo(whiteNoise(n, 1u), whiteNoise(n, 2u));
}

bool sameBits(const Stereo& a, const Stereo& b)
{
    return a.size() == b.size() &&
           std::memcmp(a.left.data(), b.left.data(), a.size() * sizeof(float)) == 0 &&
           std::memcmp(a.right.data(), b.right.data(), a.size() * sizeof(float)) == 0;
}

TEST(FalloutRack, SlotsThatAreOffEmptyOrFadedPassTheBlockBitExact)
{
    FalloutRack rack;
    rack.prepare(48000.0);
    FalloutRack::Settings settings{};
    settings[0] = longEcho(1.0f, false);                     // off
    settings[1] = fxSlot(fxEmpty, 1.0f, {});                 // on but empty
    settings[2] = fxSlot(fxPlate, 0.0f, {0.5f, 0.5f, 1.0f}); // mix 0
    settings[3] = fxSlot(fxWidth, 1.0f, {1.0f, 0.5f});
    settings[3].type = 23; // outside the list: the callback clamps, the rack leaves it alone
    settings[3].mix = 0.0f;
    // Different channels: a side limiter that ran would change them.
    const Stereo input = noise(5000);
    Stereo x = input;
    runRack(rack, x, settings, 1024);
    EXPECT_TRUE(sameBits(x, input));

    // A slot switched off ramps out over one chunk and is then skipped again.
    settings[3] = fxSlot(fxWidth, 1.0f, {1.0f, 0.5f});
    x = input;
    runRack(rack, x, settings, 1024);
    EXPECT_FALSE(sameBits(x, input));
    settings[3].on = false;
    Stereo rampOut = input;
    runRack(rack, rampOut, settings, 1024);
    EXPECT_FALSE(sameBits(rampOut, input));
    x = input;
    runRack(rack, x, settings, 1024);
    EXPECT_TRUE(sameBits(x, input));

    // A type outside the list runs as a slot but processes nothing: with a mono input the
    // ramp mixes two identical signals and the limiter has no side to act on.
    const auto mono = whiteNoise(5000, 9u);
    const Stereo monoInput(mono, mono);
    x = monoInput;
    runRack(rack, x, onlyFirst(fxSlot(23, 1.0f, {1.0f, 1.0f, 1.0f})), 1024);
    EXPECT_TRUE(sameBits(x, monoInput));
}

TEST(FalloutRack, ABlockOf5000RunsAsChunksOf2048_2048And904)
{
    // A slot switched on in this block (its ramp spans the first chunk only), a gate tied to
    // the beat and an echo: every chunk boundary and chunk beat shows in the result.
    FalloutRack::Settings settings{};
    settings[0] = fxSlot(fxGate, 1.0f, {0.25f, 1.0f, 0.0f, 0.5f});
    settings[1] = fxSlot(fxRelay, 0.6f, {0.0f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f});
    const Stereo input = noise(5000);
    const auto run = [&](std::initializer_list<int32_t> blocks) {
        FalloutRack rack;
        rack.prepare(48000.0);
        Stereo x = input;
        int32_t f = 0;
        for (int32_t m : blocks)
        {
            rack.process(x.left.data() + f, x.right.data() + f, m, settings, 120.0,
                         3.0 + f * 120.0 / 60.0 / 48000.0);
            f += m;
        }
        return x;
    };
    const Stereo whole = run({5000});
    EXPECT_TRUE(sameBits(whole, run({2048, 2048, 904})));
    EXPECT_FALSE(sameBits(whole, run({1000, 4000}))) << "the ramp spans the first chunk";
}

TEST(FalloutRack, SwitchingASlotRampsItsWetShareLinearlyAcrossOneChunk)
{
    FalloutRack rack;
    rack.prepare(48000.0);
    // The echo's wet is still silent, so the output is 1 - wet share.
    const auto run = [&](const FalloutSlotSettings& s) {
        Stereo x(1000, 1.0f);
        runRack(rack, x, onlyFirst(s), 1000);
        return x.left;
    };
    const auto on = run(longEcho(0.8f));
    for (size_t i = 0; i < on.size(); ++i)
        ASSERT_NEAR(on[i], 1.0f - 0.8f * static_cast<float>(i + 1) / 1000.0f, 1e-5f) << i;
    const auto steady = run(longEcho(0.8f));
    EXPECT_NEAR(steady.front(), 0.2f, 1e-6f);
    EXPECT_NEAR(steady.back(), 0.2f, 1e-6f);
    const auto off = run(longEcho(0.8f, false));
    for (size_t i = 0; i < off.size(); ++i)
        ASSERT_NEAR(off[i], 0.2f + 0.8f * static_cast<float>(i + 1) / 1000.0f, 1e-5f) << i;
    const auto after = run(longEcho(0.8f, false));
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float v) { return v == 1.0f; }))
        << "the stored share ends on the target exactly, so the slot is skipped";

    // A new prepare starts from silence: the slot ramps in again instead of jumping to the
    // share it held before.
    run(longEcho(0.8f));
    rack.prepare(48000.0);
    const auto again = run(longEcho(0.8f));
    EXPECT_NEAR(again.front(), 1.0f - 0.8f / 1000.0f, 1e-5f);
}

TEST(FalloutRack, AFadedSlotKeepsItsStateWhileATypeChangeClearsIt)
{
    // An impulse enters a half-beat echo (12,000 samples); 6,000 samples on, one 1,000-sample
    // chunk fading out, then frozen.
    const auto echo = [](bool on) {
        return fxSlot(fxRelay, 1.0f, {0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}, on);
    };
    const auto start = [&](FalloutRack& rack) {
        rack.prepare(48000.0);
        Stereo x = impulse(6000);
        runRack(rack, x, onlyFirst(echo(true)), 1000);
        Stereo fade(1000);
        runRack(rack, fade, onlyFirst(echo(false)), 1000);
        Stereo frozen(5000);
        runRack(rack, frozen, onlyFirst(echo(false)), 1000);
    };

    FalloutRack resumed;
    start(resumed);
    Stereo x(8000);
    runRack(resumed, x, onlyFirst(echo(true)), 1000);
    EXPECT_EQ(nonZeroAt(x.left), std::vector<size_t>{5000}) << "12,000 - 7,000 samples run";
    EXPECT_FLOAT_EQ(x.left[5000], 1.0f);

    FalloutRack changed;
    start(changed);
    Stereo crushed(1000);
    runRack(changed, crushed, onlyFirst(fxSlot(fxCrush, 1.0f, {})), 1000);
    runRack(changed, x = Stereo(8000), onlyFirst(echo(true)), 1000);
    EXPECT_TRUE(nonZeroAt(x.left).empty()) << "the echo's line was cleared by the change";
}

TEST(FalloutRack, TheSideLimiterHoldsSideEnergyBelowTheMid)
{
    FalloutRack rack;
    rack.prepare(48000.0);
    // Ping-pong echoes alternate between the channels: side energy equals mid energy.
    const auto pingPong = fxSlot(fxRelay, 1.0f, {0.3f, 0.9f, 1.0f, 1.0f, 0.0f, 0.0f});
    const auto source = whiteNoise(48000, 7u);
    Stereo alone(source, source);
    runSlot(rack, alone, pingPong);
    EXPECT_GT(sideShare(alone.left, alone.right, 12000), 0.95);

    rack.prepare(48000.0);
    Stereo limited(source, source);
    runRack(rack, limited, onlyFirst(pingPong), 512);
    EXPECT_NEAR(sideShare(limited.left, limited.right, 12000), 0.8, 0.02)
        << "held at 0.8 of the mid, not below";

    // Below the threshold the limiter leaves the side alone: WIDTH narrowing two unrelated
    // channels to a side energy of 0.7 of the mid.
    const auto narrowed = fxSlot(fxWidth, 1.0f, {std::sqrt(0.7f) / 2.0f, 0.0f});
    rack.prepare(48000.0);
    Stereo wide(source, whiteNoise(48000, 8u));
    Stereo throughRack = wide;
    runRack(rack, throughRack, onlyFirst(narrowed), 512);
    runSlot(rack, wide, narrowed);
    EXPECT_NEAR(sideShare(wide.left, wide.right, 12000), 0.7, 0.03);
    for (size_t i = 512; i < wide.size(); ++i)
        ASSERT_NEAR(throughRack.right[i], wide.right[i], 1e-6f) << i;

    // Types that treat both channels alike leave a mono input mono, untouched by the limiter.
    for (const auto& s : {fxSlot(fxCrush, 1.0f, {0.6f, 0.3f}), fxSlot(fxScorch, 1.0f, {1.0f}),
                          fxSlot(fxSpectra, 1.0f, {1.0f, 0.0f, 0.3f, 1.0f}),
                          fxSlot(fxGate, 1.0f, {0.3f, 1.0f, 0.2f, 0.4f})})
    {
        FalloutRack mono;
        mono.prepare(48000.0);
        Stereo x(source, source);
        runRack(mono, x, onlyFirst(s), 700);
        mono.prepare(48000.0);
        Stereo y(source, source);
        runSlot(mono, y, s);
        EXPECT_EQ(x.left, x.right) << fxTypeName(s.type);
        // After the first chunk's ramp the output is the type's own.
        for (size_t i = 700; i < x.size(); ++i)
            ASSERT_NEAR(x.left[i], y.left[i], 1e-6f) << fxTypeName(s.type) << " " << i;
    }
}

TEST(FalloutRack, EachDelayLineHoldsTwoSecondsAndEightSamples)
{
    FalloutRack rack;
    for (const auto& [rate, cells] :
         {std::pair{44100.0, 88208}, {48000.0, 96008}, {192000.0, 384008}})
    {
        rack.prepare(rate);
        for (const auto& slot : rack.slots)
        {
            EXPECT_EQ(slot.lineA.size, cells) << rate;
            EXPECT_EQ(slot.lineB.size, cells) << rate;
        }
    }
}

TEST(FalloutNames, TypeNamesHoldOutOfRangeIndicesToTheList)
{
    const std::pair<int, const char*> cases[] = {
        {-3, "Empty"}, {0, "Empty"},   {1, "VAPOR"},  {2, "FLUX"},   {3, "SPIN"},
        {4, "RELAY"},  {5, "CHAMBER"}, {6, "CRUSH"},  {7, "SCORCH"}, {8, "SPECTRA"},
        {9, "GATE"},   {10, "WIDTH"},  {11, "PLATE"}, {40, "PLATE"}};
    for (const auto& [type, name] : cases)
        EXPECT_STREQ(fxTypeName(type), name) << type;
}

TEST(FalloutSync, NoteLengthsAndDelaysAtTheirEdges)
{
    const std::pair<float, double> beats[] = {{1.0f, 4.0},   {2.0f, 4.0},
                                              {0.5f, 0.5},   {-0.1f, 0.125},
                                              {0.0f, 0.125}, {std::nanf(""), 0.125},
                                              {0.7f, 1.0},   {0.08f, 1.0 / 6.0},
                                              {0.99f, 4.0},  {0.92f, 2.0}};
    for (const auto& [x, expected] : beats)
        EXPECT_DOUBLE_EQ(syncNoteBeats(x), expected) << x;

    EXPECT_EQ(syncedDelaySamples(0.7f, 120.0, 48000.0), 24000);
    EXPECT_EQ(syncedDelaySamples(0.0f, 10.0, 48000.0), 18000) << "tempo held to 20 BPM";
    EXPECT_EQ(syncedDelaySamples(1.0f, 1000.0, 44100.0), 26460) << "tempo held to 400 BPM";
    EXPECT_EQ(syncedDelaySamples(0.08f, 130.0, 44100.0), 3392) << "1/16T, rounded";
    EXPECT_DOUBLE_EQ(expRange(0.5f, 0.05, 5.0), 0.5);
    EXPECT_DOUBLE_EQ(expRange(-1.0f, 0.05, 5.0), 0.05);
    EXPECT_DOUBLE_EQ(expRange(3.0f, 0.05, 5.0), 5.0);
}

} // namespace
} // namespace voskar::test
