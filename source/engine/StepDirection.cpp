/*
 * Maps a step counter to a position in a row without keeping state, so steps can be evaluated in
 * any order and repeated with the same result. Negative counters count as 0, and an unknown
 * direction stays on position 0.
 */
#include "engine/StepDirection.h"

#include "engine/SharedDsp.h"

#include <algorithm>

namespace voskar
{

int stepIndexForDirection(int64_t counter, int rowLength, int direction, uint64_t seed,
                          int salt) noexcept
{
    const int64_t c = std::max<int64_t>(counter, 0);
    const int64_t n = std::max(rowLength, 1);
    switch (direction)
    {
    case directionForward:
        return static_cast<int>(c % n);
    case directionBackward:
        return static_cast<int>(n - 1 - (c % n));
    case directionPingPong:
    {
        // A one-step row would make the period below 0 and the modulo undefined.
        if (rowLength < 2)
            return 0;
        // The end steps are not repeated at the turns.
        const int64_t e = c % (2 * n - 2);
        // Four steps have period 6 and play 0 1 2 3 2 1: e = 4 gives 8 - 2 - 4 = 2.
        return static_cast<int>(e < n ? e : 2 * n - 2 - e);
    }
    case directionRandom:
    {
        const double u =
            hashToUnit(mixHash(seed, static_cast<uint64_t>(salt + 100), static_cast<uint64_t>(c)));
        return static_cast<int>(static_cast<int64_t>(u * static_cast<double>(n)) % n);
    }
    default:
        return 0;
    }
}

} // namespace voskar
