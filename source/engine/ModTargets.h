#pragma once

#include "engine/MacroMap.h"

#include <string_view>

namespace voskar
{

// Offsets are kept by target number, so a buffer holds one float more than there are targets
// and index 0 (no target) is never read.
constexpr int modOffsetCount = macroTargetCount + 1;

// The target's display name; numbers outside 0..20 are limited to that range.
const char* modTargetName(int target) noexcept;

// The target a parameter's knob stands for, 1..20, or 0 when the parameter is no target.
int modTargetForParameter(std::string_view parameterId) noexcept;

} // namespace voskar
