/*
 * Checks step lengths and step start times, both counted in quarter-note beats, against values
 * worked out by hand. The tests share one path: `stepLengthBeats` turns a rate index into a
 * length, that length goes into `SequencerSettings::stepBeats`, and `stepTime` places a step
 * counter on the beat axis. Swing, groove templates and long runs of triplet or dotted steps are
 * checked in turn, with negative counters in the first two.
 */
#include "engine/StepTiming.h"
#include "engine/SequencerSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar
{
namespace
{

TEST(StepLength, EveryRateGivesItsNoteValue)
{
    // A quarter note is one beat; triplets take two thirds, dotted values one and a half.
    const double quarter = 1.0;
    const struct
    {
        int rate;
        double beats;
    } cases[] = {
        {0, quarter / 8},         {1, quarter / 4},
        {2, quarter / 2},         {3, quarter},
        {4, quarter / 8 * 2 / 3}, {5, quarter / 4 * 2 / 3},
        {6, quarter / 2 * 2 / 3}, {7, quarter * 2 / 3},
        {8, quarter / 8 * 1.5},   {9, quarter / 4 * 1.5},
        {10, quarter / 2 * 1.5},  {11, quarter * 1.5},
        {-3, quarter / 8},        {12, quarter * 1.5},
    };
    // The last two rows lie outside 0 to 11 and must clamp: -3 gives the length of rate 0, and 12
    // that of rate 11.
    for (const auto& c : cases)
        EXPECT_NEAR(stepLengthBeats(c.rate), c.beats, 1e-15) << c.rate;
}

TEST(StepTime, SwingMovesOddStepsTowardsTheNext)
{
    SequencerSettings s;
    s.stepBeats = stepLengthBeats(1);
    // Swing is the odd step's place within its pair of steps. With 0.6, step 3 belongs to the pair
    // starting at beat 0.5, so it lands at 0.5 + 0.6 * 0.5 = 0.8. Step -1 pairs with step -2, not
    // with step 0.
    const struct
    {
        double swing;
        int64_t counter;
        double beat;
    } cases[] = {
        {0.5, 1, 0.25}, {0.75, 0, 0.0}, {0.75, 1, 0.375},   {0.75, 2, 0.5},
        {0.6, 3, 0.8},  {0.6, 4, 1.0},  {0.75, -1, -0.125},
    };
    for (const auto& c : cases)
    {
        s.swing = c.swing;
        EXPECT_NEAR(stepTime(c.counter, s), c.beat, 1e-12) << c.swing << " " << c.counter;
    }
}

TEST(StepTime, GroovesShiftStepsByTheirTemplate)
{
    // Offsets are fractions of a step, so they scale with `stepBeats`. Row 0 is never read here,
    // because the loop starts at groove 1.
    const double rows[8][16] = {
        {},
        {0, 0.08, 0, 0.08, 0, 0.08, 0, 0.08, 0, 0.08, 0, 0.08, 0, 0.08, 0, 0.08},
        {0, 0.24, 0, 0.24, 0, 0.24, 0, 0.24, 0, 0.24, 0, 0.24, 0, 0.24, 0, 0.24},
        {0, 0.42, 0, 0.42, 0, 0.42, 0, 0.42, 0, 0.42, 0, 0.42, 0, 0.42, 0, 0.42},
        {0, -0.08, 0, -0.04, 0, -0.08, 0, -0.04, 0, -0.08, 0, -0.04, 0, -0.08, 0, -0.04},
        {0, 0.1, 0.04, 0.12, 0, 0.1, 0.04, 0.12, 0, 0.1, 0.04, 0.12, 0, 0.1, 0.04, 0.12},
        {0, 0.1, 0, 0.02, 0, 0.18, 0, 0.04, 0, 0.1, 0, 0.02, 0, 0.22, 0, 0.06},
        {0, 0.05, 0.1, 0.15, 0, 0.05, 0.1, 0.15, 0, 0.05, 0.1, 0.15, 0, 0.05, 0.1, 0.15},
    };
    SequencerSettings s;
    s.stepBeats = 0.5;
    s.swing = 0.75; // ignored by the templates
    for (int g = 1; g <= 9; ++g)
    {
        s.groove = g;
        const int row = std::min(g, 7); // beyond the last template plays the last
        for (int64_t n = -16; n < 48; ++n)
        {
            // The double modulo keeps the column in 0 to 15 for negative counters: -1 reads column
            // 15.
            const double offset =
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(((n % 16) + 16) % 16)];
            EXPECT_NEAR(stepTime(n, s), (n + offset) * s.stepBeats, 1e-12) << g << " " << n;
            EXPECT_NEAR(grooveTable[static_cast<std::size_t>(row)]
                                   [static_cast<std::size_t>(((n % 16) + 16) % 16)],
                        offset, 1e-15);
        }
    }
}

TEST(StepTime, TripletAndDottedBarLinesStayExactOverHundredsOfBars)
{
    SequencerSettings s;
    for (const int rate : {4, 5, 6, 7, 8, 9, 10, 11})
    {
        s.stepBeats = stepLengthBeats(rate);
        // The smallest whole number of steps that fills whole bars.
        int64_t steps = 1;
        // The tolerance absorbs rounding in the product. Rate 4 stops at 48 steps (one bar), rate
        // 11 at 8 steps (three bars).
        while (std::abs(std::remainder(steps * s.stepBeats, 4.0)) > 1e-6)
            ++steps;
        const auto bars = static_cast<int64_t>(std::llround(steps * s.stepBeats / 4.0));
        for (int64_t k = 1; k <= 2000; ++k)
        {
            const double t = stepTime(k * steps, s);
            // Exact equality is intended: a tolerance would hide rounding error that builds up
            // with the step count.
            ASSERT_EQ(t, static_cast<double>(k * bars) * 4.0) << rate << " " << k;
            ASSERT_EQ(std::fmod(t, 4.0), 0.0);
        }
    }
}

} // namespace
} // namespace voskar
