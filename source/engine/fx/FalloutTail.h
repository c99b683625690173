#pragma once

// How long the effect slots let a sound ring once their input has stopped, read from their
// settings: what a host keeps rendering after the last note, or before it stops processing.

#include "engine/fx/FalloutShared.h"

#include <array>

namespace voskar
{

// No slot reports more: an echo or a room near full feedback rings far longer than it is heard.
constexpr double maxSlotTailSeconds = 16.0;

// Seconds until what the slot holds has fallen by 60 dB; 0 for a slot that is off or empty.
double falloutSlotTailSeconds(const FalloutSlotSettings& slot, double tempo) noexcept;

// The slots run in series, so their tails add up.
double falloutTailSeconds(const std::array<FalloutSlotSettings, falloutSlotCount>& slots,
                          double tempo) noexcept;

} // namespace voskar
