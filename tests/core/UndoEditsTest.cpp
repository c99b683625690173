// Undoable edits: parameter lists, ISOTOPE code, modulator shapes, macro map and pattern bank,
// undone and redone, and what the audio thread takes over from them.

#include "core/ParameterEdit.h"
#include "core/UndoRecords.h"
#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

// Counts the change gestures the host sees.
struct GestureCounter : juce::AudioProcessorListener
{
    int begun = 0, ended = 0;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++begun; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++ended; }
};

// undoDepth and redoDepth make the hop to the message thread themselves, while undo() hands out
// the bare manager and is used inside such a hop. runBlock stays on the calling thread, so a test
// alternates between editing there and rendering here.
class UndoEdits : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        onMessageThread([&] {
            // copyState flushes parameter values still waiting to enter the tree. It has to come
            // before the clearing: flushed later, they could be recorded as a step that no test
            // made.
            processor->parameters.copyState(); // the constructor's announcements
            processor->undoManager.clearUndoHistory();
        });
    }

    juce::UndoManager& undo() { return processor->undoManager; }
    juce::RangedAudioParameter* parameter(const char* id)
    {
        return processor->parameters.getParameter(id);
    }
    int undoDepth()
    {
        // There is one description per transaction, so this counts steps, not the actions inside
        // them.
        return onMessageThread([&] { return undo().getUndoDescriptions().size(); });
    }
    int redoDepth()
    {
        return onMessageThread([&] { return undo().getRedoDescriptions().size(); });
    }

    // One block on this thread, as the audio thread runs it.
    void runBlock()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi);
    }
};

TEST_F(UndoEdits, AChangeIsAddedOnlyBeyondOneMillionth)
{
    auto* cutoff = parameter("snd.flt.cutoff");
    const float now = cutoff->getValue();
    struct Case
    {
        juce::RangedAudioParameter* parameter;
        float value;
        size_t changes;
    };
    // Both sides of the limit in both directions: a difference of 5.0e-7 is half of it and is left
    // out, 2.0e-6 is twice it and is kept. The last row passes a null parameter, which adds no
    // change.
    const Case cases[] = {
        {cutoff, now + 5.0e-7f, 0}, {cutoff, now - 5.0e-7f, 0}, {cutoff, now + 2.0e-6f, 1},
        {cutoff, now - 2.0e-6f, 1}, {nullptr, 0.5f, 0},
    };
    for (const auto& c : cases)
    {
        // Each row gets its own edit, which is dropped without being performed, so the count
        // starts at zero and the cutoff still equals now for the next row.
        ParameterEdit edit(processor->parameters);
        edit.addChange(c.parameter, c.value);
        EXPECT_EQ(edit.changeCount(), c.changes) << c.value - now;
        EXPECT_EQ(edit.hasChanges(), c.changes > 0);
        EXPECT_FLOAT_EQ(cutoff->getValue(), now) << "nothing is set before the edit is performed";
    }
}

// The value tree copies changed parameters into itself on a timer, some time after the edit, and
// can record them with the same undo manager. The test waits for that timer after the edit, after
// the undo and after the redo, and expects the history to be the same each time as if it had not
// run.
TEST_F(UndoEdits, AParameterEditSurvivesTheTreesLateRecordingInBothDirections)
{
    const char* ids[] = {"snd.fx1.type", "snd.fx1.mix", "snd.flt.cutoff"};
    const float reals[] = {3.0f, 40.0f, 2000.0f};
    float before[3], after[3];
    GestureCounter gestures;
    processor->addListener(&gestures);
    onMessageThread([&] {
        auto edit = std::make_unique<ParameterEdit>(processor->parameters);
        for (int i = 0; i < 3; ++i)
        {
            before[i] = parameter(ids[i])->getValue();
            after[i] = parameter(ids[i])->convertTo0to1(reals[i]);
            // All three must be real changes: an equal value would be left out of the edit, and
            // the gesture counts below would fall short of three.
            ASSERT_NE(after[i], before[i]) << ids[i];
            edit->addChange(parameter(ids[i]), after[i]);
        }
        EXPECT_TRUE(commitParameterEdit(undo(), "FALLOUT type", std::move(edit)));
        undo().beginNewTransaction(); // as the next edit opens its own step
    });
    // One begin and one end for each changed parameter, so the host sees three complete gestures
    // for the single edit.
    EXPECT_EQ(gestures.begun, 3);
    EXPECT_EQ(gestures.ended, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(parameter(ids[i])->getValue(), after[i]) << ids[i];
    // The timer slows down to at most 500 ms between runs while nothing changes, so 600 ms leaves
    // room for at least one run.
    letMessageLoopRun(600); // the tree's own recording timer runs
    // A late record would have landed in the transaction opened after the commit and made this 2.
    EXPECT_EQ(undoDepth(), 1);

    onMessageThread([&] { undo().undo(); });
    // The undo writes the three old values through gestures of its own, on top of the three from
    // the edit.
    EXPECT_EQ(gestures.begun, 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(parameter(ids[i])->getValue(), before[i]) << ids[i];
    letMessageLoopRun(600);
    EXPECT_EQ(undoDepth(), 0);
    ASSERT_EQ(redoDepth(), 1) << "a late record of the undone values wiped the redo step";

    ASSERT_TRUE(onMessageThread([&] { return undo().redo(); }));
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(parameter(ids[i])->getValue(), after[i]) << ids[i];
    letMessageLoopRun(600);
    EXPECT_EQ(undoDepth(), 1);
    EXPECT_EQ(redoDepth(), 0);
    EXPECT_EQ(onMessageThread([&] { return undo().getUndoDescription(); }), "FALLOUT type");
    processor->removeListener(&gestures);
}

TEST_F(UndoEdits, AnEditWithoutChangesLeavesNoStep)
{
    onMessageThread([&] {
        auto* cutoff = parameter("snd.flt.cutoff");
        auto edit = std::make_unique<ParameterEdit>(processor->parameters);
        // The difference is zero, so the edit exists but stays empty. Together with the null edit
        // below this covers both ways of having nothing to commit.
        edit->addChange(cutoff, cutoff->getValue()); // no change
        EXPECT_FALSE(commitParameterEdit(undo(), "Modulate", std::move(edit)));
        EXPECT_FALSE(commitParameterEdit(undo(), "Modulate", nullptr));
        EXPECT_FALSE(undo().canUndo());
        // canUndo does not show a transaction that was opened but never received an action, so the
        // pending name is checked too.
        EXPECT_EQ(undo().getCurrentTransactionName(), "") << "not even an empty named step";
    });
}

// The four edits run on one processor without clearing the history, so their steps pile up to a
// depth of 4. Each has to differ from the current state, because an edit that changes nothing may
// succeed without recording a step.
TEST_F(UndoEdits, EachProcessorEditOpensItsNamedStep)
{
    MacroMap map;
    clearMacroMap(map);
    auto bank = *processor->patternBank.liveBank();
    bank.patterns[1].length = 3;
    ModShape square;
    square.shape = 4;
    struct Case
    {
        const char* name;
        std::function<bool()> edit;
    };
    const Case cases[] = {
        {"Modulator shape", [&] { return processor->setModShape(0, square, true); }},
        {"ISOTOPE of the author",
         [&] {
             // applyAuthorIsotope takes the code from the processor instead of an argument, so it
             // has to be stored first.
             processor->authorIsotopeCode = 0x1234567890ull;
             return processor->applyAuthorIsotope();
         }},
        {"Macro FLARE", [&] { return processor->setMacroMap(map, "Macro FLARE", true); }},
        {"Live recording",
         [&] { return processor->commitPatternEdit(bank, "Live recording", true); }},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(onMessageThread(c.edit)) << c.name;
        EXPECT_EQ(onMessageThread([&] { return undo().getUndoDescription(); }), c.name);
    }
    EXPECT_EQ(undoDepth(), 4);
}

// An edit, an undo or a redo changes the shared shapes, and the audio side takes them over when it
// runs a block. That is why a block is rendered after each of them before the audio copy is read.
TEST_F(UndoEdits, ShapeEditsReachTheAudioThreadAndComeBack)
{
    prepare(*processor, 48000.0, 256);
    ModShape drawn;
    drawn.shape = 6;
    // A rising ramp, so that each point has its own value. Point 20 comes to 0.5 below, which fits
    // 40 points: 20 / 40.
    for (int p = 0; p < modShapePoints; ++p)
        drawn.points[p] = static_cast<float>(p) / modShapePoints;
    const ModShape original = processor->sharedShapes[2];

    // The slot number is held to the valid range: 7 ends up in slot 2, and further down -3 ends up
    // in slot 0.
    ASSERT_TRUE(onMessageThread([&] { return processor->setModShape(7, drawn, true); }));
    runBlock();
    EXPECT_EQ(processor->audioShapes[2].shape, 6) << "slot 7 is slot 2";
    EXPECT_FLOAT_EQ(processor->audioShapes[2].points[20], 0.5f);
    EXPECT_EQ(processor->modulators.shapes[2].shape, 6);

    onMessageThread([&] { undo().undo(); });
    runBlock();
    EXPECT_EQ(processor->audioShapes[2].shape, original.shape);
    EXPECT_FLOAT_EQ(processor->audioShapes[2].points[20], original.points[20]);

    onMessageThread([&] { undo().redo(); });
    runBlock();
    EXPECT_EQ(processor->audioShapes[2].shape, 6);

    // The direct form, as a drag writes every step, leaves no undo step.
    ModShape saw;
    saw.shape = 2;
    onMessageThread([&] { processor->setModShape(-3, saw, false); });
    runBlock();
    EXPECT_EQ(processor->audioShapes[0].shape, 2);
    // The one step is the drawn shape, back in the history after the redo.
    EXPECT_EQ(undoDepth(), 1);
}

// The last argument says whether the edit opens a new step. Without one it merges into the step
// before it, which keeps the oldest map for undo and the newest for redo, as a series of small
// moves needs.
TEST_F(UndoEdits, MacroMapChangesWithoutANewStepMergeIntoOne)
{
    prepare(*processor, 48000.0, 256);
    const MacroMap original = processor->sharedMacroMap;
    MacroMap first = original, second = original;
    first.slots[0][0].max = 0.7f;
    second.slots[0][0].max = 0.9f;
    // This entry is untouched in the first map, so the merged step has to carry the whole second
    // map and not only the value both edits share.
    second.slots[2][5] = {9, -0.5f, 0.5f, 0.25f};

    ASSERT_TRUE(
        onMessageThread([&] { return processor->setMacroMap(first, "Macro FLARE", true); }));
    ASSERT_TRUE(onMessageThread([&] { return processor->setMacroMap(second, "ignored", false); }));
    EXPECT_EQ(undoDepth(), 1);
    // The step count alone would also be 1 with two actions side by side in one transaction. One
    // action shows that they were really merged.
    EXPECT_EQ(onMessageThread([&] { return undo().getNumActionsInCurrentTransaction(); }), 1);
    runBlock();
    EXPECT_TRUE(macroMapsEqual(processor->audioMacroMap, second));

    onMessageThread([&] { undo().undo(); });
    runBlock();
    EXPECT_TRUE(macroMapsEqual(processor->audioMacroMap, original))
        << "one undo returns to the map from before the series";
    onMessageThread([&] { undo().redo(); });
    runBlock();
    EXPECT_TRUE(macroMapsEqual(processor->audioMacroMap, second));

    // An unchanged map is accepted and records nothing.
    ASSERT_TRUE(onMessageThread([&] { return processor->setMacroMap(second, "Again", true); }));
    EXPECT_EQ(undoDepth(), 1);
    // The name "Again" has not replaced the old one, so asking for a new step with an equal map
    // does not even open one.
    EXPECT_EQ(onMessageThread([&] { return undo().getUndoDescription(); }), "Macro FLARE");
}

// A bank is replaced as a whole, never changed in place: the edit works on a copy, and publishing
// makes another bank the live one. Hence liveBank() is asked again after every edit, undo and
// redo.
TEST_F(UndoEdits, PatternEditsPublishUndoAndRedoTheBank)
{
    prepare(*processor, 48000.0, 256);
    runBlock();
    const int originalLength = processor->patternBank.liveBank()->patterns[4].length;
    auto edited = *processor->patternBank.liveBank();
    edited.patterns[4].length = 7;

    processor->patternBank.inBlock = true; // as if a block were running on the audio thread
    ASSERT_TRUE(onMessageThread(
        [&] { return processor->commitPatternEdit(edited, "Step lane edit", true); }));
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[4].length, 7);
    EXPECT_GE(processor->patternBank.retiredCount(), 1u)
        << "the previous bank stays allocated while a block may read it";
    processor->patternBank.inBlock = false;
    runBlock();
    runBlock();
    // With the flag down and blocks rendered on the new bank, the old one has no reader left and
    // collecting can free it.
    onMessageThread([&] { processor->patternBank.collectRetired(); });
    EXPECT_EQ(processor->patternBank.retiredCount(), 0u);

    onMessageThread([&] { undo().undo(); });
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[4].length, originalLength);
    onMessageThread([&] { undo().redo(); });
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[4].length, 7);
}

TEST_F(UndoEdits, AnAppliedBankIsRecordedWithoutBeingPublishedAgain)
{
    // A copy, not a reference to the live bank, since the undo needs these contents after that
    // bank has been replaced.
    const auto before = *processor->patternBank.liveBank();
    auto after = before;
    after.patterns[0].length = 9;
    onMessageThread([&] { processor->publishPatternBank(after); }); // the swap at the bar line
    const auto* live = processor->patternBank.liveBank();

    onMessageThread([&] {
        undo().beginNewTransaction("MUTATE");
        // The undo manager takes ownership of the action. Its first perform leaves the live bank
        // alone because the change is already in place; undo and redo do publish.
        undo().perform(new AppliedEdit(*processor, before, after));
    });
    // The addresses are compared, not the contents: publishing again would give an equal bank at
    // another address.
    EXPECT_EQ(processor->patternBank.liveBank(), live);
    onMessageThread([&] { undo().undo(); });
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[0].length, before.patterns[0].length);
    onMessageThread([&] { undo().redo(); });
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[0].length, 9);
}

TEST_F(UndoEdits, TheAuthorsCodeIsRefusedWhenLockedAbsentOrAlreadySet)
{
    constexpr uint64_t own = 0x1111111111ull, author = 0x2222222222ull;
    struct Case
    {
        const char* name;
        uint64_t author;
        bool locked;
        bool applied;
    };
    // The applied row has to stay last. The undo and redo after the loop work on the step it
    // leaves behind, with the lock open and the author's code set.
    const Case cases[] = {
        {"no author code", 0, false, false},
        {"already the code", own, false, false},
        {"locked", author, true, false},
        {"applied", author, false, true},
    };
    for (const auto& c : cases)
    {
        // Cleared for each row, so the depth is 1 when this row applied the code and 0 when it was
        // refused.
        onMessageThread([&] { undo().clearUndoHistory(); });
        processor->isotopeCode = own;
        processor->authorIsotopeCode = c.author;
        processor->isotopeLocked = c.locked;
        EXPECT_EQ(onMessageThread([&] { return processor->applyAuthorIsotope(); }), c.applied)
            << c.name;
        EXPECT_EQ(processor->isotopeCode.load(), c.applied ? author : own) << c.name;
        EXPECT_EQ(undoDepth(), c.applied ? 1 : 0) << c.name;
    }

    // Undone while unlocked the old code comes back; undone while locked the undo fails,
    // and the undo manager drops its history.
    onMessageThread([&] { undo().undo(); });
    EXPECT_EQ(processor->isotopeCode.load(), own);
    onMessageThread([&] { undo().redo(); });
    EXPECT_EQ(processor->isotopeCode.load(), author);
    processor->isotopeLocked = true;
    onMessageThread([&] { undo().undo(); });
    EXPECT_EQ(processor->isotopeCode.load(), author);
    EXPECT_EQ(undoDepth(), 0);
    EXPECT_EQ(redoDepth(), 0);

    // A code that already holds the wanted value counts as written, locked or not: the step
    // stays in the history both ways.
    processor->isotopeLocked = false;
    processor->isotopeCode = own;
    ASSERT_TRUE(onMessageThread([&] { return processor->applyAuthorIsotope(); }));
    processor->isotopeCode = own; // set back by other means
    EXPECT_TRUE(onMessageThread([&] { return undo().undo(); }));
    EXPECT_EQ(redoDepth(), 1);
    // The redo wants the author's code and finds it already there, so it succeeds although the
    // lock is closed.
    processor->isotopeCode = author;
    processor->isotopeLocked = true;
    EXPECT_TRUE(onMessageThread([&] { return undo().redo(); }));
    EXPECT_EQ(undoDepth(), 1);
    processor->isotopeLocked = false;
}

} // namespace
} // namespace voskar::test
