/*
 * Computes instance-wide, per-note and time-varying deviations as pure functions of the code.
 * Salts 11 to 19 use index 0 for values shared by the whole instance, salts 1 to 4 use the note
 * number, and salt 5 uses the index of a 12-second segment. Each function clamps the amount first
 * and returns neutral values at 0 before any hashing.
 */
#include "engine/IsotopeDeviations.h"

#include "engine/SafeClamp.h"
#include "engine/SharedDsp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

double isotopeBipolar(uint64_t code, uint64_t salt, uint64_t index) noexcept
{
    return static_cast<double>(mixHash(code, salt, index) >> 11) * (1.0 / 4503599627370496.0) - 1.0;
}

double smoothstep(double f) noexcept
{
    // Runs from 0 to 1 with zero slope at both ends, so neighbouring drift segments join without a
    // kink.
    return (3.0 - 2.0 * f) * f * f;
}

IsotopeUnitOffsets isotopeUnitOffsets(uint64_t code, double amount) noexcept
{
    const double a = safeClamp(amount, 0.0, 1.0);
    IsotopeUnitOffsets offsets;
    if (a <= 0.0)
        return offsets;
    offsets.resonanceOffset = isotopeBipolar(code, 14, 0) * 0.08 * a;
    offsets.envModFactor = 1.0 + isotopeBipolar(code, 15, 0) * 0.15 * a;
    offsets.accentFactor = 1.0 + isotopeBipolar(code, 16, 0) * 0.25 * a;
    offsets.slideFactor = 1.0 + isotopeBipolar(code, 17, 0) * 0.3 * a;
    offsets.pulseWidthOffset = isotopeBipolar(code, 18, 0) * 0.06 * a;
    offsets.driveFactor = 1.0 + isotopeBipolar(code, 19, 0) * 0.25 * a;
    return offsets;
}

IsotopeNoteOffsets isotopeNoteOffsets(uint64_t code, double amount, int note,
                                      bool withDelay) noexcept
{
    const double a = safeClamp(amount, 0.0, 1.0);
    IsotopeNoteOffsets offsets;
    if (a <= 0.0)
        return offsets;
    // Clamped before the cast, because a negative note would wrap to a huge unsigned index.
    const auto n = static_cast<uint64_t>(std::clamp(note, 0, 127));
    offsets.pitchCents = (15.0 * isotopeBipolar(code, 1, n) + 10.0 * isotopeBipolar(code, 11, 0)) * a;
    // The exponent is in octaves and stays within 0.4 either way, so the factor lies between about
    // 0.76 and 1.32.
    offsets.cutoffFactor = std::exp2((0.1 * isotopeBipolar(code, 2, n) + 0.3 * isotopeBipolar(code, 12, 0)) * a);
    offsets.decayFactor =
        (1.0 + 0.1 * a * isotopeBipolar(code, 3, n)) * (1.0 + 0.2 * a * isotopeBipolar(code, 13, 0));
    if (withDelay)
        offsets.onsetDelay = hashToUnit(mixHash(code, 4, n)) * 0.004 * a;
    return offsets;
}

double isotopeDrift(uint64_t code, double amount, double seconds) noexcept
{
    const double a = safeClamp(amount, 0.0, 1.0);
    if (a <= 0.0)
        return 0.0;
    // The upper limit keeps the point index inside an integer for any running time.
    const double v = safeClamp(seconds, 0.0, 1.0e15) / 12.0;
    const double k = std::floor(v);
    const double f = v - k;
    const auto index = static_cast<uint64_t>(k);
    const double from = isotopeBipolar(code, 5, index);
    // This point is the next segment's starting point, which keeps the drift continuous across the
    // boundary.
    const double to = isotopeBipolar(code, 5, index + 1);
    return 5.0 * a * (from + (to - from) * smoothstep(f));
}

} // namespace voskar
