/*
 * Edits patterns in place, mostly by lifting the melody off the note steps, changing the rhythm
 * and laying the melody back over the new note steps. The melody has to be extracted first,
 * because gate and tie decide which steps are notes. shiftPattern and transposePattern work on the
 * steps directly and need no melody.
 */
#include "engine/PatternOperations.h"

#include "engine/StepNote.h"

#include <algorithm>
#include <array>

namespace voskar
{

namespace
{

constexpr uint8_t rhythmFlags = stepGate | stepTie;

// Limits the length so that loops over it stay inside the steps array even when the stored value
// is out of range.
int stepsInUse(const Pattern& pattern) noexcept
{
    return std::clamp<int>(pattern.length, 0, stepsPerPattern);
}

struct Rhythm
{
    uint8_t flags = 0; // gate and tie only
    uint8_t ratchet = 1;
};

Rhythm rhythmOf(const Step& step) noexcept
{
    return {static_cast<uint8_t>(step.flags & rhythmFlags), step.ratchet};
}

void setRhythm(Step& step, Rhythm rhythm) noexcept
{
    step.flags = static_cast<uint8_t>((step.flags & ~rhythmFlags) | rhythm.flags);
    step.ratchet = rhythm.ratchet;
}

template<typename T>
void rotateByOne(T first, T last, int direction)
{
    // With no elements, last - 1 and first + 1 would leave the range; with one there is nothing to
    // rotate.
    if (last - first < 2)
        return;
    // A B C D becomes D A B C for a positive direction and B C D A otherwise.
    if (direction > 0)
        std::rotate(first, last - 1, last);
    else
        std::rotate(first, first + 1, last);
}

} // namespace

bool isNoteStep(const Step& step) noexcept
{
    return (step.flags & stepGate) != 0 && (step.flags & stepTie) == 0;
}

std::vector<MelodyEntry> extractMelody(const Pattern& pattern)
{
    std::vector<MelodyEntry> melody;
    for (int i = 0; i < stepsInUse(pattern); ++i)
    {
        const Step& s = pattern.steps[i];
        if (!isNoteStep(s))
            continue;
        MelodyEntry e;
        e.semitone = s.semitone;
        e.octave = s.octave;
        // Gate and tie are stripped because applyMelody ORs these flags onto the target step's own
        // rhythm.
        e.flags = static_cast<uint8_t>(s.flags & ~rhythmFlags);
        e.doseChance = s.doseChance;
        e.slideChance = s.slideChance;
        e.octaveUpChance = s.octaveUpChance;
        std::copy(std::begin(s.knobValue), std::end(s.knobValue), std::begin(e.knobValue));
        melody.push_back(e);
    }
    return melody;
}

void applyMelody(Pattern& pattern, const std::vector<MelodyEntry>& melody)
{
    if (melody.empty())
        return;
    size_t k = 0;
    for (int i = 0; i < stepsInUse(pattern); ++i)
    {
        Step& s = pattern.steps[i];
        if (!isNoteStep(s))
            continue;
        // Three entries over five note steps are used as 0, 1, 2, 0, 1; with fewer note steps than
        // entries the surplus is dropped.
        const MelodyEntry& e = melody[k++ % melody.size()];
        s.semitone = e.semitone;
        s.octave = e.octave;
        s.flags = static_cast<uint8_t>((s.flags & rhythmFlags) | e.flags);
        s.doseChance = e.doseChance;
        s.slideChance = e.slideChance;
        s.octaveUpChance = e.octaveUpChance;
        std::copy(std::begin(e.knobValue), std::end(e.knobValue), std::begin(s.knobValue));
    }
}

void insertRest(Pattern& pattern, int step)
{
    const int length = stepsInUse(pattern);
    if (step < 0 || step >= length)
        return;
    const auto melody = extractMelody(pattern);
    // Runs from the end down so that each step copies its neighbour before that one is
    // overwritten. The rhythm of the last step falls off, and if it was a note, the last melody
    // entry finds no step.
    for (int i = length - 1; i > step; --i)
        setRhythm(pattern.steps[i], rhythmOf(pattern.steps[i - 1]));
    setRhythm(pattern.steps[step], {0, 1});
    applyMelody(pattern, melody);
}

void euclideanRhythm(Pattern& pattern, int notes)
{
    const int length = stepsInUse(pattern);
    if (length <= 0)
        return;
    const int k = std::clamp(notes, 1, length);
    const auto melody = extractMelody(pattern);
    // Exactly k steps pass the test. With length 8 and k 3 the remainders are 0, 3, 6, 1, 4, 7, 2,
    // 5, so steps 0, 3 and 6 get a gate.
    for (int i = 0; i < length; ++i)
        setRhythm(pattern.steps[i], {static_cast<uint8_t>((i * k) % length < k ? stepGate : 0), 1});
    // The note count may have changed, so the melody repeats or is cut short. A pattern that had
    // no notes gives an empty melody, and the new notes keep the pitches already stored in their
    // steps.
    applyMelody(pattern, melody);
}

void shiftMelody(Pattern& pattern, int direction)
{
    auto melody = extractMelody(pattern);
    if (melody.size() < 2)
        return;
    rotateByOne(melody.begin(), melody.end(), direction);
    applyMelody(pattern, melody);
}

void shiftRhythm(Pattern& pattern, int direction)
{
    const int length = stepsInUse(pattern);
    if (length <= 1)
        return;
    const auto melody = extractMelody(pattern);
    std::array<Rhythm, stepsPerPattern> rhythm{};
    for (int i = 0; i < length; ++i)
        rhythm[static_cast<size_t>(i)] = rhythmOf(pattern.steps[i]);
    rotateByOne(rhythm.begin(), rhythm.begin() + length, direction);
    for (int i = 0; i < length; ++i)
        setRhythm(pattern.steps[i], rhythm[static_cast<size_t>(i)]);
    applyMelody(pattern, melody);
}

// Whole steps move here, mutateChance included, while shiftMelody and shiftRhythm leave that field
// in place.
void shiftPattern(Pattern& pattern, int direction)
{
    const int length = stepsInUse(pattern);
    if (length < 2)
        return;
    rotateByOne(std::begin(pattern.steps), std::begin(pattern.steps) + length, direction);
}

void transposePattern(Pattern& pattern, int semitones)
{
    // The limits match octave -1, semitone 0 and octave 2, semitone 11. A note at 30 moved up by
    // 12 stops at 35.
    for (Step& s : pattern.steps)
        setStepNote(s, std::clamp(stepNote(s) + semitones, -12, 35));
}

} // namespace voskar
