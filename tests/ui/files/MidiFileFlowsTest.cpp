// The current pattern dragged out or exported as a MIDI file, and a MIDI file imported into the
// current pattern: where the files go, what the copy step writes, what the user is told.

#include "FileFlowsTestSupport.h"

#include "core/PatternMidi.h"
#include "engine/StepTiming.h"
#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"
#include "ui/files/MidiFiles.h"

#include <cstdlib>

#if JUCE_LINUX
#include <sys/stat.h>
#endif

namespace voskar::test
{
namespace
{

// Builds the four-step pattern that the tests below write, read back and import. The steps differ
// in one field each, so a mix-up of steps or fields shows: step 0 has stepDose beside stepGate,
// step 1 has semitone 3, step 2 has no flags and is the rest between the notes, step 3 has octave
// 1. Steps 1 and 3 keep the flags a fresh Pattern gives them.
Pattern threeNotes()
{
    Pattern p;
    p.length = 4;
    p.steps[0].flags = stepGate | stepDose;
    p.steps[1].semitone = 3;
    p.steps[2].flags = 0;
    p.steps[3].octave = 1;
    return p;
}

class MidiFileFlows : public ProcessorTest
{
};

TEST_F(MidiFileFlows, ADragWritesThePatternIntoAPrivateFolderOfTheUsersCache)
{
    const auto cache = freshFolder("midi-cache");
    // Has to be in place before the drag and live to the end of the test: on Linux scratchFolder
    // reads XDG_CACHE_HOME at each call, and the destructor puts the earlier value back.
    const CacheFolderAt at(cache);
    const auto file = onMessageThread([&] { return files::dragMidiOut(*processor, threeNotes(), 2); });
    // The pattern index counts from zero and the file name from one, so index 2 gives "VOSKAR
    // Pattern 3.mid".
    EXPECT_EQ(file, scratchFolder().getChildFile("VOSKAR Pattern 3.mid"));
    ASSERT_TRUE(file.existsAsFile());
#if JUCE_LINUX
    struct stat info = {};
    ASSERT_EQ(stat(file.getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    // st_mode holds the kind of file too, so the mask leaves just the permission bits. 0700 lets
    // the owner read, write and enter the folder and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif
    Pattern back;
    // The reader is told the step length in quarter notes, and it has to match the one used for
    // writing, or the notes would fall on other steps. 0.25 is the length the processor's
    // untouched rate is expected to give.
    ASSERT_TRUE(readMidiFile(file, 0.25, back));
    EXPECT_EQ(back.length, 4);
    EXPECT_EQ(back.steps[0].flags, stepGate | stepDose);
    EXPECT_EQ(back.steps[1].semitone, 3);
    EXPECT_EQ(back.steps[2].flags, 0);
    EXPECT_EQ(back.steps[3].octave, 1);
}

TEST_F(MidiFileFlows, NoPrivateFolderMeansNoFile)
{
#if !JUCE_LINUX
    GTEST_SKIP() << "the scratch folder is the user's own temporary folder";
#else
    const auto base = freshFolder("midi-no-cache");
    const auto shared = base.getChildFile("shared");
    ASSERT_TRUE(shared.createDirectory());
    const auto planted = base.getChildFile("planted");
    ASSERT_TRUE(planted.createDirectory());
    // JUCE makes the link at the path in the argument and lets it point to the file it is called
    // on: planted/VOSKAR leads to shared. That is the folder name scratchFolder looks for below
    // the cache, so a write that followed the link would land in shared.
    ASSERT_TRUE(shared.createSymbolicLink(planted.getChildFile("VOSKAR"), true));
    const CacheFolderAt at(planted);
    // An empty juce::File means that nothing was written. startFileDrag turns such a file down, so
    // no drag would start from it.
    EXPECT_EQ(onMessageThread([&] { return files::dragMidiOut(*processor, threeNotes(), 0); }),
              juce::File());
    EXPECT_EQ(shared.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
        << "nothing is written through a link planted in the cache folder";
#endif
}

TEST_F(MidiFileFlows, TheConversionFollowsTheSequencersRateAndGate)
{
    // Looks the rate up by its length, so the test does not depend on the order of the rates. 0.5
    // is exact in binary, which makes the == reliable. If no rate matches, eighth stays -1 and the
    // assertion ends the test before the index reaches seq.rate.
    int eighth = -1;
    for (int rate = 0; rate < 12 && eighth < 0; ++rate)
        if (stepLengthBeats(rate) == 0.5)
            eighth = rate;
    ASSERT_GE(eighth, 0);
    onMessageThread([&] {
        setParameter(*processor, "seq.rate", static_cast<float>(eighth));
        // The parameter is in percent and the conversion in fractions of a step: 75 has to come
        // out as 0.75.
        setParameter(*processor, "seq.gate", 75.0f);
    });
    const auto c = files::midiConversion(*processor);
    EXPECT_DOUBLE_EQ(c.stepQuarters, 0.5);
    EXPECT_DOUBLE_EQ(c.gate, 0.75);

    const auto cache = freshFolder("midi-rate");
    const CacheFolderAt at(cache);
    const auto file = onMessageThread([&] { return files::dragMidiOut(*processor, threeNotes(), 0); });
    juce::FileInputStream in(file);
    juce::MidiFile midi;
    ASSERT_TRUE(midi.readFrom(in));
    // Eighth steps of 240 ticks, notes of three quarters of a step.
    EXPECT_EQ(midi.getTrack(0)->getEndTime(), 4 * 240);
    // The first note starts at event 2, after two events that are not checked here, and event 3
    // ends it: 0.75 of a 240 tick step is 180.
    EXPECT_TRUE(midi.getTrack(0)->getEventPointer(2)->message.isNoteOn());
    EXPECT_EQ(midi.getTrack(0)->getEventPointer(3)->message.getTimeStamp(), 180);
}

TEST_F(MidiFileFlows, TheCopyStepWritesTheMidiExtensionAndAsksBeforeReplacingAnotherFile)
{
    const auto folder = freshFolder("midi-copy");
    const auto temporary = folder.getChildFile("VOSKAR Pattern 1.mid");
    ASSERT_TRUE(writeMidiFile(threeNotes(), 0.25, 0.5, 120.0, temporary));
    juce::StringArray asked;
    bool answer = false;
    // Replies inside the call, so the result of copyExport can be checked on the next line. It
    // reads answer by reference, so changing answer further down changes the reply.
    const files::AskReplace ask = [&](const juce::File& f, std::function<void(bool)> reply) {
        asked.add(f.getFileName());
        reply(answer);
    };
    // A name without an extension becomes x.mid. Nothing exists under it, so no question is noted
    // in asked.
    files::copyExport(temporary, folder.getChildFile("x"), midiFileExtension, ask);
    EXPECT_TRUE(folder.getChildFile("x.mid").hasIdenticalContentTo(temporary));
    folder.getChildFile("y.mid").replaceWithText("mine");
    // y.midi is changed to y.mid, a name that was not the one chosen, so the file already there
    // brings up the question. The reply is no and "mine" stays.
    files::copyExport(temporary, folder.getChildFile("y.midi"), midiFileExtension, ask);
    EXPECT_EQ(asked, juce::StringArray{"y.mid"});
    EXPECT_EQ(folder.getChildFile("y.mid").loadFileAsString(), "mine");
    answer = true;
    files::copyExport(temporary, folder.getChildFile("y.midi"), midiFileExtension, ask);
    EXPECT_TRUE(folder.getChildFile("y.mid").hasIdenticalContentTo(temporary));
    EXPECT_FALSE(folder.getChildFile("y.midi").exists());

    // A copy that cannot be made keeps what was there.
    EXPECT_FALSE(files::replaceWithCopy(folder.getChildFile("gone.mid"), folder.getChildFile("x.mid")));
    EXPECT_TRUE(folder.getChildFile("x.mid").hasIdenticalContentTo(temporary));
}

TEST_F(MidiFileFlows, AnImportReplacesThePatternOrSaysWhyNot)
{
    const auto folder = freshFolder("midi-import");
    const auto good = folder.getChildFile("good.mid");
    ASSERT_TRUE(writeMidiFile(threeNotes(), 0.25, 0.5, 120.0, good));
    const auto text = folder.getChildFile("text.mid");
    // Starts with the four letters that open a real MIDI file, so looking at those alone would not
    // be enough to turn it down.
    ASSERT_TRUE(text.replaceWithText("MThd but not really"));

    juce::StringArray replaced, warnings;
    Pattern got;
    const files::ReplacePattern replace = [&](const Pattern& p, const juce::String& name) {
        replaced.add(name);
        got = p;
    };
    const files::Warn warn = [&](const juce::String& title, const juce::String& message) {
        warnings.add(title + "|" + message);
    };
    // The braces hold the step length in quarters and the gate, the same numbers good.mid was
    // written with above.
    EXPECT_TRUE(files::importMidiChosen(good, {0.25, 0.5}, replace, warn));
    EXPECT_EQ(replaced, juce::StringArray{"Import MIDI"});
    EXPECT_EQ(got.length, 4);
    EXPECT_TRUE(warnings.isEmpty());

    EXPECT_FALSE(files::importMidiChosen(text, {0.25, 0.5}, replace, warn));
    // Still the one entry from the good file: an unreadable file leads to warn and does not reach
    // replace.
    EXPECT_EQ(replaced.size(), 1);
    EXPECT_EQ(warnings, juce::StringArray{"Import MIDI|This file has no notes VOSKAR can read."});

    // Through the processor's own undo record, as the step lane does it.
    onMessageThread([&] {
        // importMidiChosen only knows the callback, so the caller decides where the pattern goes.
        // Here it goes into slot 7 of the bank, and the name handed over becomes the name of the
        // undo step.
        const auto into = [&](const Pattern& p, const juce::String& name) {
            files::replacePatternInBank(*processor, 7, p, name);
        };
        ASSERT_TRUE(files::importMidiChosen(good, {0.25, 0.5}, into, warn));
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "Import MIDI");
        EXPECT_EQ(processor->patternBank.liveBank()->patterns[7].length, 4);
    });
}

} // namespace
} // namespace voskar::test
