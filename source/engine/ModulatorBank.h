#pragma once

#include "engine/ModShape.h"
#include "engine/Modulator.h"

namespace voskar
{

// The three MOD slots with the audio thread's copies of their shapes.
struct ModulatorBank
{
    double sampleRate = 44100.0; // the host rate
    Modulator modulators[modulatorSlots];
    ModShape shapes[modulatorSlots];

    ModulatorBank() noexcept { resetModShapes(shapes); }

    // Every slot back to its phase offset with a fresh cycle count; set sampleRate first.
    void reset() noexcept;

    // Restarts one slot unless it runs "Free"; other slot numbers do nothing.
    void restart(int slot) noexcept;

    // A note-on reaching the voice: "Note" slots restart when no key was held before it (not
    // on legato notes), "DOSE" slots when the note has DOSE.
    void restartForNote(bool notesHeld, bool dose) noexcept;

    // A note-on from the step sequencer, after restartForNote: "Step" slots restart on every
    // one, "Pattern Start" slots on the pattern's first step.
    void restartForStep(bool patternStart) noexcept;

    // One control chunk of every slot in turn, adding into offsets (indexed by target number).
    void advance(int samples, double position, double bpm, float* offsets) noexcept;
};

} // namespace voskar
