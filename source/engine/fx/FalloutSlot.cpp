#include "engine/fx/FalloutSlot.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

void FalloutSlot::prepare(double sampleRate, int32_t maxChunk)
{
    // Two seconds plus 8 cells; the line keeps 4 cells beyond its longest delay.
    const auto cells = std::max<int64_t>(4, 8 - static_cast<int64_t>(-2.0 * sampleRate));
    lineA.setup(static_cast<int32_t>(cells - 4), true);
    lineB.setup(static_cast<int32_t>(cells - 4), true);
    // The room starts on the chamber's own levels: its gains glide from what it held when its
    // rate was set, and the framework's default dry level would otherwise leak in at first.
    juce::Reverb::Parameters roomLevels;
    roomLevels.wetLevel = 0.2f;
    roomLevels.dryLevel = 0.0f;
    room.setParameters(roomLevels);
    room.setSampleRate(sampleRate);

    plate = std::make_unique<kdv::fx::PlateReverb>();
    kdv::fx::ProcessSetup setup;
    setup.sampleRate = sampleRate;
    setup.maxBlockSize = maxChunk;
    setup.numChannels = 2;
    setup.seed = 0x9e3779b9u;
    // The rack does the mixing, so the plate gives its reverberation alone.
    plate->setWetOnly(true);
    plate->prepare(setup);
    plateBlockSize = maxChunk;

    reset();
    currentType = -1;
    currentWet = 0.0f;
}

void FalloutSlot::reset() noexcept
{
    lineA.clear();
    lineB.clear();
    std::fill(std::begin(modFeedback), std::end(modFeedback), 0.0f);
    for (auto& stages : phaserStages)
        std::fill(std::begin(stages), std::end(stages), 0.0f);
    std::fill(std::begin(phaserFeedback), std::end(phaserFeedback), 0.0f);
    room.reset();
    if (plate != nullptr)
        plate->reset();
    std::fill(std::begin(heldSamples), std::end(heldSamples), 0.0f);
    holdCounter = 0;
    for (int k = 0; k < 3; ++k)
    {
        eqLeft[k].clearState();
        eqRight[k].clearState();
    }
    filterLeft.clearState();
    filterRight.clearState();
    gateEnvelope = 1.0f;
    std::fill(std::begin(dcPreviousIn), std::end(dcPreviousIn), 0.0f);
    std::fill(std::begin(dcPreviousOut), std::end(dcPreviousOut), 0.0f);
    lfoPhase = 0.0;
}

} // namespace voskar
