#pragma once

#include "engine/MacroMap.h"

#include <array>

namespace voskar
{

// Adds the four macros' contributions to a control chunk's offsets (indexed by target number):
// each used slot moves its target from its minimum at 0 to its maximum at 1, bent by its curve.
// macroValues are the knob positions as fractions.
void evaluateMacros(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                    float* offsets) noexcept;

} // namespace voskar
