#pragma once

#include "engine/ModShape.h"
#include "engine/ModulatorSettings.h"

#include <cstdint>

namespace voskar
{

// One MOD slot: the block's settings and the running cycle.
struct Modulator
{
    ModulatorSettings settings;

    double cyclePhase = 0.0; // cycles, [0, 1)
    uint64_t cycleCount = 0; // completed cycles and restarts
    bool finished = false;   // a one-shot has reached its end
    // False while the settings last followed (followSettings) route nowhere, so the chunks skip
    // the routes. True until settings are first followed, so a slot given settings directly is
    // heard through its routes.
    bool mayRoute = true;

    // Notes whether the current settings route anywhere; whoever follows settings once follows
    // every later change of them (the callback does, once per block).
    void followSettings() noexcept;

    // Starts the slot from its phase offset with a fresh cycle count.
    void reset() noexcept;

    // Starts the slot again from its phase offset and moves the random shapes on; a "Free"
    // slot ignores it.
    void restart() noexcept;

    // One control chunk of samples: adds the value at the chunk's start, through the routes,
    // to offsets (indexed by target number) and then moves the cycle on. position is the song
    // position in beats at the chunk's start, or negative when the host gives none.
    void advance(const ModShape& shape, double sampleRate, int samples, double position, double bpm,
                 float* offsets) noexcept;

private:
    bool followsSong(double position) const noexcept;
    double phaseForChunk(double position) noexcept;
    bool hasRoute() const noexcept;
    void addToRoutes(const ModShape& shape, double phase, float* offsets) const noexcept;
    void moveOn(double sampleRate, int samples, double bpm) noexcept;
};

} // namespace voskar
