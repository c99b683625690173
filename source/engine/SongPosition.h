#pragma once

#include "engine/PatternBank.h"

namespace voskar
{

// Where a step counter falls in the song chain; linkIndex -1 means "not in a song".
struct SongPosition
{
    int32_t pattern = 0;
    int64_t stepInLink = 0;
    int32_t transpose = 0;
    int32_t linkIndex = -1;
};

// Places the counter in the chain, which loops: each link weighs its pattern's length
// times its repeats.
SongPosition songPosition(const PatternBankData& bank, int64_t counter) noexcept;

} // namespace voskar
