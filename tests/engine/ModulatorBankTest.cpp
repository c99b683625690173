/*
 * Runs a bank of modulators through note-ons, single restarts, a reset and a stretch of time, and
 * reads back phase, cycle count and finished flag. A restart goes to the phase offset, counts one
 * more cycle and clears the flag; a reset does the same but sets the count to 0. Advancing adds
 * the slots' routed values to one array that they share.
 */
#include "engine/ModulatorBank.h"

#include <gtest/gtest.h>

#include <array>

namespace voskar
{
namespace
{

struct NoteOn
{
    bool notesHeld;
    bool dose;
    int step; // -1 = not from the step sequencer
};

// What the callback does for each note-on reaching the voice.
void noteOn(ModulatorBank& bank, const NoteOn& e)
{
    // Both calls can reach the bank for the same note. The note and dose rules answer only to the
    // first, the step and patternStart rules only to the second, so a slot does not restart twice.
    bank.restartForNote(e.notesHeld, e.dose);
    if (e.step >= 0)
        bank.restartForStep(e.step == 0);
}

TEST(ModulatorBank, RestartRulesForEachKindOfNote)
{
    struct Case
    {
        int32_t rule, mode;
        NoteOn event;
        bool restarts;
    };
    // The note rule needs that no other note is held, the dose rule a note with dose, the step
    // rule any sequencer step and the patternStart rule step 0. Free mode ignores them all.
    const Case cases[] = {
        {modRestart::note, modMode::cycle, {false, false, -1}, true},
        {modRestart::note, modMode::cycle, {true, false, -1}, false}, // legato
        {modRestart::note, modMode::oneShot, {false, true, 4}, true},
        {modRestart::dose, modMode::cycle, {true, true, -1}, true},
        {modRestart::dose, modMode::cycle, {false, false, 2}, false},
        {modRestart::step, modMode::cycle, {true, false, 5}, true},
        {modRestart::step, modMode::cycle, {false, true, -1}, false},
        {modRestart::patternStart, modMode::cycle, {true, false, 0}, true},
        {modRestart::patternStart, modMode::oneShot, {false, false, 7}, false},
        {modRestart::patternStart, modMode::cycle, {false, false, -1}, false},
        {modRestart::note, modMode::free, {false, true, 0}, false},
        {modRestart::patternStart, modMode::free, {false, false, 0}, false},
        {modRestart::dose, modMode::free, {false, true, 0}, false},
    };
    for (const auto& c : cases)
    {
        ModulatorBank bank;
        // Each slot is put near the end of its cycle and marked finished, so a restart and a
        // missing restart both leave clear traces.
        for (auto& m : bank.modulators)
        {
            m.settings.restart = c.rule;
            m.settings.mode = c.mode;
            m.settings.phaseOffset = 0.125;
            m.cyclePhase = 0.999999;
            m.cycleCount = 9;
            m.finished = true;
        }
        noteOn(bank, c.event);
        for (const auto& m : bank.modulators)
        {
            SCOPED_TRACE(testing::Message()
                         << "rule " << c.rule << " mode " << c.mode << " step " << c.event.step);
            EXPECT_EQ(m.cycleCount, c.restarts ? 10u : 9u); // one restart per note at most
            EXPECT_DOUBLE_EQ(m.cyclePhase, c.restarts ? 0.125 : 0.999999);
            EXPECT_EQ(m.finished, !c.restarts);
        }
    }
}

TEST(ModulatorBank, RestartOfOneSlotLeavesTheOthers)
{
    ModulatorBank bank;
    for (auto& m : bank.modulators)
        m.cyclePhase = 0.6;
    bank.restart(1);
    // There are three slots, 0 to 2. Numbers on either side of them are ignored.
    bank.restart(-1);
    bank.restart(3);
    EXPECT_DOUBLE_EQ(bank.modulators[0].cyclePhase, 0.6);
    EXPECT_DOUBLE_EQ(bank.modulators[1].cyclePhase, 0.0);
    EXPECT_DOUBLE_EQ(bank.modulators[2].cyclePhase, 0.6);
}

TEST(ModulatorBank, ResetStartsEverySlotFromItsPhaseOffset)
{
    ModulatorBank bank;
    const double offsets[] = {0.0, 0.25, 0.75};
    for (int s = 0; s < modulatorSlots; ++s)
    {
        auto& m = bank.modulators[s];
        m.settings.mode = s; // the reset does not spare "Free"
        m.settings.phaseOffset = offsets[s];
        m.cyclePhase = 0.9;
        m.cycleCount = 17;
        m.finished = true;
    }
    bank.reset();
    for (int s = 0; s < modulatorSlots; ++s)
    {
        EXPECT_DOUBLE_EQ(bank.modulators[s].cyclePhase, offsets[s]);
        EXPECT_EQ(bank.modulators[s].cycleCount, 0u);
        EXPECT_FALSE(bank.modulators[s].finished);
    }
}

TEST(ModulatorBank, EachSlotPlaysItsOwnShapeIntoTheSharedOffsets)
{
    ModulatorBank bank;
    // Needed before advancing, as the phase step is divided by the sample rate.
    bank.sampleRate = 48000.0;
    const int shapes[] = {3, 4, 1}; // Saw Down 1, Square 1, Triangle 0 at the start
    const int32_t targets[] = {1, 1, 6};
    for (int s = 0; s < modulatorSlots; ++s)
    {
        bank.shapes[s].shape = shapes[s];
        auto& m = bank.modulators[s].settings;
        m.bipolar = false;
        // Slots 0 and 1 meet on target 1: 0.5 * 1 + 0.5 * 1 = 1.0. All three meet on target 3: 0.1
        // + 0.1 + 0 = 0.2.
        m.routeTarget[0] = targets[s];
        m.routeAmount[0] = 0.5f;
        m.routeTarget[1] = 3;
        m.routeAmount[1] = 0.1f;
    }
    bank.reset();
    std::array<float, 21> offsets{};
    // The offsets use the shapes at the start of the 16 samples and the phase moves on afterwards.
    // Read at the end, the saw would already have fallen to 0.99933 and the sum on target 1 would
    // miss 1.0.
    bank.advance(16, -1.0, 120.0, offsets.data());
    EXPECT_FLOAT_EQ(offsets[1], 1.0f);
    EXPECT_FLOAT_EQ(offsets[6], 0.0f);
    EXPECT_FLOAT_EQ(offsets[3], 0.2f);
    // At 2 cycles per second, 16 samples are 32 / 48000 = 0.000667 of a cycle, the same for each
    // slot.
    for (const auto& m : bank.modulators)
        EXPECT_NEAR(m.cyclePhase, 16.0 * 2.0 / 48000.0, 1e-12);
}

} // namespace
} // namespace voskar
