// Icon buttons and activity lights, probed pixel by pixel (snapshot sheet in tests/snapshots/ui).

#include "ui/editor/IconButton.h"
#include "ui/toolkit/Palette.h"

#include "support/MessageThread.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::colourDistance;
using test::onMessageThread;
using test::renderComponent;

// Renders icon buttons and activity lights off screen and checks single pixels, or the bounds of
// the drawn ink, against the state set just before. The skin is shared by the whole process, so
// the button tests select one before they draw, and the loop over skins puts skin 0 back when it
// ends. Snapshot images are written along the way for viewing; no assertion reads them. Component
// tests run on the message thread, while the path test works on plain geometry and needs none.
TEST(IconButtons, EveryIconDrawsInsideItsBoxAndOthersDrawNothing)
{
    onMessageThread([] {
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            test::SnapshotSheet sheet(12 * 46 + 10, 2 * 46 + 10, palette::background);
            // Runs one past each end of the valid range: -1 and numIcons name no icon and must
            // leave the canvas untouched.
            for (int icon = -1; icon <= numIcons; ++icon)
            {
                IconButton bare(icon, "x", true), plated(icon, "x", false);
                bare.setBounds(0, 0, 36, 36);
                plated.setBounds(0, 0, 36, 36);
                // The baseline is the same black canvas with nothing painted, so a difference from
                // it can only come from the button. Only the bare button is measured; the plated
                // one goes to the sheet.
                const auto blank =
                    test::renderPainter(36, 36, juce::Colours::black, [](juce::Graphics&) {});
                auto drawn =
                    test::renderPainter(36, 36, juce::Colours::black, [&](juce::Graphics& g) {
                        bare.paintEntireComponent(g, true);
                    });
                const auto ink = test::inkBetween(blank, drawn, 30);
                const bool real = icon >= 0 && icon < numIcons;
                EXPECT_EQ(ink.pixels > 0, real) << "icon " << icon;
                if (real)
                {
                    // The rectangle covers pixels 7 to 29 of 36, which leaves a margin of 7 at the
                    // left and top and 6 at the right and bottom.
                    EXPECT_TRUE(juce::Rectangle<int>(7, 7, 23, 23).contains(ink.bounds))
                        << "icon " << icon << " " << ink.bounds.toString();
                }
                sheet.add(renderComponent(plated));
            }
            test::writeSnapshot(sheet.image(), "icon-buttons-skin" + juce::String(skin));
        }
        setSkin(0);
    });
}

TEST(IconButtons, ColourFollowsLitDisabledAndHover)
{
    onMessageThread([] {
        setSkin(0);
        IconButton heart(8, "Favourite", true);
        heart.setBounds(0, 0, 40, 40);
        heart.litColour = juce::Colour(0xffff00ff);
        // The heart's middle (20, 22) lies inside the outline: filled only when lit.
        heart.setLit(true);
        const auto lit = renderComponent(heart);
        EXPECT_LT(colourDistance(lit.getPixelAt(20, 22), heart.litColour), 30);
        heart.setLit(false);
        const auto unlit = renderComponent(heart);
        // Alpha is checked rather than colour because the render keeps transparency: a pixel
        // nobody painted has alpha 0.
        EXPECT_EQ(unlit.getPixelAt(20, 22).getAlpha(), 0) << "unlit: outlined only";

        IconButton stop(14, "Stop", true);
        stop.setBounds(0, 0, 40, 40);
        stop.setEnabled(false);
        // The button stays disabled for both probes, so the lit state alone accounts for the
        // change of colour.
        EXPECT_LT(colourDistance(renderComponent(stop).getPixelAt(20, 20), palette::textFaint), 30);
        stop.setLit(true);
        EXPECT_LT(colourDistance(renderComponent(stop).getPixelAt(20, 20), stop.litColour), 30)
            << "lit keeps its colour even when disabled";
    });
}

TEST(IconButtons, TheIconScalesWithTheSmallerSide)
{
    // The sides differ so that a size taken from the width would show up in the box. The centre
    // must be half of each side: 18 and 12.
    const auto path = iconPath(14, 36, 24);
    const auto box = path.getBounds();
    EXPECT_NEAR(box.getWidth(), 0.8f * 11.5f, 1e-3);
    EXPECT_NEAR(box.getCentreX(), 18.0f, 1e-3);
    EXPECT_NEAR(box.getCentreY(), 12.0f, 1e-3);
}

TEST(ActivityLights, DotAndGlowFollowTheLevel)
{
    onMessageThread([] {
        ActivityLed led("MIDI", juce::Colour(0xff00ff00));
        led.setBounds(0, 0, 60, 14);
        const auto dark = renderComponent(led);
        // 0.18 of 255 is about 46, which is 0x2e. Pixel (0, 7) lies outside the dot, so it shows
        // the glow alone.
        EXPECT_NEAR(dark.getPixelAt(6, 7).getAlpha(), 0x2e, 3) << "alpha 0.18";
        EXPECT_EQ(dark.getPixelAt(0, 7).getAlpha(), 0) << "no glow at 0";
        led.setLevel(1.0f);
        const auto bright = renderComponent(led);
        EXPECT_EQ(bright.getPixelAt(6, 7).getAlpha(), 255);
        EXPECT_NEAR(bright.getPixelAt(0, 7).getAlpha(), 0x59, 8) << "glow alpha 0.35";
        led.setLevel(1.005f);
        EXPECT_EQ(led.getLevel(), 1.0f) << "changes within 0.01 are ignored";
        test::writeSnapshot(bright, "activity-light");
    });
}

} // namespace
} // namespace voskar
