#pragma once

#include "engine/ModShape.h"

#include <cstdint>

namespace voskar
{

// The value of a shape at phase (in cycles, wrapped into one cycle) in [0, 1]. cycle is the
// running cycle count: the random shapes draw their values from it, so "Random Steps" changes
// every cycle and "Loop Random" repeats every four.
float modShapeValue(const ModShape& shape, double phase, uint64_t cycle) noexcept;

// The shape's display name; indexes outside 0..7 are limited to that range.
const char* modShapeName(int shape) noexcept;

} // namespace voskar
