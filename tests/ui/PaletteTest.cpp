// The two skins' palettes, the derived colours, the skin generation and accent lookup.

#include "ui/toolkit/Palette.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

struct Palette : ::testing::Test
{
    // The palette's colours are globals that setSkin overwrites, so a test ending in skin 1 would
    // leave its colours to the next one.
    void TearDown() override
    {
        test::onMessageThread([] { setSkin(0); });
    }
};

TEST_F(Palette, BothSkinsFillThePaletteExactly)
{
    struct Row
    {
        const char* name;
        // Points at the live global instead of copying it, so one table can be read again after
        // each skin switch.
        const juce::Colour* colour;
        juce::uint32 toxic, sulfur;
    };
    const Row rows[] = {
        {"background", &palette::background, 0xff141615, 0xff151513},
        {"surface", &palette::surface, 0xff222624, 0xff252420},
        {"shade", &palette::shade, 0x6e0b0d0c, 0x6e0c0c0a},
        {"outline", &palette::outline, 0xff313833, 0xff38362e},
        {"frame", &palette::frame, 0xff4a564c, 0xff575344},
        {"hairline", &palette::hairline, 0x30ffffff, 0x30ffffff},
        {"haze", &palette::haze, 0x18ffffff, 0x18ffffff},
        {"text", &palette::text, 0xffeef3ec, 0xfff3f1e6},
        {"textDim", &palette::textDim, 0xffa9b4a8, 0xffb5b1a0},
        {"textFaint", &palette::textFaint, 0xff737d72, 0xff7c7868},
        {"accent", &palette::accent, 0xffc8ff1a, 0xfff2e21b},
        {"accentExposure", &palette::accentExposure, 0xffc8ff1a, 0xfff2e21b},
        {"accentSequence", &palette::accentSequence, 0xffc8ff1a, 0xfff2e21b},
        {"accentFallout", &palette::accentFallout, 0xffc8ff1a, 0xfff2e21b},
        {"accentMotion", &palette::accentMotion, 0xffcdff2e, 0xfff3e42f},
        {"selection", &palette::selection, 0xffc8ff1a, 0xfff2e21b},
        {"warning", &palette::warning, 0xffffb347, 0xffffb347},
        {"alarm", &palette::alarm, 0xffff3b4e, 0xffff3b4e},
    };
    for (int skin = 0; skin < numSkins; ++skin)
    {
        // The colours are read right after this call, so it has to have finished on the message
        // thread by then.
        test::onMessageThread([skin] { setSkin(skin); });
        EXPECT_EQ(getSkin(), skin);
        for (const auto& row : rows)
            EXPECT_EQ(row.colour->getARGB(), skin == 0 ? row.toxic : row.sulfur)
                << row.name << " in skin " << skin;
    }
}

TEST_F(Palette, DerivedColoursFollowTheSkinsOwnAccents)
{
    test::onMessageThread([] { setSkin(1); });
    EXPECT_EQ(palette::accentMotion, palette::accentExposure.brighter(0.1f));
    // The accent and accentExposure are the same colour in both skins, so blending 35 percent of
    // one into the other gives that colour back, which is why the table lists selection with the
    // accent's value.
    EXPECT_EQ(palette::selection, palette::accentExposure.interpolatedWith(palette::accent, 0.35f));
    // 255 - (255 - c) * 0.9090909, truncated: 0xf2 -> 0xf3, 0xe2 -> 0xe4, 0x1b -> 0x2f.
    EXPECT_EQ(palette::accentMotion.getARGB(), 0xfff3e42fu);
}

TEST_F(Palette, OnlyARealSkinChangeRaisesTheGenerationAndTheIndexIsClamped)
{
    struct Step
    {
        int index, resulting, rise;
    };
    // The first step below expects a rise, so the sequence has to start from skin 0.
    test::onMessageThread([] { setSkin(0); });
    // The generation rises when the clamped index differs from the current skin. From 0, -1 clamps
    // to 0 and nothing rises; 7 clamps to 1 and counts; 0x7fffffff also clamps to 1, which is
    // already set, so it does not.
    const Step steps[] = {{1, 1, 1},  {1, 1, 0}, {0, 0, 1},          {-1, 0, 0},
                          {7, 1, 1},  {0x7fffffff, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (const auto& step : steps)
    {
        // Read anew before each step, because the counter's absolute value depends on the skin
        // changes made before.
        const auto before = getSkinGeneration();
        test::onMessageThread([&] { setSkin(step.index); });
        EXPECT_EQ(getSkinGeneration(), before + step.rise) << step.index;
        EXPECT_EQ(getSkin(), step.resulting) << step.index;
        EXPECT_EQ(palette::accent.getARGB(), step.resulting == 0 ? 0xffc8ff1au : 0xfff2e21bu);
    }
}

TEST_F(Palette, AccentIsInheritedFromTheNearestAncestor)
{
    test::onMessageThread([] {
        const juce::Colour fallback(0xff010203), panelColour(0xff336699), ownColour(0xffaa0000);
        // The parent is declared first, so the children are destroyed before it and detach
        // themselves from a live parent.
        juce::Component outer, panel, control, sibling;
        outer.addChildComponent(panel);
        panel.addChildComponent(control);
        outer.addChildComponent(sibling);
        setAccent(panel, panelColour);
        EXPECT_EQ(findAccent(&control, fallback), panelColour);
        EXPECT_EQ(findAccent(&panel, fallback), panelColour);
        // The sibling shares the outer component but not the panel, and the outer one has no
        // accent, so the search runs off the top and returns the fallback.
        EXPECT_EQ(findAccent(&sibling, fallback), fallback);
        EXPECT_EQ(findAccent(nullptr, fallback), fallback);
        setAccent(control, ownColour);
        EXPECT_EQ(findAccent(&control, fallback), ownColour);
        // The colour is stored as a 64-bit integer: 0xffaa0000 does not fit a signed 32-bit value
        // and would turn negative.
        EXPECT_EQ(control.getProperties()["accent"], juce::var(juce::int64(0xffaa0000)));
        // A void value does not count as an accent.
        control.getProperties().set("accent", juce::var());
        // The key is still there but holds nothing, so the search has to test the value and not
        // the key's presence, and goes on to the panel.
        EXPECT_EQ(findAccent(&control, fallback), panelColour);
    });
}

} // namespace
} // namespace voskar
