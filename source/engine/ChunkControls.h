#pragma once

#include <cstdint>

namespace voskar
{

// The resonance and drive-stage values of one control chunk, after modulation and the ISOTOPE
// unit offsets; the callback writes them into the per-sample streams of the chunk.
struct ChunkControls
{
    float resonance = 0.0f;
    float drive = 0.0f;
    float mix = 0.0f;
    float tone = 0.0f;
};

// baseResonance is the playing step's resonance lock or the knob (0..1); drive, mix and tone are
// the knobs as fractions (tone -1..1); modOffsets holds the 21 offsets by target number;
// exposure is the latest EXPOSURE amount before modulation.
ChunkControls chunkControls(float baseResonance, float drive, float mix, float tone,
                            const float* modOffsets, uint64_t isotopeSeed, float exposure) noexcept;

} // namespace voskar
