#pragma once

#include <cstdint>

namespace voskar
{

// The 12-bit pitch-class mask of a scale (bit 0 = root). Indices 13 and above pick the
// Custom scale, whose empty mask plays as chromatic; a negative index reads Chromatic.
uint16_t scaleMask(int scaleIndex, uint16_t customMask) noexcept;

// Whether the note's pitch class, counted from the root, is in the mask.
bool inScale(int root, uint16_t mask, int note) noexcept;

// The nearest note in the scale; the lower one wins a tie, and an empty mask leaves the
// note alone.
int snapToScale(int note, int root, uint16_t mask) noexcept;

} // namespace voskar
