/*
 * Checks how raw parameter values become the settings a modulator slot runs on. One test calls
 * syncBeatsForPosition alone; the others fill a ModulatorRawValues, pass it with a knob position
 * to makeModulatorSettings and read the result. The cases sit close to rounding points and range
 * ends, with NaN and infinity added, so a change in rounding, clamping or fallback shows up.
 */
#include "engine/ModulatorSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voskar
{
namespace
{

TEST(SyncBeatsForPosition, RateKnobPicksSixteenDivisions)
{
    // The knob travel splits into sixteen equal parts, the first border at 1/16 = 0.0625. A
    // position on a border stays with the part below: 0.25 is 4/16 and gives 3.0 beats as 0.2
    // does. Positions past an end take the end division, and NaN takes the first.
    const std::pair<double, double> cases[] = {
        {0.0, 16.0},       {0.0624, 16.0},     {0.0626, 8.0},
        {0.2, 3.0},        {0.25, 3.0},        {0.45, 2.0 / 3.0},
        {0.5, 2.0 / 3.0},  {0.6, 0.5},         {0.7, 0.375},
        {0.85, 1.0 / 6.0}, {0.99, 1.0 / 12.0}, {1.0, 1.0 / 12.0},
        {7.0, 1.0 / 12.0}, {-0.1, 16.0},       {std::numeric_limits<double>::quiet_NaN(), 16.0},
    };
    for (const auto& [position, beats] : cases)
        EXPECT_DOUBLE_EQ(syncBeatsForPosition(position), beats) << position;
}

TEST(MakeModulatorSettings, ChoicesRoundToNearestEvenAndStayInRange)
{
    struct Case
    {
        float raw;
        int32_t mode, restart;
        bool bipolar;
    };
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The ranges
    // differ, so 3.0 is cut to mode 2 but stays restart 3.
    const Case cases[] = {
        {0.0f, 0, 0, false},
        {0.5f, 0, 0, false},
        {1.4f, 1, 1, true},
        {1.5f, 2, 2, true},
        {2.5f, 2, 2, true},
        {3.0f, 2, 3, true},
        {9.0f, 2, 3, true},
        {-2.0f, 0, 0, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, false},
    };
    for (const auto& c : cases)
    {
        ModulatorRawValues raw;
        raw.mode = raw.retrig = raw.polarity = c.raw;
        const auto s = makeModulatorSettings(raw, 0.5);
        EXPECT_EQ(s.mode, c.mode) << c.raw;
        EXPECT_EQ(s.restart, c.restart) << c.raw;
        EXPECT_EQ(s.bipolar, c.bipolar) << c.raw;
    }
}

TEST(MakeModulatorSettings, ScalesKnobsIntoCyclesAndFractions)
{
    // Phase comes in degrees, 90 / 360 = 0.25, and morph and amounts in percent.
    ModulatorRawValues raw;
    raw.rate = 7.5f;
    raw.phase = 90.0f;
    raw.morph = -40.0f;
    raw.amount[3] = 25.0f;
    raw.amount[7] = -100.0f;
    const auto s = makeModulatorSettings(raw, 0.0);
    EXPECT_DOUBLE_EQ(s.rateHz, 7.5);
    EXPECT_DOUBLE_EQ(s.phaseOffset, 0.25);
    EXPECT_FLOAT_EQ(s.shapeBend, -0.4f);
    EXPECT_FLOAT_EQ(s.routeAmount[3], 0.25f);
    EXPECT_FLOAT_EQ(s.routeAmount[7], -1.0f);
    EXPECT_FLOAT_EQ(s.routeAmount[0], 0.0f);
}

TEST(MakeModulatorSettings, SyncTakesTheCycleLengthFromTheKnobPosition)
{
    ModulatorRawValues raw;
    // Sync is on at 0.5 itself, where the polarity choice still rounds down to off.
    for (const auto& [sync, on] : {std::pair{0.49f, false}, std::pair{0.5f, true}})
    {
        raw.sync = sync;
        const auto s = makeModulatorSettings(raw, 0.25);
        EXPECT_EQ(s.sync, on);
        if (on)
        {
            EXPECT_DOUBLE_EQ(s.beatsPerCycle, 3.0);
        }
    }
}

TEST(MakeModulatorSettings, RouteTargetsOutsideTheTargetsBecomeNone)
{
    // Rounding comes before the range check: 20.4 is still target 20, while 21 becomes 0 instead
    // of being cut to 20.
    const std::pair<float, int32_t> cases[] = {
        {0.0f, 0},   {1.0f, 1},
        {0.6f, 1},   {0.4f, 0},
        {20.0f, 20}, {20.4f, 20},
        {21.0f, 0},  {127.0f, 0},
        {-3.0f, 0},  {std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& [target, expected] : cases)
    {
        ModulatorRawValues raw;
        raw.target[5] = target;
        EXPECT_EQ(makeModulatorSettings(raw, 0.0).routeTarget[5], expected) << target;
    }
}

TEST(MakeModulatorSettings, BrokenValuesFallBackToSafeOnes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ModulatorRawValues raw;
    raw.rate = nan;
    raw.phase = nan;
    raw.morph = nan;
    raw.amount[0] = nan;
    // 5000 / 100 would be 50, so the amount has to stop at 1.
    raw.amount[1] = 5000.0f;
    const auto s = makeModulatorSettings(raw, 0.0);
    EXPECT_TRUE(std::isfinite(s.rateHz));
    EXPECT_GT(s.rateHz, 0.0);
    EXPECT_DOUBLE_EQ(s.phaseOffset, 0.0);
    EXPECT_FLOAT_EQ(s.shapeBend, 0.0f);
    EXPECT_FLOAT_EQ(s.routeAmount[0], 0.0f);
    EXPECT_FLOAT_EQ(s.routeAmount[1], 1.0f);
}

} // namespace
} // namespace voskar
