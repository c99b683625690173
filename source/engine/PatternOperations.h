#pragma once

#include "engine/Pattern.h"

#include <cstdint>
#include <vector>

namespace voskar
{

// The pattern tools treat a pattern as two layers that move independently: the rhythm (gate,
// tie, ratchet) of each step, and the melody carried by the note steps in order. A step's
// mutateChance belongs to neither and stays with its step. Every operation changes the
// pattern in place and none fails.

// What a note step carries along when the rhythm under it moves.
struct MelodyEntry
{
    uint8_t semitone = 0;
    int8_t octave = 0;
    uint8_t flags = 0; // without gate and tie
    uint8_t doseChance = chanceNotSet, slideChance = chanceNotSet, octaveUpChance = chanceNotSet;
    uint8_t knobValue[knobLockSlots] = {};
};

// Gate set and tie clear: a step that starts a note.
bool isNoteStep(const Step& step) noexcept;

std::vector<MelodyEntry> extractMelody(const Pattern& pattern);

// The k-th note step receives entry k (repeating from the start when the melody is shorter);
// other steps are left alone. An empty melody changes nothing.
void applyMelody(Pattern& pattern, const std::vector<MelodyEntry>& melody);

// Turns the step into a rest and moves the rhythm after it one step later; the notes keep
// their order, so each note after the rest moves to the next note step.
void insertRest(Pattern& pattern, int step);

// Spreads notes (limited to 1..length) evenly over the length; ties and ratchets go.
void euclideanRhythm(Pattern& pattern, int notes);

// Direction > 0 moves right (the last becomes the first), otherwise left.
void shiftMelody(Pattern& pattern, int direction);
void shiftRhythm(Pattern& pattern, int direction);
void shiftPattern(Pattern& pattern, int direction);

// Moves every step (beyond the length too); notes pushed past the ends stay at the lowest or
// highest note.
void transposePattern(Pattern& pattern, int semitones);

} // namespace voskar
