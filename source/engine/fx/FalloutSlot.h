#pragma once

#include "engine/fx/FalloutShared.h"
#include "engine/fx/FxDelayLine.h"
#include "engine/fx/PlateReverb.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace voskar
{

// The state of one effect slot: every field any type uses, so a type change needs no
// allocation, only a reset.
struct FalloutSlot
{
    int32_t currentType = -1; // -1 after prepare, so the first run resets
    float currentWet = 0.0f;  // the wet share the last chunk's ramp ended on

    double lfoPhase = 0.0;             // cycles 0..1
    kdv::fx::FxDelayLine lineA, lineB; // left, right
    float modFeedback[2] = {};
    float phaserStages[2][6] = {};
    float phaserFeedback[2] = {};
    juce::Reverb room;
    std::unique_ptr<kdv::fx::PlateReverb> plate;
    int32_t plateBlockSize = 2048;
    float heldSamples[2] = {};
    int32_t holdCounter = 0;
    FxBiquad eqLeft[3], eqRight[3];
    FxBiquad filterLeft, filterRight;
    float gateEnvelope = 1.0f;
    float dcPreviousIn[2] = {};
    float dcPreviousOut[2] = {};

    // Allocates: sizes the lines for two seconds at the rate and builds a new plate.
    void prepare(double sampleRate, int32_t maxChunk);
    void reset() noexcept;
};

} // namespace voskar
