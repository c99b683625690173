#pragma once

// An instance's reproducible character from its ISOTOPE code and the EXPOSURE amount:
// fixed deviations of the sound, per-note deviations, a slow pitch drift and a small onset
// delay of accented and sliding notes. Pure functions of (code, amount, ...).

#include <cstdint>

namespace voskar
{

struct IsotopeUnitOffsets
{
    double resonanceOffset = 0.0;
    double envModFactor = 1.0;
    double accentFactor = 1.0;
    double slideFactor = 1.0;
    double pulseWidthOffset = 0.0;
    double driveFactor = 1.0;
};

struct IsotopeNoteOffsets
{
    double pitchCents = 0.0;
    double cutoffFactor = 1.0;
    double decayFactor = 1.0;
    double onsetDelay = 0.0; // seconds
};

// In [-1, 1), keyed by the code; index 0 gives the instance-wide value of a salt.
double isotopeBipolar(uint64_t code, uint64_t salt, uint64_t index = 0) noexcept;

IsotopeUnitOffsets isotopeUnitOffsets(uint64_t code, double amount) noexcept;
IsotopeNoteOffsets isotopeNoteOffsets(uint64_t code, double amount, int note,
                                      bool withDelay) noexcept;
// Cents: a new random point every 12 seconds, joined smoothly, at most +-5 cents.
double isotopeDrift(uint64_t code, double amount, double seconds) noexcept;
double smoothstep(double f) noexcept;

} // namespace voskar
