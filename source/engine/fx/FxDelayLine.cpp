/*
 * Sizes a ring buffer for its longest delay and empties it again, using filledCount to find how
 * far back from writeIndex cells were written.
 */
#include "engine/fx/FxDelayLine.h"

#include <algorithm>
#include <cmath>

namespace kdv::fx
{

void FxDelayLine::setup(int32_t maximumDelay, bool exact)
{
    maxDelay = std::max<int32_t>(1, maximumDelay);
    exactSize = exact ? 1u : 0u;
    // The spare cells keep the neighbours that an interpolated read needs around the longest delay
    // inside the buffer.
    size = maxDelay + 4;
    mask = 0;
    if (!exact)
    {
        int32_t powerOfTwo = 1;
        while (powerOfTwo < size)
            powerOfTwo <<= 1;
        size = powerOfTwo;
        mask = static_cast<uint32_t>(size - 1);
    }
    buffer.assign(static_cast<size_t>(size), 0.0f);
    writeIndex = 0;
    filledCount = 0;
}

void FxDelayLine::clear() noexcept
{
    if (filledCount >= size)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
    else
        for (int32_t i = 0; i < filledCount; ++i)
            buffer[static_cast<size_t>(wrap(static_cast<int64_t>(writeIndex) - 1 - i))] = 0.0f;
    writeIndex = 0;
    filledCount = 0;
}

} // namespace kdv::fx
