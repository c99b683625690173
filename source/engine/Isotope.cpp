/*
 * Turns a code into repeatable deviations by hashing it with a salt and an index, so equal
 * arguments give equal results and no state is kept. Each quantity has its own salt; changing one
 * alters the values that existing codes produce. The amount is clamped to 0..1 and scales each
 * deviation, and at 0 the neutral defaults come back.
 */
#include "engine/Isotope.h"

#include "engine/SharedDsp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

double unit(uint64_t code, uint64_t salt, uint64_t index) noexcept
{
    return hashToUnit(mixHash(code, salt, index));
}

double limitAmount(double amount) noexcept
{
    return std::clamp(amount, 0.0, 1.0);
}

} // namespace

double isotopeBipolar(uint64_t code, uint64_t salt, uint64_t index) noexcept
{
    // The shift keeps 53 bits, which a double holds exactly; scaling by 2^-52 gives [0, 2), then
    // minus 1 gives [-1, 1).
    return static_cast<double>(mixHash(code, salt, index) >> 11) * (1.0 / 4503599627370496.0) - 1.0;
}

IsotopeUnitOffsets isotopeUnitOffsets(uint64_t code, double amount) noexcept
{
    const double a = limitAmount(amount);
    IsotopeUnitOffsets o;
    if (a <= 0.0)
        return o;
    o.resonanceOffset = isotopeBipolar(code, 14) * 0.08 * a;
    o.envModFactor = 1.0 + isotopeBipolar(code, 15) * 0.15 * a;
    o.accentFactor = 1.0 + isotopeBipolar(code, 16) * 0.25 * a;
    o.slideFactor = 1.0 + isotopeBipolar(code, 17) * 0.3 * a;
    o.pulseWidthOffset = isotopeBipolar(code, 18) * 0.06 * a;
    o.driveFactor = 1.0 + isotopeBipolar(code, 19) * 0.25 * a;
    return o;
}

IsotopeNoteOffsets isotopeNoteOffsets(uint64_t code, double amount, int note,
                                      bool withDelay) noexcept
{
    const double a = limitAmount(amount);
    IsotopeNoteOffsets o;
    if (a <= 0.0)
        return o;
    const auto n = static_cast<uint64_t>(std::clamp(note, 0, 127));
    // Up to 15 cents vary per note and 10 are shared by all notes, so the sum stays within 25
    // cents either way.
    o.pitchCents = (15.0 * isotopeBipolar(code, 1, n) + 10.0 * isotopeBipolar(code, 11)) * a;
    o.cutoffFactor =
        std::exp2((0.1 * isotopeBipolar(code, 2, n) + 0.3 * isotopeBipolar(code, 12)) * a);
    o.decayFactor =
        (1.0 + 0.1 * a * isotopeBipolar(code, 3, n)) * (1.0 + 0.2 * a * isotopeBipolar(code, 13));
    o.onsetDelay = withDelay ? unit(code, 4, n) * 0.004 * a : 0.0;
    return o;
}

double smoothstep(double f) noexcept
{
    return (3.0 - 2.0 * f) * f * f;
}

double isotopeDrift(uint64_t code, double amount, double seconds) noexcept
{
    const double a = limitAmount(amount);
    if (a <= 0.0)
        return 0.0;
    // At 18 seconds v is 1.5, so the result lies halfway between points 1 and 2.
    const double v = std::max(seconds, 0.0) / 12.0;
    const double k = std::floor(v);
    const double f = v - k;
    const auto i = static_cast<uint64_t>(k);
    const double r0 = isotopeBipolar(code, 5, i);
    const double r1 = isotopeBipolar(code, 5, i + 1);
    return 5.0 * a * (r0 + (r1 - r0) * smoothstep(f));
}

} // namespace voskar
