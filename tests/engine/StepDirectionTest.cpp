/*
 * Checks how a running step counter becomes a position within a row, for the playing directions
 * and for edge cases such as an empty row or a negative counter. The walk helper samples
 * consecutive counters, and the tests compare the resulting lists with fixed ones or, for the
 * random direction, with a second walk.
 */
#include "engine/StepDirection.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace voskar
{
namespace
{

std::vector<int> walk(int length, int direction, int64_t from, int count, uint64_t seed = 0)
{
    std::vector<int> positions;
    for (int64_t c = from; c < from + count; ++c)
        positions.push_back(stepIndexForDirection(c, length, direction, seed, 2));
    return positions;
}

TEST(StepDirection, OrderedDirectionsWalkTheirRow)
{
    // Going back and forth over four positions takes 2 * 4 - 2 = 6 counters, so ping-pong counter
    // 6 is position 0 again. Direction 7 matches none of the named directions used here and stays
    // on position 0.
    const struct
    {
        int length, direction;
        int64_t from;
        std::vector<int> positions;
    } cases[] = {
        {4, directionForward, 0, {0, 1, 2, 3, 0, 1}},
        {4, directionBackward, 0, {3, 2, 1, 0, 3, 2}},
        // The end steps are not repeated at the turns.
        {4, directionPingPong, 0, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {2, directionPingPong, 0, {0, 1, 0, 1}},
        {1, directionPingPong, 0, {0, 0, 0}},
        {0, directionForward, 0, {0, 0}},
        {0, directionBackward, 0, {0, 0}},
        // A negative counter plays the first position.
        {4, directionForward, -3, {0, 0, 0, 0, 1}},
        {4, directionBackward, -2, {3, 3, 3}},
        {4, 7, 0, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(c.length, c.direction, c.from, static_cast<int>(c.positions.size())),
                  c.positions)
            << c.length << " " << c.direction;
}

TEST(StepDirection, RandomIsReproducibleAndStaysInTheRow)
{
    const auto first = walk(16, directionRandom, 0, 256, 1234);
    EXPECT_EQ(walk(16, directionRandom, 0, 256, 1234), first);
    EXPECT_NE(walk(16, directionRandom, 0, 256, 1235), first);
    // Each row draws its own positions.
    EXPECT_NE(stepIndexForDirection(5, 64, directionRandom, 9, 0) * 64 +
                  stepIndexForDirection(6, 64, directionRandom, 9, 0),
              stepIndexForDirection(5, 64, directionRandom, 9, 1) * 64 +
                  stepIndexForDirection(6, 64, directionRandom, 9, 1));

    // With 256 draws over 16 positions both ends of the row turn up, so the smallest and largest
    // members show that the full range is reached and not passed.
    const std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 15);
    EXPECT_EQ(walk(1, directionRandom, 0, 8, 77), std::vector<int>(8, 0));
}

} // namespace
} // namespace voskar
