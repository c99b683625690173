#pragma once

// What the step lane's gestures and menus do to a pattern or a bank, as plain functions of
// the data (no window, no processor), so that every effect can be checked on its own.

#include "engine/PatternBank.h"
#include "ui/steplane/StepLaneGeometry.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace voskar::lane
{

// The sound knobs a step can lock, by knob id 1..5.
constexpr int lockableKnobs = 5;
const char* knobParameterId(int knobId); // "" outside 1..5
const char* knobCaption(int knobId);

// What the CHANCE row shows.
enum ChanceKind : int
{
    mutateChance = 0,
    doseChance,
    slideChance,
    octaveUpChance
};

// The locked-row bits a row label toggles; 0 for rows without a lock.
uint8_t laneLockMask(Row row);
// The step flag a click on the row toggles (GATE, DOSE, SLIDE, TIE, LOCK), else 0.
uint8_t rowFlag(Row row);
bool rowLocked(const Pattern& pattern, Row row);
void toggleLaneLock(Pattern& pattern, Row row);

// The slot holding knobId, or -1.
int findKnobSlot(const Pattern& pattern, uint8_t knobId);
// The slot holding knobId. Without one: -1 unless claim, which takes the first slot that is
// free or that no step uses (clearing it in all 64 steps); -1 when every slot is taken.
int claimKnobSlot(Pattern& pattern, uint8_t knobId, bool claim);

// The height y inside a row's span as 0 (bottom) .. 1 (top).
float valueInSpan(Span span, float y);

void setChance(Pattern& pattern, int step, ChanceKind kind, float value, bool reset);
uint8_t chanceOf(const Step& step, ChanceKind kind);
void setKnobLock(Pattern& pattern, int step, uint8_t knobId, float value, bool reset);

// The note offset a pitch drag reaches, or nothing while the pitch area has no height.
std::optional<int> pitchDragNote(int startNote, float startY, float y, float pitchHeight,
                                 bool slow);
// Sets the step's note (offset from C2) and its gate.
void setNote(Step& step, int note);

// A played note written into a step: its pitch, gate, no tie, DOSE from the velocity.
void writePlayedNote(Step& step, int midiNote, int velocity, int doseThreshold);
int noteOffsetOfMidi(int midiNote);

// The ratchet after a click: 1, 2, 3, 4 and round again; 1 with the right button.
void cycleRatchet(Step& step, bool reset);

// ---- menus --------------------------------------------------------------------------------

// Pattern tools menu items.
enum ToolItem : int
{
    shiftLeftItem = 1,
    shiftRightItem = 2,
    transposeUpItem = 3,
    transposeDownItem = 4,
    octaveUpItem = 5,
    octaveDownItem = 6,
    copyItem = 7,
    pasteItem = 8,
    clearItem = 9,
    exportMidiItem = 10,
    importMidiItem = 11,
    savePatternItem = 12,
    loadPatternItem = 13,
    rhythmLeftItem = 20,
    rhythmRightItem = 21,
    melodyLeftItem = 22,
    melodyRightItem = 23,
    insertRestItem = 24,
    extraRowsItem = 30,
    euclideanFirstItem = 401, // k notes: 400 + k
};

// The pattern after a pattern-changing tools item (frame: the step "insert a rest" uses);
// items that change no pattern give it back as it was.
Pattern applyToolItem(const Pattern& pattern, int item, int frame);
// The undo name of a pattern-changing tools item; empty for the others.
juce::String toolItemUndoName(int item);
// The pattern "Clear pattern" leaves: length kept, every step a rest.
Pattern clearedPattern(int length);
// Euclidean items offered for a length: 1 .. min(length, 16).
int euclideanItemCount(int length);

// Song link menu items: 1 remove, 2 insert a copy, 100 + pattern, 200 + repeats, 312 + transpose.
enum LinkItem : int
{
    removeLinkItem = 1,
    duplicateLinkItem = 2,
    linkPatternItem = 100,
    linkRepeatsItem = 200,
    linkTransposeItem = 312,
};
PatternBankData applyLinkItem(const PatternBankData& bank, int link, int item);
PatternBankData appendLink(const PatternBankData& bank, int pattern);

// A link's text in the strip: "3 x4 +5", "2 -3", "7".
juce::String linkLabel(const SongLink& link);

// Frees the knob's slot and clears its values in every step.
void clearKnobLocks(Pattern& pattern, uint8_t knobId);

} // namespace voskar::lane
