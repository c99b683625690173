#include "engine/MacroEvaluation.h"

#include "engine/SafeClamp.h"

#include <cmath>
#include <cstring>

namespace voskar
{

namespace
{

// Calls visit(target, contribution) for every used slot, macro by macro, slot by slot.
template<typename Visit>
void forEachContribution(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                         Visit&& visit) noexcept
{
    for (int m = 0; m < macroCount; ++m)
    {
        const float v = safeClamp(macroValues[static_cast<size_t>(m)], 0.0f, 1.0f);
        for (const auto& slot : map.slots[m])
        {
            if (slot.target < 1 || slot.target > macroTargetCount)
                continue;
            // Curve +1 gives v^0.25 (a fast rise), -1 gives v^4 (a slow one).
            const float e = std::exp2(-2.0f * safeClamp(slot.curve, -1.0f, 1.0f));
            visit(slot.target, slot.min + (slot.max - slot.min) * std::pow(v, e));
        }
    }
}

} // namespace

void evaluateMacros(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                    float* offsets) noexcept
{
    forEachContribution(map, macroValues,
                        [offsets](int32_t target, float c) { offsets[target] += c; });
}

void MacroEvaluator::addTo(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                           float* offsets) noexcept
{
    follow(map, macroValues);
    addKeptTo(offsets);
}

void MacroEvaluator::follow(const MacroMap& map,
                            const std::array<float, macroCount>& macroValues) noexcept
{
    // Bit for bit the same inputs give bit for bit the same contributions, NaNs included.
    if (!valid || std::memcmp(&map, &keptMap, sizeof map) != 0 ||
        std::memcmp(macroValues.data(), keptValues.data(), sizeof keptValues) != 0)
    {
        std::memcpy(&keptMap, &map, sizeof map);
        keptValues = macroValues;
        used = 0;
        forEachContribution(map, macroValues, [this](int32_t target, float c) {
            targets[used] = target;
            contributions[used] = c;
            ++used;
        });
        valid = true;
    }
}

void MacroEvaluator::addKeptTo(float* offsets) const noexcept
{
    for (int32_t i = 0; i < used; ++i)
        offsets[targets[i]] += contributions[i];
}

} // namespace voskar
