#pragma once

// The DSP of the effect types, one function each, run by the rack on one chunk in place.
// Each produces the fully processed signal; the rack mixes it with the input.

#include "engine/fx/FalloutSlot.h"

namespace voskar
{

struct FalloutChunk
{
    float* left;
    float* right;
    int32_t length;
    double sampleRate;
    double tempo;
    double beat; // the chunk's first sample, negative when unknown
};

using FxValues = const float (&)[falloutValueCount];

void processModulatedDelay(FalloutSlot& slot, FxValues p, const FalloutChunk& c,
                           bool flanger) noexcept;
void processPhaser(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processEcho(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processWidth(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;

void processRoom(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processCrush(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processScorch(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processEqualiser(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processGate(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;
void processPlate(FalloutSlot& slot, FxValues p, const FalloutChunk& c) noexcept;

} // namespace voskar
