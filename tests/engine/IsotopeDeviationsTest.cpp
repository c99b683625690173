/*
 * Checks how a code and an amount become small deviations of the sound: some for the whole
 * instance, some for a note, and a drift over time. Each test runs through the same three codes,
 * from a single set bit to 40 of them. What is expected are neutral values, ranges and relations
 * between calls, so no number belonging to one particular code is stored here.
 */
#include "engine/IsotopeDeviations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voskar
{
namespace
{

constexpr uint64_t codes[] = {0x1ull, 0x9A3F0C2B17ull, 0xFFFFFFFFFFull};

TEST(IsotopeDeviations, NoExposureMeansNoDeviation)
{
    // Negative and NaN amounts have to act like zero. The comparisons are exact because a neutral
    // offset is 0 and a neutral factor is 1, with no rounding left over; a NaN that got through
    // would fail too, as it equals nothing.
    for (const uint64_t code : codes)
        for (const double amount : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()})
        {
            const IsotopeUnitOffsets unit = isotopeUnitOffsets(code, amount);
            EXPECT_EQ(unit.resonanceOffset, 0.0);
            EXPECT_EQ(unit.envModFactor, 1.0);
            EXPECT_EQ(unit.accentFactor, 1.0);
            EXPECT_EQ(unit.slideFactor, 1.0);
            EXPECT_EQ(unit.pulseWidthOffset, 0.0);
            EXPECT_EQ(unit.driveFactor, 1.0);
            const IsotopeNoteOffsets note = isotopeNoteOffsets(code, amount, 60, true);
            EXPECT_EQ(note.pitchCents, 0.0);
            EXPECT_EQ(note.cutoffFactor, 1.0);
            EXPECT_EQ(note.decayFactor, 1.0);
            EXPECT_EQ(note.onsetDelay, 0.0);
            EXPECT_EQ(isotopeDrift(code, amount, 30.0), 0.0);
        }
}

TEST(IsotopeDeviations, NoteOffsetsStayInTheirRangesAndDifferBetweenNotes)
{
    for (const uint64_t code : codes)
    {
        // Goes past both ends of the MIDI range, so the limits are tested on clamped notes as
        // well.
        for (int note = -5; note < 133; ++note)
        {
            const IsotopeNoteOffsets o = isotopeNoteOffsets(code, 1.0, note, true);
            EXPECT_LE(std::abs(o.pitchCents), 25.0);
            // In octaves: the factor lies between 2^-0.4 = 0.758 and 2^0.4 = 1.320.
            EXPECT_LE(std::abs(std::log2(o.cutoffFactor)), 0.4);
            EXPECT_GE(o.onsetDelay, 0.0);
            EXPECT_LT(o.onsetDelay, 0.004);
            // With the last argument false the delay is switched off entirely.
            EXPECT_EQ(isotopeNoteOffsets(code, 1.0, note, false).onsetDelay, 0.0);
        }
        // Notes outside the MIDI range take the nearest end.
        EXPECT_EQ(isotopeNoteOffsets(code, 1.0, -5, true).pitchCents,
                  isotopeNoteOffsets(code, 1.0, 0, true).pitchCents);
        EXPECT_NE(isotopeNoteOffsets(code, 1.0, 60, false).pitchCents,
                  isotopeNoteOffsets(code, 1.0, 61, false).pitchCents);
    }
}

TEST(IsotopeDeviations, DriftJoinsItsPointsSmoothlyWithinFiveCents)
{
    for (const uint64_t code : codes)
    {
        for (int k = 0; k < 5; ++k)
        {
            const double from = isotopeDrift(code, 1.0, 12.0 * k);
            const double to = isotopeDrift(code, 1.0, 12.0 * (k + 1));
            EXPECT_LE(std::abs(from), 5.0);
            // Steps of 0.25 are exact in binary, so t lands on both end points.
            for (double t = 12.0 * k; t <= 12.0 * (k + 1); t += 0.25)
            {
                const double d = isotopeDrift(code, 1.0, t);
                EXPECT_GE(d, std::min(from, to) - 1e-12) << t;
                EXPECT_LE(d, std::max(from, to) + 1e-12) << t;
            }
        }
        // Smoothly, not along straight lines: the drift leaves and reaches each point flat,
        // and a quarter of the way it has covered 5/32 of the change.
        for (int k = 0; k < 5; ++k)
        {
            const double from = isotopeDrift(code, 1.0, 12.0 * k);
            const double change = isotopeDrift(code, 1.0, 12.0 * (k + 1)) - from;
            // 0.12 is 1/100 of the way. A straight line would have covered 0.01 of the change
            // there, ten times the limit.
            EXPECT_LE(std::abs(isotopeDrift(code, 1.0, 12.0 * k + 0.12) - from),
                      0.001 * std::abs(change) + 1e-12)
                << k;
            // Fits the curve 3u^2 - 2u^3: at u = 3/12 it gives 6/32 - 1/32 = 5/32, where a
            // straight line would give 8/32.
            EXPECT_NEAR(isotopeDrift(code, 1.0, 12.0 * k + 3.0), from + change * 5.0 / 32.0, 1e-9)
                << k;
        }
        // Times before the start hold the first point.
        EXPECT_EQ(isotopeDrift(code, 1.0, -3.0), isotopeDrift(code, 1.0, 0.0));
        EXPECT_NEAR(isotopeDrift(code, 0.5, 7.0), 0.5 * isotopeDrift(code, 1.0, 7.0), 1e-12);
    }
}

} // namespace
} // namespace voskar
