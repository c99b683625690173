// The REACTOR views inside the editor: placed in their slots, paused behind the update overlay,
// the strip's click opens the SEQUENCER page, texts in three languages and both skins
// (tests/snapshots/ui/reactor-editor-*.png), and an editor opened and closed twenty times with
// OpenGL while audio runs.

#include "platform/OpenGLAvailability.h"
#include "ui/editor/AboutOverlay.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/Localisation.h"

#include "ui/DesktopWindow.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"
#include "ui/reactor/ReactorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

// Owns the editor under test. The base fixture picks English, the first skin and REACTOR level 1,
// so a test that wants another language, skin or level sets it before building its editor.
class ReactorEditorTest : public test::ReactorTest
{
protected:
    void TearDown() override
    {
        // The editor is built on the processor, so it has to go before the base tears that down.
        // This also covers a test that an ASSERT ended while its editor was still open.
        onMessageThread([this] { editor.reset(); });
        test::ReactorTest::TearDown();
    }
    Editor& open()
    {
        onMessageThread([this] { editor = std::make_unique<Editor>(*processor); });
        return *editor;
    }
    std::unique_ptr<Editor> editor;
};

TEST_F(ReactorEditorTest, BothViewsSitInTheirPlacesAndTheStripIsTicked)
{
    auto& e = open();
    onMessageThread([&] {
        auto* display = e.getReactorDisplay();
        auto* strip = e.getMiniReactor();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(display->getParentComponent(), &e.getCanvas());
        // The display is a child of the canvas, so its bounds are in canvas coordinates: the slot
        // runs from x 552 to 1026 and from y 68 to 308.
        EXPECT_TRUE(juce::Rectangle<int>(552, 68, 474, 240).contains(display->getBounds()))
            << display->getBounds().toString();
        EXPECT_GE(display->getWidth(), 400);
        EXPECT_GE(display->getHeight(), 190);
        EXPECT_TRUE(e.getCanvas().getLocalBounds().contains(strip->getBounds()));
        EXPECT_GT(strip->getWidth(), 100);
        EXPECT_GT(strip->getHeight(), 10);

        // The strip follows the editor's tick once the editor shows.
        test::showOnDesktop(e);
        Telemetry::Values v;
        v.cutoffHz = 2000.0f;
        publish(v);
        // Reading the count and ticking by hand happen in one message-thread call, so no timer
        // tick can slip in between and the difference must be exactly one.
        const int before = strip->getUpdates();
        e.timerCallback();
        EXPECT_EQ(strip->getUpdates(), before + 1);
        EXPECT_EQ(strip->statusText(), "ACIDITY 2.00 kHz");
    });
}

TEST_F(ReactorEditorTest, EveryOverlayPausesTheDisplayWhileItShows)
{
    auto& e = open();
    onMessageThread([&] {
        auto* display = e.getReactorDisplay();
        ASSERT_NE(display, nullptr);
        // Each pass begins and ends with the display running, so a failure belongs to the overlay
        // it names and not to the one before.
        const std::pair<const char*, juce::Component*> overlays[] = {
            {"update", e.getUpdateOverlay()},
            {"help", e.getHelpOverlay()},
            {"About", e.getAboutOverlay()},
        };
        for (const auto& [name, overlay] : overlays)
        {
            ASSERT_NE(overlay, nullptr) << name;
            e.timerCallback();
            EXPECT_FALSE(display->isPaused()) << name;
            overlay->setVisible(true);
            e.timerCallback();
            EXPECT_TRUE(display->isPaused()) << name;
            // Level 1 ticks at 33 ms anyway; the pause must leave that interval as it is.
            EXPECT_EQ(display->getTimerInterval(), 33) << name;
            overlay->setVisible(false);
            e.timerCallback();
            EXPECT_FALSE(display->isPaused()) << name;
        }
    });
}

TEST_F(ReactorEditorTest, ClickingTheStripOpensTheSequencerPage)
{
    auto& e = open();
    onMessageThread([&] {
        // Starts on a page other than the strip's target, 2, so that a click without effect would
        // show.
        e.showPage(4);
        auto* strip = e.getMiniReactor();
        ASSERT_NE(strip, nullptr);
        // The right click has to come first: once the page is 2, an ignored click and a handled
        // one would look the same.
        strip->mouseUp(test::mouseAt(*strip, {5, 5}, test::right));
        EXPECT_EQ(e.getCurrentPage(), 4) << "a right click does nothing";
        strip->mouseUp(test::mouseAt(*strip, {5, 5}));
        EXPECT_EQ(e.getCurrentPage(), 2);
    });
}

TEST_F(ReactorEditorTest, TextsInEveryLanguageAndBothSkins)
{
    onMessageThread([&] {
        std::map<juce::String, juce::String> tooltips;
        for (const juce::String language : {"en", "ru", "es"})
            for (int skin = 0; skin < 2; ++skin)
            {
                // Language and skin are set before the editor is built, so its constructor already
                // works with them. The reset() at the end of each pass keeps two editors from
                // overlapping.
                test::useLanguageAndSkin(language, skin);
                editor = std::make_unique<Editor>(*processor);
                editor->setSize(1440, 900);
                auto* display = editor->getReactorDisplay();
                auto* strip = editor->getMiniReactor();
                ASSERT_NE(display, nullptr);
                ASSERT_NE(strip, nullptr);
                EXPECT_EQ(display->getTooltip(),
                          tr("REACTOR: the curve is the filter, the glowing line the voice. The "
                             "lights of the ring are the steps: lit with a note, large with "
                             "DOSE; an arc is a slide or a tie"));
                EXPECT_EQ(strip->getTooltip(), strip->getDescription());
                tooltips[language] = display->getTooltip() + strip->getTooltip() +
                                     display->getDescription();
                EXPECT_EQ(display->getTitle(), "REACTOR");

                fillScope(0.5f);
                Telemetry::Values v;
                v.blockPeak = 0.2f;
                v.cutoffHz = 950.0f;
                v.currentStep = 2;
                v.sequencerRunning = true;
                publish(v);
                // One tick by hand, after the scope is filled and the telemetry published, lets
                // the display take up both before the editor is rendered.
                display->timerCallback();
                const auto image = test::renderComponent(*editor);
                test::writeSnapshot(image, "reactor-editor-" + language + "-skin" +
                                               juce::String(skin));
                // The display paints its own picture in its place: the dark backplate at its
                // corner and the readout column's text on it.
                const auto area = display->getBounds();
                // The display's canvas coordinates serve directly as image pixels, which holds
                // only while the canvas lies unscaled at the editor's origin; the size of 1440 x
                // 900 set above belongs to that.
                const auto corner = image.getPixelAt(area.getX() + 3, area.getBottom() - 20);
                EXPECT_LT(corner.getBrightness(), 0.35f) << language << skin;
                editor.reset();
            }
        // The tooltip check in the loop looks up its expected text in the current language, so it
        // would also pass if two languages shared one text. These comparisons rule that out for
        // the joined texts.
        EXPECT_NE(tooltips["en"], tooltips["ru"]);
        EXPECT_NE(tooltips["en"], tooltips["es"]);
        EXPECT_NE(tooltips["ru"], tooltips["es"]);
    });
}

#if defined(__linux__)
// Linux keeps one directory per live thread under /proc/self/task, so this counts the threads of
// the whole process, the test's own audio thread included.
int threadCount()
{
    return juce::File("/proc/self/task").getNumberOfChildFiles(juce::File::findDirectories);
}
#endif

TEST_F(ReactorEditorTest, OpensAndClosesTwentyTimesWithOpenGLWhileAudioRuns)
{
    // Level 0 is the one that asks for an OpenGL context; the fixture's level 1 would keep every
    // editor here in software.
    onMessageThread([] { UiSettings::shared()->setReactorLevel(0); });
    test::prepare(*processor, 48000.0, 256);
    std::atomic<bool> stop{false};
    // The thread uses stop and the processor by reference, so it must be joined before this test
    // returns. Destroying a joinable std::thread ends the program, which is why nothing before
    // join() may leave the function early, as an ASSERT would.
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        int block = 0;
        while (!stop.load())
        {
            midi.clear();
            // Notes start at blocks 0, 40, 80 and end at 20, 60, 100, so the voice keeps switching
            // between sounding and released while editors come and go.
            if (block % 40 == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 40, 1.0f), 0);
            if (block % 40 == 20)
                midi.addEvent(juce::MidiMessage::noteOff(1, 40), 0);
            processor->processBlock(buffer, midi);
            ++block;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    int baseline = -1, drawn = 0;
    for (int round = 0; round < 20; ++round)
    {
        onMessageThread([&] {
            editor = std::make_unique<Editor>(*processor);
            test::showOnDesktop(*editor);
        });
        test::letMessageLoopRun(120);
        onMessageThread([&] {
            // The frame counter belongs to the display, so it is read before the editor is
            // destroyed.
            if (editor->getReactorDisplay()->getGlFramesRendered() > 0)
                ++drawn;
            editor.reset();
        });
        test::letMessageLoopRun(20);
#if defined(__linux__)
        // Taken after the first editor has closed, so threads that start once and then stay are
        // already counted. The audio thread is in this number too but is joined before the final
        // count, which may therefore be lower.
        if (round == 0)
            baseline = threadCount();
#endif
    }
    stop.store(true);
    audio.join();
    // One drawn round is enough, because a context may need longer than the 120 ms an editor stays
    // open.
    if (onMessageThread([] { return platform::openGLCanRun(); }))
        EXPECT_GT(drawn, 0) << "OpenGL drew in at least one of the editors";
    else
        EXPECT_EQ(drawn, 0) << "no context where the display offers no GLX";
#if defined(__linux__)
    EXPECT_LE(threadCount(), baseline) << "every editor took its render thread with it";
#endif
    // Outside Linux nothing else reads the baseline.
    juce::ignoreUnused(baseline);
}

} // namespace
} // namespace voskar
