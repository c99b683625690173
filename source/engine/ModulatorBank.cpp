/*
 * Passes control chunks and restart events on to the modulator slots. Slot n plays shape n, and
 * the slots add into the same offsets, so routes to one target sum up.
 */
#include "engine/ModulatorBank.h"

namespace voskar
{

void ModulatorBank::reset() noexcept
{
    for (auto& modulator : modulators)
        modulator.reset();
}

void ModulatorBank::restart(int slot) noexcept
{
    if (slot >= 0 && slot < modulatorSlots)
        modulators[slot].restart();
}

void ModulatorBank::restartForNote(bool notesHeld, bool dose) noexcept
{
    for (auto& modulator : modulators)
    {
        const int32_t rule = modulator.settings.restart;
        if ((rule == modRestart::note && !notesHeld) || (rule == modRestart::dose && dose))
            modulator.restart();
    }
}

// A slot has one rule, and this function answers other rules than restartForNote, so calling both
// for a note restarts a slot at most once.
void ModulatorBank::restartForStep(bool patternStart) noexcept
{
    for (auto& modulator : modulators)
    {
        const int32_t rule = modulator.settings.restart;
        if (rule == modRestart::step || (rule == modRestart::patternStart && patternStart))
            modulator.restart();
    }
}

void ModulatorBank::advance(int samples, double position, double bpm, float* offsets) noexcept
{
    for (int slot = 0; slot < modulatorSlots; ++slot)
        modulators[slot].advance(shapes[slot], sampleRate, samples, position, bpm, offsets);
}

} // namespace voskar
