#include "engine/MacroEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voskar
{
namespace
{

TEST(EvaluateMacros, KnobThroughCurveBetweenMinimumAndMaximum)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value, curve, min, max, expected;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.0f, 1.0f, 0.5f},
        {0.5f, 1.0f, 0.0f, 1.0f, 0.8408964f}, // fast rise, 0.5^0.25
        {0.5f, -1.0f, 0.0f, 1.0f, 0.0625f},   // slow rise, 0.5^4
        {0.5f, 0.5f, 0.0f, 1.0f, 0.7071068f},
        {0.5f, 3.0f, 0.0f, 1.0f, 0.8408964f}, // curve limited to +1
        {0.5f, -9.0f, 0.0f, 1.0f, 0.0625f},
        {0.0f, 0.0f, -0.5f, 0.5f, -0.5f}, // at 0 the minimum still applies
        {1.0f, -1.0f, -0.5f, 0.5f, 0.5f},
        {0.25f, 0.0f, 0.8f, -0.2f, 0.55f}, // a falling response
        {2.0f, 0.0f, 0.1f, 0.7f, 0.7f},    // knob limited to 0..1
        {-1.0f, 0.0f, 0.1f, 0.7f, 0.1f},
        {nan, 0.0f, 0.1f, 0.7f, 0.1f},
    };
    for (const auto& c : cases)
    {
        MacroMap map;
        clearMacroMap(map);
        map.slots[2][5] = {7, c.min, c.max, c.curve};
        float offsets[21] = {};
        evaluateMacros(map, {0.0f, 0.0f, c.value, 0.0f}, offsets);
        for (int t = 0; t < 21; ++t)
            EXPECT_NEAR(offsets[t], t == 7 ? c.expected : 0.0f, 1e-6)
                << "value " << c.value << " curve " << c.curve << " target " << t;
    }
}

TEST(EvaluateMacros, SlotsOfAllMacrosAddUpPerTarget)
{
    MacroMap map;
    clearMacroMap(map);
    map.slots[0][0] = {1, 0.0f, 1.0f, 0.0f};   // 0.5
    map.slots[1][7] = {1, 0.2f, 0.2f, 0.0f};   // 0.2 whatever the knob
    map.slots[3][2] = {13, 0.0f, -1.0f, 0.0f}; // -1
    map.slots[3][3] = {0, 1.0f, 1.0f, 0.0f};   // empty slot
    float offsets[21] = {};
    offsets[13] = 0.25f;
    evaluateMacros(map, {0.5f, 0.0f, 0.9f, 1.0f}, offsets);
    EXPECT_FLOAT_EQ(offsets[1], 0.7f);
    EXPECT_FLOAT_EQ(offsets[13], -0.75f);
    EXPECT_FLOAT_EQ(offsets[0], 0.0f);
}

TEST(EvaluateMacros, TargetsOutsideTheTableAreNeverWritten)
{
    MacroMap map;
    clearMacroMap(map);
    map.slots[0][0] = {21, 1.0f, 1.0f, 0.0f};
    map.slots[0][1] = {-1, 1.0f, 1.0f, 0.0f};
    float guarded[23] = {};
    evaluateMacros(map, {1.0f, 1.0f, 1.0f, 1.0f}, guarded + 1);
    for (float o : guarded)
        EXPECT_EQ(o, 0.0f);
}

} // namespace
} // namespace voskar
