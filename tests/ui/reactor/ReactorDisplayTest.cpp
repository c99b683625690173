// The REACTOR display in software: what each tick builds from the telemetry (flash, peak, the
// still level, the step page, the skin's colours), the character column's clicks, and the
// picture itself in both skins (tests/snapshots/ui/reactor-*.png).

#include "ui/reactor/ReactorDisplay.h"
#include "ui/reactor/ReactorPicture.h"

#include "engine/PatternBank.h"
#include "ui/toolkit/Palette.h"

#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"
#include "ui/reactor/ReactorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar
{
namespace
{

using test::onMessageThread;

// Checks a ReactorDisplay without opening a window: the tests call timerCallback() themselves, so
// results depend on the number of ticks and not on elapsed time. A tick gathers telemetry, pattern
// bank, parameters and palette into a snapshot, which the tests read through shownSnapshotCopy().
// What a tick does also depends on what earlier ticks saw, so the order of publish() and tick is
// part of the expectations. The last two tests leave the display out and hand a snapshot of their
// own to paintReactorPicture().
class ReactorDisplayTest : public test::ReactorTest
{
protected:
    std::unique_ptr<ReactorDisplay> makeDisplay()
    {
        auto display = std::make_unique<ReactorDisplay>(*processor);
        // The click positions and the ReactorLayout::of(450, 198) calls in the tests below assume
        // this size, so they have to change together with it.
        display->setSize(450, 198);
        return display;
    }
};

TEST_F(ReactorDisplayTest, DoseFlashStartsOnANewDoseAndFadesNeverOnTheFirstTick)
{
    onMessageThread([&] {
        auto display = makeDisplay();
        EXPECT_EQ(display->getLevel(), 1);
        EXPECT_EQ(display->getTimerInterval(), 33);
        Telemetry::Values v;
        // The first tick only takes this count as its starting point. Without that rule, a display
        // opened in the middle of a session would flash for notes long past.
        v.doseCount = 5; // DOSE notes played before the display opened
        publish(v);
        display->timerCallback();
        EXPECT_FLOAT_EQ(display->shownSnapshotCopy().flash, 0.0f);

        v.doseCount = 6;
        publish(v);
        display->timerCallback();
        EXPECT_FLOAT_EQ(display->shownSnapshotCopy().flash, 1.0f);
        // Nothing is published in this loop, so the count stays at 6 and each tick multiplies the
        // flash by 0.8: 0.8, 0.64, 0.512.
        for (int n = 1; n <= 3; ++n)
        {
            display->timerCallback();
            EXPECT_NEAR(display->shownSnapshotCopy().flash, std::pow(0.8f, float(n)), 1e-6f) << n;
        }
    });
}

TEST_F(ReactorDisplayTest, StillLevelWaitsForTelemetryWhileTheOthersKeepMoving)
{
    onMessageThread([&] {
        auto display = makeDisplay();
        Telemetry::Values v;
        v.blockPeak = 0.25f; // the display peak rises to 1 at once
        publish(v);
        display->timerCallback();
        EXPECT_FLOAT_EQ(display->shownSnapshotCopy().peak, 1.0f);
        display->timerCallback();
        EXPECT_NEAR(display->shownSnapshotCopy().peak, std::exp(-4.0f / 30.0f), 1e-5f)
            << "at level 1 the peak falls even without new telemetry";
        // The next tick brings the peak to exp(-8/30) = 0.77, so a target of 0.4 cannot lift it.
        // If the target were applied again on later ticks, the peak would stop at 0.4 from the
        // seventh tick of the fall on, where exp(-28/30) = 0.39. The expected value instead counts
        // 11 plain ticks of falling, one above and ten here: exp(-44/30) = 0.23.
        v.blockPeak = 0.1f; // a target of 0.4, below the falling peak
        publish(v);
        for (int i = 0; i < 10; ++i)
            display->timerCallback();
        EXPECT_NEAR(display->shownSnapshotCopy().peak, std::exp(-44.0f / 30.0f), 1e-5f)
            << "a block peak that was published once lifts nothing more";

        UiSettings::shared()->setReactorLevel(2);
        display->timerCallback(); // follows the setting; the counter it saw has not moved
        EXPECT_EQ(display->getLevel(), 2);
        // Taken after the tick that switched the level, so that whatever that tick built is not
        // counted against the three idle ones.
        const int frames = display->getFramesBuilt();
        const auto before = display->shownSnapshotCopy();
        for (int i = 0; i < 3; ++i)
            display->timerCallback();
        EXPECT_EQ(display->getFramesBuilt(), frames) << "nothing new, nothing rebuilt or painted";
        const auto after = display->shownSnapshotCopy();
        // The heads mark the newest entry of the curve and macro histories. If they moved without
        // telemetry, the picture would keep scrolling at the still level.
        EXPECT_EQ(after.curveHead, before.curveHead);
        EXPECT_EQ(after.macroHead, before.macroHead);
        EXPECT_FLOAT_EQ(after.peak, before.peak);

        // The values are the same as before: it is the act of publishing that earns a frame, not a
        // changed value.
        publish(v);
        display->timerCallback();
        EXPECT_EQ(display->getFramesBuilt(), frames + 1);
        EXPECT_FALSE(display->shownSnapshotCopy().animate);
    });
}

TEST_F(ReactorDisplayTest, BuildsThePlayingPageCurvesAndMacrosFromTheProcessor)
{
    onMessageThread([&] {
        PatternBankData bank;
        auto& last = bank.patterns[15];
        // The pattern ends in the middle of the page that starts at 32. Steps 40 to 47 lie past
        // its length, yet their flags and notes are still expected in the snapshot, next to the
        // length itself.
        last.length = 40;
        for (int k = 0; k < 16; ++k)
        {
            last.steps[32 + k].flags = static_cast<uint8_t>(k == 5 ? stepGate | stepDose : 0);
            // Notes run from 0 to 11 and then from 0 to 3, so a page read from the wrong offset
            // shows up in the comparison below.
            last.steps[32 + k].semitone = static_cast<uint8_t>(k % 12);
        }
        processor->publishPatternBank(bank);
        test::setParameter(*processor, "snd.macro2", 40.0f);
        // The value needs more than 32 bits, so a copy through a narrower type would lose its top
        // digits and fail the check.
        processor->isotopeCode.store(0x123456789aull);

        auto display = makeDisplay();
        Telemetry::Values v;
        v.currentStep = 37;
        // Several inputs here are out of range on purpose. Pattern 20 has to end up as pattern 15,
        // character 9 as character 5, and a cutoff of 0 must not put infinities or NaN into the
        // curve.
        v.currentPattern = 20; // read as the last pattern
        v.sequencerRunning = true;
        v.cutoffHz = 0.0f;
        v.filterEnvelope = 0.5f;
        v.blockPeak = 0.3f;
        v.driveCharacter = 9;
        publish(v);
        // Two ticks on one publication have to leave two curves in the history, because the
        // display moves on at its default level even without new telemetry.
        display->timerCallback();
        display->timerCallback();

        const auto s = display->shownSnapshotCopy();
        EXPECT_EQ(s.pageStart, 32);
        EXPECT_EQ(s.patternLength, 40);
        for (int k = 0; k < 16; ++k)
        {
            EXPECT_EQ(s.stepFlags[static_cast<size_t>(k)], k == 5 ? stepGate | stepDose : 0) << k;
            EXPECT_EQ(s.stepNotes[static_cast<size_t>(k)], k % 12) << k;
        }
        // Lights are indexed within the page: step 37 on the page from 32 is light 5.
        EXPECT_TRUE(reactorStepLight(s, 5).current);
        EXPECT_TRUE(reactorStepLight(s, 5).dose);
        EXPECT_EQ(s.character, 5) << "characters past the last read as MELTDOWN";
        EXPECT_EQ(juce::Colour(s.characterColour), juce::Colour(0xffff7a2a));
        EXPECT_EQ(s.segmentCount, 96);
        EXPECT_EQ(s.curveCount, 2);
        for (const float dB : s.curves[static_cast<size_t>(s.curveHead)])
            EXPECT_TRUE(std::isfinite(dB) && dB >= -100.0f) << "a cutoff of 0 plots as 1 Hz";
        // The parameter runs in percent and the history in fractions, so 40 is stored as 0.4.
        // Index 1 is snd.macro2; the untouched macro at index 0 stays at 0.
        EXPECT_FLOAT_EQ(s.macroHistory[1][static_cast<size_t>(s.macroHead)], 0.4f);
        EXPECT_FLOAT_EQ(s.macroHistory[0][static_cast<size_t>(s.macroHead)], 0.0f);
        EXPECT_EQ(s.isotopeSeed, 0x123456789aull);
        // The voice level is the block peak as published, without the factor of 4 that the display
        // peak gets.
        EXPECT_FLOAT_EQ(s.voiceLevel, 0.3f);
        EXPECT_FLOAT_EQ(s.filterEnvelope, 0.5f);
    });
}

TEST_F(ReactorDisplayTest, TakesTheSkinsColoursIntoTheSnapshotOnEachTick)
{
    onMessageThread([&] {
        auto display = makeDisplay();
        display->timerCallback();
        const auto first = display->shownSnapshotCopy().colours;
        EXPECT_EQ(first.accent, palette::accent.getARGB());
        EXPECT_EQ(first.background, palette::background.getARGB());

        test::useLanguageAndSkin("en", 1);
        display->timerCallback();
        const auto second = display->shownSnapshotCopy().colours;
        // The palette changes in place with the skin, so comparing with it alone would also pass
        // if the switch had done nothing. This line shows that the accent really changed.
        EXPECT_NE(second.accent, first.accent);
        EXPECT_EQ(second.accent, palette::accent.getARGB());
        EXPECT_EQ(second.textDim, palette::textDim.getARGB());
        EXPECT_EQ(second.accentMotion, palette::accentMotion.getARGB());
    });
}

TEST_F(ReactorDisplayTest, ACharacterRowClickIsOneNamedUndoStep)
{
    onMessageThread([&] {
        auto display = makeDisplay();
        auto* character = processor->parameters.getRawParameterValue("snd.drv.character");
        // copyState() writes pending parameter changes into the state tree, where the undo manager
        // records them. It has to run before the history is cleared, or a late change could land
        // in it afterwards, and again before each look at the undo state.
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();

        // Above the rows, left of them and right of the column: nothing.
        for (const juce::Point<float> at : {juce::Point<float>(50, 10), {2, 100}, {110, 100}})
            display->mouseUp(test::mouseAt(*display, at));
        processor->parameters.copyState();
        EXPECT_FALSE(processor->undoManager.canUndo());
        EXPECT_FLOAT_EQ(character->load(), 0.0f);

        // Six rows share 172 pixels from y = 22, about 28.67 each. The middle of row 3 is at y =
        // 122.3, and the later click at 190 falls in row 5, since (190 - 22) / 28.67 = 5.86.
        display->mouseUp(test::mouseAt(*display, {50, 22 + 3.5f * 172.0f / 6.0f}));
        processor->parameters.copyState();
        EXPECT_FLOAT_EQ(character->load(), 3.0f);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "CONTAMINATION character");
        display->mouseUp(test::mouseAt(*display, {50, 190}, test::right));
        processor->parameters.copyState();
        EXPECT_FLOAT_EQ(character->load(), 5.0f) << "any button chooses";
        // Undo takes back just the last click. Had the two clicks been joined into one step, the
        // value would return to 0 instead of 3.
        processor->undoManager.undo();
        EXPECT_FLOAT_EQ(character->load(), 3.0f) << "each click is its own step";
    });
}

// The pixel at a point of an image.
juce::Colour at(const juce::Image& image, float x, float y)
{
    // A point that rounds to a place outside the image reads as transparent black and raises no
    // error, so callers have to keep their points inside.
    return image.getPixelAt(juce::roundToInt(x), juce::roundToInt(y));
}

TEST_F(ReactorDisplayTest, SoftwarePictureInBothSkins)
{
    onMessageThread([&] {
        test::SnapshotSheet sheet(940, 640, juce::Colours::black);
        for (int skin = 0; skin < 2; ++skin)
        {
            test::useLanguageAndSkin("en", skin);
            std::array<juce::Image, 2> pictures;
            for (const int character : {0, 5})
            {
                // Each picture gets a fresh display, so no peak, flash or history carries over
                // from the other character. It then needs two ticks, because the first one never
                // flashes.
                auto display = makeDisplay();
                fillScope(0.4f);
                Telemetry::Values v;
                v.doseCount = 1;
                publish(v);
                display->timerCallback();
                v.doseCount = 2; // a DOSE flash lights the porthole in the character's colour
                v.driveCharacter = character;
                v.cutoffHz = 1200.0f;
                v.resonance = 0.7f;
                v.blockPeak = 0.2f;
                v.currentStep = 4;
                v.sequencerRunning = true;
                v.filterEnvelope = 0.6f;
                publish(v);
                display->timerCallback();
                auto image = test::renderComponent(*display);
                sheet.add(image);
                pictures[character == 0 ? 0u : 1u] = image;
            }
            sheet.newRow();

            // Away from filament, curves and grid: the tint of the porthole.
            const auto l = ReactorLayout::of(450.0f, 198.0f);
            // This point is sqrt(0.55^2 + 0.62^2) = 0.83 of the radius from the centre, so it is
            // still inside the porthole.
            const float px = l.cx - 0.55f * l.radius, py = l.cy + 0.62f * l.radius;
            const auto glow = at(pictures[0], px, py), meltdown = at(pictures[1], px, py);
            // The difference between two channels measures the tint, where a single channel would
            // also follow the brightness of the skin behind it.
            EXPECT_GT(glow.getGreen() - glow.getRed(), meltdown.getGreen() - meltdown.getRed() + 30)
                << "skin " << skin << ": GLOW tints green, MELTDOWN orange";

            // The step ring's playing step (4, at three o'clock) has its halo; a step that only
            // holds a note (0, at the top) has none.
            const float ring = 0.372f * l.side, d = juce::jmax(4.0f, 0.03f * l.side);
            // Both samples lie 0.9 d below the middle of their step's dot, so they compare the
            // same spot on two dots. Step 4 of 16 is a quarter turn from the top, hence the offset
            // along x for one and along y for the other.
            const auto halo = at(pictures[0], l.cx + ring, l.cy + 0.9f * d);
            const auto plain = at(pictures[0], l.cx, l.cy - ring + 0.9f * d);
            EXPECT_GT(halo.getGreen() - halo.getBlue(), plain.getGreen() - plain.getBlue() + 40)
                << "skin " << skin;
        }
        test::writeSnapshot(sheet.image(), "reactor-display-skins");
    });
}

TEST_F(ReactorDisplayTest, PictureDrawsTheFilamentOnlyWithSegmentsAndKeepsTextsInTheirColumns)
{
    onMessageThread([&] {
        ReactorSnapshot s;
        s.colours = ReactorColours::fromPalette();
        s.peak = 1.0f;
        const auto l = ReactorLayout::of(450.0f, 198.0f);
        const auto draw = [&](const ReactorSnapshot& snapshot, bool filament) {
            return test::renderPainter(450, 198, juce::Colours::black, [&](juce::Graphics& g) {
                paintReactorPicture(g, snapshot, 450.0f, 198.0f, filament);
            });
        };
        // The tolerance is 0 here, so a single changed pixel fails the test. It also shows that
        // the filament flag alters nothing else, which the later comparisons rely on.
        EXPECT_EQ(test::inkBetween(draw(s, true), draw(s, false), 0).pixels, 0)
            << "no segments, no filament";

        std::array<float, 512> scope{};
        for (size_t k = 0; k < scope.size(); ++k)
            scope[k] = std::sin(static_cast<float>(k) * 0.05f);
        buildFilament(s, scope.data(), 1, 1.0f, 0.0f, l);
        const auto ink = test::inkBetween(draw(s, true), draw(s, false));
        EXPECT_GT(ink.pixels, 200);
        const juce::Rectangle<float> porthole(l.cx - l.radius, l.cy - l.radius, 2 * l.radius,
                                              2 * l.radius);
        // The comparison is between rectangles, the square around the porthole and the bounds of
        // the ink, with one pixel allowed at the edge.
        EXPECT_TRUE(porthole.toNearestIntEdges().expanded(1).contains(ink.bounds))
            << "the filament stays inside the porthole";

        // A changed readout value writes inside the right-hand column only.
        auto other = s;
        other.cutoff = 12500.0f;
        other.voiceLevel = 0.95f;
        // Both pictures leave the filament out, so the changed readouts are the only difference
        // between them.
        const auto values = test::inkBetween(draw(s, false), draw(other, false));
        EXPECT_GT(values.pixels, 0);
        EXPECT_TRUE(l.readouts.toNearestIntEdges().contains(values.bounds))
            << values.bounds.toString();

        // The selected character's name changes colour inside the character column.
        other = s;
        other.character = 3;
        const auto names = test::inkBetween(draw(s, false), draw(other, false));
        EXPECT_GT(names.pixels, 0);
        EXPECT_LE(names.bounds.getRight(), 106);
    });
}

TEST_F(ReactorDisplayTest, CachedLayersPaintWhatTheDirectPictureDoesAndRenderOncePerSize)
{
    onMessageThread([&] {
        ReactorSnapshot s;
        s.colours = ReactorColours::fromPalette();
        s.peak = 0.7f;
        std::array<float, 512> scope{};
        for (size_t k = 0; k < scope.size(); ++k)
            scope[k] = std::sin(static_cast<float>(k) * 0.05f);
        buildFilament(s, scope.data(), 0, 1.0f, 0.3f, ReactorLayout::of(450.0f, 198.0f));
        // One cache serves both scales, so its count of renders covers the whole loop.
        ReactorPictureCache cache;
        for (const float scale : {1.0f, 2.0f})
        {
            const auto draw = [&](ReactorPictureCache* withCache) {
                return test::renderPainter(juce::roundToInt(450 * scale),
                                           juce::roundToInt(198 * scale), juce::Colours::black,
                                           [&](juce::Graphics& g) {
                                               // The painter is told 450 x 198 at both scales, so
                                               // the larger size reaches it only through the
                                               // transform of the graphics context.
                                               g.addTransform(juce::AffineTransform::scale(scale));
                                               paintReactorPicture(g, s, 450.0f, 198.0f, true,
                                                                   withCache);
                                           });
            };
            const auto direct = draw(nullptr);
            const auto cached = draw(&cache);
            const auto differ = test::inkBetween(direct, cached, 24);
            // Up to one pixel in 200 may differ by more than the tolerance of 24: 445 pixels at
            // scale 1 and 1782 at scale 2.
            EXPECT_LT(differ.pixels, direct.getWidth() * direct.getHeight() / 200)
                << "scale " << scale << ": " << differ.bounds.toString();
            // A second cached frame at the same scale, drawn only for the count below: four cached
            // draws in all have to cost two renders.
            draw(&cache);
        }
        EXPECT_EQ(cache.renders(), 2) << "once for each scale, not per frame";
    });
}

} // namespace
} // namespace voskar
