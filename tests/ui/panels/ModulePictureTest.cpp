// The module pictures over a real processor: the state texts, the filter curve's lag, what a
// tick repaints, drawing a modulator shape with the mouse (and a picture too small to draw
// in), and every kind drawn in both skins and three languages.

#include "ui/panels/ModulePicture.h"

#include "engine/ContaminationShape.h"
#include "engine/ParameterIds.h"
#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/panels/PanelHost.h"
#include "ui/toolkit/InterfaceFonts.h"

#include <cmath>

namespace voskar::test
{
namespace
{

// Exercises the module pictures, which are built for a kind and a modulator number, against a real
// processor. What a picture shows comes from that processor: parameters, published telemetry and
// the shared modulator shapes. A tick() asks for a repaint when what is shown has changed, so the
// tests change the state, tick and count repaints. In the other direction, a mouse stroke on a
// shape picture writes the shared shape, which the next audio block takes over. Window work runs
// on the message thread, while processBlock() is called from the test's own thread.
constexpr int drawn = 6;

class ModulePictures : public PanelTest
{
protected:
    void setFx(int slot, int type, bool on)
    {
        setParameter(*processor, fxParamId(slot, "type"), static_cast<float>(type));
        setParameter(*processor, fxParamId(slot, "on"), on ? 1.0f : 0.0f);
    }
    // Flattens a modulator to a drawn shape with all points at 0.5, so a stroke shows up against a
    // known line. Passing false to setModShape() leaves no undo step, which the tests that count
    // steps rely on.
    void makeDrawn(int modulator)
    {
        ModShape shape = processor->sharedShapes[modulator];
        shape.shape = drawn;
        for (auto& p : shape.points)
            p = 0.5f;
        processor->setModShape(modulator, shape, false);
    }
};

TEST_F(ModulePictures, StateTextsSayWhatThePictureShows)
{
    // The unit is chosen from the unrounded value: 999.6 is below 1000 and stays in Hz even though
    // it prints as 1000, while 1000.0 turns into 1.00 kHz.
    EXPECT_EQ(cutoffText(999.6f), "1000 Hz");
    EXPECT_EQ(cutoffText(1000.0f), "1.00 kHz");
    EXPECT_EQ(cutoffText(2500.0f), "2.50 kHz");
    EXPECT_EQ(cutoffText(20.2f), "20 Hz");

    struct Case
    {
        std::function<void()> set;
        int kind, modulator;
        const char* text;
    };
    // The cases run in order on one processor and build on each other. The second keeps the
    // resonance of 50 % set by the first, and the last adds slot 3 to the chain left by the case
    // before.
    const Case cases[] = {
        {[&] {
             processor->telemetry.cutoffHz = 999.6f;
             setParameter(*processor, "snd.flt.reso", 50.0f);
         },
         pictureFilter, 0, "ACIDITY 1000 Hz - TOXICITY 50 %"},
        {[&] { processor->telemetry.cutoffHz = 1000.0f; }, pictureFilter, 0,
         "ACIDITY 1.00 kHz - TOXICITY 50 %"},
        {[&] {
             setParameter(*processor, "snd.sub.shape", 1.0f);
             setParameter(*processor, "snd.sub.octave", 1.0f);
             setParameter(*processor, "snd.sub.level", 37.4f);
         },
         pictureSub, 0, "Sine - -2 oct - 37 %"},
        {[&] {
             setParameter(*processor, "snd.drv.character", 5.0f);
             setParameter(*processor, "snd.drv.drive", 62.4f);
         },
         pictureDrive, 0, "MELTDOWN - DRIVE 62 % - level compensated"},
        {[&] { makeDrawn(1); }, pictureShape, 1, "MOD 2 - Drawn"},
        {[] {}, pictureShape, 0, "MOD 1 - Sine"},
        {[&] {
             for (int slot = 0; slot < 4; ++slot)
                 setFx(slot, 0, false);
         },
         pictureChain, 0, "All slots off"},
        {[&] {
             // Slot 1 has a type but is off, so the text leaves it out. The next case has the
             // reverse, a slot switched on with type 0, which does show, as Empty.
             setFx(0, 1, true);
             setFx(1, 2, false);
             setFx(2, 4, true);
         },
         pictureChain, 0, "VAPOR > RELAY"},
        {[&] { setFx(3, 0, true); }, pictureChain, 0, "VAPOR > RELAY > Empty"},
    };
    onMessageThread([&] {
        useLanguageAndSkin("en", 0);
        for (const auto& c : cases)
        {
            c.set();
            EXPECT_EQ(modulePictureStateText(*processor, c.kind, c.modulator), c.text);
            ModulePicture picture(*processor, c.kind, c.modulator);
            auto handler = picture.createAccessibilityHandler();
            ASSERT_NE(handler->getValueInterface(), nullptr);
            EXPECT_EQ(handler->getValueInterface()->getCurrentValueAsString(), c.text);
            EXPECT_TRUE(handler->getValueInterface()->isReadOnly());
        }
        // Translated parts follow the language.
        useLanguageAndSkin("ru", 0);
        EXPECT_EQ(modulePictureStateText(*processor, pictureDrive, 0),
                  "MELTDOWN - DRIVE 62 % - " + tr("level compensated"));
        // Without this the check above would also pass if the Russian text were missing and tr()
        // gave the English back.
        EXPECT_NE(tr("level compensated"), "level compensated");
        useLanguageAndSkin("en", 0);
    });
}

TEST_F(ModulePictures, ANarrowPictureGivesItsTextTwoLinesAndMovesThePlotDown)
{
    onMessageThread([&] {
        // Four active slots make a long chain text, which is then measured to pick one width where
        // it fits a line and one where it does not.
        for (int slot = 0; slot < 4; ++slot)
            setFx(slot, 8 + slot, true);
        ModulePicture picture(*processor, pictureChain, 0);
        const float width = textWidth(uiFont(11.0f, true), picture.stateText());
        picture.setBounds(0, 0, static_cast<int>(width) + 30, 200);
        const auto wide = picture.plotArea();
        picture.setBounds(0, 0, static_cast<int>(width) + 10, 200);
        const auto narrow = picture.plotArea();
        EXPECT_FLOAT_EQ(modulePicturePlotArea(300, 200, 12, 2).getY() -
                            modulePicturePlotArea(300, 200, 12, 1).getY(),
                        14.0f);
        // One line of text puts the plot's top at 12 + 5 + 14 + 6 = 37; a second line adds its 14
        // px and makes it 51.
        EXPECT_FLOAT_EQ(modulePicturePlotArea(300, 200, 12, 1).getY(), 12 + 5 + 14 + 6);
        EXPECT_GE(narrow.getY(), wide.getY() + 14.0f);
        // Squeezed: no plot at all, never a negative one.
        const auto squeezed = modulePicturePlotArea(300, 40, 12, 1);
        // With the top at 37, a height of 40 leaves next to nothing, so the plot height is held at
        // 0 where a plain subtraction could go below it.
        EXPECT_EQ(squeezed.getHeight(), 0.0f);
        EXPECT_EQ(modulePicturePlotArea(10, 40, 12, 1).getWidth(), 0.0f);
    });
}

TEST_F(ModulePictures, TheFilterCurveLagsFifteenPublicationsBehind)
{
    onMessageThread([&] {
        HostedPanel<ModulePicture> host(300, 160, *processor, pictureFilter, 0);
        auto& picture = host.panel;
        // Each call counts as one publication, and the picture's history moves on by publications,
        // not by ticks.
        const auto publish = [&](float cutoff) {
            Telemetry::Values v;
            v.cutoffHz = cutoff;
            v.resonance = 0.5f;
            processor->telemetry.publish(v);
        };
        publish(200.0f);
        picture.tick();
        const auto first = picture.getLiveCurve();
        EXPECT_EQ(picture.getOldCurve(), first) << "the history starts filled";
        const int repaints = picture.getTickRepaints();
        picture.tick();
        EXPECT_EQ(picture.getTickRepaints(), repaints) << "nothing published, nothing drawn";

        std::vector<std::array<float, 64>> lives{first};
        for (int i = 1; i <= 20; ++i)
        {
            publish(200.0f + 300.0f * i);
            picture.tick();
            lives.push_back(picture.getLiveCurve());
            // The old curve is the live one from 15 publications ago. Up to i = 14 that lies
            // before the start, where the prefilled history still holds the first curve; i = 20
            // must give lives[5].
            const auto expected = i < 15 ? first : lives[static_cast<size_t>(i - 15)];
            EXPECT_EQ(picture.getOldCurve(), expected) << i;
        }
        // Cutoffs of 6200 and 1700 Hz must give different curves, or the comparisons in the loop
        // would prove nothing.
        EXPECT_NE(lives[20], lives[5]);
        // A higher cutoff lifts the curve above the old one, and nothing falls below -100 dB.
        const int at2k = 42; // 20 * 1000^(42/63) = 2 kHz
        EXPECT_GT(lives[20][at2k], lives[0][at2k]);
        for (const float v : lives[20])
            EXPECT_GE(v, -100.0f);
    });
}

TEST_F(ModulePictures, APictureRepaintsOnlyWhenWhatItShowsChanged)
{
    onMessageThread([&] {
        HostedPanel<ModulePicture> host(300, 160, *processor, pictureChain, 0);
        auto& picture = host.panel;
        picture.tick();
        const int repaints = picture.getTickRepaints();
        picture.tick();
        EXPECT_EQ(picture.getTickRepaints(), repaints);
        // Two parameters change here, yet the next tick makes a single repaint of it.
        setFx(2, 3, true);
        picture.tick();
        EXPECT_EQ(picture.getTickRepaints(), repaints + 1);

        HostedPanel<ModulePicture> shape(300, 160, *processor, pictureShape, 2);
        shape.panel.tick();
        const int shapeRepaints = shape.panel.getTickRepaints();
        makeDrawn(2);
        shape.panel.tick();
        EXPECT_EQ(shape.panel.getTickRepaints(), shapeRepaints + 1) << "the shape's kind";
        auto s = processor->sharedShapes[2];
        s.points[17] = 0.9f;
        processor->setModShape(2, s, false);
        shape.panel.tick();
        EXPECT_EQ(shape.panel.getTickRepaints(), shapeRepaints + 2) << "one point";
    });
}

TEST_F(ModulePictures, AStrokeDrawsTheShapeAsOneUndoStepThatReachesTheAudioThread)
{
    prepare(*processor, 48000.0, 256);
    // The host outlives several message-thread calls, so it is held by pointer and is both built
    // and destroyed on that thread.
    std::unique_ptr<HostedPanel<ModulePicture>> host;
    ModShape before;
    onMessageThread([&] {
        makeDrawn(1);
        before = processor->sharedShapes[1];
        host = std::make_unique<HostedPanel<ModulePicture>>(400, 200, *processor, pictureShape, 1);
        auto& picture = host->panel;
        const auto plot = picture.plotArea();
        ASSERT_GT(plot.getHeight(), 40.0f);
        // Turns a column of 40 and a value from 0 to 1 into a point in the plot. Half a column is
        // added to hit its middle, so column 10 lies at 10.5 / 40 of the width, and the value
        // counts upwards from the bottom.
        const auto at = [&](float column, float value) {
            return juce::Point<float>(plot.getX() + (column + 0.5f) * plot.getWidth() / 40.0f,
                                      plot.getBottom() - value * plot.getHeight());
        };
        auto& mouse = host->mouse;
        mouse.move(picture, at(10, 0.2f));
        mouse.press(picture, at(10, 0.2f));
        mouse.drag(picture, at(11, 0.25f));
        mouse.drag(picture, at(12, 0.3f));
        // Beyond the plot: the last column, and the top.
        mouse.drag(picture, {picture.getWidth() + 50.0f, -30.0f});
        // And below it on the left: the first column, the bottom.
        mouse.drag(picture, {-40.0f, picture.getHeight() + 40.0f});
        mouse.release(picture, {-40.0f, picture.getHeight() + 40.0f});

        const auto& shape = processor->sharedShapes[1];
        EXPECT_NEAR(shape.points[10], 0.2f, 0.02f);
        EXPECT_NEAR(shape.points[11], 0.25f, 0.02f);
        EXPECT_NEAR(shape.points[12], 0.3f, 0.02f);
        EXPECT_EQ(shape.points[39], 1.0f);
        EXPECT_EQ(shape.points[0], 0.0f);
        // The stroke jumped from column 12 to 39 and then to 0. Columns it leapt over are not
        // filled in, so 20 keeps its 0.5 and 10 to 12 keep what was drawn.
        EXPECT_EQ(shape.points[20], 0.5f) << "untouched";
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "Modulator shape");
        EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 1);
    });

    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    // The audio side takes the new shape over while processing, so one block has to run before its
    // copy of the shape is read.
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->modulators.shapes[1].points[39], 1.0f) << "the modulator plays it";
    EXPECT_NEAR(processor->modulators.shapes[1].points[10], 0.2f, 0.02f);

    onMessageThread([&] {
        processor->undoManager.undo();
        const auto& shape = processor->sharedShapes[1];
        for (int i = 0; i < modShapePoints; ++i)
            EXPECT_EQ(shape.points[i], before.points[i]) << i;
        // The panel has to go on the message thread and before the fixture's processor, which it
        // refers to.
        host.reset();
    });
}

TEST_F(ModulePictures, PressesDrawNothingOnAShapeThatIsNotDrawnOrAPictureWithoutPlot)
{
    onMessageThread([&] {
        struct Case
        {
            int height;
            bool drawnShape;
            const char* why;
        };
        for (const auto c : {Case{40, true, "no plot area"}, Case{0, true, "no height at all"},
                             Case{200, false, "a Sine"}})
        {
            processor->undoManager.clearUndoHistory();
            ModShape start;
            resetModShape(start);
            if (c.drawnShape)
                start.shape = drawn;
            processor->setModShape(0, start, false);
            ModulePicture picture(*processor, pictureShape, 0);
            picture.setBounds(0, 0, 300, c.height);
            // Makes sure each case has a single reason to refuse the stroke: either a drawn shape
            // with no plot, or a plot with a shape that is not drawn.
            ASSERT_EQ(picture.plotArea().getHeight() == 0.0f, c.drawnShape) << c.why;
            // A page may squeeze the picture below its texts; it is still under the mouse.
            picture.mouseDown(mouseAt(picture, {150.0f, 10.0f}));
            picture.mouseDrag(mouseAt(picture, {160.0f, 20.0f}, left, {150.0f, 10.0f}, true));
            picture.mouseUp(mouseAt(picture, {160.0f, 20.0f}, {}));
            const auto& shape = processor->sharedShapes[0];
            for (int i = 0; i < modShapePoints; ++i)
            {
                // Turning a y position into a value means dividing by the plot height, and a
                // height of 0 there would give infinities or NaN.
                EXPECT_TRUE(std::isfinite(shape.points[i])) << c.why;
                EXPECT_EQ(shape.points[i], start.points[i]) << c.why << " " << i;
            }
            EXPECT_EQ(processor->undoManager.getUndoDescriptions().size(), 0) << c.why;
        }
        // Only the SHAPE picture takes the mouse.
        for (int kind = 0; kind < pictureKindCount; ++kind)
        {
            ModulePicture picture(*processor, kind, 0);
            bool self = false, children = false;
            picture.getInterceptsMouseClicks(self, children);
            EXPECT_EQ(self, kind == pictureShape) << kind;
        }
    });
}

TEST_F(ModulePictures, EveryKindDrawsInBothSkinsAndThreeLanguages)
{
    onMessageThread([&] {
        // The settings from here to the telemetry give the kinds something visible to draw, since
        // the pixel counts below need ink in the plot.
        setParameter(*processor, "snd.sub.level", 80.0f);
        setParameter(*processor, "snd.drv.drive", 70.0f);
        setFx(0, 1, true);
        setFx(1, 6, false);
        setFx(2, 11, true);
        makeDrawn(0);
        auto s = processor->sharedShapes[0];
        // Swings between 0.1 and 0.9, so the curve stays off the plot's top and bottom.
        for (int i = 0; i < modShapePoints; ++i)
            s.points[i] = 0.5f + 0.4f * std::sin(i * 0.4f);
        processor->setModShape(0, s, false);
        Telemetry::Values v;
        v.cutoffHz = 900.0f;
        v.resonance = 0.7f;
        processor->telemetry.publish(v);

        for (const int skin : {0, 1})
            for (const char* language : {"en", "ru", "es"})
            {
                // Set before the sheet and the panels are made, so that they take the colours and
                // texts of this combination.
                useLanguageAndSkin(language, skin);
                SnapshotSheet sheet(1020, 800, palette::background);
                for (int kind = 0; kind < pictureKindCount; ++kind)
                    for (const int width : {320, 190})
                    {
                        HostedPanel<ModulePicture> host(width, 180, *processor, kind, 0);
                        host.panel.tick();
                        const auto image = host.render();
                        sheet.add(image);
                        // The kind's drawing puts ink in the plot beyond the grid.
                        const auto plot = host.panel.plotArea().toNearestInt();
                        ASSERT_FALSE(plot.isEmpty());
                        // Indexed by kind, so the order must follow the picture kind constants,
                        // and a new kind needs its colour here.
                        const juce::Colour colours[] = {
                            palette::accent, palette::accentSequence,
                            juce::Colour(0xffc8ff1a), palette::accentMotion,
                            palette::accentFallout};
                        EXPECT_GT(pixelsNear(image, plot, colours[kind], 90), 30)
                            << "kind " << kind << " skin " << skin << " " << language;
                        // The caption and state text stay in the picture, above the plot.
                        juce::Image blank(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
                        {
                            // Paints an empty panel, the background with its rounded plate. What
                            // differs from it in the strip above the plot is the caption and state
                            // text.
                            juce::Graphics g(blank);
                            g.fillAll(palette::background);
                            g.setColour(palette::shade);
                            g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), 180.0f, 10.0f);
                        }
                        const auto top = image.getClippedImage({10, 0, width - 20, plot.getY()});
                        const auto ink = inkBetween(top, blank.getClippedImage({10, 0, width - 20, plot.getY()}));
                        EXPECT_GT(ink.pixels, 50) << kind;
                        EXPECT_LE(ink.bounds.getRight(), width - 20) << kind << " " << language;
                    }
                writeSnapshot(sheet.image(),
                              "module-pictures-skin" + juce::String(skin) + "-" + language);
            }
        useLanguageAndSkin("en", 0);
    });
}

} // namespace
} // namespace voskar::test
