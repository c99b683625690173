/*
 * Checks what a single counter yields when a pattern is evaluated: gate, tie, slide, dose,
 * vibrato, note number and ratchet count. The fixture owns a bank and settings, the tests edit
 * patterns in place, and at() evaluates one counter without any scheduler state, so a result
 * depends on the bank, the settings, the held notes and the counter. The song test goes through
 * evaluateStepAt instead, which also takes a scheduler state and follows the song chain.
 */
#include "engine/StepEvaluation.h"
#include "engine/HeldNotes.h"
#include "engine/PatternBank.h"
#include "engine/SequencerSettings.h"
#include "engine/SequencerState.h"
#include "engine/SharedDsp.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

struct StepEvaluationTest : ::testing::Test
{
    PatternBankData bank; // default patterns: 16 gated steps on the base note
    SequencerSettings settings;
    // Refers into bank, so bank has to be declared first, and edits made through it are what at()
    // sees.
    Pattern& pattern = bank.patterns[0];

    StepResult at(int64_t counter, const HeldNotes* held = nullptr) const
    {
        return evaluateStep(bank, pattern, settings, counter, held);
    }
};

TEST_F(StepEvaluationTest, RowsGiveFlagsPitchAndRatchet)
{
    Step& s = pattern.steps[3];
    s.semitone = 7;
    s.octave = 1;
    s.flags = stepGate | stepTie | stepSlide | stepDose | stepVibrato;
    // Ratchets outside 1 to 4 are clamped: 9 gives 4 here, and 0 gives 1 below.
    s.ratchet = 9;
    const StepResult r = at(3);
    EXPECT_TRUE(r.gate && r.tie && r.slide && r.dose && r.vibrato);
    EXPECT_EQ(r.note, 36 + 12 + 7);
    EXPECT_EQ(r.ratchet, 4);

    s.ratchet = 0;
    s.flags = 0;
    // Counter 19 wraps to step 3 of the 16-step pattern, the step just edited.
    const StepResult rest = at(3 + 16);
    EXPECT_FALSE(rest.gate || rest.tie || rest.slide || rest.dose || rest.vibrato);
    EXPECT_EQ(rest.ratchet, 1);

    settings.vibratoAll = true;
    EXPECT_TRUE(at(3).vibrato);

    // A negative counter yields an empty result: no gate, note 0, and a ratchet of one rather than
    // zero.
    const StepResult empty = at(-1);
    EXPECT_FALSE(empty.gate);
    EXPECT_EQ(empty.note, 0);
    EXPECT_EQ(empty.ratchet, 1);
}

TEST_F(StepEvaluationTest, PolymetricRowsRunThroughTheirOwnLengths)
{
    pattern.polymetric = true;
    pattern.rowLength[pitchRow] = 3;
    pattern.rowLength[gateRow] = 4;
    for (int i = 0; i < 16; ++i)
        pattern.steps[i].semitone = static_cast<uint8_t>(i % 12);
    pattern.steps[2].flags = 0; // a rest in the gate row only
    // Each row wraps at its own length. Counter 6 reads pitch position 0 and gate position 2, so
    // it is a rest that still reports note 36; 24 counters cover the common period of 12 twice.
    for (int64_t c = 0; c < 24; ++c)
    {
        const StepResult r = at(c);
        EXPECT_EQ(r.note, 36 + static_cast<int>(c % 3)) << c;
        EXPECT_EQ(r.gate, c % 4 != 2) << c;
    }
}

TEST_F(StepEvaluationTest, ChancesOfZeroNeverAndHundredAlwaysFire)
{
    pattern.length = 2;
    // A chance decides over the flag: step 0 has dose and slide set but chance 0 holds them back,
    // while step 1 has neither flag and chance 100 brings both. An octave-up chance of 100 adds
    // 12, from 36 to 48.
    pattern.steps[0].flags = stepGate | stepDose | stepSlide;
    pattern.steps[0].doseChance = pattern.steps[0].slideChance = 0;
    pattern.steps[0].octaveUpChance = 0;
    pattern.steps[1].flags = stepGate;
    pattern.steps[1].doseChance = pattern.steps[1].slideChance = 100;
    pattern.steps[1].octaveUpChance = 100;
    for (int64_t c = 0; c < 64; c += 2)
    {
        const StepResult never = at(c);
        const StepResult always = at(c + 1);
        EXPECT_FALSE(never.dose || never.slide) << c;
        EXPECT_EQ(never.note, 36);
        EXPECT_TRUE(always.dose && always.slide) << c;
        EXPECT_EQ(always.note, 48);
    }
}

TEST_F(StepEvaluationTest, ChancesHashTheCounterBeforeTheCycle)
{
    pattern.seed = 0x5EED;
    pattern.cycle = 4;
    pattern.steps[1].doseChance = 50;
    int differences = 0;
    for (int64_t c = 1; c < 400; c += 4)
    {
        const StepResult r = at(c);
        // The draw has to use the raw counter, not the one reduced by the cycle. Counters 1, 5, 9
        // and so on all land on position 1, yet each gets its own draw; hashing the reduced
        // counter would repeat one result and leave differences at 0.
        const bool expected =
            50.0 > 100.0 * hashToUnit(mixHash(pattern.seed, 300, static_cast<uint64_t>(c)));
        EXPECT_EQ(r.dose, expected) << c;
        EXPECT_EQ(r.note, at(1).note); // the row position restarts with the cycle
        differences += r.dose != at(1).dose ? 1 : 0;
    }
    EXPECT_GT(differences, 0);
}

TEST_F(StepEvaluationTest, PerformanceOverridesAndOctaveShift)
{
    pattern.steps[0].flags = stepGate;
    pattern.steps[1].flags = 0;
    pattern.steps[2].octave = 2;
    pattern.steps[2].semitone = 11; // 36 + 24 + 11 = 71
    // An octave shift that would pass 127 is dropped, which keeps the pitch class: 71 + 12 + 50 =
    // 133, so 71 + 50 = 121 is played. What still lies outside 0 to 127 is clamped, as 71 + 60 =
    // 131 to 127 and 36 - 12 - 40 = -16 to 0.
    const struct
    {
        bool rest, allDose, allSlide;
        int shift, noteOffset;
        int64_t counter;
        bool gate, dose, slide;
        int note;
    } cases[] = {
        {false, true, true, 0, 0, 0, true, true, true, 36},
        {false, true, true, 0, 0, 1, false, false, false, 36}, // a rest stays plain
        {true, true, true, 0, 0, 0, false, false, false, 36},
        {false, false, false, 12, 0, 0, true, false, false, 48},
        {false, false, false, -12, 0, 0, true, false, false, 24},
        {false, false, false, 12, 40, 2, true, false, false, 123},
        {false, false, false, 12, 50, 2, true, false, false, 121}, // 133 would pass 127
        {false, false, false, 0, 60, 2, true, false, false, 127},  // clamped
        {false, false, false, -12, -40, 0, true, false, false, 0},
    };
    for (const auto& c : cases)
    {
        settings.rest = c.rest;
        settings.allDose = c.allDose;
        settings.allSlide = c.allSlide;
        settings.octaveShift = c.shift;
        settings.noteOffset = c.noteOffset;
        const StepResult r = at(c.counter);
        EXPECT_EQ(r.gate, c.gate) << c.counter << " " << c.shift << " " << c.noteOffset;
        EXPECT_EQ(r.dose, c.dose);
        EXPECT_EQ(r.slide, c.slide);
        EXPECT_EQ(r.note, c.note) << c.counter << " " << c.shift << " " << c.noteOffset;
    }
}

TEST_F(StepEvaluationTest, NotesSnapToTheScale)
{
    pattern.steps[0].semitone = 1;  // C#: C and D are as near, the lower wins
    pattern.steps[1].semitone = 6;  // F# in C major: F
    pattern.steps[2].semitone = 11; // B in A minor pentatonic: C above
    pattern.steps[3].semitone = 4;  // E in the custom scale {C, G}: G
    // Bit n of the custom mask allows semitone n, so 0x081 holds C and G; E is four semitones from
    // C and three from G, so 40 becomes 43. An empty mask leaves the note as it is, and so does
    // scale 0.
    const struct
    {
        int scale, root;
        uint16_t custom;
        int64_t counter;
        int note;
    } cases[] = {
        {1, 0, 0xFFF, 0, 36},  {1, 0, 0xFFF, 1, 41},  {0, 0, 0xFFF, 1, 42},
        {10, 9, 0xFFF, 2, 48}, {13, 0, 0x081, 3, 43}, {13, 0, 0, 3, 40},
    };
    for (const auto& c : cases)
    {
        settings.scale = c.scale;
        settings.root = c.root;
        bank.customScale = c.custom;
        EXPECT_EQ(at(c.counter).note, c.note) << c.scale << " " << c.counter;
    }
}

TEST_F(StepEvaluationTest, ArpeggiatorTakesPitchFromHeldKeysUnsnapped)
{
    settings.arpeggiate = true;
    settings.scale = 1; // C major; arpeggiated notes are not snapped
    settings.noteOffset = 2;
    pattern.steps[0].flags = stepGate | stepTie; // a tie does not hold an arpeggio
    pattern.steps[1].flags = 0;

    EXPECT_FALSE(at(0).gate); // no held-note list
    HeldNotes held;
    EXPECT_FALSE(at(0, &held).gate); // no key held
    held.add(49);
    held.add(54);
    const StepResult first = at(0, &held);
    EXPECT_TRUE(first.gate);
    EXPECT_FALSE(first.tie);
    // The lower key 49 plus the offset 2 gives 51, a D sharp, which C major would have moved.
    EXPECT_EQ(first.note, 51);
    EXPECT_FALSE(at(1, &held).gate);
    EXPECT_EQ(at(2, &held).note, 51); // the counter after the pattern's own positions

    settings.octaveShift = 12;
    // Counter 3 picks the second of the two keys: 54 + 2 + 12 = 68.
    EXPECT_EQ(at(3, &held).note, 68);
}

TEST_F(StepEvaluationTest, SongLinkTransposesTheNotesOfItsPattern)
{
    bank.patterns[1].length = 2;
    bank.patterns[1].steps[1].semitone = 3;
    bank.songLength = 2;
    // A link holds pattern, repeats and transposition. Pattern 1 plays 36 and 39 twice, raised by
    // 5 to 41 and 44; from counter 4 on pattern 0 starts at its own first step, lowered by 2 to
    // 34.
    bank.song[0] = {1, 2, 5};  // 4 steps
    bank.song[1] = {0, 1, -2}; // 16 steps
    settings.songMode = true;
    SequencerState state;
    state.pattern = 7;
    const int expected[] = {41, 44, 41, 44, 34, 34};
    for (int64_t c = 0; c < 6; ++c)
        EXPECT_EQ(evaluateStepAt(state, bank, settings, nullptr, c).note, expected[c]) << c;

    settings.songMode = false; // the state's pattern, untransposed
    bank.patterns[7].steps[0].semitone = 9;
    EXPECT_EQ(evaluateStepAt(state, bank, settings, nullptr, 0).note, 45);
}

} // namespace
} // namespace voskar
