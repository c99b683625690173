#pragma once

#include "engine/Pattern.h"

#include <cstdint>

namespace voskar
{

// The pattern rows MUTATE can change, in the order of the pattern's lockedRows bits.
enum MutateRow : int
{
    rowNotes = 0,
    rowOctave = 1,
    rowRhythm = 2,
    rowSlide = 3,
    rowDose = 4,
    rowVibrato = 5,
};

enum MutateMode : int32_t
{
    modeMutate = 0,
    modeGenerate = 1,
    modeEvolve = 2,
};

// The generator's settings for one run.
struct MutateSettings
{
    int32_t mode = modeMutate;
    float amount = 0.3f; // 0..1
    float density = 0.5f;
    float doseChance = 0.25f;
    float slideChance = 0.15f;
    int32_t range = 12; // semitones around the centre note
    bool keepScale = true;
    bool keepFirst = true;
    bool pageOnly = false;
    int32_t page = 0; // the 16-step page that pageOnly keeps to
    bool targets[patternRows] = {true, true, true, true, true, true};
    int32_t scale = 0;
    int32_t root = 0;
    uint16_t customScale = 0x0FFF;
    bool acidRules = false;
};

// Changes (MUTATE, EVOLVE) or invents (GENERATE) a pattern. Pure: the same source, settings
// and seed always give the same result, and whatever the user locked comes back unchanged.
// Every judgement is made on the source; the changes go to the result.
Pattern runMutate(const Pattern& source, const MutateSettings& settings, uint64_t seed);

// A note offset (-12..35) for a step: a reproducible pick among the notes within range of
// center that the active rows and the scale allow; the current note when none qualifies.
int chooseNote(const Step& step, const MutateSettings& settings, bool notesActive,
               bool octaveActive, int center, uint64_t seed, int index, bool excludeCurrent);

// GENERATE's shaping: the first step plays, no long silences, ties only after notes, strong
// beats on the root, slides only between notes, at least one DOSE, at least three notes.
void applyAcidRules(const Pattern& source, const MutateSettings& settings, uint64_t seed,
                    Pattern& result, bool notesActive, bool octaveActive, bool rhythmActive,
                    bool slideActive, bool doseActive);

// Gives back everything the user protected: steps that may not change, rows that are off
// or locked, step locks and chances, and the pattern's own settings.
void mergeMutation(const Pattern& source, const MutateSettings& settings, Pattern& result);

} // namespace voskar
