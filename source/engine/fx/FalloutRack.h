#pragma once

#include "engine/fx/FalloutShared.h"
#include "engine/fx/FalloutSlot.h"

#include <array>
#include <vector>

namespace voskar
{

// The four effect slots in series after the voice, each crossfaded between its input and its
// processed output, followed by a limiter that keeps the side energy below the mid energy.
class FalloutRack
{
public:
    static constexpr int32_t chunkLength = 2048;

    using Settings = std::array<FalloutSlotSettings, falloutSlotCount>;

    // Allocates; never while process may run.
    void prepare(double sampleRate);

    // In place on a stereo pair. beat: the musical position of the block's first sample in
    // quarter notes, or negative when unknown; tempo already limited to 20..400.
    void process(float* left, float* right, int32_t n, const Settings& settings, double tempo,
                 double beat) noexcept;

    // Runs one type's processing on a chunk of at most chunkLength samples, fully wet.
    void processSlot(FalloutSlot& slot, const FalloutSlotSettings& settings, float* left,
                     float* right, int32_t m, double tempo, double chunkBeat) noexcept;

    double sampleRate = 48000.0;
    float limiterCoefficient = 0.0f;
    float midPower = 0.0f;
    float sidePower = 0.0f;
    std::array<FalloutSlot, falloutSlotCount> slots;

private:
    // Mixes the processed chunk with the dry copy by a share ramping linearly from one value
    // to the other over the chunk.
    void crossfade(float* left, float* right, int32_t m, float from, float to) noexcept;
    void limitSide(float* left, float* right, int32_t m) noexcept;

    std::vector<float> dryLeft, dryRight;
};

} // namespace voskar
