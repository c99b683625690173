// What the lane's gestures and menu items do to a pattern or a bank, checked on the data alone.

#include "ui/steplane/StepLaneEdits.h"

#include "engine/StepNote.h"

#include <gtest/gtest.h>

namespace voskar::lane
{
namespace
{

// Steps that differ from each other in every field the operations move.
Pattern distinctPattern(int length)
{
    Pattern p;
    p.length = length;
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        auto& s = p.steps[i];
        // Notes run from -5 to 24 and then repeat, so they stay inside the range of -12 to 35 that
        // the edits allow.
        setStepNote(s, i % 30 - 5);
        // Every third step is a rest, and a dose falls only on a gated step: step 1 has gate and
        // dose, step 2 nothing, and step 5 nothing either although 5 % 4 is 1.
        s.flags = static_cast<uint8_t>(i % 3 == 2 ? 0 : stepGate | (i % 4 == 1 ? stepDose : 0));
        s.mutateChance = static_cast<uint8_t>(i);
        s.ratchet = static_cast<uint8_t>(1 + i % 4);
        // Starts at 1 because a knob value of 0 means that the step has no lock.
        s.knobValue[0] = static_cast<uint8_t>(i + 1);
    }
    return p;
}

// Wraps both steps in otherwise equal patterns, so samePattern decides and the list of step fields
// to compare is kept in one place.
bool sameStep(const Step& a, const Step& b)
{
    Pattern x, y;
    x.steps[0] = a;
    y.steps[0] = b;
    return samePattern(x, y);
}

TEST(StepLaneMenuEffects, ShiftsOfAFiveStepPatternLeaveTheStepsFromFiveOnAlone)
{
    // Steps beyond the length are filled as well, so a shift that rotated the whole array instead
    // of the first five would be noticed.
    const auto before = distinctPattern(5);
    for (const int item : {int(shiftLeftItem), int(shiftRightItem), int(rhythmLeftItem),
                           int(rhythmRightItem), int(melodyLeftItem), int(melodyRightItem)})
    {
        const auto after = applyToolItem(before, item, 0);
        EXPECT_FALSE(samePattern(before, after)) << "item " << item << " moved nothing";
        for (int s = 5; s < stepsPerPattern; ++s)
            EXPECT_TRUE(sameStep(before.steps[s], after.steps[s]))
                << "item " << item << " step " << s;
        EXPECT_EQ(after.length, 5);
    }
    // Whole steps rotate: step 1 goes to the end, or the last comes first.
    EXPECT_TRUE(sameStep(applyToolItem(before, shiftLeftItem, 0).steps[4], before.steps[0]));
    // The rotation wraps at the pattern's length: the step that comes round to the front is index
    // 4, not the last one in the array.
    EXPECT_TRUE(sameStep(applyToolItem(before, shiftRightItem, 0).steps[0], before.steps[4]));
}

TEST(StepLaneMenuEffects, EuclideanClearTransposeAndInsertRest)
{
    auto eight = distinctPattern(8);
    // The first euclidean item means one hit, so an offset of 2 asks for three. Spread over the
    // length of 8 they fall on steps 0, 3 and 6.
    const auto euclid = applyToolItem(eight, euclideanFirstItem + 2, 0); // 3 / 8
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ((euclid.steps[s].flags & stepGate) != 0, s == 0 || s == 3 || s == 6) << s;
    EXPECT_EQ(toolItemUndoName(euclideanFirstItem + 2), "Euclidean rhythm");

    const auto cleared = applyToolItem(distinctPattern(7), clearItem, 0);
    EXPECT_EQ(cleared.length, 7);
    // Clearing keeps the length of 7 but resets the steps beyond it too, so lengthening the
    // pattern later brings no old notes back. The mutate chance returns to 100, whereas the dose
    // chance returns to its own "not set" value.
    for (const auto& s : cleared.steps)
    {
        EXPECT_EQ(s.flags, 0);
        EXPECT_EQ(stepNote(s), 0);
        EXPECT_EQ(s.mutateChance, 100);
        EXPECT_EQ(s.doseChance, chanceNotSet);
        EXPECT_EQ(s.ratchet, 1);
        EXPECT_EQ(s.knobValue[0], 0);
    }

    // 35 is the highest note. Transposing up leaves a pattern that already sits there unchanged,
    // while an octave down gives 35 - 12 = 23.
    Pattern top;
    for (auto& s : top.steps)
        setStepNote(s, 35);
    EXPECT_TRUE(samePattern(applyToolItem(top, transposeUpItem, 0), top));
    EXPECT_EQ(stepNote(applyToolItem(top, octaveDownItem, 0).steps[9]), 23);

    // Makes sure step 1 sounds beforehand; otherwise the rest inserted there would prove nothing.
    ASSERT_NE(eight.steps[1].flags & stepGate, 0);
    const auto rest = applyToolItem(eight, insertRestItem, 1);
    EXPECT_EQ(rest.steps[1].flags & (stepGate | stepTie), 0);

    // Items that change no pattern have no undo name and leave the pattern alone.
    for (const int item : {int(copyItem), int(extraRowsItem), int(exportMidiItem), 0})
    {
        EXPECT_TRUE(toolItemUndoName(item).isEmpty()) << item;
        EXPECT_TRUE(samePattern(applyToolItem(eight, item, 0), eight)) << item;
    }
}

TEST(StepLaneMenuEffects, EuclideanItemsFollowTheLengthUpToSixteen)
{
    // There is one item for each possible number of hits, from 1 to the length, and never more
    // than 16.
    const struct
    {
        int length, items;
    } cases[] = {{1, 1}, {5, 5}, {16, 16}, {40, 16}, {64, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(euclideanItemCount(c.length), c.items) << c.length;
}

TEST(StepLaneMenuEffects, LinkItemsEditTheSong)
{
    // A link is written as pattern, repeats, transpose. The three patterns differ, so each link
    // can be followed when it moves.
    PatternBankData bank;
    bank.songLength = 3;
    bank.song[0] = {0, 1, 0};
    bank.song[1] = {4, 2, -3};
    bank.song[2] = {7, 1, 5};

    // The later links move up by one, and the slot freed at the end goes back to pattern 0, one
    // repeat and no transposition instead of keeping a stale copy of the last link.
    const auto removed = applyLinkItem(bank, 0, removeLinkItem);
    EXPECT_EQ(removed.songLength, 2);
    EXPECT_EQ(removed.song[0].pattern, 4);
    EXPECT_EQ(removed.song[1].pattern, 7);
    EXPECT_EQ(removed.song[2].pattern, 0);
    EXPECT_EQ(removed.song[2].repeats, 1);
    EXPECT_EQ(removed.song[2].transpose, 0);

    // The copy lands directly behind its original, so the link with pattern 7 moves from index 2
    // to 3.
    const auto copied = applyLinkItem(bank, 1, duplicateLinkItem);
    EXPECT_EQ(copied.songLength, 4);
    EXPECT_EQ(copied.song[2].pattern, 4);
    EXPECT_EQ(copied.song[2].transpose, -3);
    EXPECT_EQ(copied.song[3].pattern, 7);

    // The menu id carries the value as a distance from its base: linkRepeatsItem + 16 sets 16
    // repeats. Transposition also uses ids below its base, down to -12, so those numbers must stay
    // clear of the other items. Each item changes one field and leaves the other two as they were.
    const struct
    {
        int item, pattern, repeats, transpose;
    } values[] = {{linkPatternItem + 15, 15, 2, -3},
                  {linkRepeatsItem + 16, 4, 16, -3},
                  {linkTransposeItem + 12, 4, 2, 12},
                  {linkTransposeItem - 12, 4, 2, -12},
                  {linkTransposeItem, 4, 2, 0}};
    for (const auto& v : values)
    {
        const auto b = applyLinkItem(bank, 1, v.item);
        EXPECT_EQ(b.song[1].pattern, v.pattern) << v.item;
        EXPECT_EQ(b.song[1].repeats, v.repeats) << v.item;
        EXPECT_EQ(b.song[1].transpose, v.transpose) << v.item;
    }

    // A link past the song's end and a copy into a full song change nothing.
    const auto pastTheEnd = applyLinkItem(bank, 3, removeLinkItem);
    // Comparing the bytes includes the links beyond the song's length, which a check of songLength
    // alone would miss.
    EXPECT_EQ(std::memcmp(&pastTheEnd, &bank, sizeof bank), 0);
    PatternBankData full;
    full.songLength = maxSongLinks;
    EXPECT_EQ(applyLinkItem(full, 10, duplicateLinkItem).songLength, maxSongLinks);
    EXPECT_EQ(appendLink(full, 3).songLength, maxSongLinks);

    PatternBankData one;
    one.songLength = 1;
    // The last link can be removed as well, so code that reads a song has to cope with a length of
    // 0.
    EXPECT_EQ(applyLinkItem(one, 0, removeLinkItem).songLength, 0);
    // The new link goes to the index that was the old length, here 1.
    const auto appended = appendLink(one, 9);
    EXPECT_EQ(appended.songLength, 2);
    EXPECT_EQ(appended.song[1].pattern, 9);
}

TEST(StepLaneMenuEffects, LinkLabels)
{
    // Patterns are counted from 0 in the data and from 1 in the label. A single repeat and a
    // transposition of 0 are left out, so {6, 1, 0} is just "7".
    const struct
    {
        SongLink link;
        const char* text;
    } cases[] = {{{2, 4, 5}, "3 x4 +5"},
                 {{1, 1, -3}, "2 -3"},
                 {{6, 1, 0}, "7"},
                 {{15, 16, 12}, "16 x16 +12"}};
    for (const auto& c : cases)
        EXPECT_EQ(linkLabel(c.link), juce::String(c.text));
}

TEST(StepLaneEdits, ClaimKnobSlot)
{
    // Puts a lock value on step 10 for each slot marked as used. A slot can thus be assigned to a
    // knob without any step using it, which is the difference the search for a slot depends on.
    const auto patternWith = [](std::array<uint8_t, 4> slots, std::array<bool, 4> used) {
        Pattern p;
        for (int i = 0; i < 4; ++i)
        {
            p.knobLockSlot[i] = slots[static_cast<size_t>(i)];
            if (used[static_cast<size_t>(i)])
                p.steps[10].knobValue[i] = 77;
        }
        return p;
    };
    // The knob's own slot comes first, then a free one, marked by knob 0, then one whose knob no
    // step has locked. In the fifth case knob 3 owns slot 1 without a value, so knob 5 takes it
    // over. If nothing fits, or claiming is not allowed, the result is -1 and the pattern stays as
    // it was.
    const struct
    {
        std::array<uint8_t, 4> slots;
        std::array<bool, 4> used;
        uint8_t knob;
        bool claim;
        int slot;
        const char* what;
    } cases[] = {
        {{2, 3, 0, 0}, {true, true, false, false}, 3, false, 1, "its own slot"},
        {{2, 3, 0, 0}, {true, true, false, false}, 3, true, 1, "its own slot, claiming"},
        {{2, 3, 0, 0}, {true, true, false, false}, 5, false, -1, "none without claiming"},
        {{2, 3, 0, 0}, {true, true, false, false}, 5, true, 2, "the first free slot"},
        {{2, 3, 4, 1}, {true, false, true, true}, 5, true, 1, "a slot no step uses"},
        {{2, 3, 4, 1}, {true, true, true, true}, 5, true, -1, "four slots in use"},
    };
    for (const auto& c : cases)
    {
        auto p = patternWith(c.slots, c.used);
        EXPECT_EQ(claimKnobSlot(p, c.knob, c.claim), c.slot) << c.what;
        if (c.slot >= 0)
        {
            EXPECT_EQ(p.knobLockSlot[c.slot], c.knob) << c.what;
            if (c.slots[static_cast<size_t>(c.slot)] != c.knob)
            {
                EXPECT_EQ(p.steps[10].knobValue[c.slot], 0)
                    << c.what << ": values of the old knob go";
            }
        }
        else
            EXPECT_TRUE(samePattern(p, patternWith(c.slots, c.used))) << c.what;
    }
}

TEST(StepLaneEdits, RowValuesChancesAndKnobLocks)
{
    // The span is top and height, so the value runs from 0 at y 120 up to 1 at y 100: y 115 gives
    // 5 / 20 = 0.25, and positions outside are limited. With no height, half a pixel above gives
    // 0.5, as if the row were one pixel high, so there is no division by zero.
    const Span span{100.0f, 20.0f};
    EXPECT_FLOAT_EQ(valueInSpan(span, 120.0f), 0.0f);
    EXPECT_FLOAT_EQ(valueInSpan(span, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(valueInSpan(span, 115.0f), 0.25f);
    EXPECT_FLOAT_EQ(valueInSpan(span, 50.0f), 1.0f);
    EXPECT_FLOAT_EQ(valueInSpan({100.0f, 0.0f}, 99.5f), 0.5f) << "a row without height";

    // Chances are stored as rounded percent, so 0.256 becomes 26. A reset ignores the value passed
    // in and restores the default of that kind: 100 for mutate, "not set" for the others.
    const struct
    {
        ChanceKind kind;
        float value;
        bool reset;
        uint8_t expected;
    } chances[] = {{mutateChance, 0.5f, false, 50}, {mutateChance, 0.3f, true, 100},
                   {doseChance, 0.256f, false, 26}, {doseChance, 0.3f, true, chanceNotSet},
                   {slideChance, 1.0f, false, 100}, {octaveUpChance, 0.0f, true, chanceNotSet}};
    for (const auto& c : chances)
    {
        Pattern p;
        // 7 is none of the expected results, so a chance that was never written shows up.
        p.steps[3].mutateChance = 7;
        p.steps[3].doseChance = p.steps[3].slideChance = p.steps[3].octaveUpChance = 7;
        setChance(p, 3, c.kind, c.value, c.reset);
        EXPECT_EQ(chanceOf(p.steps[3], c.kind), c.expected) << c.kind << " " << c.value;
    }

    Pattern p;
    setKnobLock(p, 4, 2, 1.0f, false);
    EXPECT_EQ(p.knobLockSlot[0], 2);
    EXPECT_EQ(p.steps[4].knobValue[0], 255);
    // The lowest knob position is stored as 1, not 0, because 0 would remove the lock. The full
    // range therefore runs from 1 to 255, and knob 2 keeps using the slot it claimed for step 4.
    setKnobLock(p, 5, 2, 0.0f, false);
    EXPECT_EQ(p.steps[5].knobValue[0], 1);
    setKnobLock(p, 4, 2, 0.0f, true);
    EXPECT_EQ(p.steps[4].knobValue[0], 0);
    Pattern untouched;
    setKnobLock(untouched, 4, 3, 0.0f, true);
    EXPECT_TRUE(samePattern(untouched, Pattern())) << "clearing a knob without a slot claims none";
}

TEST(StepLaneEdits, PitchDragNotesClampAndNeedAPitchArea)
{
    // The notes from -12 to 35 span 47 semitones over this height.
    const float height = 470.0f; // 10 px a semitone
    // 30 pixels up is three semitones, but one in slow mode, and 40 slow pixels are still one.
    // Four pixels down are 0.4 of a semitone and round back to the starting note. Far drags stop
    // at 35 and -12.
    const struct
    {
        int start;
        float startY, y;
        bool slow;
        int note;
    } cases[] = {{0, 200.0f, 170.0f, false, 3},    {0, 200.0f, 170.0f, true, 1},
                 {0, 200.0f, 160.0f, true, 1},     {30, 200.0f, -500.0f, false, 35},
                 {-5, 200.0f, 900.0f, false, -12}, {7, 200.0f, 204.0f, false, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(pitchDragNote(c.start, c.startY, c.y, height, c.slow), c.note)
            << c.start << " " << c.y << " slow " << c.slow;
    // Without a height there is no scale to convert pixels with, so the result is empty and the
    // caller has to check for it.
    EXPECT_FALSE(pitchDragNote(0, 200.0f, 100.0f, 0.0f, false).has_value());

    Step s;
    s.flags = 0;
    // The octave is rounded downwards, so the semitone is never negative: 35 is 2 * 12 + 11 and
    // -12 is octave -1, semitone 0. Setting a note also switches the gate on.
    setNote(s, 35);
    EXPECT_EQ(s.octave, 2);
    EXPECT_EQ(s.semitone, 11);
    EXPECT_EQ(s.flags, stepGate);
    setNote(s, -12);
    EXPECT_EQ(s.octave, -1);
    EXPECT_EQ(s.semitone, 0);
}

TEST(StepLaneEdits, PlayedNotesAndLaneLocks)
{
    // MIDI note 36 is offset 0. Notes out of range are limited, not folded by octaves: 80 would be
    // 44 and becomes 35, 20 would be -16 and becomes -12. The dose starts at the threshold itself,
    // so velocity 100 sets it and 99 does not.
    const struct
    {
        int note, velocity, offset;
        bool dose;
    } notes[] = {{36, 100, 0, true}, {37, 99, 1, false},  {20, 127, -12, true},
                 {80, 1, 35, false}, {71, 100, 35, true}, {24, 5, -12, false}};
    for (const auto& n : notes)
    {
        Step s;
        // Starting with these flags shows what a played note does to each: the tie goes, the slide
        // stays, the gate is added and the dose follows the velocity, even when that means
        // clearing it.
        s.flags = stepTie | stepDose | stepSlide;
        writePlayedNote(s, n.note, n.velocity, 100);
        EXPECT_EQ(stepNote(s), n.offset) << n.note;
        EXPECT_EQ((s.flags & stepDose) != 0, n.dose) << n.note << " velocity " << n.velocity;
        EXPECT_EQ(s.flags & (stepGate | stepTie | stepSlide), stepGate | stepSlide) << n.note;
    }

    // GATE and TIE share one lock bit, so locking either row locks the other. PITCH needs two
    // bits, and a mask of 0 marks a row that has no lock.
    const struct
    {
        Row row;
        uint8_t mask;
    } masks[] = {{pitch, lockNotes | lockOctave},
                 {gate, lockRhythm},
                 {tie, lockRhythm},
                 {slide, lockSlide},
                 {dose, lockDose},
                 {lock, 0},
                 {chance, 0},
                 {ratchet, 0}};
    for (const auto& m : masks)
        EXPECT_EQ(laneLockMask(m.row), m.mask) << m.row;

    Pattern p;
    p.lockedRows = lockNotes; // half of PITCH's lock: not locked, a click locks both
    EXPECT_FALSE(rowLocked(p, pitch));
    toggleLaneLock(p, pitch);
    EXPECT_EQ(p.lockedRows, lockNotes | lockOctave);
    toggleLaneLock(p, pitch);
    EXPECT_EQ(p.lockedRows, 0);

    Step r;
    // A new step starts at 1 and wraps after 4. The sequence ends on 2 so that the reset below has
    // something to undo.
    for (const int expected : {2, 3, 4, 1, 2})
    {
        cycleRatchet(r, false);
        EXPECT_EQ(r.ratchet, expected);
    }
    cycleRatchet(r, true);
    EXPECT_EQ(r.ratchet, 1);
}

} // namespace
} // namespace voskar::lane
