/*
 * Checks how parameter values, mostly floats, become the settings the sequencer works with. It
 * fixes the defaults, the rounding helper, one full conversion in pattern mode and again in
 * arpeggiator mode, and the limits put on choices that are out of range.
 */
#include "engine/SequencerSettings.h"
#include "engine/StepTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voskar
{
namespace
{

TEST(SequencerSettings, UnreadRecordPlaysSixteenthsAtHalfGateStraight)
{
    const SequencerSettings s;
    EXPECT_EQ(s.stepBeats, 0.25);
    EXPECT_EQ(s.gate, 0.5);
    EXPECT_EQ(s.swing, 0.5);
    EXPECT_EQ(s.barBeats, 4.0);
    EXPECT_EQ(s.arpOctaves, 1);
    EXPECT_EQ(s.requestedPattern, 0);
    EXPECT_EQ(s.noteOffset, 0);
    EXPECT_EQ(s.loopSteps, 0);
    EXPECT_FALSE(s.arpeggiate || s.songMode || s.halfTime || s.rest || s.swingGate);
}

TEST(NearestInt, RoundsHalvesToEven)
{
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. NaN and infinity must be caught
    // before the conversion, because casting them to int is undefined.
    const std::pair<float, int> cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {2.51f, 3},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.4f, -2},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& [x, n] : cases)
        EXPECT_EQ(nearestInt(x), n) << x;
}

TEST(SequencerSettings, FilledFromParameterValues)
{
    SequencerParameterValues v;
    v.rate = 5.0f;
    v.gatePercent = 85.0f;
    v.swingPercent = 62.5f;
    v.pattern = 7.0f;
    v.switchBoundary = 1.0f;
    v.transpose = -3.0f;
    v.keyTranspose = 12;
    v.direction = 2.0f;
    v.scale = 4.0f;
    v.root = 9.0f;
    v.arpOrder = 3.0f;
    v.arpOctaves = 2.0f;
    v.groove = 6.0f;
    v.song = 1.0f;
    v.perfDose = 0.5f;
    v.perfSlide = 0.49f;
    v.perfOctaveDown = 1.0f;
    v.perfLoop = 1.0f;
    v.perfHalf = 1.0f;
    v.swingGate = 1.0f;

    const SequencerSettings s = sequencerSettingsFrom(v);
    // The expected value comes from the same step table, so this shows that choice 5 is passed on,
    // not how long that step is.
    EXPECT_EQ(s.stepBeats, stepLengthBeats(5));
    EXPECT_DOUBLE_EQ(s.gate, 0.85);
    EXPECT_DOUBLE_EQ(s.swing, 0.625);
    // The pattern parameter counts from 1 and the setting from 0.
    EXPECT_EQ(s.requestedPattern, 6);
    EXPECT_EQ(s.switchBoundary, 1);
    // The transpose of -3 and the key's 12 add up to 9.
    EXPECT_EQ(s.noteOffset, 9); // the held key transposes the pattern
    EXPECT_EQ(s.direction, 2);
    EXPECT_EQ(s.scale, 4);
    EXPECT_EQ(s.root, 9);
    EXPECT_FALSE(s.arpeggiate);
    EXPECT_EQ(s.arpOrder, 3);
    // This parameter is a choice counted from 0, so choice 2 means three octaves.
    EXPECT_EQ(s.arpOctaves, 3);
    EXPECT_EQ(s.groove, 6);
    EXPECT_TRUE(s.songMode);
    // A switch is on from 0.5 upwards, which is why 0.49 below leaves the slide off.
    EXPECT_TRUE(s.allDose);
    EXPECT_FALSE(s.allSlide);
    EXPECT_EQ(s.octaveShift, -12);
    EXPECT_EQ(s.loopSteps, 4);
    EXPECT_TRUE(s.halfTime);
    EXPECT_TRUE(s.swingGate);
    EXPECT_EQ(s.barBeats, 4.0);

    v.mode = 1.0f; // in arpeggiator mode the held keys are the notes, not a transposition
    v.perfStutter = 1.0f;
    v.perfOctaveUp = 1.0f;
    // The values set earlier still stand, so LOOP and octave down are on together with the new
    // switches. The key's 12 no longer counts, which leaves an offset of -3, and octave up and
    // down cancel to 0.
    const SequencerSettings arp = sequencerSettingsFrom(v);
    EXPECT_TRUE(arp.arpeggiate);
    EXPECT_EQ(arp.noteOffset, -3);
    EXPECT_EQ(arp.loopSteps, 1); // STUTTER wins over LOOP
    EXPECT_EQ(arp.octaveShift, 0);
}

TEST(SequencerSettings, OutOfRangeChoicesAreLimited)
{
    // The same number goes into five parameters with different ranges. For 9, direction stops at 3
    // and the boundary at 2, while the pattern becomes 8 because it counts from 1; only 40 reaches
    // its limit of 15.
    const struct
    {
        float value;
        int direction, arpOrder, arpOctaves, pattern, boundary;
    } cases[] = {
        {-4.0f, 0, 0, 1, 0, 0},
        {9.0f, 3, 4, 4, 8, 2},
        {40.0f, 3, 4, 4, 15, 2},
    };
    for (const auto& c : cases)
    {
        SequencerParameterValues v;
        v.direction = v.arpOrder = v.arpOctaves = v.pattern = v.switchBoundary = c.value;
        const SequencerSettings s = sequencerSettingsFrom(v);
        EXPECT_EQ(s.direction, c.direction) << c.value;
        EXPECT_EQ(s.arpOrder, c.arpOrder) << c.value;
        EXPECT_EQ(s.arpOctaves, c.arpOctaves) << c.value;
        EXPECT_EQ(s.requestedPattern, c.pattern) << c.value;
        EXPECT_EQ(s.switchBoundary, c.boundary) << c.value;
    }
}

} // namespace
} // namespace voskar
