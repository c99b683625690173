/*
 * Evaluates a modulator shape at a phase, using only its arguments. The phase is wrapped to one
 * cycle, then the shape number picks a formula, the drawn curve or a hashed step; the cycle number
 * matters only to the two random shapes.
 */
#include "engine/ModShapeValue.h"

#include "engine/SafeClamp.h"
#include "engine/SharedDsp.h"

#include <cmath>

namespace voskar
{
namespace
{

constexpr uint64_t randomStepsSeed = 0x5eed;
constexpr uint64_t loopRandomSeed = 0x100b;
constexpr uint64_t loopRandomCycles = 4;
constexpr double randomStepsPerCycle = 4.0;

double randomStep(uint64_t seed, uint64_t salt, double x) noexcept
{
    // Four steps per cycle: x = 0.6 gives 2.4, hence step 2.
    const auto step = static_cast<uint64_t>(std::floor(x * randomStepsPerCycle));
    return hashToUnit(mixHash(seed, salt, step));
}

double drawnValue(const float (&points)[modShapePoints], double x) noexcept
{
    // At x = 0.99 the position is 39.6, so the value blends point 39 into point 0 and the curve
    // closes on itself.
    const double position = x * modShapePoints;
    const int e = static_cast<int>(position);
    const float from = points[e % modShapePoints];
    const float to = points[(e + 1) % modShapePoints];
    // A damaged curve must not push a route past its amount.
    return safeClamp(from + (to - from) * (position - e), 0.0, 1.0);
}

} // namespace

float modShapeValue(const ModShape& shape, double phase, uint64_t cycle) noexcept
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    // Subtracting the floor also wraps negative phases: -0.25 becomes 0.75.
    const double x = std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
    double v = 0.0;
    switch (shape.shape)
    {
    case 0:
        v = 0.5 + 0.5 * std::sin(twoPi * x);
        break;
    case 1:
        v = x < 0.5 ? 2.0 * x : 2.0 - 2.0 * x;
        break;
    case 2:
        v = x;
        break;
    case 3:
        v = 1.0 - x;
        break;
    case 4:
        v = x < 0.5 ? 1.0 : 0.0;
        break;
    case 5:
        v = randomStep(randomStepsSeed, cycle, x);
        break;
    case 6:
        v = drawnValue(shape.points, x);
        break;
    case 7:
        // Taking the cycle modulo 4 repeats the same 16 steps every four cycles.
        v = randomStep(loopRandomSeed, cycle % loopRandomCycles, x);
        break;
    default:
        break;
    }
    return static_cast<float>(v);
}

const char* modShapeName(int shape) noexcept
{
    static constexpr const char* names[] = {"Sine",   "Triangle",     "Saw Up", "Saw Down",
                                            "Square", "Random Steps", "Drawn",  "Loop Random"};
    return names[safeClamp(shape, 0, 7)];
}

} // namespace voskar
