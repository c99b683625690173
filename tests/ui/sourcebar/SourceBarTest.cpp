// The standalone program's source bar on the real editor of a standalone processor: its layout,
// its settings, the transport keys and buttons, the loop player with a generated loop, the
// recorder in every format, the MIDI input box and the plug-ins, where it is absent. The audio
// tests run the processor's blocks on the test thread, as the device's callback would, and
// measure what comes out.

#include "ui/editor/SourceBar.h"
#include "ui/editor/SourceBarModel.h"
#include "ui/editor/StandaloneSettings.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/UiSettings.h"

#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/TextFit.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr double pi = 3.14159265358979323846;

// Takes the place of the real keyboard, so a key held on the machine that runs the tests cannot
// change a result.
class NoKeysDown final : public platform::KeyStates
{
public:
    bool isCharacterKeyDown(juce::juce_wchar) const override { return false; }
    bool isCtrlOrAltDown() const override { return false; }
    bool isForeground() const override { return true; }
};

// Stores an empty value under the bar's keys, which the bar treats like a missing setting: the
// next one opened starts with 120 BPM, WITH SEQ on and REC LOOP off.
void forgetBarSettings()
{
    for (const auto* key : {SourceBar::tempoKey, SourceBar::withSeqKey, SourceBar::recordLoopKey})
        writeStandaloneSetting(key, {});
}

void press(juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    // juce::Button declares these handlers protected; through the Component base they are public.
    auto& component = static_cast<juce::Component&>(button);
    component.mouseDown(test::mouseAt(button, centre));
    component.mouseUp(test::mouseAt(button, centre));
}

// A test gets its own processor and loop file from SetUp and opens the editor itself, so that it
// can write settings first. The editor is used on the message thread and render runs on the test
// thread; onMessageThread returns only when its work is done, so the two alternate and do not
// overlap.
class SourceBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        onMessageThread([] {
            UiSettings::shared()->setUpdateAutoCheck(false);
            forgetBarSettings();
        });
        processor = test::makeStandaloneProcessor();
        loopFile = test::freshFolder("loops").getChildFile("Drum Loop.wav");
        // Two seconds of a 300 Hz sine at half scale.
        ASSERT_TRUE(
            test::writeWavFile(loopFile, rate, 2, 2 * static_cast<int>(rate), [](int, int i) {
                // At 48000 Hz one period is 160 samples, so the 96000 frames hold exactly 600
                // periods and a repeating loop joins its end to its start without a jump.
                return 0.5f * static_cast<float>(std::sin(2.0 * pi * 300.0 * i / rate));
            }));
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The editor refers to the processor, so it has to go first. The settings after it are
            // shared by the whole program and would otherwise carry over into the next test.
            editor.reset();
            forgetBarSettings();
            test::useLanguageAndSkin("en", 0);
            UiSettings::shared()->setRecordFormat(0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        test::destroyOnMessageThread(processor);
    }

    // Message thread.
    SourceBar& openEditor()
    {
        // Assigning builds the new editor before the old one is destroyed, so a test that reopens
        // the editor calls editor.reset() first.
        editor = std::make_unique<Editor>(*processor);
        editor->setKeyStates(std::make_unique<NoKeysDown>());
        editor->setSize(Editor::designWidth, Editor::designHeight);
        auto* bar = editor->getSourceBar();
        EXPECT_NE(bar, nullptr);
        bar->onMessage = [this](const juce::String& title, const juce::String& text) {
            messages.add(title + " / " + text);
        };
        return *bar;
    }
    SourceBar& bar() { return *editor->getSourceBar(); }

    // Blocks of the processor's output, as the device's callback asks for them.
    // paced: about as fast as a device asks for them, so that the reader thread keeps up.
    juce::AudioBuffer<float> render(int blocks, bool paced = false)
    {
        juce::AudioBuffer<float> all(2, blocks * block);
        juce::AudioBuffer<float> buffer(2, block);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            // processBlock takes its input from the buffer it writes to, so the previous block's
            // output must not be fed back in.
            buffer.clear();
            midi.clear();
            processor->processBlock(buffer, midi);
            // A block of 512 samples lasts about 10.7 ms at 48000 Hz; sleeping 8 ms leaves some
            // time for the processing itself.
            if (paced)
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
            for (int c = 0; c < 2; ++c)
                all.copyFrom(c, b * block, buffer, c, 0, block);
        }
        return all;
    }
    // The level of the loop's 300 Hz in a rendered run (its amplitude, through one correlation).
    static double toneAmplitude(const juce::AudioBuffer<float>& audio, int channel)
    {
        // Correlating with both a cosine and a sine makes the result independent of the tone's
        // phase: for amplitude 0.5 the root comes to 0.25 * n and the return value to 0.5. Over
        // whole periods of 160 samples this is exact; a partial period at the end adds a small
        // error, which the tests' tolerances allow for.
        double re = 0.0, im = 0.0;
        const int n = audio.getNumSamples();
        for (int i = 0; i < n; ++i)
        {
            const double phase = 2.0 * pi * 300.0 * i / rate;
            re += audio.getSample(channel, i) * std::cos(phase);
            im += audio.getSample(channel, i) * std::sin(phase);
        }
        return 2.0 * std::sqrt(re * re + im * im) / n;
    }
    // Renders until the reader thread has caught up and the loop sounds (at most about 2 s).
    double loopAmplitudeOnceBuffered()
    {
        double amplitude = 0.0;
        // 0.05 is a tenth of the file's own amplitude, enough to tell sound from silence. If no
        // attempt reaches it, the last low value goes back to the caller.
        for (int attempt = 0; attempt < 40 && amplitude < 0.05; ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            amplitude = toneAmplitude(render(8, true), 0);
        }
        // The first sounding blocks may still have missed some of the start.
        return amplitude < 0.05 ? amplitude : toneAmplitude(render(8, true), 0);
    }

    std::unique_ptr<VoskarAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
    juce::File loopFile;
    juce::StringArray messages;
};

TEST(SourceBarLayout, TheEditorsBarPlacesEveryControl)
{
    const auto l = sourcebar::layoutFor(1416, 44);
    struct Case
    {
        const char* name;
        juce::Rectangle<int> box, expected;
    };
    // The boxes are 30 high with 7 above and below, 30 + 14 = 44, and the last one ends at 1276 +
    // 128 = 1404, 12 before the bar's right edge.
    const Case cases[] = {
        {"start", l.start, {12, 7, 62, 30}},       {"tempo", l.tempo, {80, 7, 84, 30}},
        {"label", l.label, {180, 7, 118, 30}},     {"open", l.open, {302, 7, 30, 30}},
        {"repeat", l.repeat, {407, 7, 30, 30}},    {"with seq", l.withSeq, {442, 7, 90, 30}},
        {"level", l.level, {542, 7, 118, 30}},     {"wave", l.wave, {670, 7, 296, 30}},
        {"record", l.record, {976, 7, 30, 30}},    {"rec loop", l.recLoop, {1012, 7, 90, 30}},
        {"midi", l.midiInput, {1112, 7, 156, 30}}, {"audio", l.audioSettings, {1276, 7, 128, 30}}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box, c.expected) << c.name;

    // A bar too narrow for everything: nothing overlaps and nothing has a negative size.
    const auto narrow = sourcebar::layoutFor(700, 10);
    EXPECT_EQ(narrow.start.getHeight(), 0);
    EXPECT_GE(narrow.wave.getWidth(), 0);
    EXPECT_LE(narrow.level.getRight(), narrow.record.getX());
    EXPECT_LE(narrow.audioSettings.getRight(), 688);
}

TEST(SourceBarRecordings, NamesCarryTheTimeAndTheFormatAndNeverReplaceATake)
{
    const juce::Time started(2026, 2, 3, 14, 5, 9); // months count from 0
    // Numbers outside 0 to 2 take the nearest valid format, so 7 gives an Ogg name and -1 a WAV
    // name.
    const std::pair<int, const char*> cases[] = {
        {0, ".wav"}, {1, ".flac"}, {2, ".ogg"}, {7, ".ogg"}, {-1, ".wav"}};
    for (const auto& [format, extension] : cases)
        EXPECT_EQ(sourcebar::recordingName(started, format),
                  juce::String("VOSKAR 2026-03-03 14-05-09") + extension)
            << format;

    const auto folder = test::freshFolder("takes");
    const auto name = sourcebar::recordingName(started, 0);
    // A name counts as taken once its file exists, so the create() calls are what makes the next
    // request move on. Numbering starts at 2 and goes before the extension.
    const auto first = sourcebar::freeRecordingFile(folder, name);
    EXPECT_EQ(first, folder.getChildFile(name));
    ASSERT_TRUE(first.create());
    const auto second = sourcebar::freeRecordingFile(folder, name);
    EXPECT_EQ(second.getFileName(), "VOSKAR 2026-03-03 14-05-09 (2).wav");
    ASSERT_TRUE(second.create());
    EXPECT_EQ(sourcebar::freeRecordingFile(folder, name).getFileName(),
              "VOSKAR 2026-03-03 14-05-09 (3).wav");
}

TEST(SourceBarSeeking, PressesAreLimitedToTheLoopAndANarrowStripDoesNotSeek)
{
    const juce::Rectangle<int> wave(670, 7, 296, 30); // drawing width 204
    struct Case
    {
        int x;
        double seconds;
    };
    // x = 772 is (772 - 670) / 204 = 0.5 of the 10 seconds. 960 lies past the drawing, in the text
    // column, and counts as the end; 600 lies left of the strip and counts as the start.
    const Case cases[] = {{670, 0.0}, {772, 5.0}, {874, 10.0}, {960, 10.0}, {600, 0.0}};
    for (const auto& c : cases)
    {
        const auto s = sourcebar::seekSeconds(c.x, wave, 10.0);
        ASSERT_TRUE(s.has_value()) << c.x;
        EXPECT_NEAR(*s, c.seconds, 1e-9) << c.x;
    }
    // The text column takes 296 - 204 = 92 pixels, so a width of 92 leaves no drawing to seek in,
    // while 93 leaves one pixel, which is enough.
    EXPECT_FALSE(sourcebar::seekSeconds(700, wave.withWidth(92), 10.0).has_value());
    EXPECT_TRUE(sourcebar::seekSeconds(700, wave.withWidth(93), 10.0).has_value());
    // Seconds are cut, not rounded: 125.9 is 2 minutes and 5.9 seconds. Negative times show as
    // zero.
    EXPECT_EQ(sourcebar::timeText(125.9), "2:05");
    EXPECT_EQ(sourcebar::timeText(-3.0), "0:00");
}

TEST_F(SourceBarTest, StoredSettingsAreReadLimitedAndMissingOnesTakeTheirDefaults)
{
    onMessageThread([&] {
        // Values unlike the defaults, so the checks pass only if opening the editor writes to the
        // processor.
        processor->transportTempo = 77.0;
        processor->loopWithSequencer = false;
        processor->recordLoop = true;
        openEditor();
        EXPECT_DOUBLE_EQ(processor->transportTempo.load(), 120.0);
        EXPECT_TRUE(processor->loopWithSequencer.load());
        EXPECT_FALSE(processor->recordLoop.load());
        EXPECT_TRUE(bar().withSeqToggle.getToggleState());

        writeStandaloneSetting(SourceBar::tempoKey, 500);
        writeStandaloneSetting(SourceBar::withSeqKey, false);
        writeStandaloneSetting(SourceBar::recordLoopKey, true);
        editor.reset();
        openEditor();
        EXPECT_DOUBLE_EQ(processor->transportTempo.load(), 300.0);
        EXPECT_DOUBLE_EQ(bar().tempoField.getTempo(), 300.0);
        EXPECT_FALSE(processor->loopWithSequencer.load());
        EXPECT_TRUE(processor->recordLoop.load());
        EXPECT_TRUE(bar().recLoopToggle.getToggleState());

        // What the user changes is stored for the next start.
        press(bar().recLoopToggle);
        EXPECT_FALSE(processor->recordLoop.load());
        // The fallback given here is true, so false can only come from the store.
        EXPECT_FALSE(static_cast<bool>(readStandaloneSetting(SourceBar::recordLoopKey, true)));
        bar().tempoField.setTempo(98.5, true);
        EXPECT_DOUBLE_EQ(processor->transportTempo.load(), 98.5);
        EXPECT_DOUBLE_EQ(static_cast<double>(readStandaloneSetting(SourceBar::tempoKey, 0)), 98.5);
    });
}

TEST_F(SourceBarTest, StartSpaceAndTheTempoDriveTheProgramsOwnTransport)
{
    test::prepare(*processor, rate, block);
    test::setParameter(*processor, "seq.on", 1.0f);
    onMessageThread([&] {
        auto& b = openEditor();
        EXPECT_EQ(b.startButton.getButtonText(), "START");
        press(b.startButton);
        EXPECT_TRUE(processor->transportPlaying.load());
        EXPECT_EQ(b.startButton.getButtonText(), "STOP");
        EXPECT_TRUE(b.startButton.getToggleState());
        press(b.startButton);
        EXPECT_FALSE(processor->transportPlaying.load());

        // Space acts once per press, however long it is held.
        const juce::KeyPress space(juce::KeyPress::spaceKey);
        // The held key's repeat also returns true: it is used up but toggles nothing. Only after
        // keyStateChanged, with NoKeysDown reporting the key as up, does the next press count.
        EXPECT_TRUE(editor->keyPressed(space));
        EXPECT_TRUE(processor->transportPlaying.load());
        EXPECT_TRUE(editor->keyPressed(space)) << "the key repeats while held";
        EXPECT_TRUE(processor->transportPlaying.load());
        editor->keyStateChanged(false);
        EXPECT_TRUE(editor->keyPressed(space));
        EXPECT_FALSE(processor->transportPlaying.load());
        editor->keyStateChanged(false);

        // The tempo field's drag reaches the transport.
        auto& field = b.tempoField;
        const juce::Point<float> down(40.0f, 15.0f);
        // Ten pixels up from 120 BPM give 125, half a BPM per pixel. The release happens back at
        // the starting point and must not undo the drag.
        field.mouseDown(test::mouseAt(field, down, test::left, down));
        field.mouseDrag(
            test::mouseAt(field, down + juce::Point<float>(0, -10), test::left, down, true));
        field.mouseUp(test::mouseAt(field, down, test::left, down, true));
        EXPECT_DOUBLE_EQ(processor->transportTempo.load(), 125.0);
        press(b.startButton);
    });
    // The sequencer runs at the tempo: its beat advances by tempo / 60 per second.
    render(4);
    const double before = processor->timeInfo.beat;
    render(94); // about one second
    const double after = processor->timeInfo.beat;
    // 94 blocks are 48128 samples or about 1.0027 s; at 125 / 60 = 2.0833 beats per second that
    // makes about 2.089 beats.
    EXPECT_NEAR(after - before, 125.0 / 60.0 * 94 * block / rate, 0.01);
    EXPECT_DOUBLE_EQ(processor->currentTempo.load(), 125.0);
    onMessageThread([&] {
        // Space was reported as released above, so this counts as a new press. One more block is
        // processed before timeInfo is read, where a beat of -1 means stopped.
        EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::spaceKey)));
        EXPECT_EQ(bar().startButton.getButtonText(), "START");
    });
    render(1);
    EXPECT_EQ(processor->timeInfo.beat, -1.0) << "stopped";
}

TEST_F(SourceBarTest, AnOpenedLoopPlaysSeeksAndPausesWithoutTheSequencer)
{
    test::prepare(*processor, rate, block);
    onMessageThread([&] {
        writeStandaloneSetting(SourceBar::withSeqKey, false);
        auto& b = openEditor();
        b.setBounds(0, 0, 1416, 44);
        EXPECT_TRUE(b.openLoopFile(loopFile));
        EXPECT_TRUE(processor->loopPlayer->isPlaying()) << "without WITH SEQ it starts at once";
        EXPECT_TRUE(b.getStatusText().isEmpty());
        // The slider value 0.0 is unity gain. The synchronous notification applies the level
        // before this lambda ends, and so before the next block is rendered.
        b.levelSlider.setValue(0.0, juce::sendNotificationSync);
    });
    // Unity level: the file's half-scale sine comes out as it is.
    EXPECT_NEAR(loopAmplitudeOnceBuffered(), 0.5, 0.03);

    onMessageThread([&] {
        press(bar().playButton);
        EXPECT_FALSE(processor->loopPlayer->isPlaying()) << "pauses";
    });
    render(1); // the pause fades out over one block
    // Read only after the fade block; the 16 blocks rendered next must leave this position
    // unchanged.
    const double paused =
        onMessageThread([&] { return processor->loopPlayer->getPositionSeconds(); });
    EXPECT_LT(toneAmplitude(render(16), 0), 0.01) << "a paused loop is silent";
    onMessageThread([&] {
        EXPECT_NEAR(processor->loopPlayer->getPositionSeconds(), paused, 1e-9);
        press(bar().playButton);
        EXPECT_TRUE(processor->loopPlayer->isPlaying()) << "resumes where it was";

        // A click on the middle of the drawn waveform seeks to the middle of the loop.
        press(bar().repeatButton);
        EXPECT_FALSE(processor->loopPlayer->isLooping());
        EXPECT_FALSE(bar().repeatButton.isLit());
        const auto wave = bar().getWaveArea();
        // The text column is not part of the drawing: 296 - 92 = 204, so the middle is x = 670 +
        // 102 = 772 and stands for 1.0 s of the two-second loop. One pixel is 2 / 204, about
        // 0.0098 s, hence the tolerance of 0.01.
        const int w = wave.getWidth() - sourcebar::waveTextColumn;
        const juce::Point<float> middle(static_cast<float>(wave.getX() + w / 2),
                                        static_cast<float>(wave.getCentreY()));
        bar().mouseDown(test::mouseAt(bar(), middle));
        EXPECT_NEAR(processor->loopPlayer->getPositionSeconds(), 1.0, 0.01);
        // 40 pixels past the drawing. The press began on the waveform, so the drag goes on seeking
        // there, up to the loop's length.
        bar().mouseDrag(test::mouseAt(bar(), middle.withX(static_cast<float>(wave.getX() + w + 40)),
                                      test::left, middle, true));
        EXPECT_NEAR(processor->loopPlayer->getPositionSeconds(), 2.0, 0.01) << "limited to the end";
        bar().mouseDrag(test::mouseAt(bar(), middle.withX(static_cast<float>(wave.getX() + w / 4)),
                                      test::left, middle, true));
        EXPECT_NEAR(processor->loopPlayer->getPositionSeconds(), 0.5, 0.01);
    });
    EXPECT_GT(loopAmplitudeOnceBuffered(), 0.4);
    onMessageThread([&] {
        EXPECT_GT(processor->loopPlayer->getPositionSeconds(), 0.5);
        press(bar().stopButton);
        EXPECT_FALSE(processor->loopPlayer->isPlaying());
        EXPECT_DOUBLE_EQ(processor->loopPlayer->getPositionSeconds(), 0.0) << "stop rewinds";
    });
}

TEST_F(SourceBarTest, WithSeqPlayStartsTransportAndLoopFromTheStartAndStopEndsBoth)
{
    test::prepare(*processor, rate, block);
    onMessageThread([&] {
        auto& b = openEditor();
        b.setBounds(0, 0, 1416, 44);
        // WITH SEQ is on because its setting is missing, so opening the file loads the loop
        // without starting it.
        EXPECT_TRUE(b.openLoopFile(loopFile));
        EXPECT_EQ(b.getStatusText(), "The loop starts with the sequencer: press Space");
        EXPECT_FALSE(processor->transportPlaying.load());
        // Moved off the start, so the check after the play button proves a rewind and not a
        // position left at 0.
        processor->loopPlayer->seek(1.5);
    });
    EXPECT_LT(toneAmplitude(render(16), 0), 0.01) << "a linked loop waits for the sequencer";
    onMessageThread([&] {
        press(bar().playButton);
        EXPECT_TRUE(processor->transportPlaying.load());
        EXPECT_TRUE(processor->loopPlayer->isPlaying());
        EXPECT_LT(processor->loopPlayer->getPositionSeconds(), 0.05) << "from its beginning";
    });
    EXPECT_GT(loopAmplitudeOnceBuffered(), 0.2);
    onMessageThread([&] {
        bar().tick();
        EXPECT_EQ(bar().playButton.getIcon(), 13) << "shows pause while both play";
        EXPECT_EQ(bar().startButton.getButtonText(), "STOP");
        // The test thread waits for this lambda, so no block is processed meanwhile. A stop that
        // waited for the audio callback would have nothing to wake it and would show up here as a
        // long delay.
        const auto started = juce::Time::getMillisecondCounterHiRes();
        press(bar().stopButton);
        // Stopping never waits for the audio callback.
        EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - started, 200.0);
        EXPECT_FALSE(processor->transportPlaying.load());
        EXPECT_FALSE(processor->loopPlayer->isPlaying());
        EXPECT_DOUBLE_EQ(processor->loopPlayer->getPositionSeconds(), 0.0);
        // Uses up the status text's lifetime by hand instead of letting real seconds pass.
        for (int i = 0; i < SourceBar::statusTickCount; ++i)
            bar().tick();
        EXPECT_TRUE(bar().getStatusText().isEmpty()) << "the hint goes after about 5 s";
    });
}

TEST_F(SourceBarTest, RRecordsTwoSecondsIntoTheMusicFolderInEveryFormat)
{
    test::prepare(*processor, rate, block);
    const auto folder = SourceBar::recordingsFolder();
    // Stands before the recursive deletion, so a folder outside the home folder ends the test
    // before anything is removed.
    ASSERT_TRUE(folder.isAChildOf(juce::File::getSpecialLocation(juce::File::userHomeDirectory)));
    folder.deleteRecursively();
    // Integer division drops half a block: 96000 / 512 = 187.5 becomes 187, so the files must hold
    // 187 * 512 = 95744 frames.
    const int blocks = 2 * static_cast<int>(rate) / block; // 187 blocks, just under 2 s
    const std::pair<int, const char*> formats[] = {{0, ".wav"}, {1, ".flac"}, {2, ".ogg"}};
    std::set<juce::String> names;
    for (const auto& [format, extension] : formats)
    {
        // The format is copied under a new name because a C++17 lambda cannot capture a structured
        // binding directly.
        onMessageThread([&, f = format] {
            UiSettings::shared()->setRecordFormat(f);
            if (editor == nullptr)
            {
                openEditor();
                writeStandaloneSetting(SourceBar::withSeqKey, false);
                // The bar read its settings on opening, so the stored value alone would not reach
                // this processor. With the flag off, openLoopFile starts the loop at once.
                processor->loopWithSequencer = false;
                bar().openLoopFile(loopFile);
            }
            EXPECT_TRUE(editor->keyPressed(juce::KeyPress('r')));
            // Reports the key as released, as with Space, so that the next R counts as a press of
            // its own.
            editor->keyStateChanged(false);
            EXPECT_TRUE(processor->recorder->isRecording());
            EXPECT_TRUE(bar().recordButton.isLit());
        });
        render(blocks);
        onMessageThread([&] {
            EXPECT_TRUE(editor->keyPressed(juce::KeyPress('r')));
            editor->keyStateChanged(false);
            EXPECT_FALSE(processor->recorder->isRecording());
            EXPECT_FALSE(bar().recordButton.isLit());
        });
        const auto file = onMessageThread([&] { return processor->recorder->getFile(); });
        EXPECT_EQ(file.getParentDirectory(), folder);
        EXPECT_EQ(file.getFileExtension(), juce::String(extension));
        EXPECT_EQ(onMessageThread([&] { return bar().getStatusText(); }),
                  "Saved to Music/VOSKAR: " + file.getFileName());
        names.insert(file.getFileName());
        const auto back = test::readAudioFile(file);
        ASSERT_TRUE(back.ok) << file.getFullPathName();
        EXPECT_EQ(back.channels, 2);
        EXPECT_DOUBLE_EQ(back.sampleRate, rate);
        EXPECT_EQ(back.frames, static_cast<juce::int64>(blocks) * block) << extension;
        // REC LOOP is off: the take holds VOSKAR only, and VOSKAR played nothing.
        EXPECT_LT(back.audio.getMagnitude(0, 0, back.audio.getNumSamples()), 0.01f) << extension;
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(messages.isEmpty()) << messages.joinIntoString("\n");
}

TEST_F(SourceBarTest, RecLoopPutsTheLoopIntoTheTakeAndTwoTakesInOneSecondBothStay)
{
    test::prepare(*processor, rate, block);
    SourceBar::recordingsFolder().deleteRecursively();
    onMessageThread([&] {
        writeStandaloneSetting(SourceBar::withSeqKey, false);
        openEditor();
        bar().openLoopFile(loopFile);
        press(bar().recLoopToggle);
        EXPECT_TRUE(processor->recordLoop.load());
        bar().levelSlider.setValue(0.0, juce::sendNotificationSync);
    });
    // The loop must already sound when the first take begins, or silence at its start would lower
    // the measured amplitude.
    loopAmplitudeOnceBuffered();
    juce::Array<juce::File> takes;
    // 40 blocks last about 0.43 s, so both takes can start in the same second and ask for the same
    // name; the second then gets a number. If the second changes between them, the names differ by
    // their times and the checks hold too.
    for (int take = 0; take < 2; ++take)
    {
        onMessageThread([&] { bar().toggleRecording(); });
        render(40, true);
        onMessageThread([&] {
            bar().toggleRecording();
            takes.add(processor->recorder->getFile());
        });
    }
    ASSERT_EQ(takes.size(), 2);
    EXPECT_NE(takes[0], takes[1]);
    for (const auto& file : takes)
    {
        const auto back = test::readAudioFile(file);
        ASSERT_TRUE(back.ok) << file.getFullPathName();
        // 20480 frames are exactly 128 periods of the tone, so the correlation below has no
        // partial period in it.
        EXPECT_EQ(back.frames, 40 * block);
        EXPECT_NEAR(toneAmplitude(back.audio, 0), 0.5, 0.05) << file.getFileName();
    }
}

TEST_F(SourceBarTest, FailuresAreToldInABoxAndNothingChanges)
{
    onMessageThread([&] {
        auto& b = openEditor();
        b.toggleRecording(); // the processor was never prepared
        EXPECT_FALSE(processor->recorder->isRecording());
        // Inside a lambda a fatal assertion leaves only the lambda. It guards the indexed access
        // below, and the test body goes on after it.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], "Record / The audio device is not running.");

        const auto junk = loopFile.getSiblingFile("not audio.wav");
        junk.replaceWithText("this is no audio file");
        EXPECT_FALSE(b.openLoopFile(junk));
        EXPECT_FALSE(b.openLoopFile(loopFile.getSiblingFile("missing.wav")));
        ASSERT_EQ(messages.size(), 3);
        EXPECT_TRUE(messages[1].startsWith("Cannot open file / \"not audio.wav\""));
        EXPECT_TRUE(messages[2].startsWith("Cannot open file / File not found"));
        EXPECT_FALSE(processor->loopPlayer->hasFile());

        EXPECT_TRUE(b.isLoopFile(loopFile));
        // The extension of the last path part decides, in upper or lower case, and the file need
        // not exist. A folder named like a WAV file does not make its contents loops.
        EXPECT_TRUE(b.isLoopFile(juce::File("/music/Take.FLAC")));
        EXPECT_FALSE(b.isLoopFile(juce::File("/music/notes.txt")));
        EXPECT_FALSE(b.isLoopFile(juce::File("/music.wav/plain")));

        // A press on the empty strip asks for a loop.
        test::tolerateWindowPropertyErrors();
        b.setBounds(0, 0, 1416, 44);
        b.mouseDown(test::mouseAt(b, b.getWaveArea().getCentre().toFloat()));
        EXPECT_NE(b.getChooser(), nullptr);
        b.closeChooser();
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0)
            << "the dialog goes with the chooser";

        // A dropped loop is opened by the bar.
        editor->filesDropped({junk.getFullPathName(), loopFile.getFullPathName()}, 10, 10);
        EXPECT_EQ(messages.size(), 4) << "the first readable-looking file is tried";
        editor->filesDropped({loopFile.getFullPathName()}, 10, 10);
        EXPECT_TRUE(processor->loopPlayer->hasFile());
    });
}

TEST_F(SourceBarTest, TheMidiInputBoxListsTheDevicesAndChoosesOne)
{
    // The callbacks below capture these variables by reference, so changing one acts like a change
    // in the system and shows up at the bar's next poll.
    juce::Array<juce::MidiDeviceInfo> list;
    list.add({"Keys", "id-keys"});
    list.add({"Pads", "id-pads"});
    juce::String current = "id-pads";
    juce::StringArray chosen;
    juce::String device = "Dev  -  48.0 kHz  -  480 samples";
    StandaloneDevices devices;
    devices.midiInputs = [&] { return list; };
    devices.currentMidiInput = [&] { return current; };
    devices.chooseMidiInput = [&](const juce::String& id) { chosen.add(id); };
    devices.deviceText = [&] { return device; };
    devices.showAudioSettings = [] {};
    onMessageThread([&] {
        SourceBar b(*processor, devices);
        auto& box = b.midiInputBox;
        // Two devices and the entry for none, which has the id 1. A device's id is its list index
        // plus 2, so "Pads" at index 1 has the id 3.
        ASSERT_EQ(box.getNumItems(), 3);
        EXPECT_EQ(box.getItemText(0), "No MIDI input");
        EXPECT_EQ(box.getItemId(0), 1);
        EXPECT_EQ(box.getItemText(2), "Pads");
        EXPECT_EQ(box.getItemId(2), 3);
        EXPECT_EQ(box.getSelectedId(), 3);

        box.setSelectedId(2, juce::sendNotificationSync);
        box.setSelectedId(1, juce::sendNotificationSync);
        EXPECT_EQ(chosen, juce::StringArray({"id-keys", ""}));

        current = "id-gone";
        list.getReference(1).name = "Renamed"; // same identifiers: the box is kept
        // Enough ticks for the bar to look at the devices again without a running timer.
        for (int i = 0; i < SourceBar::devicePollInterval; ++i)
            b.tick();
        EXPECT_EQ(box.getItemText(2), "Pads");
        EXPECT_EQ(box.getSelectedId(), 1) << "an input that is not listed";
        EXPECT_TRUE(b.audioSettingsButton.getTooltip().endsWith("\n" + device));

        // The added device changes the set of identifiers, so the box is filled again and now
        // picks up the new name from above. The nameless device is left out, so three entries
        // remain.
        list.add({"", "id-nameless"});
        current = "id-keys";
        for (int i = 0; i < SourceBar::devicePollInterval; ++i)
            b.tick();
        EXPECT_EQ(box.getNumItems(), 3) << "a device without a name is not listed";
        EXPECT_EQ(box.getItemText(2), "Renamed");
        EXPECT_EQ(box.getSelectedId(), 2);
    });
    // The two are the selections made by hand; a refresh that reported its own selection would
    // switch the user's input.
    EXPECT_EQ(chosen.size(), 2) << "a refresh chooses nothing by itself";
}

TEST_F(SourceBarTest, PlugInsHaveNoSourceBar)
{
    // The standalone processor from SetUp makes way for a plug-in's, which TearDown then destroys
    // in its place.
    test::destroyOnMessageThread(processor);
    processor = test::makeProcessor();
    onMessageThread([&] {
        editor = std::make_unique<Editor>(*processor);
        auto* b = editor->getSourceBar();
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(b->hasPlayer());
        EXPECT_EQ(b->getNumChildComponents(), 0);
        // Both start as true, so the false expected below must have been written by the bar.
        bool self = true, children = true;
        b->getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self);
        EXPECT_FALSE(children);
        b->toggleRecording();
        b->toggleSequencer();
        EXPECT_FALSE(processor->transportPlaying.load());
        EXPECT_FALSE(editor->keyPressed(juce::KeyPress('r')));
        EXPECT_FALSE(b->isLoopFile(loopFile));
    });
}

TEST_F(SourceBarTest, TextsFitTheirBoxesInBothSkinsAndThreeLanguages)
{
    // The takes below need this: toggleRecording refuses to start on an unprepared processor.
    test::prepare(*processor, rate, block);
    for (const auto* language : {"en", "ru", "es"})
        for (int skin = 0; skin < 2; ++skin)
            onMessageThread([&] {
                test::useLanguageAndSkin(language, skin);
                editor.reset();
                auto& b = openEditor();
                editor->timerCallback(); // the editor rebuilds for the language and skin
                // Fetched again after the rebuild instead of relying on the reference from
                // openEditor.
                auto& bar = *editor->getSourceBar();
                const auto where = juce::String(language) + " skin " + juce::String(skin);
                EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(12, 844, 1416, 44)) << where;
                juce::ignoreUnused(b);
                for (auto* toggle : {&bar.withSeqToggle, &bar.recLoopToggle})
                    test::expectToggleTextFits(*toggle, where);
                for (auto* button : {&bar.startButton, &bar.audioSettingsButton})
                {
                    const auto font =
                        editor->getLookAndFeel().getTextButtonFont(*button, button->getHeight());
                    // STOP is measured too, because the start button changes its text while the
                    // transport runs and has to hold both.
                    for (const auto& text : {button->getButtonText(), tr("STOP")})
                        EXPECT_LE(textWidth(font, text), button->getWidth() - 8.0f)
                            << where << " " << text;
                }
                // The kerning is fitted to 118 pixels, the label's width in the layout test, and
                // the result is measured against the label's real box.
                EXPECT_LE(textWidth(withFittingKerning(uiFont(11.0f, true), tr("REFERENCE LOOP"),
                                                       118.0f, 0.14f),
                                    tr("REFERENCE LOOP")),
                          static_cast<float>(bar.getLabelArea().getWidth()))
                    << where;
                EXPECT_LE(textWidth(uiFont(12.0f, true), "REC 0:00"), 62.0f);

                // Empty strip, then a loaded loop with a status and a running take.
                // Drawn on the editor's backdrop, as the window shows it.
                const auto onEditor = [&] {
                    return test::renderComponent(*editor).getClippedImage(
                        bar.getBounds().expanded(4));
                };
                test::writeSnapshot(onEditor(), "sourcebar-empty-" + where.replace(" ", "-"));
                // Keeps the opened loop from starting, so it stays where seek puts it: 0.5 s of 2
                // s is the quarter that the playhead check below relies on.
                processor->loopWithSequencer = true;
                bar.openLoopFile(loopFile);
                processor->loopPlayer->seek(0.5);
                bar.toggleRecording();
                bar.tick();
                // Rendered alone, the bar begins at 0, 0, so the coordinates from getWaveArea
                // apply to this image directly.
                const auto image = test::renderComponent(bar);
                test::writeSnapshot(onEditor(), "sourcebar-loaded-" + where.replace(" ", "-"));
                bar.toggleRecording();
                // An empty file name leaves just the translated words to compare with the start of
                // the status.
                EXPECT_TRUE(bar.getStatusText().startsWith(tr("Saved to Music/VOSKAR: {file}",
                                                              {{"file", ""}})))
                    << where;
                test::writeSnapshot(onEditor(), "sourcebar-saved-" + where.replace(" ", "-"));
                // The playhead is drawn a quarter into the waveform.
                const auto wave = bar.getWaveArea();
                // With the layout's numbers this is 670 + 204 / 4 = 721.
                const int head = wave.getX() + (wave.getWidth() - sourcebar::waveTextColumn) / 4;
                const auto p = image.getPixelAt(head, wave.getY() + 1);
                EXPECT_GT(p.getPerceivedBrightness(), 0.5f) << where;
            });
}

} // namespace
} // namespace voskar
