/*
 * Tests the drive stage at two levels: first the gain, curve, name and shaping functions on single
 * values, then whole Contamination objects fed with sines, noise or a constant. settledDrive()
 * builds an object whose parameters are in place before its reset, so the measurements are free of
 * parameter smoothing. Several tests run two objects on the same input and compare the outputs,
 * because a processed object carries its state forward.
 */
#include "engine/Contamination.h"
#include "engine/ContaminationShape.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voskar
{
namespace
{

// The defaults describe a fully wet stage with flat tone and no low split, so a test names the
// settings it varies in the order of these fields.
struct DriveSettings
{
    int character = 0;
    float drive = 0.0f;
    float mix = 1.0f;
    float tone = 0.0f;
    float lowKeepHz = 0.0f;
};

// Prepared and reset with the settings in place, so drive and mix start settled.
Contamination settledDrive(double rate, const DriveSettings& s)
{
    Contamination c;
    c.prepare(rate);
    c.setParameters(s.character, s.drive, s.mix, s.tone, s.lowKeepHz);
    c.reset();
    return c;
}

TEST(ContaminationTables, GainSpansMinus6To24dB)
{
    // The gain is 0.5 * 10^(1.5 * amount): amount 0.5 gives 0.5 * 5.6234 = 2.8117. Amounts outside
    // 0 to 1 take the value of the nearer end.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.5f}, {1.0f, 15.811388f}, {0.5f, 2.8117066f}, {-1.0f, 0.5f}, {3.0f, 15.811388f},
    };
    for (const auto& [amount, gain] : cases)
        EXPECT_NEAR(contaminationGain(amount), gain, gain * 1e-5) << amount;
}

TEST(ContaminationTables, CurveInterpolatesTheTableOfEachCharacter)
{
    const struct
    {
        // Characters below the range fall back to the first: -2 at amount 1 has the same level as
        // character 0, 0.15638.
        int character;
        float amount;
        float level;
    } cases[] = {
        {0, 0.0f, 2.30934f},  {0, 1.0f, 0.15638f},        {1, 1.0f / 30.0f, 2.037755f},
        {2, 0.2f, 0.52342f},  {3, 8.0f / 15.0f, 0.3644f}, {4, 2.0f / 15.0f, 1.00719f},
        {5, 0.5f, 0.420465f}, {5, 1.0f, 0.31188f},        {9, 0.0f, 0.47792f},
        {-2, 1.0f, 0.15638f}, {3, -0.5f, 1.31359f},       {4, 7.0f, 0.47745f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contaminationCurve(c.character, c.amount), c.level, 2e-5)
            << c.character << " at " << c.amount;
}

TEST(ContaminationTables, CharacterNamesStopAtTheEnds)
{
    const std::pair<int, const char*> cases[] = {
        {-1, "GLOW"}, {0, "GLOW"}, {2, "PLASMA"}, {5, "MELTDOWN"}, {7, "MELTDOWN"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_STREQ(characterName(index), name) << index;
}

TEST(ContaminationShapes, SilenceStaysSilentAndPlasmaClipsTowardOne)
{
    for (int character = 0; character < contaminationCharacterCount; ++character)
        EXPECT_EQ(contaminationShape(character, 0.0f), 0.0f) << character;
    // Small inputs are doubled and large ones approach 1. At 1e30 the sixth power would overflow a
    // float, yet the result must still be -1.
    const std::pair<float, float> plasma[] = {
        {0.01f, 0.02f},
        {-0.01f, -0.02f},
        {1.0e6f, 1.0f},
        {-1.0e30f, -1.0f},
    };
    for (const auto& [x, y] : plasma)
        EXPECT_NEAR(contaminationShape(2, x), y, 1e-5) << x;
    // An index past the last character returns its input unchanged, whereas characterName stops at
    // the last name.
    EXPECT_EQ(contaminationShape(6, 0.3f), 0.3f);
}

// PLASMA's curve is 2x / (1 + (2x)^6)^(1/6), computed in float without library roots; over
// twelve decades of input on both sides it stays within 3e-7 of the exact curve.
TEST(ContaminationShapes, PlasmaFollowsItsExactCurve)
{
    double largest = 0.0;
    for (double decade = -6.0; decade <= 6.0; decade += 1.0e-4)
        for (const double sign : {1.0, -1.0})
        {
            // The exact curve is computed from x after its rounding to float, so the rounding of
            // the input does not count as an error of the shaper.
            const auto x = static_cast<float>(sign * std::pow(10.0, decade));
            const double a = 2.0 * std::abs(static_cast<double>(x));
            // From a = 1e4 on, the exact curve is nearer to 1 than a double can show, so 1 is used
            // directly.
            const double exact = a >= 1.0e4 ? 1.0 : a / std::pow(1.0 + std::pow(a, 6.0), 1.0 / 6.0);
            const double y = contaminationShape(2, x);
            largest = std::max(largest, std::abs(y - std::copysign(exact, static_cast<double>(x))));
        }
    EXPECT_LT(largest, 3.0e-7);
}

TEST(Contamination, MixZeroPassesTheInputUnchanged)
{
    const auto input = test::whiteNoise(4096);
    for (int character = 0; character < contaminationCharacterCount; ++character)
    {
        // Drive, tone and low split are all turned on here, so exact equality shows that mix 0
        // bypasses each of them and adds no delay.
        Contamination c = settledDrive(96000.0, {character, 1.0f, 0.0f, 1.0f, 120.0f});
        EXPECT_EQ(test::processAll(c, input), input) << character;
    }
}

TEST(Contamination, LowKeepPassesTheLowsUnprocessed)
{
    const double rate = 96000.0;
    const size_t length = static_cast<size_t>(rate);
    const std::vector<float> dc(length, 0.5f);
    const auto low = test::sine(length, 20.0, rate, 0.5f);
    const struct
    {
        // A setting of 0.5 Hz behaves like 0, with no split, so the constant input is removed in
        // both cases.
        float lowKeepHz;
        double dcOut;
    } cases[] = {{300.0f, 0.5}, {1000.0f, 0.5}, {0.5f, 0.0}, {0.0f, 0.0}};
    for (const auto& c : cases)
    {
        // Without the split the shaper's DC blocker removes a constant input.
        Contamination drive = settledDrive(rate, {3, 1.0f, 1.0f, 0.0f, c.lowKeepHz});
        const auto out = test::processAll(drive, dc);
        // The last of 96000 samples is read, which gives the filters a full second to settle.
        EXPECT_NEAR(out.back(), c.dcOut, 1e-3) << c.lowKeepHz;
    }

    // A 20 Hz tone comes through nearly as it went in with the split, and audibly shaped
    // without it.
    const auto departure = [&](float lowKeepHz)
    {
        Contamination drive = settledDrive(rate, {0, 0.5f, 1.0f, 0.0f, lowKeepHz});
        const auto out = test::processAll(drive, low);
        std::vector<float> difference(length);
        for (size_t n = 0; n < length; ++n)
            difference[n] = out[n] - low[n];
        // Size of the change relative to the input, taken over the second half so that the
        // settling at the start is left out.
        return test::rms(difference, length / 2, length) / test::rms(low, length / 2, length);
    };
    EXPECT_LT(departure(300.0f), 0.05);
    EXPECT_GT(departure(0.0f), 0.2);

    // Above 300 Hz the split stays at 300 Hz.
    Contamination at300 = settledDrive(rate, {5, 0.7f, 1.0f, 0.0f, 300.0f});
    Contamination at1000 = settledDrive(rate, {5, 0.7f, 1.0f, 0.0f, 1000.0f});
    const auto noise = test::whiteNoise(8192);
    EXPECT_EQ(test::processAll(at300, noise), test::processAll(at1000, noise));
}

TEST(Contamination, ToneTiltsHighsBy6dBAndLowsBy3dB)
{
    const double rate = 96000.0;
    const size_t length = static_cast<size_t>(rate / 2);
    const struct
    {
        float tone;
        double highsDb;
        double lowsDb;
    } cases[] = {{1.0f, 6.0, -3.0}, {-1.0f, -6.0, 3.0}, {3.0f, 6.0, -3.0}};
    // PLASMA is linear at small levels, so only the tone shapes the spectrum here.
    const auto level = [&](float tone, double f)
    {
        Contamination c = settledDrive(rate, {2, 0.0f, 1.0f, tone, 0.0f});
        // At amplitude 0.01 the bending term (2x)^6 of the PLASMA curve is about 6e-11, so shaping
        // cannot influence the level.
        const auto in = test::sine(length, f, rate, 0.01f);
        return test::amplitudeAt(test::processAll(c, in), f, rate, length / 2);
    };
    for (const auto& c : cases)
    {
        // The split is a single pole, so a little of the low band still reaches 15 kHz.
        EXPECT_NEAR(test::decibels(level(c.tone, 15000.0) / level(0.0f, 15000.0)), c.highsDb, 0.6)
            << c.tone;
        EXPECT_NEAR(test::decibels(level(c.tone, 40.0) / level(0.0f, 40.0)), c.lowsDb, 0.15)
            << c.tone;
    }
}

TEST(Contamination, CharacterChangeCrossfadesLinearlyOver15ms)
{
    const struct
    {
        double rate;
        // The fade length in samples: 0.015 s * 96000 = 1440, and 720 at 48 kHz.
        size_t length;
    } cases[] = {{96000.0, 1440}, {48000.0, 720}};
    for (const auto& c : cases)
    {
        // From silence both paths start from the same state, so the switching stage must be
        // exactly the linear blend of the two characters run on their own.
        const DriveSettings from{0, 0.6f, 1.0f, 0.0f, 0.0f};
        const DriveSettings to{3, 0.6f, 1.0f, 0.0f, 0.0f};
        Contamination oldOnly = settledDrive(c.rate, from);
        Contamination newOnly = settledDrive(c.rate, to);
        Contamination switching = settledDrive(c.rate, from);
        // The change is made without a reset, since a reset would settle the stage and there would
        // be no fade to observe.
        switching.setParameters(to.character, to.drive, to.mix, to.tone, to.lowKeepHz);

        const auto input = test::sine(3 * c.length, 220.0, c.rate, 0.8f);
        const auto a = test::processAll(oldOnly, input);
        const auto b = test::processAll(newOnly, input);
        const auto mixed = test::processAll(switching, input);
        for (size_t n = 0; n < c.length; ++n)
        {
            // Weight of the old character: 1 at the first sample, one half at n = 720 of 1440, and
            // 1/1440 at the last sample of the fade.
            const double w = static_cast<double>(c.length - n) / c.length;
            ASSERT_NEAR(mixed[n], w * a[n] + (1.0 - w) * b[n], 1e-5) << c.rate << " n " << n;
        }
        // After the fade the output equals the new character exactly, which requires its path to
        // have processed the input since the change, not just since the end of the fade.
        for (size_t n = c.length; n < mixed.size(); ++n)
            ASSERT_EQ(mixed[n], b[n]) << c.rate << " n " << n;
        // If both characters gave the same output, the blend would match whatever the weights
        // were.
        EXPECT_NE(a, b);
    }
}

} // namespace
} // namespace voskar
