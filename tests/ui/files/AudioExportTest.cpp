// The current pattern rendered to a WAV file: the file a drag offers, what an independent
// reader finds in it, the copy to where the user chose and the dialog cancelled.

#include "FileFlowsTestSupport.h"

#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/files/AudioExport.h"


namespace voskar::test
{
namespace
{

// What an independent reader says about a file: "channels bits frames rate".
juce::String soxInfo(const juce::File& file)
{
#if JUCE_LINUX
    juce::String seen;
    for (const char* what : {"-c", "-b", "-s", "-r"})
    {
        juce::ChildProcess sox;
        if (!sox.start(juce::StringArray{"soxi", what, file.getFullPathName()}))
            return "soxi did not start";
        seen << sox.readAllProcessOutput().trim() << " ";
    }
    return seen.trim();
#else
    const auto read = readAudioFile(file);
    return juce::String(read.channels) + " " + juce::String(read.bits) + " " +
           juce::String(read.frames) + " " + juce::String(juce::roundToInt(read.sampleRate));
#endif
}

class AudioExport : public ProcessorTest
{
};

TEST_F(AudioExport, PatternThreeRendersToItsOwnFileInThePrivateFolder)
{
    const auto file = onMessageThread([&] { return files::dragWavOut(*processor, 2); });
    EXPECT_EQ(file, scratchFolder().getChildFile("VOSKAR Pattern 3.wav"));
    ASSERT_TRUE(file.existsAsFile());
    // Sixteen sixteenths at 120 BPM are two seconds, and two seconds of tail follow.
    EXPECT_EQ(soxInfo(file), "2 24 192000 48000");

#if JUCE_LINUX
    // An unusable folder: no render is offered.
    const auto base = freshFolder("wav-no-cache");
    const auto plain = base.getChildFile("plain");
    ASSERT_TRUE(plain.replaceWithText("not a folder"));
    const CacheFolderAt at(plain);
    EXPECT_EQ(onMessageThread([&] { return files::dragWavOut(*processor, 2); }), juce::File());
#endif
}

TEST_F(AudioExport, TheCopyStepAddsTheWavExtension)
{
    const auto folder = freshFolder("wav-copy");
    const auto temporary = folder.getChildFile("VOSKAR Pattern 1.wav");
    ASSERT_TRUE(writeWavFile(temporary, 48000.0, 2, 100, [](int c, int i) {
        return 0.001f * static_cast<float>(i - c);
    }));
    const files::AskReplace never = [](const juce::File&, std::function<void(bool)>) {
        FAIL() << "nothing to ask about";
    };
    files::copyExport(temporary, folder.getChildFile("x"), ".wav", never);
    EXPECT_TRUE(folder.getChildFile("x.wav").hasIdenticalContentTo(temporary));
    files::copyExport(temporary, folder.getChildFile("take.aiff"), ".wav", never);
    EXPECT_TRUE(folder.getChildFile("take.wav").hasIdenticalContentTo(temporary));
    EXPECT_FALSE(folder.getChildFile("take.aiff").exists());
}

// Through the framework's dialog: pattern 12 proposes its name in Documents; a name typed
// without extension gets it; cancelling leaves only the temporary file.
// What the dialog's text fields hold.
juce::StringArray fieldTexts(juce::Component& dialog)
{
    juce::Array<juce::TextEditor*> editors;
    findAll(dialog, editors);
    juce::StringArray texts;
    for (auto* e : editors)
        texts.add(e->getText());
    return texts;
}

TEST_F(AudioExport, TheDialogProposesThePatternsNameAndCancelWritesNothing)
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    documents.deleteRecursively();
    ASSERT_TRUE(documents.createDirectory());
    scratchFolder().deleteRecursively();

    juce::Component owner;
    std::unique_ptr<juce::FileChooser> chooser;
    onMessageThread([&] {
        tolerateWindowPropertyErrors();
        files::exportWav(*processor, owner, chooser, 11);
    });
    auto* dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    onMessageThread([&] {
        ASSERT_NE(browserOf(*dialog), nullptr);
        EXPECT_EQ(browserOf(*dialog)->getRoot(), documents);
        const auto texts = fieldTexts(*dialog);
        EXPECT_TRUE(texts.contains("VOSKAR Pattern 12.wav")) << texts.joinIntoString("|");
        EXPECT_TRUE(confirmDialogWith(*dialog, "night drive"));
    });
    letMessageLoopRun(100);
    const auto temporary = scratchFolder().getChildFile("VOSKAR Pattern 12.wav");
    ASSERT_TRUE(temporary.existsAsFile());
    EXPECT_TRUE(documents.getChildFile("night drive.wav").hasIdenticalContentTo(temporary));

    documents.getChildFile("night drive.wav").deleteFile();
    onMessageThread([&] { files::exportWav(*processor, owner, chooser, 11); });
    dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    onMessageThread([&] { EXPECT_TRUE(clickDialogButton(*dialog, TRANS("Cancel"))); });
    letMessageLoopRun(100);
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ(scratchFolder().findChildFiles(juce::File::findFilesAndDirectories, false),
              juce::Array<juce::File>{temporary});

    // An account without a Documents folder: the name in the home folder, never in whatever
    // folder the program happened to start from.
    ASSERT_TRUE(documents.deleteRecursively());
    onMessageThread([&] { files::exportWav(*processor, owner, chooser, 11); });
    dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    onMessageThread([&] {
        ASSERT_NE(browserOf(*dialog), nullptr);
        EXPECT_EQ(browserOf(*dialog)->getRoot(),
                  juce::File::getSpecialLocation(juce::File::userHomeDirectory));
        const auto texts = fieldTexts(*dialog);
        EXPECT_TRUE(texts.contains("VOSKAR Pattern 12.wav")) << texts.joinIntoString("|");
        EXPECT_TRUE(clickDialogButton(*dialog, TRANS("Cancel")));
    });
    letMessageLoopRun(100);
    onMessageThread([&] { chooser.reset(); });
}

} // namespace
} // namespace voskar::test
