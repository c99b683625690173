// The mini REACTOR strip: when its tick works and when it rests, the page it shows, its clicks,
// its accessibility, and its picture (tests/snapshots/ui/mini-reactor.png).

#include "ui/reactor/MiniReactor.h"

#include "engine/PatternBank.h"
#include "ui/toolkit/Palette.h"

#include "ui/DesktopWindow.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"
#include "ui/reactor/ReactorFixture.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

// Drives a MiniReactor by hand over the fixture's processor: a test publishes telemetry, calls
// tick() itself, and then reads the strip's state, its status text or a rendering of it. The
// publication has to come before the tick, since the tick is what brings new values into the
// strip. Step flags take a second route, through the published pattern bank, from which the strip
// shows the page that holds the current step. Clicks need no telemetry and go straight to
// mouseUp() or to the accessibility handler.
class MiniReactorTest : public test::ReactorTest
{
protected:
    // The strip in a window of its own: it ticks only while it shows.
    std::unique_ptr<MiniReactor> makeStrip(int width, int height)
    {
        auto strip = std::make_unique<MiniReactor>(*processor);
        strip->setSize(width, height);
        test::showOnDesktop(*strip);
        return strip;
    }
};

TEST_F(MiniReactorTest, TicksOnNewTelemetryOrAFadingPeakAndRestsOtherwise)
{
    onMessageThread([&] {
        MiniReactor hidden(*processor);
        hidden.setSize(300, 40);
        Telemetry::Values v;
        v.blockPeak = 0.1f;
        publish(v);
        hidden.tick();
        EXPECT_EQ(hidden.getUpdates(), 0) << "a strip that does not show does nothing";

        // The hidden strip's tick does not use up the publication: this new strip still finds it
        // on its first tick, and the block peak of 0.1 shows as a peak of 4 x 0.1 = 0.4.
        auto strip = makeStrip(300, 40);
        strip->tick();
        EXPECT_EQ(strip->getUpdates(), 1);
        EXPECT_FLOAT_EQ(strip->getPeak(), 0.4f);
        // No new telemetry: the peak fades by 0.88 a tick until it is below 0.01, then rests.
        int ticks = 0;
        // The limit of 100 makes a fade that never ends fail the count below instead of blocking
        // the message thread.
        while (strip->getPeak() >= 0.01f && ticks < 100)
        {
            strip->tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, 29); // 0.4 x 0.88^29 < 0.01 <= 0.4 x 0.88^28
        // Read only once the fade is over, so that it is the baseline for the two idle ticks and
        // for the one update expected after the next publication.
        const int updates = strip->getUpdates();
        strip->tick();
        strip->tick();
        EXPECT_EQ(strip->getUpdates(), updates);

        // With a block peak of 0 nothing lifts the faded peak, so the extra update has to come
        // from the publication itself.
        v.cutoffHz = 1500.0f;
        v.blockPeak = 0.0f;
        publish(v);
        strip->tick();
        EXPECT_EQ(strip->getUpdates(), updates + 1) << "the next publication starts it again";
        EXPECT_EQ(strip->statusText(), "ACIDITY 1.50 kHz");
    });
}

TEST_F(MiniReactorTest, ShowsThePlayingPageAndFramesTheCurrentStep)
{
    onMessageThread([&] {
        PatternBankData bank;
        auto& p = bank.patterns[2];
        // Clears whatever flags a default pattern holds, so that steps 37 and 40 are the only ones
        // set. The page of step 37 starts at 32, which makes them bars 5 and 8.
        for (int k = 0; k < 64; ++k)
            p.steps[k].flags = 0;
        p.steps[37].flags = stepGate | stepDose;
        p.steps[40].flags = stepGate | stepSlide;
        processor->publishPatternBank(bank);

        test::SnapshotSheet sheet(640, 200, juce::Colours::black);
        auto strip = makeStrip(400, 60);
        Telemetry::Values v;
        v.currentPattern = 2;
        v.currentStep = 37;
        v.sequencerRunning = true;
        v.blockPeak = 0.2f;
        publish(v);
        fillScope(0.5f, 6.0f);
        strip->tick();
        EXPECT_EQ(strip->shownPageStart(), 32);
        EXPECT_EQ(strip->shownSteps()[5], stepGate | stepDose);
        EXPECT_EQ(strip->shownSteps()[8], stepGate | stepSlide);
        EXPECT_EQ(strip->shownSteps()[0], 0);
        // Steps count from 0 in the telemetry and from 1 in the text, so 37 reads as step 38.
        EXPECT_EQ(strip->statusText(), "ACIDITY 800 Hz, step 38");

        const auto image = test::renderComponent(*strip);
        sheet.add(image);
        // The steps area: the right 0.38 of the inner width, sixteen bars.
        const float c = 12.0f, x0 = c + 4.0f, W = 400.0f - 2.0f * (c + 4.0f);
        // These figures must match the layout the strip paints with, or the samples below miss
        // their targets. At 400 x 60, W is 368, a bar's slot is 8.74 wide and the steps start at x
        // = 244.16; y0 is 7.2 and H is 41.6.
        const float P = 0.38f * W / 16.0f, stepsX = x0 + 0.62f * W;
        const float y0 = juce::jmax(3.0f, 0.12f * 60.0f), H = 60.0f - 2.0f * y0 - 4.0f;
        // Samples the middle of a bar's slot, one pixel above the bar area. For bar 5, x = 244.16
        // + 43.7 + 1.5 + 2.87 = 292.23 and y = 8.2, which is pixel (292, 8).
        const auto frameTop = [&](int bar) {
            return image.getPixelAt(juce::roundToInt(stepsX + bar * P + 1.5f + (P - 3.0f) / 2.0f),
                                    juce::roundToInt(y0 + 2.0f - 1.0f));
        };
        EXPECT_LT(test::colourDistance(frameTop(5), palette::text), 150)
            << "the sixth bar (step 37) is framed";
        EXPECT_GT(test::colourDistance(frameTop(4), palette::text), 300);
        // The DOSE step's bar reaches the top of the bar area; a slide step's stays low.
        const auto barPixel = [&](int bar, float fromTop) {
            return image.getPixelAt(juce::roundToInt(stepsX + bar * P + 1.5f + (P - 3.0f) / 2.0f),
                                    juce::roundToInt(y0 + 2.0f + fromTop));
        };
        // The slide bar is sampled near the top and near the bottom, so the test fails both when
        // it is drawn at full height and when it is not drawn at all.
        EXPECT_LT(test::colourDistance(barPixel(5, 3.0f), palette::text), 100);
        EXPECT_GT(test::colourDistance(barPixel(8, 3.0f), palette::accentSequence), 200);
        EXPECT_LT(test::colourDistance(barPixel(8, H - 3.0f), palette::accentSequence), 120);

        // The cutoff text: small up to 60 pixels (10, which the font helper raises to its least
        // height of 11), 13 from 61; it stays inside its area.
        std::array<int, 2> inkWidths{};
        // The text area is min(228.16, 78) = 78 wide and ends where the steps begin.
        const float u = juce::jmin(0.62f * W, 78.0f);
        // (less its first pixels, where the trace's wide stroke ends)
        const juce::Rectangle<int> cutoffArea(juce::roundToInt(stepsX - u) + 3, 0,
                                              juce::roundToInt(u) - 3, 61);
        // The text is found by difference: each height is rendered at 800 Hz and at 12 kHz, and
        // the pixels that changed inside the area mark where the two texts lie.
        for (const int height : {60, 61})
        {
            strip->setSize(400, height);
            publish(v);
            strip->tick();
            const auto before = test::renderComponent(*strip).getClippedImage(cutoffArea);
            v.cutoffHz = 12000.0f;
            publish(v);
            strip->tick();
            const auto whole = test::renderComponent(*strip);
            sheet.add(whole);
            const auto after = whole.getClippedImage(cutoffArea);
            // The next height takes its first picture from the same values, so the cutoff has to
            // go back to 800 Hz.
            v.cutoffHz = 800.0f;
            const auto ink = test::inkBetween(before, after);
            EXPECT_GT(ink.pixels, 20) << height;
            EXPECT_GT(ink.bounds.getX(), 0) << "the text is centred in its area";
            EXPECT_GT(ink.bounds.getY(), 0);
            EXPECT_LT(ink.bounds.getRight(), cutoffArea.getWidth());
            inkWidths[height == 60 ? 0u : 1u] = ink.bounds.getWidth();
        }
        // Going from a height of 11 to 13 widens the text by about 13 / 11 = 1.18, so a factor of
        // 1.1 tells the sizes apart and leaves room for pixel rounding.
        EXPECT_GT(static_cast<float>(inkWidths[1]), 1.1f * static_cast<float>(inkWidths[0]))
            << inkWidths[0] << " vs " << inkWidths[1];
        test::writeSnapshot(sheet.image(), "mini-reactor");
    });
}

TEST_F(MiniReactorTest, LeftAndMiddleClicksCallTheHookAndRightClicksDoNot)
{
    onMessageThread([&] {
        auto shown = makeStrip(300, 40); // accessibility needs a window
        auto& strip = *shown;
        strip.mouseUp(test::mouseAt(strip, {10, 10})); // no hook: nothing happens
        int calls = 0;
        strip.onClick = [&calls] { ++calls; };
        strip.mouseUp(test::mouseAt(strip, {10, 10}, test::left));
        strip.mouseUp(test::mouseAt(strip, {10, 10}, juce::ModifierKeys::middleButtonModifier));
        strip.mouseUp(test::mouseAt(strip, {10, 10}, test::right));
        EXPECT_EQ(calls, 2);

        auto* handler = strip.getAccessibilityHandler();
        // A failed ASSERT returns from the lambda, which keeps the lines below from using a null
        // handler.
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::button);
        EXPECT_EQ(handler->getTitle(), "REACTOR");
        // A press through accessibility has to reach the same hook as a click, so the counter goes
        // from 2 to 3.
        EXPECT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::press));
        EXPECT_EQ(calls, 3);
        ASSERT_NE(handler->getValueInterface(), nullptr);
        EXPECT_TRUE(handler->getValueInterface()->isReadOnly());
        EXPECT_EQ(handler->getValueInterface()->getCurrentValueAsString(), "ACIDITY 800 Hz");
    });
}

} // namespace
} // namespace voskar
