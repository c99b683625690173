#pragma once

#include "engine/MacroMap.h"

#include <array>

namespace voskar
{

// Adds the four macros' contributions to a control chunk's offsets (indexed by target number):
// each used slot moves its target from its minimum at 0 to its maximum at 1, bent by its curve.
// macroValues are the knob positions as fractions.
void evaluateMacros(const MacroMap& map, const std::array<float, macroCount>& macroValues,
                    float* offsets) noexcept;

// evaluateMacros for every control chunk of the audio thread. The slots' contributions are kept
// and worked out again only when the map or a knob changed; they are added in the same order,
// so the offsets come out exactly as evaluateMacros gives them.
class MacroEvaluator
{
public:
    void addTo(const MacroMap& map, const std::array<float, macroCount>& macroValues,
               float* offsets) noexcept;

    // addTo in two halves, for a caller whose map and knobs stay over many chunks: follow them
    // once, then add the kept contributions to each chunk (nothing when no slot is used).
    void follow(const MacroMap& map, const std::array<float, macroCount>& macroValues) noexcept;
    void addKeptTo(float* offsets) const noexcept;

private:
    static constexpr int slotTotal = macroCount * macroSlotCount;

    MacroMap keptMap{};
    std::array<float, macroCount> keptValues{};
    int32_t targets[slotTotal] = {};
    float contributions[slotTotal] = {};
    int32_t used = 0;
    bool valid = false;
};

} // namespace voskar
