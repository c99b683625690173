#pragma once

#include "engine/IsotopeNoteOffsets.h"
#include "engine/IsotopeUnitOffsets.h"

#include <cstdint>

namespace voskar
{

// An ISOTOPE code and an EXPOSURE amount (0..1) give reproducible deviations of the sound. Every
// value comes from mixHash keyed by the code, so nothing here keeps state; amount 0 is neutral.

// In [-1, 1), keyed by the code; index 0 gives the instance-wide value of a salt.
double isotopeBipolar(uint64_t code, uint64_t salt, uint64_t index = 0) noexcept;

IsotopeUnitOffsets isotopeUnitOffsets(uint64_t code, double amount) noexcept;

IsotopeNoteOffsets isotopeNoteOffsets(uint64_t code, double amount, int note,
                                      bool withDelay) noexcept;

// Slow pitch drift in cents at a running time in seconds: a new random point every 12 s, joined
// smoothly, at most +-5 cents.
double isotopeDrift(uint64_t code, double amount, double seconds) noexcept;

double smoothstep(double f) noexcept;

} // namespace voskar
