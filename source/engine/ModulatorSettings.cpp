/*
 * Turns a slot's raw parameter values into the settings the modulator runs on, rounding choices,
 * limiting ranges and converting degrees to cycles and percent to fractions.
 */
#include "engine/ModulatorSettings.h"

#include "engine/ModTargets.h"
#include "engine/SafeClamp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{
namespace
{

// A choice is the nearest integer, halves to even, limited to the choice's range.
int32_t choiceIndex(float value, int32_t high) noexcept
{
    return static_cast<int32_t>(
        safeClamp(std::nearbyint(static_cast<double>(value)), 0.0, static_cast<double>(high)));
}

// An infinite or NaN value gives the fallback, not the nearer limit.
double clampOr(float value, double low, double high, double fallback) noexcept
{
    return std::isfinite(value) ? safeClamp(static_cast<double>(value), low, high) : fallback;
}

} // namespace

double syncBeatsForPosition(double position) noexcept
{
    static constexpr double beats[16] = {16.0, 8.0,       4.0,   3.0,       2.0,       1.5,
                                         1.0,  2.0 / 3.0, 0.75,  0.5,       1.0 / 3.0, 0.375,
                                         0.25, 1.0 / 6.0, 0.125, 1.0 / 12.0};
    // Written as a negated comparison so that NaN also ends here, before the conversion to int.
    if (!(position >= 0.0))
        return beats[0];
    // The factor just under 16 keeps position 1 at index 15. Position 0.5 gives 7.9995, so index
    // 7, two thirds of a beat.
    const int index = static_cast<int>(std::min(position, 1.0) * 15.999);
    return beats[safeClamp(index, 0, 15)];
}

ModulatorSettings makeModulatorSettings(const ModulatorRawValues& raw,
                                        double rateNormalised) noexcept
{
    ModulatorSettings s;
    s.mode = choiceIndex(raw.mode, modMode::free);
    s.rateHz = clampOr(raw.rate, 0.02, 40.0, 2.0);
    s.sync = raw.sync >= 0.5f;
    if (s.sync)
        s.beatsPerCycle = syncBeatsForPosition(rateNormalised);
    s.bipolar = choiceIndex(raw.polarity, 1) == 1;
    s.restart = choiceIndex(raw.retrig, modRestart::patternStart);
    s.phaseOffset = clampOr(raw.phase, 0.0, 360.0, 0.0) / 360.0;
    s.shapeBend = static_cast<float>(clampOr(raw.morph, -100.0, 100.0, 0.0) / 100.0);
    for (int r = 0; r < numModRoutes; ++r)
    {
        // A target out of range becomes 0, no target, and is not limited to the nearest one: 21
        // must not turn into a route to target 20.
        const double target = std::isfinite(raw.target[r]) ? std::nearbyint(raw.target[r]) : 0.0;
        s.routeTarget[r] =
            target >= 1.0 && target <= macroTargetCount ? static_cast<int32_t>(target) : 0;
        s.routeAmount[r] = static_cast<float>(clampOr(raw.amount[r], -100.0, 100.0, 0.0) / 100.0);
    }
    return s;
}

} // namespace voskar
