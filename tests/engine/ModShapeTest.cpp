/*
 * Checks that a reset turns each modulator shape into shape 0 and draws one sine cycle, scaled to
 * 0..1, over its points, whatever they held before.
 */
#include "engine/ModShape.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

TEST(ResetModShapes, GivesThreeSineShapesWithOneSineCycleDrawn)
{
    ModShape shapes[modulatorSlots];
    for (auto& s : shapes)
    {
        s.shape = 6;
        for (auto& p : s.points)
            p = -1.0f;
    }
    resetModShapes(shapes);

    for (const auto& s : shapes)
    {
        EXPECT_EQ(s.shape, 0);
        EXPECT_FLOAT_EQ(s.points[0], 0.5f);
        EXPECT_FLOAT_EQ(s.points[10], 1.0f);
        EXPECT_FLOAT_EQ(s.points[20], 0.5f);
        EXPECT_NEAR(s.points[30], 0.0f, 1e-7);
        EXPECT_NEAR(s.points[5], 0.8535534f, 1e-6); // sin of an eighth turn
        for (int i = 1; i < 10; ++i)
            EXPECT_GT(s.points[i], s.points[i - 1]) << i;
        // Half a cycle is 20 points, so points i and i + 20 mirror each other around 0.5.
        for (int i = 1; i < 20; ++i)
            EXPECT_NEAR(s.points[i], 1.0f - s.points[i + 20], 1e-6) << i;
    }
}

} // namespace
} // namespace voskar
