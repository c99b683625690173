/*
 * Checks how a shape, a phase counted in cycles and a cycle number give a value from 0 to 1, and
 * how shapes are named. The fixed waves and the drawn curve depend on the phase; the random shapes
 * also hash the cycle number, so the same cycle can be read again with the same result.
 */
#include "engine/ModShapeValue.h"
#include "engine/SharedDsp.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

ModShape shapeOf(int kind)
{
    ModShape s;
    resetModShape(s);
    s.shape = kind;
    return s;
}

struct WaveCase
{
    int shape;
    double phase;
    float expected;
};

TEST(ModShapeValue, BuiltInWavesAtKnownPhases)
{
    // The phase wraps in both directions: 1.25 and -0.75 both read as 0.25. The square falls
    // exactly at 0.5. Shapes outside the table, 8 and -1, give 0.
    const WaveCase cases[] = {
        {0, 0.0, 0.5f},  {0, 0.25, 1.0f}, {0, 0.5, 0.5f},   {0, 0.75, 0.0f},   {1, 0.0, 0.0f},
        {1, 0.25, 0.5f}, {1, 0.5, 1.0f},  {1, 0.75, 0.5f},  {2, 0.0, 0.0f},    {2, 0.3, 0.3f},
        {2, 0.9, 0.9f},  {3, 0.0, 1.0f},  {3, 0.3, 0.7f},   {4, 0.0, 1.0f},    {4, 0.49, 1.0f},
        {4, 0.5, 0.0f},  {4, 0.99, 0.0f}, {2, 1.25, 0.25f}, {2, -0.75, 0.25f}, {0, 3.25, 1.0f},
        {8, 0.3, 0.0f},  {-1, 0.3, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(modShapeValue(shapeOf(c.shape), c.phase, 0), c.expected, 1e-6)
            << "shape " << c.shape << " phase " << c.phase;
}

TEST(ModShapeValue, RandomShapesHoldFourSeededValuesPerCycle)
{
    struct Case
    {
        int shape;
        uint64_t seed;
        uint64_t repeatCycles; // 0 = new values every cycle
    };
    for (const auto& c : {Case{5, 0x5eed, 0}, Case{7, 0x100b, 4}})
    {
        const ModShape s = shapeOf(c.shape);
        for (uint64_t cycle : {0ull, 1ull, 3ull, 7ull, 123456789ull})
        {
            // The looping shape hashes the cycle modulo 4, so cycles 3 and 7 both use salt 3 and
            // repeat each other.
            const uint64_t salt = c.repeatCycles > 0 ? cycle % c.repeatCycles : cycle;
            for (uint64_t quarter = 0; quarter < 4; ++quarter)
            {
                const auto expected =
                    static_cast<float>(hashToUnit(mixHash(c.seed, salt, quarter)));
                EXPECT_FLOAT_EQ(modShapeValue(s, quarter * 0.25, cycle), expected);
                // 0.2 later is still inside the same quarter, so the value must be held and not
                // glide.
                EXPECT_FLOAT_EQ(modShapeValue(s, quarter * 0.25 + 0.2, cycle), expected);
            }
        }
        EXPECT_NE(modShapeValue(s, 0.1, 0), modShapeValue(s, 0.1, 1)) << c.shape;
    }
}

TEST(ModShapeValue, DrawnInterpolatesBetweenPointsAndJoinsTheLastToTheFirst)
{
    ModShape s = shapeOf(6);
    // A ramp from 0 to 0.975. Halfway from the last point to the first is (0.975 + 0) / 2 =
    // 0.4875, where stopping at the last point would give 0.975.
    for (int i = 0; i < modShapePoints; ++i)
        s.points[i] = static_cast<float>(i) / 40.0f;
    const WaveCase cases[] = {
        {6, 0.0, 0.0f},           {6, 10.0 / 40.0, 0.25f},   {6, 10.5 / 40.0, 0.2625f},
        {6, 39.0 / 40.0, 0.975f}, {6, 39.5 / 40.0, 0.4875f}, // halfway from the last point back to
                                                             // the first
    };
    for (const auto& c : cases)
        EXPECT_NEAR(modShapeValue(s, c.phase, 0), c.expected, 1e-6) << c.phase;
}

TEST(ModShapeValue, DrawnCurveOutsideTheUnitRangeIsLimited)
{
    ModShape s = shapeOf(6);
    // Points may hold anything; the limit applies when they are read.
    s.points[0] = 3.0f;
    s.points[1] = -2.0f;
    EXPECT_EQ(modShapeValue(s, 0.0, 0), 1.0f);
    EXPECT_EQ(modShapeValue(s, 1.0 / 40.0, 0), 0.0f);
}

TEST(ModShapeName, NamesShapesAndLimitsTheIndex)
{
    // Unlike the value, the name takes the nearest shape for an index outside the table.
    const std::pair<int, const char*> cases[] = {
        {0, "Sine"},   {1, "Triangle"},     {2, "Saw Up"}, {3, "Saw Down"},
        {4, "Square"}, {5, "Random Steps"}, {6, "Drawn"},  {7, "Loop Random"},
        {-3, "Sine"},  {99, "Loop Random"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_STREQ(modShapeName(index), name) << index;
}

} // namespace
} // namespace voskar
