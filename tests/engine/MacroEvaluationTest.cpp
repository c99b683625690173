/*
 * Checks how macro knobs become offsets on 21 targets: a used slot bends its macro's knob through
 * a curve, maps it between a minimum and a maximum and adds the result to its target.
 * evaluateMacros is held against worked values first and then serves as the reference for
 * MacroEvaluator, which keeps results between calls. Both add to the caller's array without
 * clearing it.
 */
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
    // The rows follow min + (max - min) * value^(4^-curve). With curve 0.5 the exponent is 4^-0.5
    // = 0.5, and 0.5^0.5 = 0.7071. The falling row gives 0.8 - 1.0 * 0.25 = 0.55. A NaN knob
    // counts as 0 and so gives the minimum.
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
        // Macro 2 and slot 5 are neither first nor equal, so swapped or ignored indexes would
        // show.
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
    // Target 0 marks a slot as empty, so its range of 1 must not reach offsets[0].
    map.slots[3][3] = {0, 1.0f, 1.0f, 0.0f};   // empty slot
    float offsets[21] = {};
    // Already in the array before the call: 0.25 - 1 = -0.75.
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
    // One spare element on each side: target -1 would land in guarded[0] and target 21 in
    // guarded[22], where the loop below finds it.
    float guarded[23] = {};
    evaluateMacros(map, {1.0f, 1.0f, 1.0f, 1.0f}, guarded + 1);
    for (float o : guarded)
        EXPECT_EQ(o, 0.0f);
}

// The evaluator keeps its results between chunks: through a run of unchanged, moved and damaged
// inputs it adds exactly what evaluateMacros adds.
TEST(MacroEvaluator, FollowsEveryChangeOfKnobsAndMap)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MacroMap map;
    setDefaultMacroMap(map);
    // Two slots share target 9, so renewing one of them must not lose the other's part.
    map.slots[1][3] = {9, -0.4f, 0.6f, 0.7f};
    map.slots[3][0] = {9, 0.1f, 0.3f, -0.2f};
    using Values = std::array<float, macroCount>;
    struct Step
    {
        const char* what;
        Values values;
        int slot;       // macro * 8 + slot to change before the step, -1: none
        float curve;    // its new curve
        int32_t target; // its new target
    };
    // The order matters, as changes to the map stay for the steps that follow. "still NaN" is
    // there because NaN differs from itself: comparing old and new knobs can't tell that nothing
    // moved, yet the sum must still be right.
    const Step steps[] = {
        {"first", {0.3f, 0.5f, 0.2f, 0.9f}, -1, 0.0f, 0},
        {"unchanged", {0.3f, 0.5f, 0.2f, 0.9f}, -1, 0.0f, 0},
        {"a knob moved", {0.3f, 0.51f, 0.2f, 0.9f}, -1, 0.0f, 0},
        {"a curve moved", {0.3f, 0.51f, 0.2f, 0.9f}, 11, -0.5f, 9},
        {"a slot emptied", {0.3f, 0.51f, 0.2f, 0.9f}, 24, -0.2f, 0},
        {"a slot filled", {0.3f, 0.51f, 0.2f, 0.9f}, 24, 0.4f, 17},
        {"a knob NaN", {nan, 0.51f, 0.2f, 0.9f}, -1, 0.0f, 0},
        {"still NaN", {nan, 0.51f, 0.2f, 0.9f}, -1, 0.0f, 0},
        {"a curve NaN", {0.3f, 0.51f, 0.2f, 0.9f}, 11, nan, 9},
        {"back to all at 0", {0.0f, 0.0f, 0.0f, 0.0f}, 11, 0.0f, 9},
    };
    // One evaluator for all steps; a new one in each step would have no kept results to get wrong.
    MacroEvaluator evaluator;
    for (const auto& step : steps)
    {
        if (step.slot >= 0)
        {
            // 11 is macro 1, slot 3 and 24 is macro 3, slot 0, the two slots set above.
            auto& slot = map.slots[step.slot / macroSlotCount][step.slot % macroSlotCount];
            slot.curve = step.curve;
            slot.target = step.target;
        }
        float expected[21], actual[21];
        // Starting from different non-zero values shows overwriting. The comparison below is
        // exact, so adding the slots in another order could already fail in the last bit.
        for (int t = 0; t < 21; ++t)
            expected[t] = actual[t] = 0.01f * static_cast<float>(t);
        evaluateMacros(map, step.values, expected);
        evaluator.addTo(map, step.values, actual);
        for (int t = 0; t < 21; ++t)
            EXPECT_EQ(actual[t], expected[t]) << step.what << ", target " << t;
    }
}

} // namespace
} // namespace voskar
