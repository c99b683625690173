/*
 * Combines knob values, modulation and the seed's unit offsets into the limited control values of
 * one chunk. It reads modOffsets at 2, 6, 7, 8 and 15, so the array must reach at least that far.
 */
#include "engine/ChunkControls.h"

#include "engine/IsotopeDeviations.h"

#include "engine/SafeClamp.h"

namespace voskar
{

ChunkControls chunkControls(float baseResonance, float drive, float mix, float tone,
                            const float* modOffsets, uint64_t isotopeSeed, float exposure) noexcept
{
    // Exposure is modulated and limited first because the unit offsets below depend on it.
    const float amount = safeClamp(exposure + modOffsets[15], 0.0f, 1.0f);
    const IsotopeUnitOffsets unit = isotopeUnitOffsets(isotopeSeed, amount);
    ChunkControls c;
    c.resonance = safeClamp(
        baseResonance + modOffsets[2] + static_cast<float>(unit.resonanceOffset), 0.0f, 1.0f);
    c.drive = safeClamp((drive + modOffsets[6]) * static_cast<float>(unit.driveFactor), 0.0f, 1.0f);
    c.mix = safeClamp(mix + modOffsets[7], 0.0f, 1.0f);
    c.tone = safeClamp(tone + modOffsets[8], -1.0f, 1.0f);
    return c;
}

} // namespace voskar
