#pragma once

#include <cstdint>

namespace voskar
{

enum StepDirection : int32_t
{
    directionForward = 0,
    directionBackward = 1,
    directionPingPong = 2,
    directionRandom = 3,
};

// Row position 0 .. max(rowLength, 1) - 1 that a step counter plays in a direction. Random
// positions come from the seed, so a pattern replays the same way every time.
int stepIndexForDirection(int64_t counter, int rowLength, int direction, uint64_t seed,
                          int salt) noexcept;

} // namespace voskar
