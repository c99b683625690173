// The metal painters drawn offscreen in both skins (snapshots in tests/snapshots/ui): panels,
// knob faces, captions in Latin and Cyrillic, the header strip, stripes and the REACTOR parts;
// and all of them again with every picture missing.

#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/Palette.h"

#include "support/MessageThread.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar
{
namespace
{

using test::colourDistance;
using test::inkBetween;
using test::renderPainter;

// Pixels nothing was painted on keep exactly this colour, so the tests compare against it to tell
// painted from unpainted.
const juce::Colour backdrop(0xff0c0d0b);

struct MetalPainters : ::testing::Test
{
    // The skin is global state. A test that ends in another skin would change the colours the next
    // one draws with, so skin 0 is restored after each test.
    void TearDown() override
    {
        test::onMessageThread([] { setSkin(0); });
    }
};

// Angles are in radians, clockwise from straight up, so the sweep of 4.8 is symmetric and position
// 0.5 points to 0. Position 0.25 gives -2.4 + 0.25 * 4.8 = -1.2. The accent is copied at the call,
// so a look has to be built after setSkin, or it carries the previous skin's colour.
Metal::KnobLook knobLook(float position)
{
    Metal::KnobLook look;
    look.position = position;
    look.startAngle = -2.4f;
    look.endAngle = 2.4f;
    look.accent = palette::accent;
    return look;
}

// Every painter once, on one sheet.
juce::Image paintEverything(const juce::String& caption)
{
    test::SnapshotSheet sheet(900, 640, backdrop);
    sheet.add(renderPainter(300, 200, backdrop, [&](juce::Graphics& g) {
        Metal::paintPanel(g, {20.0f, 20.0f, 260.0f, 160.0f});
        Metal::paintCaption(g, {40.0f, 30.0f, 220.0f, 20.0f}, caption,
                            juce::Justification::centred);
        Metal::paintPlate(g, {40.0f, 60.0f, 220.0f, 40.0f}, 6.0f);
        paintInsetField(g, {40.0f, 110.0f, 100.0f, 26.0f}, 9.0f, false);
        paintInsetField(g, {150.0f, 110.0f, 110.0f, 26.0f}, 9.0f, true);
        Metal::paintButtonPlate(g, {40.0f, 144.0f, 100.0f, 24.0f}, 6.0f, false, false,
                                palette::accent);
        Metal::paintButtonPlate(g, {150.0f, 144.0f, 110.0f, 24.0f}, 6.0f, true, true,
                                palette::accent);
    }));
    sheet.add(renderPainter(200, 200, backdrop, [](juce::Graphics& g) {
        Metal::paintReactorRing(g, {0.0f, 0.0f, 200.0f, 200.0f});
        Metal::paintReactorDisc(g, {40.0f, 40.0f, 120.0f, 120.0f});
    }));
    sheet.add(renderPainter(330, 40, backdrop, [](juce::Graphics& g) {
        Metal::paintStripes(g, {5.0f, 5.0f, 320.0f, 30.0f}, palette::accent);
    }));
    sheet.newRow();
    // Three faces cover the extremes and a middle value. At 0 and 0.35 a modulation position of
    // 0.8 is set; at 1.0 it is -1, which means none, and the hover and focus states are switched
    // on instead.
    for (const auto position : {0.0f, 0.35f, 1.0f})
        sheet.add(renderPainter(90, 90, backdrop, [&](juce::Graphics& g) {
            auto look = knobLook(position);
            look.modulationPosition = position < 0.5f ? 0.8f : -1.0f;
            look.hovered = position > 0.5f;
            look.focused = position > 0.5f;
            Metal::paintKnobFace(g, {0.0f, 0.0f, 90.0f, 90.0f}, look);
        }));
    sheet.add(renderPainter(90, 90, backdrop, [](juce::Graphics& g) {
        // A position off the middle matters here: a bipolar knob at 0.5 shows no value arc, so the
        // disabled look of the arc would be missing from the sheet.
        auto look = knobLook(0.2f);
        look.bipolar = true;
        look.enabled = false;
        Metal::paintKnobFace(g, {0.0f, 0.0f, 90.0f, 90.0f}, look);
    }));
    sheet.add(renderPainter(300, 420, backdrop, [](juce::Graphics& g) {
        Metal::paintHeaderStrip(g, {0.0f, 0.0f, 300.0f, 420.0f}, palette::accent);
    }));
    return sheet.image();
}

TEST_F(MetalPainters, PanelShowsTextureEdgesAndScrews)
{
    test::onMessageThread([] {
        const juce::Rectangle<float> area(20.0f, 20.0f, 260.0f, 160.0f);
        const auto panel = renderPainter(300, 200, backdrop,
                                         [&](juce::Graphics& g) { Metal::paintPanel(g, area); });
        // Screw heads are lighter than the plate around them; the middle is textured metal.
        const auto screw = panel.getPixelAt(27, 27).getBrightness();
        // Twenty pixels in from the panel's corner at (20, 20), where the screw sample is seven
        // pixels in. Both points move with the area given above.
        const auto beside = panel.getPixelAt(40, 40).getBrightness();
        EXPECT_GT(screw, beside + 0.05f);
        float lowest = 1.0f, highest = 0.0f;
        // Each step adds a point on row 100 to a point in column 150, so a grain that runs in one
        // direction still gives a spread. With x / 2 the column is read from y = 30 to 119, each
        // pixel twice.
        for (int x = 60; x < 240; ++x)
        {
            const auto b = panel.getPixelAt(x, 100).getBrightness() +
                           panel.getPixelAt(150, x / 2).getBrightness();
            lowest = juce::jmin(lowest, b);
            highest = juce::jmax(highest, b);
        }
        EXPECT_GT(highest - lowest, 0.01f) << "the plate texture shows";
        EXPECT_NE(panel.getPixelAt(150, 100), backdrop);
        // Outside the panel only its shadow falls: below it, darker than the backdrop.
        EXPECT_LE(panel.getPixelAt(150, 188).getBrightness(), backdrop.getBrightness());
        // Eighteen pixels up and left of the panel's corner. The match is exact, so even a faint
        // shadow reaching this far would fail.
        EXPECT_EQ(panel.getPixelAt(2, 2), backdrop);
    });
}

TEST_F(MetalPainters, CaptionsShowLatinAndCyrillicInsideTheirBox)
{
    test::onMessageThread([] {
        const juce::Rectangle<float> box(30.0f, 10.0f, 160.0f, 22.0f);
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            for (const auto& text :
                 {juce::String("CONTAMINATION"), juce::String::fromUTF8("ЗАРАЖЕНИЕ ДОЗА")})
            {
                // Rendering once without text and once with it leaves the caption's glyphs as the
                // difference, because everything else in the two images is the same.
                const auto paint = [&](const juce::String& t) {
                    return renderPainter(220, 42, backdrop, [&](juce::Graphics& g) {
                        Metal::paintCaption(g, box, t, juce::Justification::centred);
                    });
                };
                const auto ink = inkBetween(paint({}), paint(text));
                EXPECT_GT(ink.pixels, 80) << text;
                // The glyphs may spill over by one pixel sideways and two up or down. The box at
                // (30, 10), 160 by 22, grows to (29, 8), 162 by 26, and all the ink has to fall
                // inside that.
                EXPECT_TRUE(box.expanded(1.0f, 2.0f).toNearestInt().contains(ink.bounds))
                    << text << ": " << ink.bounds.toString();
            }
        }
    });
}

TEST_F(MetalPainters, KnobFacePointsAtItsValue)
{
    test::onMessageThread([] {
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            struct Case
            {
                float position;
                bool bipolar;
            };
            // With the sweep from -2.4 to 2.4 these positions point to -1.2, 1.44 and -1.92, so
            // both halves of the dial are sampled, and the last one with the bipolar rule.
            for (const auto& c : {Case{0.25f, false}, Case{0.8f, false}, Case{0.1f, true}})
            {
                auto look = knobLook(c.position);
                look.bipolar = c.bipolar;
                const auto knob = renderPainter(100, 100, backdrop, [&](juce::Graphics& g) {
                    Metal::paintKnobFace(g, {0.0f, 0.0f, 100.0f, 100.0f}, look);
                });
                // The pointer at the value's angle, halfway out on the face, is the accent.
                const auto angle = look.startAngle + c.position * (look.endAngle - look.startAngle);
                // The face's radius is 0.74 of 49, which is one pixel less than half the 100-pixel
                // box: about 36.3. The sample at 0.6 of that is 21.8 pixels from the centre.
                // Position 0.25 has the angle -1.2, so the point is (29.7, 42.1), cut to (29, 42).
                // The cosine is subtracted because y grows downwards. These factors repeat the
                // painter's proportions and have to change with them.
                const auto F = 0.74f * 49.0f;
                const auto tip = juce::Point<float>(50.0f + 0.6f * F * std::sin(angle),
                                                    50.0f - 0.6f * F * std::cos(angle))
                                     .toInt();
                EXPECT_LT(colourDistance(knob.getPixelAt(tip.x, tip.y), palette::accent), 90)
                    << "skin " << skin << " position " << c.position;
                // The opposite side of the face is not.
                const auto away = juce::Point<float>(50.0f - 0.6f * F * std::sin(angle),
                                                     50.0f + 0.6f * F * std::cos(angle))
                                      .toInt();
                // The point is the tip mirrored through the centre. The limit of 150 here against
                // 90 at the tip leaves a gap, so a colour halfway between face and accent passes
                // neither check.
                EXPECT_GT(colourDistance(knob.getPixelAt(away.x, away.y), palette::accent), 150);
            }
        }
    });
}

TEST_F(MetalPainters, ValueAndModulationArcsFollowTheirRules)
{
    test::onMessageThread([] {
        setSkin(0);
        const auto paint = [](const Metal::KnobLook& look) {
            return renderPainter(100, 100, backdrop, [&](juce::Graphics& g) {
                Metal::paintKnobFace(g, {0.0f, 0.0f, 100.0f, 100.0f}, look);
            });
        };
        // A point on the track a little past the start: lit by a value arc from the start.
        const auto t = 0.9f * 49.0f;
        // Turns a dial angle into a pixel on the track's circle of radius 44.1. The angle -2.0
        // gives (9.9, 68.4), cut to (9, 68), at the lower left.
        const auto onTrack = [&](float angle) {
            return juce::Point<float>(50.0f + t * std::sin(angle), 50.0f - t * std::cos(angle))
                .toInt();
        };
        auto look = knobLook(0.5f);
        // The track starts at -2.4 and position 0.5 ends at 0, so a value arc drawn from the start
        // passes over -2.0. The same pixel then shows that the bipolar knob does not draw from the
        // start.
        const auto probe = onTrack(-2.0f);
        EXPECT_LT(colourDistance(paint(look).getPixelAt(probe.x, probe.y), palette::accent), 90);
        // Bipolar at the middle: no value arc at all.
        look.bipolar = true;
        const auto middle = paint(look);
        EXPECT_GT(colourDistance(middle.getPixelAt(probe.x, probe.y), palette::accent), 150);
        // Just right of the top, at pixel (56, 6). A bipolar arc grows out of the middle, so a
        // leftover stub at zero length would show here, where the probe on the far left could not
        // see it.
        const auto nearMiddle = onTrack(0.15f);
        EXPECT_GT(colourDistance(middle.getPixelAt(nearMiddle.x, nearMiddle.y), palette::accent),
                  150);

        // Modulation: an amber arc just outside the track; none with a position of -1.
        look = knobLook(0.2f);
        // The value 0.2 points to -1.44 and the modulation 0.9 to 1.92. The probe at 0.5 lies
        // between them and well past the end of the value arc, so amber found there comes from the
        // modulation.
        look.modulationPosition = 0.9f;
        // A radius of 50, one pixel beyond 49, clear of the track circle at 44.1. At 0.5 radians
        // the probe is (73.97, 6.1), cut to (73, 6).
        const auto R = 49.0f + 1.0f;
        const auto mid =
            juce::Point<float>(50.0f + R * std::sin(0.5f), 50.0f - R * std::cos(0.5f)).toInt();
        EXPECT_LT(colourDistance(paint(look).getPixelAt(mid.x, mid.y), palette::warning), 120);
        // Nothing but the modulation position changes between the two renders, so the amber at the
        // probe has to come and go with it.
        look.modulationPosition = -1.0f;
        EXPECT_GT(colourDistance(paint(look).getPixelAt(mid.x, mid.y), palette::warning), 200);
    });
}

TEST_F(MetalPainters, HeaderStripCarriesTheSignAndTheWordmark)
{
    test::onMessageThread([] {
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            const auto strip = renderPainter(300, 420, backdrop, [](juce::Graphics& g) {
                Metal::paintHeaderStrip(g, {0.0f, 0.0f, 300.0f, 420.0f}, palette::accent);
            });
            // Accent-coloured pixels in the sign's area and in the wordmark's.
            const auto accentPixels = [&](juce::Rectangle<int> area) {
                int count = 0;
                // The right and bottom edges are excluded, and the area is in the strip's own
                // pixels, so it has to stay inside 300 by 420. The comparison inside yields 0 or
                // 1, which is what gets added up.
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        count += colourDistance(strip.getPixelAt(x, y), palette::accent) < 60;
                return count;
            };
            // The area holds 180 * 160 = 28800 pixels, so 500 is under two percent: the limit asks
            // for a solid shape in the accent colour, not for a certain size.
            EXPECT_GT(accentPixels({60, 60, 180, 160}), 500) << "trefoil, skin " << skin;
            EXPECT_GT(accentPixels({20, 300, 260, 60}), 500) << "wordmark, skin " << skin;
        }
    });
}

TEST_F(MetalPainters, SnapshotsOfBothSkins)
{
    test::onMessageThread([] {
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            // A failed write is recorded without leaving the lambda, so the language is still put
            // back at the end of the pass.
            EXPECT_TRUE(
                test::writeSnapshot(paintEverything("CONTAMINATION"),
                                    "metal-" + juce::String(skin == 0 ? "toxic" : "sulfur")));
            // In Russian the tagline is translated and upper-cased too.
            setLanguage("ru");
            EXPECT_TRUE(test::writeSnapshot(
                paintEverything(juce::String::fromUTF8("ЗАРАЖЕНИЕ")),
                "metal-" + juce::String(skin == 0 ? "toxic" : "sulfur") + "-cyrillic"));
            // The fixture restores the skin but not the language. Without this line the next
            // skin's Latin sheet and the tests that follow would be drawn in Russian.
            setLanguage("en");
        }
    });
}

TEST_F(MetalPainters, MissingPicturesAreSkipped)
{
    test::onMessageThread([] {
        setSkin(0);
        // Holding the pointer keeps this one store alive, so the painters called below get the
        // same object and see its pictures emptied.
        const auto store = Metal::pictures();
        // An Image is a counted reference to its pixels, so this copy is cheap, and it keeps the
        // pictures alive while the store's own handles are cleared.
        const auto kept = *store;
        for (auto* image : {&store->backplate, &store->plate, &store->sheen, &store->knob,
                            &store->knobLight, &store->ring, &store->disc, &store->wordmark,
                            &store->trefoil, &store->wordmarkGlow, &store->trefoilGlow})
            *image = juce::Image();
        // The sheet has to be drawn between emptying the store and putting the kept pictures back.
        // Restored earlier, it would show the normal look; not restored, later users of the same
        // store would draw without pictures.
        const auto bare = paintEverything("CONTAMINATION");
        EXPECT_TRUE(test::writeSnapshot(bare, "metal-without-pictures"));
        *store = kept;
        // The captions still show.
        EXPECT_NE(bare.getPixelAt(160, 45), bare.getPixelAt(5, 5));
    });
}

} // namespace
} // namespace voskar
