#include "engine/MacroEvaluation.h"

#include "engine/SafeClamp.h"

#include <cmath>

namespace voskar
{

void evaluateMacros(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                    float* offsets) noexcept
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
            offsets[slot.target] += slot.min + (slot.max - slot.min) * std::pow(v, e);
        }
    }
}

} // namespace voskar
