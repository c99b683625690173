/*
 * Holds the rules for changing steps, patterns and song links, apart from mouse, painting and
 * undo. The small edits change the Step or Pattern they are given, while the tool and link
 * functions return a changed copy. Knob locks take two parts that must agree: knobLockSlot names
 * the knob that owns a slot, and knobValue holds a byte per step for that slot, 0 meaning no lock.
 * setKnobLock claims a slot when it first needs one, and clearKnobLocks gives it back.
 */
#include "ui/steplane/StepLaneEdits.h"

#include "engine/PatternOperations.h"
#include "engine/StepNote.h"

#include <algorithm>
#include <cmath>

namespace voskar::lane
{

namespace
{

bool validStep(int step)
{
    return step >= 0 && step < stepsPerPattern;
}

bool slotInUse(const Pattern& pattern, int slot)
{
    // Looks at the whole steps array, so a lock on a step beyond the pattern's current length
    // still keeps its slot.
    return std::any_of(std::begin(pattern.steps), std::end(pattern.steps),
                       [slot](const Step& s) { return s.knobValue[slot] != 0; });
}

void clearSlotValues(Pattern& pattern, int slot)
{
    for (auto& s : pattern.steps)
        s.knobValue[slot] = 0;
}

// 0 is taken by "no lock", so the range 0..1 is spread over 1..255: 0 gives 1, 0.5 gives 128 and 1
// gives 255. A knob locked at its minimum thus still counts as locked.
uint8_t byteOfValue(float value)
{
    return static_cast<uint8_t>(std::lround(juce::jlimit(0.0f, 1.0f, value) * 254.0f) + 1);
}

} // namespace

const char* knobParameterId(int knobId)
{
    // Ordered by knob id from 1, like the captions below; the two tables must keep the same order.
    // An unknown id gives an empty string.
    static const char* const ids[] = {"snd.flt.cutoff", "snd.flt.reso", "snd.env.mod",
                                      "snd.env.decay", "snd.acc.amount"};
    return knobId >= 1 && knobId <= lockableKnobs ? ids[knobId - 1] : "";
}

const char* knobCaption(int knobId)
{
    static const char* const captions[] = {"ACIDITY", "TOXICITY", "REACTION", "HALF-LIFE", "DOSE"};
    return knobId >= 1 && knobId <= lockableKnobs ? captions[knobId - 1] : "";
}

// The table is indexed by the row itself, so its order must follow the Row values. GATE and TIE
// share lockRhythm, so locking one of them locks the other too.
uint8_t laneLockMask(Row row)
{
    // PITCH, GATE, DOSE, SLIDE, TIE; the other rows have no lane lock.
    constexpr uint8_t masks[] = {lockNotes | lockOctave, lockRhythm, lockDose, lockSlide,
                                 lockRhythm};
    return row >= pitch && row <= tie ? masks[row] : 0;
}

uint8_t rowFlag(Row row)
{
    constexpr uint8_t flags[] = {0, stepGate, stepDose, stepSlide, stepTie, stepLocked};
    return row >= pitch && row <= lock ? flags[row] : 0;
}

bool rowLocked(const Pattern& pattern, Row row)
{
    const uint8_t mask = laneLockMask(row);
    // PITCH has two bits and counts as locked only with both set. With just one set,
    // toggleLaneLock therefore adds the other instead of clearing.
    return mask != 0 && (pattern.lockedRows & mask) == mask;
}

void toggleLaneLock(Pattern& pattern, Row row)
{
    const uint8_t mask = laneLockMask(row);
    if (rowLocked(pattern, row))
        pattern.lockedRows = static_cast<uint8_t>(pattern.lockedRows & ~mask);
    else
        pattern.lockedRows = static_cast<uint8_t>(pattern.lockedRows | mask);
}

// knobId must not be 0: that value marks a free slot and would match one.
int findKnobSlot(const Pattern& pattern, uint8_t knobId)
{
    for (int slot = 0; slot < knobLockSlots; ++slot)
        if (pattern.knobLockSlot[slot] == knobId)
            return slot;
    return -1;
}

// Gives the knob's slot, or -1. With claim false it only looks, so a reset does not use up a slot.
// Otherwise it takes the first slot that is free or whose owner has no value left on any step, and
// gives -1 when the slots are all in use.
int claimKnobSlot(Pattern& pattern, uint8_t knobId, bool claim)
{
    if (const int found = findKnobSlot(pattern, knobId); found >= 0 || !claim)
        return found;
    for (int slot = 0; slot < knobLockSlots; ++slot)
        if (pattern.knobLockSlot[slot] == 0 || !slotInUse(pattern, slot))
        {
            pattern.knobLockSlot[slot] = knobId;
            // Values belong to the slot and not to the knob, so they are zeroed whenever the slot
            // changes hands.
            clearSlotValues(pattern, slot);
            return slot;
        }
    return -1;
}

float valueInSpan(Span span, float y)
{
    // The bottom of the span is 0 and the top 1: with top 100 and height 40, y 110 gives 30 / 40 =
    // 0.75. The minimum height of 1 avoids a division by zero for a collapsed row.
    return juce::jlimit(0.0f, 1.0f, (span.top + span.height - y) / juce::jmax(span.height, 1.0f));
}

namespace
{

uint8_t Step::*chanceField(ChanceKind kind)
{
    constexpr uint8_t Step::*fields[] = {&Step::mutateChance, &Step::doseChance, &Step::slideChance,
                                         &Step::octaveUpChance};
    // A kind outside the table falls back to MUTATE, so the index stays valid. The table must keep
    // the order of ChanceKind.
    return fields[kind >= mutateChance && kind <= octaveUpChance ? kind : mutateChance];
}

} // namespace

uint8_t chanceOf(const Step& step, ChanceKind kind)
{
    return step.*chanceField(kind);
}

void setChance(Pattern& pattern, int step, ChanceKind kind, float value, bool reset)
{
    if (!validStep(step))
        return;
    const auto percent =
        static_cast<uint8_t>(std::lround(juce::jlimit(0.0f, 1.0f, value) * 100.0f));
    // A reset MUTATE chance is "always"; the others go back to "not set".
    const uint8_t cleared = kind == mutateChance ? 100 : chanceNotSet;
    pattern.steps[step].*chanceField(kind) = reset ? cleared : percent;
}

void setKnobLock(Pattern& pattern, int step, uint8_t knobId, float value, bool reset)
{
    if (!validStep(step))
        return;
    const uint8_t byte = reset ? 0 : byteOfValue(value);
    // A reset passes claim as false, so clearing a knob that has no slot changes nothing. A new
    // lock is dropped when no slot can be had.
    const int slot = claimKnobSlot(pattern, knobId, byte != 0);
    if (slot >= 0)
        pattern.steps[step].knobValue[slot] = byte;
}

std::optional<int> pitchDragNote(int startNote, float startY, float y, float pitchHeight, bool slow)
{
    // The notes -12..35 are 47 semitones apart, so a full-height drag spans the range. At height
    // 188 a semitone is 4 px: 20 px up adds 5, and slow turns that into 1.25, rounded to 1.
    const float pixelsPerSemitone = juce::jmax(pitchHeight, 0.0f) / 47.0f;
    if (!(pixelsPerSemitone > 0.0f))
        return std::nullopt; // a pitch area without height has no scale to drag along
    const auto delta =
        static_cast<int>(std::lround((startY - y) * (slow ? 0.25f : 1.0f) / pixelsPerSemitone));
    return juce::jlimit(-12, 35, startNote + delta);
}

void setNote(Step& step, int note)
{
    setStepNote(step, juce::jlimit(-12, 35, note));
    // Choosing a note also turns the gate on, so dragging a silent step makes it a played one.
    step.flags |= stepGate;
}

int noteOffsetOfMidi(int midiNote)
{
    // MIDI note 36 is offset 0, so 60 gives 24. Notes outside the range go to its nearest end: 72
    // gives 35.
    return juce::jlimit(-12, 35, midiNote - 36);
}

void writePlayedNote(Step& step, int midiNote, int velocity, int doseThreshold)
{
    setStepNote(step, noteOffsetOfMidi(midiNote));
    // TIE and DOSE left from an earlier note are cleared first, so a soft note over an accented
    // one loses the accent. The other flags stay as they were.
    step.flags = static_cast<uint8_t>((step.flags & ~(stepTie | stepDose)) | stepGate);
    if (velocity >= doseThreshold)
        step.flags |= stepDose;
}

void cycleRatchet(Step& step, bool reset)
{
    // Clicks go 1, 2, 3, 4 and back to 1; a stored 0 becomes 1.
    step.ratchet = static_cast<uint8_t>(reset ? 1 : (step.ratchet % 4) + 1);
}

Pattern clearedPattern(int length)
{
    Pattern fresh; // default steps, row lengths 16, no locks, cycle and seed 0, no slots
    resetSteps(fresh);
    fresh.length = juce::jlimit(1, stepsPerPattern, length);
    for (auto& row : fresh.rowLength)
        row = 16;
    fresh.lockedRows = 0;
    fresh.polymetric = false;
    fresh.cycle = 0;
    fresh.seed = 0;
    std::fill(std::begin(fresh.knobLockSlot), std::end(fresh.knobLockSlot), uint8_t{0});
    // Runs after resetSteps, so the steps end up without any flag, whatever that call sets.
    for (auto& s : fresh.steps)
        s.flags = 0;
    return fresh;
}

int euclideanItemCount(int length)
{
    return juce::jlimit(0, 16, length);
}

// Works on a copy and returns it; an item without a case comes back unchanged. frame matters only
// for the inserted rest.
Pattern applyToolItem(const Pattern& pattern, int item, int frame)
{
    Pattern p = pattern;
    switch (item)
    {
    case shiftLeftItem:
        shiftPattern(p, -1);
        break;
    case shiftRightItem:
        shiftPattern(p, 1);
        break;
    case rhythmLeftItem:
        shiftRhythm(p, -1);
        break;
    case rhythmRightItem:
        shiftRhythm(p, 1);
        break;
    case melodyLeftItem:
        shiftMelody(p, -1);
        break;
    case melodyRightItem:
        shiftMelody(p, 1);
        break;
    case insertRestItem:
        insertRest(p, frame);
        break;
    case transposeUpItem:
        transposePattern(p, 1);
        break;
    case transposeDownItem:
        transposePattern(p, -1);
        break;
    case octaveUpItem:
        transposePattern(p, 12);
        break;
    case octaveDownItem:
        transposePattern(p, -12);
        break;
    case clearItem:
        p = clearedPattern(pattern.length);
        break;
    default:
        // The sixteen Euclidean items stand for 1 to 16 hits: euclideanFirstItem + 4 asks for 5.
        if (item >= euclideanFirstItem && item < euclideanFirstItem + 16)
            euclideanRhythm(p, item - euclideanFirstItem + 1);
        break;
    }
    return p;
}

juce::String toolItemUndoName(int item)
{
    switch (item)
    {
    case shiftLeftItem:
        return "Shift left";
    case shiftRightItem:
        return "Shift right";
    case rhythmLeftItem:
    case rhythmRightItem:
        return "Shift the rhythm";
    case melodyLeftItem:
    case melodyRightItem:
        return "Shift the melody";
    case insertRestItem:
        return "Insert a rest";
    case transposeUpItem:
    case transposeDownItem:
    case octaveUpItem:
    case octaveDownItem:
        return "Transpose";
    case pasteItem:
        return "Paste pattern";
    case clearItem:
        return "Clear pattern";
    default:
        return item >= euclideanFirstItem && item < euclideanFirstItem + 16 ? "Euclidean rhythm"
                                                                            : "";
    }
}

PatternBankData applyLinkItem(const PatternBankData& bank, int link, int item)
{
    PatternBankData b = bank;
    // songLength is limited before it is used as an index, and a link outside the song gives the
    // bank back unchanged.
    const int length = juce::jlimit(0, maxSongLinks, b.songLength);
    if (link < 0 || link >= length)
        return b;
    auto& l = b.song[link];
    if (item == removeLinkItem)
    {
        // Removing link 1 of 4 moves links 2 and 3 down one place, resets the last place and
        // leaves a length of 3.
        std::copy(b.song + link + 1, b.song + length, b.song + link);
        b.song[length - 1] = SongLink{};
        b.songLength = length - 1;
    }
    else if (item == duplicateLinkItem)
    {
        if (length < maxSongLinks)
        {
            // The ranges overlap with the target one place higher, so the copy runs from the end;
            // a forward copy would overwrite links before moving them. A full song is left as it
            // is.
            std::copy_backward(b.song + link + 1, b.song + length, b.song + length + 1);
            b.song[link + 1] = b.song[link];
            b.songLength = length + 1;
        }
    }
    else if (item >= 300)
        l.transpose = static_cast<int8_t>(juce::jlimit(-12, 12, item - linkTransposeItem));
    else if (item >= linkRepeatsItem)
        l.repeats = static_cast<uint8_t>(juce::jlimit(1, 16, item - linkRepeatsItem));
    else if (item >= linkPatternItem)
        l.pattern =
            static_cast<uint8_t>(juce::jlimit(0, patternsPerBank - 1, item - linkPatternItem));
    return b;
}

PatternBankData appendLink(const PatternBankData& bank, int pattern)
{
    PatternBankData b = bank;
    const int length = juce::jlimit(0, maxSongLinks, b.songLength);
    // A full song comes back unchanged.
    if (length >= maxSongLinks)
        return b;
    b.song[length] =
        SongLink{static_cast<uint8_t>(juce::jlimit(0, patternsPerBank - 1, pattern)), 1, 0};
    b.songLength = length + 1;
    return b;
}

// Parts at their neutral value are left out: pattern 2 with 3 repeats and transpose -5 reads "3 x3
// -5", and with 1 repeat and no transpose just "3".
juce::String linkLabel(const SongLink& link)
{
    juce::String text(static_cast<int>(link.pattern) + 1);
    if (link.repeats > 1)
        text << " x" << static_cast<int>(link.repeats);
    if (link.transpose != 0)
        text << " " << (link.transpose > 0 ? "+" : "") << static_cast<int>(link.transpose);
    return text;
}

void clearKnobLocks(Pattern& pattern, uint8_t knobId)
{
    const int slot = findKnobSlot(pattern, knobId);
    if (slot < 0)
        return;
    // Freeing the slot lets another knob claim it; a knob without a slot has returned above.
    pattern.knobLockSlot[slot] = 0;
    clearSlotValues(pattern, slot);
}

} // namespace voskar::lane
