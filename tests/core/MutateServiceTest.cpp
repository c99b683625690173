// MUTATE through a prepared processor and a host transport: when a result takes effect, its
// undo step and history entry, EVOLVE's bar lines, and what a waiting result must not undo.

#include "engine/MutateGenerator.h"
#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"

#include <cstring>
#include <functional>

namespace voskar::test
{
namespace
{

// Drives pattern mutation through real audio blocks, with the fixture's play head as the host and
// serve() called in place of the processor's timer. With the transport stopped a press changes the
// live bank at once; while playing, the result waits until rendering crosses a bar line, where
// evolveSwapCount rises. History and undo are then checked after serve(), so the usual order is
// press, runTo past the bar, serve, compare. Results are verified by running the generator again
// from the source pattern, the current settings and the seed.
constexpr int64_t bar = 96000; // 4 beats of 24000 samples at 120 BPM and 48 kHz

// Compares the raw bytes of the whole bank, so a change in any pattern shows, not only in the
// current one. This needs the bank to stay plain data without pointers.
bool sameBank(const PatternBankData& a, const PatternBankData& b)
{
    return std::memcmp(&a, &b, sizeof(PatternBankData)) == 0;
}

// Every test begins at sample 0 with the sequencer on, both mutation amounts at 100 and an empty
// undo history, so undo depths count only what the test itself did.
class MutateService : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        prepare(*processor, 48000.0, 512);
        // The tests serve MUTATE themselves, at the moments they choose.
        onMessageThread([&] { processor->stopTimer(); });
        processor->setPlayHead(&head);
        setParameter(*processor, "seq.on", 1.0f);
        setParameter(*processor, "seq.mut.amount", 100.0f);
        setParameter(*processor, "seq.mut.evolveAmount", 100.0f);
        // copyState() flushes the parameter changes made above into the tree, and with them their
        // undo actions. Clearing first would let those actions turn up later as extra steps.
        onMessageThread([&] {
            processor->parameters.copyState(); // the tree records its changes now
            processor->undoManager.clearUndoHistory();
        });
        head.ppq = 0.0;
    }
    void TearDown() override
    {
        // The processor holds only a pointer to head, which is a member of this fixture, so it is
        // detached before the base class tears down.
        processor->setPlayHead(nullptr);
        ProcessorTest::TearDown();
    }

    // Renders up to the given sample, advancing the host's position while it plays.
    void runTo(int64_t sample, int block = 512)
    {
        juce::AudioBuffer<float> buffer(2, block);
        // Targets are absolute positions and only whole blocks are rendered, so a run ends at the
        // first block edge at or after the target: bar / 2 is 48000 and stops at 48128. A target
        // already passed renders nothing.
        while (rendered < sample)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    noteOns.push_back(
                        {rendered + m.samplePosition, m.getMessage().getNoteNumber()});
            rendered += block;
            // Moves the host by the block just rendered, 512 / 24000 or about 0.0213 beats, so
            // 96000 samples make the 4 beats of a bar. While stopped, rendered still grows but the
            // position stands still.
            if (head.playing)
                *head.ppq += block / 24000.0;
        }
    }

    template<typename Fn>
    auto message(Fn&& fn)
    {
        // The result comes back by value, so a bank or seed read on the message thread is a copy
        // that later blocks and edits cannot change.
        return onMessageThread(std::forward<Fn>(fn));
    }

    PatternBankData live()
    {
        return message([&] { return *processor->patternBank.liveBank(); });
    }
    uint64_t press(int mode = modeMutate)
    {
        // The seed is read in the same call as the press, so no other message can replace it in
        // between.
        return message([&] {
            processor->mutatePattern(mode);
            return processor->mutateSeed;
        });
    }
    void serve()
    {
        message([&] { processor->serviceMutate(); });
    }
    juce::String lastUndoName()
    {
        return message([&] { return processor->undoManager.getUndoDescription(); });
    }
    int undoDepth()
    {
        return message([&] { return processor->undoManager.getUndoDescriptions().size(); });
    }
    // What the generator gives for a source pattern and a seed with the current settings.
    Pattern expected(const Pattern& source, uint64_t seed, int mode = modeMutate)
    {
        // Settings are read at the time of this call, not of the press, so a test must compare
        // before it changes any mutation parameter.
        return runMutate(source, message([&] { return processor->mutateSettings(mode); }), seed);
    }

    TestPlayHead head;
    // Total samples since the test began, across all runTo calls.
    int64_t rendered = 0;
    std::vector<std::pair<int64_t, int>> noteOns;
};

TEST_F(MutateService, StoppedTheResultIsOneUndoStepAndOneHistoryEntryAtOnce)
{
    head.playing = false;
    runTo(512);
    const auto before = live();
    const uint64_t seed = press();

    const auto after = live();
    EXPECT_TRUE(samePattern(after.patterns[0], expected(before.patterns[0], seed)));
    // Without this, a mutation that left the pattern as it was would pass the comparison above.
    EXPECT_FALSE(samePattern(after.patterns[0], before.patterns[0]));
    EXPECT_EQ(undoDepth(), 1);
    EXPECT_EQ(lastUndoName(), "MUTATE");
    ASSERT_EQ(processor->mutateHistory.size(), 1u);
    EXPECT_EQ(processor->mutateHistory[0].seed, seed);
    EXPECT_EQ(processor->mutateHistory[0].patternIndex, 0);
    EXPECT_NE(seed, 0u);
    // The mask covers the low 40 bits, so a seed lies between 1 and 2^40 - 1.
    EXPECT_EQ(seed & ~uint64_t{0xFFFFFFFFFF}, 0u);

    message([&] { processor->undoManager.undo(); });
    EXPECT_TRUE(sameBank(live(), before)) << "undone exactly";

    // A locked seed gives the same result each time on an unchanged pattern.
    processor->mutateLocked = true;
    EXPECT_EQ(press(), seed);
    EXPECT_TRUE(sameBank(live(), after));
}

TEST_F(MutateService, PlayingOnlyTheLastPressBeforeTheBarIsSwappedInAndRecorded)
{
    head.playing = true;
    runTo(bar / 2);
    const auto before = live();
    const uint64_t first = press();
    const uint64_t second = press();
    // If both presses drew the same seed, the checks below could not tell which of them reached
    // the bar line.
    ASSERT_NE(first, second);
    EXPECT_TRUE(sameBank(live(), before)) << "nothing changes before the bar line";
    EXPECT_EQ(undoDepth(), 0);

    runTo(bar + 2048);
    // Counted before serve(), which shows that rendering alone made the swap; the history entry
    // and undo step are checked after it.
    EXPECT_EQ(processor->evolveSwapCount.load(), 1);
    serve();
    const Pattern result = expected(before.patterns[0], second);
    EXPECT_TRUE(samePattern(live().patterns[0], result));
    ASSERT_EQ(processor->mutateHistory.size(), 1u);
    EXPECT_EQ(processor->mutateHistory[0].seed, second);
    EXPECT_TRUE(samePattern(processor->mutateHistory[0].pattern, result));
    EXPECT_EQ(lastUndoName(), "MUTATE");

    message([&] { processor->undoManager.undo(); });
    EXPECT_TRUE(sameBank(live(), before));
    message([&] { processor->undoManager.redo(); });
    EXPECT_TRUE(samePattern(live().patterns[0], result));
}

TEST_F(MutateService, EvolveEveryFourBarsSwapsOnlyAtMultiplesOfFour)
{
    setParameter(*processor, "seq.mut.evolveOn", 1.0f);
    setParameter(*processor, "seq.mut.evolveBars", 2.0f); // "4 bars"
    head.playing = true;
    runTo(512);
    serve();
    ASSERT_TRUE(processor->patternBank.hasPending());
    for (int64_t b = 1; b < 4; ++b) // the timer keeps serving through bars 1 to 3
    {
        runTo(b * bar + 1024);
        serve();
    }
    // Ends exactly on a block edge, 748 blocks or 382976 samples, which is 1024 before the line at
    // 384000. The swap therefore has to fall in the next few blocks.
    runTo(4 * bar - 1024);
    EXPECT_EQ(processor->evolveSwapCount.load(), 0);
    runTo(4 * bar + 1024);
    EXPECT_EQ(processor->evolveSwapCount.load(), 1);
    serve();
    EXPECT_EQ(processor->mutateHistory.size(), 1u);
    EXPECT_EQ(lastUndoName(), "MUTATE");
    EXPECT_TRUE(processor->patternBank.hasPending()) << "the next result is prepared";
    // No serve() is needed on the way to bar 8, because the result prepared at bar 4 is still
    // waiting. Bars 5 to 7 must pass without using it.
    runTo(7 * bar + 1024);
    EXPECT_EQ(processor->evolveSwapCount.load(), 1);
    runTo(8 * bar + 1024);
    EXPECT_EQ(processor->evolveSwapCount.load(), 2);

    // Stopped, the waiting result goes.
    serve();
    head.playing = false;
    runTo(8 * bar + 4096);
    serve();
    EXPECT_FALSE(processor->patternBank.hasPending());
}

TEST_F(MutateService, TheHistoryKeepsSixAndAnEntryGoesBackToItsOwnPattern)
{
    head.playing = false;
    runTo(512);
    std::vector<uint64_t> seeds;
    for (int run = 0; run < 7; ++run)
        seeds.push_back(press());
    ASSERT_EQ(processor->mutateHistory.size(), 6u);
    // Seven presses fill six places, so entry 0 has seeds[6], entry 5 has seeds[1], and the result
    // of seeds[0] has been dropped.
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(processor->mutateHistory[k].seed, seeds[6 - k]) << "newest first";

    const Pattern kept = processor->mutateHistory[3].pattern;
    setParameter(*processor, "seq.pattern", 4.0f); // another pattern is current
    // Puts the pattern change into the undo history and closes that transaction, so it cannot
    // merge with the restore below and is already included in depth.
    message([&] {
        processor->parameters.copyState();
        processor->undoManager.beginNewTransaction();
    });
    const int depth = undoDepth();
    // Both lie just outside the valid entries 0 to 5 and must leave no undo step.
    for (int entry : {-1, 6})
        message([&] { processor->restoreMutateResult(entry); });
    EXPECT_EQ(undoDepth(), depth);
    message([&] { processor->restoreMutateResult(3); });
    // The entry returns to pattern 0, where it was made, although another pattern is selected now.
    EXPECT_TRUE(samePattern(live().patterns[0], kept));
    EXPECT_EQ(lastUndoName(), "Back to a MUTATE result");
    EXPECT_EQ(processor->mutateHistory.size(), 6u);
}

TEST_F(MutateService, SnapshotsComeBackAsTheirOwnUndoSteps)
{
    head.playing = false;
    runTo(512);
    message([&] { processor->recallPatternSnapshot(0); });
    EXPECT_EQ(undoDepth(), 0) << "nothing stored yet";

    const auto original = live().patterns[0];
    message([&] { processor->storePatternSnapshot(0); });
    press();
    const auto mutated = live().patterns[0];
    message([&] { processor->storePatternSnapshot(1); });
    // A second mutation on top of the stored one gives the first recall something to replace.
    press();
    for (const auto& [side, pattern, name] :
         {std::tuple{0, original, "Pattern A"}, std::tuple{1, mutated, "Pattern B"}})
    {
        message([&] { processor->recallPatternSnapshot(side); });
        EXPECT_TRUE(samePattern(live().patterns[0], pattern)) << name;
        EXPECT_EQ(lastUndoName(), name);
    }
}

// A step edit and an undo made while a result waits are still there after the bar line, and
// the result is the one its seed makes from the edited pattern.
TEST_F(MutateService, EditsMadeWhileAResultWaitsSurviveTheBarLine)
{
    head.playing = true;
    runTo(bar / 2);
    const uint64_t seed = press();

    // Starts from the live bank, which does not contain the waiting result yet; the edits touch
    // both the pattern being mutated and others.
    auto edited = live();
    edited.patterns[0].steps[3].semitone = 9;
    edited.patterns[0].steps[3].flags |= stepLocked; // MUTATE keeps it
    edited.patterns[5].steps[2].semitone = 4;
    message([&] { processor->commitPatternEdit(edited, "Step", true); });
    // This edit exists only to be undone, so that a result carrying an older copy of the bank
    // would be caught bringing the wrong length back.
    auto second = edited;
    second.patterns[7].length = 5;
    message([&] { processor->commitPatternEdit(second, "Length", true); });
    message([&] { processor->undoManager.undo(); });

    runTo(bar + 2048);
    serve();
    const auto after = live();
    EXPECT_EQ(processor->evolveSwapCount.load(), 1);
    EXPECT_TRUE(samePattern(after.patterns[5], edited.patterns[5]));
    EXPECT_EQ(after.patterns[7].length, edited.patterns[7].length) << "the undo holds";
    EXPECT_EQ(after.patterns[0].steps[3].semitone, 9);
    // The source is the edited pattern, not the one that was there at the press, while the seed is
    // still the one from the press.
    EXPECT_TRUE(samePattern(after.patterns[0], expected(edited.patterns[0], seed)));
    ASSERT_FALSE(processor->mutateHistory.empty());
    EXPECT_EQ(processor->mutateHistory[0].seed, seed);

    // A waiting EVOLVE result is dropped by an edit and made again from the edited bank.
    setParameter(*processor, "seq.mut.evolveOn", 1.0f);
    setParameter(*processor, "seq.mut.evolveBars", 0.0f);
    runTo(bar + 4096);
    serve();
    ASSERT_TRUE(processor->patternBank.hasPending());
    auto third = live();
    third.patterns[9].steps[1].semitone = 11;
    message([&] { processor->commitPatternEdit(third, "Step", true); });
    EXPECT_FALSE(processor->patternBank.hasPending());
    // The edit threw away the waiting result, so the timer's work has to run once more before the
    // next bar line or there would be nothing to swap in.
    serve();
    runTo(2 * bar + 2048);
    // The count runs on from the first half of the test: one swap for the press and one for
    // EVOLVE.
    EXPECT_EQ(processor->evolveSwapCount.load(), 2);
    EXPECT_EQ(live().patterns[9].steps[1].semitone, 11);
}

TEST_F(MutateService, APresetOrAStateLoadedWhileAResultWaitsIsWhatPlaysAfterTheBarLine)
{
    juce::MemoryBlock saved;
    auto other = defaultPatternBank();
    other.patterns[0].steps[1].semitone = 6;
    // Saves a state whose first pattern differs from the default, then puts the default back, so
    // loading it really changes the bank.
    message([&] {
        processor->publishPatternBank(other);
        processor->getStateInformation(saved);
        processor->publishPatternBank(defaultPatternBank());
    });
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"preset", [&] { ASSERT_TRUE(processor->presetManager->loadPreset(0)); }},
        {"state",
         [&] {
             processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
         }},
    };
    head.playing = true;
    // Each round presses in the middle of a bar and runs two bars on, from 0.5 to 2.5 and then to
    // 4.5, so two bar lines pass after every load.
    int64_t at = bar / 2;
    for (const auto& [name, load] : loads)
    {
        SCOPED_TRACE(name);
        runTo(at);
        press();
        message(load);
        setParameter(*processor, "seq.on", 1.0f); // whatever the loaded sequencer settings are
        setParameter(*processor, "seq.mode", 0.0f);
        // Read after the load and the parameter changes, so it is the bank that has to survive the
        // coming bar lines unchanged.
        const auto loaded = live();
        EXPECT_FALSE(processor->patternBank.hasPending());

        at += 2 * bar;
        runTo(at);
        serve();
        EXPECT_TRUE(sameBank(live(), loaded));
        // The count covers both rounds, so neither waiting result may ever have been swapped in.
        EXPECT_EQ(processor->evolveSwapCount.load(), 0);
    }
}

// A press right after the audio thread swapped a result in, before the timer saw it: each
// history entry is recorded under the seed that made it.
TEST_F(MutateService, EveryHistoryEntryReproducesFromItsSeed)
{
    head.playing = true;
    runTo(bar / 2);
    const Pattern source = live().patterns[0];
    const uint64_t first = press();
    runTo(bar + 2048);
    ASSERT_EQ(processor->evolveSwapCount.load(), 1);
    // No serve() has run since the swap, so the first result must still be recorded with its own
    // seed although a new one is being drawn.
    const uint64_t second = press();
    runTo(2 * bar + 2048);
    serve();

    ASSERT_EQ(processor->mutateHistory.size(), 2u);
    const auto& older = processor->mutateHistory[1];
    const auto& newer = processor->mutateHistory[0];
    EXPECT_EQ(older.seed, first);
    EXPECT_TRUE(samePattern(older.pattern, expected(source, first)));
    EXPECT_EQ(newer.seed, second);
    // The second press worked on the first result, so its source is the older entry's pattern and
    // not the pattern the test started from.
    EXPECT_TRUE(samePattern(newer.pattern, expected(older.pattern, second)));
    EXPECT_TRUE(samePattern(live().patterns[0], newer.pattern));
    EXPECT_EQ(undoDepth(), 2);
}

} // namespace
} // namespace voskar::test
