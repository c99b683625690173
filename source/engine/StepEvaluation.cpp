/*
 * Works out what one step plays without changing any state. evaluateStepAt lets the song chain
 * choose the pattern and its local counter, then evaluateStep reads each attribute from its own
 * row, applies chances and performance switches, and ends with a note in 0..127. Random results
 * are hashes of seed, salt and counter, so evaluating a step again with the same inputs, as the
 * scheduler does for neighbouring steps, gives the same answer.
 */
#include "engine/StepEvaluation.h"

#include "engine/Arpeggiator.h"
#include "engine/PatternBank.h"
#include "engine/Scales.h"
#include "engine/SequencerSettings.h"
#include "engine/SharedDsp.h"
#include "engine/SongStep.h"
#include "engine/StepDirection.h"

#include <algorithm>

namespace voskar
{

namespace
{

bool chanceFires(uint8_t chance, uint64_t seed, uint64_t salt, int64_t counter) noexcept
{
    const double u = hashToUnit(mixHash(seed, salt, static_cast<uint64_t>(counter)));
    // u lies in [0, 1), so a chance of 0 never fires and 100 always does; 25 fires when u is below
    // 0.25.
    return static_cast<double>(chance) > 100.0 * u;
}

} // namespace

int64_t cycleCounter(const Pattern& pattern, int64_t counter) noexcept
{
    return pattern.cycle > 0 ? counter % pattern.cycle : counter;
}

int rowPosition(const Pattern& pattern, int row, int64_t reducedCounter, int direction) noexcept
{
    const int length = pattern.polymetric ? pattern.rowLength[row] : pattern.length;
    // The clamp keeps the position inside the step array even if a stored length is 0 or too
    // large. The row number is the salt, so in random direction each row draws its own positions.
    return stepIndexForDirection(reducedCounter, std::clamp(length, 1, stepsPerPattern), direction,
                                 pattern.seed, row);
}

StepResult evaluateStep(const PatternBankData& bank, const Pattern& pattern,
                        const SequencerSettings& settings, int64_t counter,
                        const HeldNotes* held) noexcept
{
    StepResult result;
    if (counter < 0)
        return result;

    const int64_t reduced = cycleCounter(pattern, counter);
    const auto rowStep = [&](int row) -> const Step& {
        return pattern.steps[rowPosition(pattern, row, reduced, settings.direction)];
    };

    const Step& gateStep = rowStep(gateRow);
    const Step& slideStep = rowStep(slideRow);
    const Step& doseStep = rowStep(doseRow);
    const Step& octaveStep = rowStep(octaveRow);

    result.gate = (gateStep.flags & stepGate) != 0;
    result.tie = (gateStep.flags & stepTie) != 0;
    result.ratchet = std::clamp<int>(gateStep.ratchet, 1, 4);
    result.slide = (slideStep.flags & stepSlide) != 0;
    result.dose = (doseStep.flags & stepDose) != 0;
    result.vibrato = settings.vibratoAll || (rowStep(vibratoRow).flags & stepVibrato) != 0;

    // A set chance replaces the step's flag instead of adding to it: a step without the flag can
    // still get a dose, and one with it can lose it.
    if (doseStep.doseChance != chanceNotSet)
        result.dose = chanceFires(doseStep.doseChance, pattern.seed, doseChanceSalt, counter);
    if (slideStep.slideChance != chanceNotSet)
        result.slide = chanceFires(slideStep.slideChance, pattern.seed, slideChanceSalt, counter);
    int octaveUp = 0;
    if (octaveStep.octaveUpChance != chanceNotSet &&
        chanceFires(octaveStep.octaveUpChance, pattern.seed, octaveUpChanceSalt, counter))
        octaveUp = 12;

    if (settings.rest)
        result.gate = false;
    // This comes after the chances, so a performance switch overrides a failed roll, but only on a
    // step whose gate is on.
    if (result.gate)
    {
        result.dose = result.dose || settings.allDose;
        result.slide = result.slide || settings.allSlide;
    }
    const int shift = octaveUp + settings.octaveShift;

    int note = 0;
    if (settings.arpeggiate)
    {
        const int a = held != nullptr ? arpNote(*held, settings.arpOrder, settings.arpOctaves,
                                                reduced, pattern.seed)
                                      : -1;
        // An a of -1, as when held is null, silences the step; the note built from it below is not
        // played.
        result.gate = result.gate && a >= 0;
        // A tie would make the scheduler hold the previous pitch, so it is cleared to let each
        // arpeggio note start.
        result.tie = false;
        note = settings.noteOffset + a + shift;
    }
    else
    {
        note = settings.noteOffset + 36 + 12 * octaveStep.octave + rowStep(pitchRow).semitone;
        // An octave shift that would leave the MIDI range is dropped, so the line keeps its shape.
        if (shift != 0 && note + shift <= 127)
            note += shift;
        // Snapping follows the offsets, so a transposed line stays in the scale: 37 in C major
        // gives 36.
        note = snapToScale(note, settings.root, scaleMask(settings.scale, bank.customScale));
    }
    result.note = std::clamp(note, 0, 127);
    return result;
}

StepResult evaluateStepAt(const SequencerState& state, const PatternBankData& bank,
                          const SequencerSettings& settings, const HeldNotes* held,
                          int64_t counter) noexcept
{
    const SongStep at = resolveSongStep(state, bank, settings, counter);
    const Pattern& pattern = bank.patterns[at.pattern];
    if (at.transpose == 0)
        return evaluateStep(bank, pattern, settings, at.counter, held);
    // The link's transpose travels in noteOffset, on a copy because settings is const and serves
    // other steps too; outside arpeggiator mode it is therefore snapped to the scale as well.
    SequencerSettings transposed = settings;
    transposed.noteOffset += at.transpose;
    return evaluateStep(bank, pattern, transposed, at.counter, held);
}

} // namespace voskar
