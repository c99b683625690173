#pragma once

#include "engine/Pattern.h"

#include <cstddef>
#include <cstdint>

namespace voskar
{

// The MUTATE history keeps this many results, newest first.
constexpr size_t maxMutateHistory = 6;

// A pattern the user keeps on the A or B button of the MUTATE panel.
struct MutateSnapshot
{
    Pattern pattern;
    bool stored = false;
};

// One remembered MUTATE result: the pattern, where it went in the bank and the seed behind it.
struct MutateHistoryEntry
{
    Pattern pattern;
    int32_t patternIndex = 0; // 0..15
    uint64_t seed = 0;
};

} // namespace voskar
