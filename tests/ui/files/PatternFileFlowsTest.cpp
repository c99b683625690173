// Saving the current pattern to a pattern file and loading one into the current pattern: the
// file the chosen name becomes, the question before another file is replaced, and the undo
// step a load makes.

#include "FileFlowsTestSupport.h"

#include "core/PatternFile.h"
#include "platform/ProductFolders.h"
#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/files/PatternFiles.h"

namespace voskar::test
{
namespace
{

using files::AskReplace;

// Answers every question with answer and notes which file it was about.
struct Questions
{
    // Read when a question comes up and not when ask() is called, so a test may still change it
    // after handing the callback out.
    bool answer = false;
    juce::StringArray asked;

    // The callback keeps a pointer to this object, which therefore has to outlive it. It replies
    // inside the call, so a save that asks has its answer before it returns to the test.
    AskReplace ask()
    {
        return [this](const juce::File& existing, std::function<void(bool)> reply) {
            asked.add(existing.getFileName());
            reply(answer);
        };
    }
};

// Drops the result of the read, so the caller's comparison has to notice a failure. The length is
// set to 1 first, which keeps a pattern that was not read from looking like a plain default one.
Pattern loadedFrom(const juce::File& file)
{
    Pattern p;
    p.length = 1;
    readPatternFile(file, p);
    return p;
}

class PatternFileFlows : public ProcessorTest
{
protected:
    // Looks the bank up at each call, so a check after a publish, a load or an undo sees the
    // current one. The tests call it on the message thread.
    const PatternBankData& live() { return *processor->patternBank.liveBank(); }

    // Makes the callback a load hands its pattern to: it notes the step's name in replaced, then
    // puts the pattern into slot index with an undo step. The index is copied, but the fixture is
    // held by pointer and has to outlive the callback.
    files::ReplacePattern replaceSlot(int index)
    {
        return [this, index](const Pattern& p, const juce::String& name) {
            replaced.add(name);
            files::replacePatternInBank(*processor, index, p, name);
        };
    }

    juce::StringArray replaced;
};

TEST_F(PatternFileFlows, APatternSavedAndLoadedIntoAnotherSlotIsTheSamePatternInOneUndoStep)
{
    const auto folder = freshFolder("pattern-flows");
    onMessageThread([&] {
        // Changes a copy and publishes it as a whole instead of writing into the live bank. The
        // history is cleared afterwards, so the checks below see the steps of the loads alone.
        PatternBankData bank = live();
        bank.patterns[2] = patternWithEverything();
        processor->publishPatternBank(bank);
        processor->undoManager.clearUndoHistory();

        Questions questions;
        // The chosen name "bass" becomes bass.vskpattern. The folder is fresh, so there is nothing
        // to replace and nothing to ask.
        files::savePatternChosen(folder.getChildFile("bass"), live().patterns[2], questions.ask());
        const auto file = folder.getChildFile("bass.vskpattern");
        ASSERT_TRUE(file.existsAsFile());
        EXPECT_TRUE(questions.asked.isEmpty());

        ASSERT_TRUE(files::loadPatternChosen(file, replaceSlot(5)));
        EXPECT_TRUE(samePattern(live().patterns[5], patternWithEverything()));
        EXPECT_EQ(processor->undoManager.getUndoDescriptions(), juce::StringArray{"Load pattern"});

        // The same file again changes nothing and adds no step.
        ASSERT_TRUE(files::loadPatternChosen(file, replaceSlot(5)));
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 1);
        // Two entries against one undo step: the callback ran for both loads, and that the second
        // one changes nothing is settled further on, behind replacePatternInBank.
        EXPECT_EQ(replaced, juce::StringArray({"Load pattern", "Load pattern"}));

        ASSERT_TRUE(processor->undoManager.undo());
        // One undo is enough to bring slot 5 back to an empty pattern. Slot 2 was filled before
        // the history was cleared, so it keeps its content.
        EXPECT_TRUE(samePattern(live().patterns[5], Pattern()));
        EXPECT_TRUE(samePattern(live().patterns[2], patternWithEverything()));

        // A file that does not load leaves everything as it is.
        const auto damaged = folder.getChildFile("damaged.vskpattern");
        damaged.replaceWithText("<VOSKAR_PATTERN>-1.AAAA</VOSKAR_PATTERN>");
        replaced.clear();
        EXPECT_FALSE(files::loadPatternChosen(damaged, replaceSlot(5)));
        // The callback is not called for a file that cannot be read, so slot 5 is never touched by
        // it.
        EXPECT_TRUE(replaced.isEmpty());
        // Looks at the step's name as well as at canUndo, so an unrelated step in the history
        // would not fail the check.
        EXPECT_FALSE(processor->undoManager.canUndo() &&
                     processor->undoManager.getUndoDescription() == "Load pattern");
    });
}

TEST_F(PatternFileFlows, ASaveAsksBeforeReplacingAFileOtherThanTheNameTyped)
{
    const auto folder = freshFolder("pattern-replace");
    Pattern old;
    // The seeds tell the two patterns apart after loading: 1 is the file that was there, 2 the one
    // being saved.
    old.seed = 1;
    Pattern fresh;
    fresh.seed = 2;
    struct Case
    {
        const char* name;
        const char* chosen;
        bool existing, answer;
        // The names the question was about, joined by commas; an empty text means that no question
        // may come up.
        const char* asked;
        bool replaced;
    };
    // The third case has the answer no and is replaced all the same: the name typed is the final
    // one, so the answer is not called for.
    const Case cases[] = {
        {"another file exists under the adjusted name: kept on no", "bass", true, false,
         "bass.vskpattern", false},
        {"another file exists under the adjusted name: replaced on yes", "bass.xml", true, true,
         "bass.vskpattern", true},
        {"the name typed is the file: the dialog has asked", "bass.vskpattern", true, false, "",
         true},
        {"nothing there yet", "bass", false, false, "", true},
    };
    for (const auto& c : cases)
    {
        const auto target = folder.getChildFile("bass.vskpattern");
        // Each case starts without the file the case before it left behind; the last one depends
        // on that, as it has existing set to false.
        target.deleteFile();
        if (c.existing)
            ASSERT_TRUE(writePatternFile(target, old));
        Questions questions;
        questions.answer = c.answer;
        files::savePatternChosen(folder.getChildFile(c.chosen), fresh, questions.ask());
        EXPECT_EQ(questions.asked.joinIntoString(","), c.asked) << c.name;
        EXPECT_EQ(loadedFrom(target).seed, c.replaced ? 2u : 1u) << c.name;
        // The adjusted name has to take the place of the typed one, so no second file may be left
        // under the name as typed.
        EXPECT_FALSE(folder.getChildFile("bass").exists()) << c.name;
        EXPECT_FALSE(folder.getChildFile("bass.xml").exists()) << c.name;
    }
}

// The whole path through the framework's dialog: the folders are made, the name typed gets
// the extension, and a cancelled load changes nothing.
TEST_F(PatternFileFlows, TheDialogsStartInThePatternFolderAndSaveOrCancel)
{
    const auto patterns = files::patternFolder();
    EXPECT_EQ(patterns, platform::applicationDataFolder()
                            .getChildFile("KELDORANVISTRUM")
                            .getChildFile("VOSKAR")
                            .getChildFile("Patterns"));
    // Goes two levels up from Patterns and removes that folder, so the save dialog below has all
    // three levels to make again.
    patterns.getParentDirectory().getParentDirectory().deleteRecursively();

    juce::Component owner;
    std::unique_ptr<juce::FileChooser> chooser;
    const int steps =
        onMessageThread([&] { return processor->undoManager.getUndoDescriptions().size(); });
    onMessageThread([&] {
        tolerateWindowPropertyErrors();
        // The call returns while the dialog is still open. The chooser is kept in the caller's
        // pointer because a juce::FileChooser has to stay alive until its dialog has been
        // answered.
        files::savePatternFile(owner, chooser, patternWithEverything());
    });
    EXPECT_TRUE(patterns.isDirectory()) << "the first dialog makes the folders";
    auto* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    onMessageThread([&] {
        ASSERT_NE(browserOf(*dialog), nullptr);
        EXPECT_EQ(browserOf(*dialog)->getRoot(), patterns);
        EXPECT_TRUE(confirmDialogWith(*dialog, "acid line"));
    });
    // The dialog's answer arrives through the message loop, which has to run before the file can
    // be expected.
    letMessageLoopRun(100);
    const auto saved = patterns.getChildFile("acid line.vskpattern");
    ASSERT_TRUE(saved.existsAsFile());
    EXPECT_TRUE(samePattern(loadedFrom(saved), patternWithEverything()));

    onMessageThread([&] { files::loadPatternFile(owner, chooser, replaceSlot(0)); });
    dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    // The button belongs to JUCE's dialog, so its text is looked up with TRANS, as the dialog
    // does, instead of the product's own tr.
    onMessageThread([&] { EXPECT_TRUE(clickDialogButton(*dialog, TRANS("Cancel"))); });
    letMessageLoopRun(100);
    EXPECT_TRUE(replaced.isEmpty());
    EXPECT_EQ(onMessageThread([&] { return processor->undoManager.getUndoDescriptions().size(); }),
              steps);
    // Lets the chooser go on the message thread, where its dialog was made, and not on the test's
    // thread when the function ends.
    onMessageThread([&] { chooser.reset(); });
}

} // namespace
} // namespace voskar::test
