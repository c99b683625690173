/*
 * Checks the pattern editing tools by drawing a pattern as text, running one tool on it and
 * reading the result back as two strings, one for the rhythm and one for the notes. The drawing
 * gives each note a knob value and marks the first one with DOSE, so reading the melody also
 * checks that both travel with their note. Further tests cover what stays with the step position,
 * what the Euclidean tool resets, and how transposing behaves at the ends of the pitch range.
 */
#include "engine/PatternOperations.h"
#include "engine/StepNote.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace voskar
{
namespace
{

// A pattern drawn as text, one character a step: 'x' a note, '-' a tied step, '.' a rest.
// Note steps carry ascending semitones 1, 2, 3 ... and a knob value of their own, so the
// melody can be followed wherever the rhythm moves it.
Pattern drawn(const std::string& rhythm)
{
    Pattern p;
    p.length = static_cast<int32_t>(rhythm.size());
    int note = 0;
    for (size_t i = 0; i < rhythm.size(); ++i)
    {
        Step& s = p.steps[i];
        // A tied step carries the gate flag as well as the tie, so rhythmOf() has to test the gate
        // first and only then tell a tie from a note.
        s.flags = rhythm[i] == 'x' ? stepGate : rhythm[i] == '-' ? stepGate | stepTie : 0;
        // Ratchets cycle 1, 2, 3 and the mutate chance is 10 plus the index, so a test can see
        // whether a value was reset or left its step.
        s.ratchet = static_cast<uint8_t>(1 + i % 3);
        s.mutateChance = static_cast<uint8_t>(10 + i);
        if (rhythm[i] == 'x')
        {
            s.semitone = static_cast<uint8_t>(++note);
            s.knobValue[0] = static_cast<uint8_t>(note * 10);
            // Only the first note gets DOSE; melodyOf() relies on this and expects the flag
            // exactly where semitone 1 is.
            s.flags |= note == 1 ? stepDose : 0;
        }
    }
    return p;
}

std::string rhythmOf(const Pattern& p)
{
    std::string r;
    for (int i = 0; i < p.length; ++i)
        r += (p.steps[i].flags & stepGate) == 0 ? '.' : (p.steps[i].flags & stepTie) ? '-' : 'x';
    return r;
}

// The semitones of the note steps in order, as digits.
std::string melodyOf(const Pattern& p)
{
    std::string m;
    for (int i = 0; i < p.length; ++i)
        if (isNoteStep(p.steps[i]))
        {
            // One digit a note holds up to semitone 9, so a drawing should have at most nine note
            // steps.
            m += static_cast<char>('0' + p.steps[i].semitone);
            EXPECT_EQ(p.steps[i].knobValue[0], p.steps[i].semitone * 10) << "knob moves with note";
            EXPECT_EQ((p.steps[i].flags & stepDose) != 0, p.steps[i].semitone == 1) << "DOSE too";
        }
    return m;
}

TEST(PatternOperations, RhythmAndMelodyMoveAsTheToolsSay)
{
    struct Case
    {
        const char* name;
        std::string before;
        std::function<void(Pattern&)> tool;
        std::string rhythm;
        const char* melody;
    };
    // A full 64-step pattern with notes on its first and last steps.
    const std::string ends = "x" + std::string(62, '.') + "x";
    const std::string gap = std::string(62, '.');
    // Inserting a rest pushes the later steps right and drops the last one: "x-x." with a rest at
    // index 1 becomes "x.-x". Shifts wrap round instead: moving the melody of notes 1, 2, 3 right
    // gives 3, 1, 2 on the same rhythm. A Euclidean count above the length is held to the length,
    // and when there are more gates than notes the notes repeat, so one note on four gates reads
    // "1111".
    const Case cases[] = {
        {"euclid 3 of 8", "xxxxxxxx", [](Pattern& p) { euclideanRhythm(p, 3); }, "x..x..x.", "123"},
        {"euclid 0 gates step 1", "x-x..x.x", [](Pattern& p) { euclideanRhythm(p, 0); }, "x.......",
         "1"},
        {"euclid beyond the length", "x.-.", [](Pattern& p) { euclideanRhythm(p, 9); }, "xxxx",
         "1111"},
        {"rest in the middle", "xx.x", [](Pattern& p) { insertRest(p, 1); }, "x.x.", "12"},
        {"rest on the last step", "xx.x", [](Pattern& p) { insertRest(p, 3); }, "xx..", "12"},
        {"rest on a tied step", "x-x.", [](Pattern& p) { insertRest(p, 1); }, "x.-x", "12"},
        {"rest outside the length", "xx.x", [](Pattern& p) { insertRest(p, 4); }, "xx.x", "123"},
        {"rhythm right", "x.xx", [](Pattern& p) { shiftRhythm(p, 1); }, "xx.x", "123"},
        {"rhythm left", "x.xx", [](Pattern& p) { shiftRhythm(p, -1); }, ".xxx", "123"},
        {"rhythm of one step", "x", [](Pattern& p) { shiftRhythm(p, 1); }, "x", "1"},
        {"melody right", "x.xx", [](Pattern& p) { shiftMelody(p, 1); }, "x.xx", "312"},
        {"melody left", "x.xx", [](Pattern& p) { shiftMelody(p, -1); }, "x.xx", "231"},
        {"melody of one note", "x...", [](Pattern& p) { shiftMelody(p, 1); }, "x...", "1"},
        {"pattern right", "x.x-", [](Pattern& p) { shiftPattern(p, 1); }, "-x.x", "12"},
        {"pattern left", "x.x-", [](Pattern& p) { shiftPattern(p, -1); }, ".x-x", "21"},
        {"rhythm of two steps", "x.", [](Pattern& p) { shiftRhythm(p, 1); }, ".x", "1"},
        {"melody of two notes", "x.x", [](Pattern& p) { shiftMelody(p, -1); }, "x.x", "21"},
        {"pattern of two steps", "x-", [](Pattern& p) { shiftPattern(p, 1); }, "-x", "1"},
        {"pattern right at 64", ends, [](Pattern& p) { shiftPattern(p, 1); }, "xx" + gap, "21"},
        {"rhythm left at 64", ends, [](Pattern& p) { shiftRhythm(p, -1); }, gap + "xx", "12"},
        {"melody right at 64", ends, [](Pattern& p) { shiftMelody(p, 1); }, ends, "21"},
        {"rest on step 64", ends, [](Pattern& p) { insertRest(p, 63); }, "x" + gap + ".", "1"},
        {"euclid 2 of 64", ends, [](Pattern& p) { euclideanRhythm(p, 2); },
         "x" + std::string(31, '.') + "x" + std::string(31, '.'), "12"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pattern p = drawn(c.before);
        const Pattern before = p;
        c.tool(p);
        EXPECT_EQ(rhythmOf(p), c.rhythm);
        EXPECT_EQ(melodyOf(p), c.melody);
        // Steps past the length must come through byte for byte; the 64-step cases have none, so
        // there the loop does nothing.
        for (int i = p.length; i < stepsPerPattern; ++i)
            ASSERT_EQ(std::memcmp(&p.steps[i], &before.steps[i], sizeof(Step)), 0) << i;
    }
}

TEST(PatternOperations, ChancesStayWithTheirStepAndEuclidClearsRatchets)
{
    Pattern p = drawn("x.x-x.x.");
    shiftRhythm(p, 1);
    // The gates have moved one step right, but each chance must still be 10 plus its own index.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.steps[i].mutateChance, 10 + i);
    euclideanRhythm(p, 5);
    // The drawing put ratchets of 2 and 3 in the pattern, and the Euclidean tool must set all
    // eight steps to 1, rests included.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.steps[i].ratchet, 1);
}

TEST(PatternOperations, TransposeFloorsAndStopsAtTheEnds)
{
    // Pitch counts as octave * 12 + semitone and is held between -12 (octave -1, semitone 0) and
    // 35 (octave 2, semitone 11). Going down one from 0:0 gives -1, which must floor to octave -1,
    // semitone 11, not truncate to octave 0. Going up 12 from 2:5 gives 41, which stops at 35.
    const struct
    {
        int octave, semitone, by, octaveAfter, semitoneAfter;
    } cases[] = {
        {0, 0, -1, -1, 11}, {0, 5, -17, -1, 0}, {2, 5, 12, 2, 11}, {-1, 0, -5, -1, 0},
        {1, 11, 1, 2, 0},   {0, 7, -19, -1, 0}, {-1, 3, 14, 0, 5}, {0, 4, 0, 0, 4},
    };
    for (const auto& c : cases)
    {
        Pattern p;
        p.steps[40].octave = static_cast<int8_t>(c.octave); // beyond the length too
        p.steps[40].semitone = static_cast<uint8_t>(c.semitone);
        transposePattern(p, c.by);
        EXPECT_EQ(p.steps[40].octave, c.octaveAfter) << c.octave << ":" << c.semitone << c.by;
        EXPECT_EQ(p.steps[40].semitone, c.semitoneAfter) << c.octave << ":" << c.semitone << c.by;
    }
}

} // namespace
} // namespace voskar
