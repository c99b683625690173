/*
 * Pins down what a fresh pattern bank contains, how far each reset reaches, what counts as two
 * equal patterns and how a chance is limited. Two helpers spell out the default step and the
 * default pattern settings, and the bank tests share them, passing or opening trace text so a
 * failure names the place. Most expected values are literals, so a default changed in the engine
 * fails here instead of being compared with itself.
 */
#include "engine/PatternBank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>

namespace voskar
{
namespace
{

void expectDefaultStep(const Step& step, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(step.semitone, 0);
    EXPECT_EQ(step.octave, 0);
    EXPECT_EQ(step.flags, stepGate);
    EXPECT_EQ(step.mutateChance, 100);
    // 255 lies outside the 0 to 100 range and marks a chance that is not set, while mutateChance
    // starts at a real 100.
    EXPECT_EQ(step.doseChance, 255);
    EXPECT_EQ(step.slideChance, 255);
    EXPECT_EQ(step.octaveUpChance, 255);
    EXPECT_EQ(step.ratchet, 1);
    for (const auto v : step.knobValue)
        EXPECT_EQ(v, 0);
}

// Looks at the settings only and leaves the steps out, so a caller that wants the whole pattern
// checked must go through the steps as well.
void expectDefaultSettings(const Pattern& p)
{
    EXPECT_EQ(p.length, 16);
    for (const auto r : p.rowLength)
        EXPECT_EQ(r, 16);
    EXPECT_EQ(p.lockedRows, 0);
    EXPECT_FALSE(p.polymetric);
    EXPECT_EQ(p.cycle, 0);
    EXPECT_EQ(p.seed, 0u);
    for (const auto s : p.knobLockSlot)
        EXPECT_EQ(s, 0);
}

TEST(DefaultPatternBank, HoldsTheStartUpLineAndDefaultsEverywhereElse)
{
    struct Expected
    {
        int semitone, octave, flags;
    };
    // Flags are raw bytes rather than named bits, so renumbering the flag bits also fails here.
    // The position in the table is the step: the tenth entry, {10, -1, 0x05}, is compared with
    // steps[9].
    const Expected line[16] = {
        {0, 0, 0x03}, {0, 0, 0x01}, {0, 1, 0x05}, {3, 0, 0x01},   {0, 0, 0x00}, {7, 0, 0x03},
        {7, 0, 0x09}, {5, 0, 0x01}, {0, 0, 0x01}, {10, -1, 0x05}, {0, 0, 0x03}, {0, 0, 0x00},
        {3, 1, 0x05}, {0, 1, 0x01}, {7, 0, 0x03}, {5, 0, 0x01},
    };

    const PatternBankData bank = defaultPatternBank();
    const Pattern& first = bank.patterns[0];
    expectDefaultSettings(first);
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Step& s = first.steps[i];
        EXPECT_EQ(s.semitone, line[i].semitone);
        EXPECT_EQ(s.octave, line[i].octave);
        EXPECT_EQ(s.flags, line[i].flags);
        EXPECT_EQ(s.mutateChance, 100);
        EXPECT_EQ(s.doseChance, 255);
        EXPECT_EQ(s.ratchet, 1);
    }
    // The array is longer than the pattern's length of 16. The steps past the end must hold
    // defaults too, so that lengthening the pattern brings in plain steps.
    for (int i = 16; i < stepsPerPattern; ++i)
        expectDefaultStep(first.steps[i], "pattern 1 step " + std::to_string(i + 1));

    for (int p = 1; p < patternsPerBank; ++p)
    {
        SCOPED_TRACE("pattern " + std::to_string(p + 1));
        expectDefaultSettings(bank.patterns[p]);
        // The place is left empty because the trace above already names the pattern.
        for (const auto& step : bank.patterns[p].steps)
            expectDefaultStep(step, "");
    }

    // The twelve low bits are all set, one for each semitone.
    EXPECT_EQ(bank.customScale, 0x0FFF);
    EXPECT_EQ(bank.songLength, 0);
    for (const auto& link : bank.song)
    {
        EXPECT_EQ(link.pattern, 0);
        // A link defaults to one repeat rather than none, since songPosition skips a link with
        // zero repeats.
        EXPECT_EQ(link.repeats, 1);
        EXPECT_EQ(link.transpose, 0);
    }
}

// Whole-bank copies are compared and stored as bytes (undo, state), so a bank built in
// dirty memory must come out byte-identical to one built in clean memory.
TEST(PatternBankData, ConstructionZeroesPaddingWhateverTheMemoryHeld)
{
    // Placement new needs storage aligned for the object, which a plain byte array does not
    // promise.
    alignas(PatternBankData) unsigned char dirty[sizeof(PatternBankData)];
    alignas(PatternBankData) unsigned char clean[sizeof(PatternBankData)];
    // The two fills differ in value, so a byte that construction leaves unwritten shows up as a
    // difference.
    std::memset(dirty, 0xA5, sizeof dirty);
    std::memset(clean, 0x00, sizeof clean);

    // Keep the empty parentheses. They ask for value-initialization, which zeroes the storage,
    // padding included, before member defaults are applied when the class has no constructor of
    // its own.
    auto* a = new (dirty) PatternBankData();
    auto* b = new (clean) PatternBankData();
    EXPECT_EQ(std::memcmp(a, b, sizeof(PatternBankData)), 0);

    // Resetting patterns that are already at their defaults must not change a single byte, padding
    // included.
    resetPatterns(*a);
    EXPECT_EQ(std::memcmp(a, b, sizeof(PatternBankData)), 0);
}

TEST(PatternBankData, ResetsTouchOnlyWhatTheyName)
{
    PatternBankData bank;
    bank.songLength = 5;
    bank.song[3] = {7, 4, -2};
    resetSong(bank);
    // Only the links go back to their defaults; the song length stays at 5.
    EXPECT_EQ(bank.songLength, 5);
    EXPECT_EQ(bank.song[3].pattern, 0);
    EXPECT_EQ(bank.song[3].repeats, 1);
    EXPECT_EQ(bank.song[3].transpose, 0);

    Pattern& p = bank.patterns[2];
    p.length = 9;
    p.seed = 77;
    // Step 40 lies beyond the length of 9 set above, so resetSteps has to cover the whole array
    // and not just the part that plays.
    p.steps[40].semitone = 5;
    p.steps[40].ratchet = 3;
    resetSteps(p);
    EXPECT_EQ(p.length, 9);
    EXPECT_EQ(p.seed, 77u);
    expectDefaultStep(p.steps[40], "reset step");

    // Length 9 and seed 77 survived resetSteps, so this shows that resetPatterns restores the
    // settings as well, again without touching the song.
    resetPatterns(bank);
    expectDefaultSettings(bank.patterns[2]);
    EXPECT_EQ(bank.songLength, 5);
}

TEST(SamePattern, SeesEveryFieldAndIgnoresPadding)
{
    // Each entry moves one field away from its default. A field added to Step or Pattern needs an
    // entry here, or a comparison that forgets it goes unnoticed. Seed uses bit 63 to catch a
    // comparison cut to 32 bits, and step 63 shows that equality does not stop at the pattern's
    // length.
    const std::pair<const char*, std::function<void(Pattern&)>> changes[] = {
        {"semitone", [](Pattern& p) { p.steps[0].semitone = 1; }},
        {"octave", [](Pattern& p) { p.steps[1].octave = -1; }},
        {"flags", [](Pattern& p) { p.steps[2].flags = 0x81; }},
        {"mutateChance", [](Pattern& p) { p.steps[3].mutateChance = 50; }},
        {"doseChance", [](Pattern& p) { p.steps[4].doseChance = 10; }},
        {"slideChance", [](Pattern& p) { p.steps[5].slideChance = 10; }},
        {"octaveUpChance", [](Pattern& p) { p.steps[6].octaveUpChance = 10; }},
        {"ratchet", [](Pattern& p) { p.steps[7].ratchet = 2; }},
        {"knobValue", [](Pattern& p) { p.steps[8].knobValue[3] = 9; }},
        {"step beyond length", [](Pattern& p) { p.steps[63].semitone = 4; }},
        {"length", [](Pattern& p) { p.length = 15; }},
        {"rowLength", [](Pattern& p) { p.rowLength[5] = 3; }},
        {"lockedRows", [](Pattern& p) { p.lockedRows = lockDose; }},
        {"polymetric", [](Pattern& p) { p.polymetric = true; }},
        {"cycle", [](Pattern& p) { p.cycle = 7; }},
        {"seed", [](Pattern& p) { p.seed = 1ull << 63; }},
        {"knobLockSlot", [](Pattern& p) { p.knobLockSlot[2] = 4; }},
    };

    const Pattern base;
    for (const auto& [name, change] : changes)
    {
        // Starts from a fresh copy each time, so a difference comes from this one change and not
        // from an earlier one.
        Pattern changed = base;
        change(changed);
        EXPECT_FALSE(samePattern(base, changed)) << name;
        EXPECT_FALSE(samePattern(changed, base)) << name;
    }

    Pattern paddedDifferently = base;
    auto* bytes = reinterpret_cast<unsigned char*>(&paddedDifferently);
    // Fills from the first byte after knobLockSlot to the end of the object. This counts on
    // one-byte slots and on knobLockSlot being the last member; a member placed after it would be
    // overwritten as if it were padding.
    std::memset(bytes + offsetof(Pattern, knobLockSlot) + knobLockSlots, 0xFF,
                sizeof(Pattern) - offsetof(Pattern, knobLockSlot) - knobLockSlots);
    EXPECT_TRUE(samePattern(base, paddedDifferently));
    EXPECT_TRUE(samePattern(base, Pattern{}));
}

TEST(ClampChance, KeepsNotSetAndLimitsTheRest)
{
    // Only exactly 255 passes through as not set: 254 is limited to 100 like other large values,
    // and -3 rises to 0.
    const std::pair<int, int> cases[] = {
        {255, 255}, {254, 100}, {101, 100}, {100, 100}, {0, 0}, {37, 37}, {-3, 0}, {1000, 100},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(clampChance(in), out) << in;
}

} // namespace
} // namespace voskar
