// The look-and-feel: framework colours from the palette, tooltip geometry and the stock widgets
// drawn in both skins with Latin and Cyrillic texts (snapshots in tests/snapshots/ui).

#include "ui/toolkit/CustomLookAndFeel.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

#include "support/MessageThread.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace voskar
{
namespace
{

using test::inkBetween;
using test::renderComponent;

// Puts the global skin in place, lets a CustomLookAndFeel draw or compute something, and checks
// colour values, rectangles or pixels of the rendered image. Text is found by comparing two
// renderings of one widget, blank and labelled: the pixels that differ are its ink, whose count
// shows that glyphs appeared and whose bounds show where. Skin and language live outside the
// fixture and are shared by the tests, so TearDown puts them back. A look holds colours it took
// from the palette earlier, so applyColours has to follow a change of skin before those colours
// are relied on.
const juce::String latin = "DOSE Slide";
const juce::String cyrillic = juce::String::fromUTF8("Доза Глиссандо");

struct LookAndFeel : ::testing::Test
{
    // GoogleTest runs this even after an ASSERT has ended the test body early, so a test may stop
    // in any skin or language and the next one still starts from skin 0 and English.
    void TearDown() override
    {
        test::onMessageThread([] {
            setSkin(0);
            setLanguage("en");
        });
    }
};

TEST_F(LookAndFeel, ColoursComeFromThePalette)
{
    test::onMessageThread([] {
        CustomLookAndFeel look;
        for (int skin = 0; skin < numSkins; ++skin)
        {
            // The look was built before the skin changes, so its colours are applied again in each
            // round. The rows below are built after that and so hold the palette as this skin left
            // it.
            setSkin(skin);
            look.applyColours();
            struct Row
            {
                int id;
                juce::Colour colour;
            };
            // Alpha 0x73 is 115 of 255, about 45 percent, and 0x80 is 128, about half. The uint8
            // cast is needed because withAlpha also has a float overload, and a plain int would
            // convert to either equally well.
            const Row rows[] = {
                {juce::ResizableWindow::backgroundColourId, palette::background},
                {juce::PopupMenu::backgroundColourId, palette::surface},
                {juce::PopupMenu::textColourId, palette::text},
                {juce::PopupMenu::headerTextColourId, palette::textDim},
                {juce::PopupMenu::highlightedBackgroundColourId,
                 palette::selection.withAlpha(juce::uint8(0x73))},
                {juce::PopupMenu::highlightedTextColourId, palette::text},
                {juce::ComboBox::textColourId, palette::text},
                {juce::ComboBox::arrowColourId, palette::textDim},
                {juce::Label::textColourId, palette::text},
                {juce::TextEditor::backgroundColourId, palette::surface},
                {juce::TextEditor::textColourId, palette::text},
                {juce::TextEditor::outlineColourId, palette::outline},
                {juce::TextEditor::focusedOutlineColourId, palette::accent},
                {juce::TextEditor::highlightColourId,
                 palette::selection.withAlpha(juce::uint8(0x80))},
                {juce::CaretComponent::caretColourId, palette::accent},
                {juce::AlertWindow::backgroundColourId, palette::surface},
                {juce::AlertWindow::textColourId, palette::text},
                {juce::AlertWindow::outlineColourId, palette::outline},
                {juce::TextButton::buttonColourId, palette::surface},
                {juce::TextButton::textColourOffId, palette::text},
                {juce::TooltipWindow::backgroundColourId, palette::surface},
                {juce::TooltipWindow::textColourId, palette::text},
                {juce::Slider::textBoxTextColourId, palette::text},
                {juce::ScrollBar::thumbColourId, palette::textFaint},
            };
            // The rows carry no names, so a failure prints the id in hex, the form in which JUCE's
            // headers declare their colour ids.
            for (const auto& row : rows)
                EXPECT_EQ(look.findColour(row.id), row.colour)
                    << "colour id 0x" << juce::String::toHexString(row.id) << " in skin " << skin;
        }
        // The same width at which the scrollbar test further down draws its bar.
        EXPECT_EQ(look.getDefaultScrollbarWidth(), 8);
    });
}

// The static tooltipBoundsFor takes a text width already measured, which lets the limits be tested
// with exact numbers and no font. The later half goes through getTooltipBounds, which starts from
// the text itself.
TEST_F(LookAndFeel, TooltipsAreAtMost360WideAndOneOrTwoLinesHigh)
{
    const juce::Rectangle<int> screen(0, 0, 1920, 1080);
    // A text 400 wide passes the limit, so the width is cut to 360 and the height grows from 26 to
    // 42 for the second line.
    const auto wide = CustomLookAndFeel::tooltipBoundsFor(400.0f, {100, 100}, screen);
    EXPECT_EQ(wide.getWidth(), 360);
    EXPECT_EQ(wide.getHeight(), 42);
    // Below the limit the box is the text plus 18: 100 + 18 = 118.
    const auto narrow = CustomLookAndFeel::tooltipBoundsFor(100.0f, {100, 100}, screen);
    EXPECT_EQ(narrow.getWidth(), 118);
    EXPECT_EQ(narrow.getHeight(), 26);
    // The second line starts between these two widths. At 341.5 the text plus 18 is 359.5, still
    // under 360, yet two lines are already expected; at 340.5 one line is enough.
    EXPECT_EQ(CustomLookAndFeel::tooltipBoundsFor(341.5f, {0, 0}, screen).getHeight(), 42);
    EXPECT_EQ(CustomLookAndFeel::tooltipBoundsFor(340.5f, {0, 0}, screen).getHeight(), 26);

    // Beside the pointer, on the side that faces the middle of the screen, and inside it.
    EXPECT_EQ(narrow.getPosition(), juce::Point<int>(124, 106));
    // The pointer is right of and below the middle (960, 540), so the box goes to its left by 12
    // and above it by 6, at (1670, 968). In the upper left half the offsets were 24 to the right
    // and 6 down.
    EXPECT_EQ(CustomLookAndFeel::tooltipBoundsFor(100.0f, {1800, 1000}, screen).getPosition(),
              juce::Point<int>(1800 - 118 - 12, 1000 - 26 - 6));
    // At x 90 the pointer is left of the middle, 100, so the box would start at 90 + 24 = 114 and
    // end at 232. It is pushed back to end at 200, which gives x 82; y stays 10 + 6 = 16.
    EXPECT_EQ(CustomLookAndFeel::tooltipBoundsFor(100.0f, {90, 10}, {0, 0, 200, 200}),
              juce::Rectangle<int>(200 - 118, 16, 118, 26));
    test::onMessageThread([&] {
        CustomLookAndFeel look;
        const auto longText = juce::String("Sets how far the filter envelope opens the cutoff ") +
                              "on every step, and how far DOSE steps open it further.";
        const auto bounds = look.getTooltipBounds(longText, {100, 100}, screen);
        EXPECT_EQ(bounds.getWidth(), 360);
        EXPECT_EQ(bounds.getHeight(), 42);
        EXPECT_EQ(look.getTooltipBounds("Hz", {100, 100}, screen).getHeight(), 26);
    });
}

// A widget drawn with and without its text: the ink of the text, inside the widget's text box.
template<typename Widget>
test::Ink textInk(Widget& widget, const juce::String& text, juce::Image* withText = nullptr)
{
    // The blank rendering comes first and the widget keeps its text afterwards. Background, rim
    // and lights are the same in both pictures and cancel out, so only pixels the text changed are
    // counted.
    widget.setButtonText({});
    const auto blank = renderComponent(widget);
    widget.setButtonText(text);
    const auto drawn = renderComponent(widget);
    // Callers that also look at the finished widget, or put it on a sheet, get the labelled
    // rendering here without drawing it a third time.
    if (withText != nullptr)
        *withText = drawn;
    return inkBetween(blank, drawn);
}

TEST_F(LookAndFeel, ButtonsShowTheirTextInBothSkinsAndScripts)
{
    test::onMessageThread([] {
        // Declared before the widgets so that it is destroyed after them: setLookAndFeel does not
        // take ownership, and JUCE asserts in debug builds when a look goes while components still
        // use it.
        CustomLookAndFeel look;
        test::SnapshotSheet sheet(620, 520, juce::Colour(0xff202020));
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            look.applyColours();
            for (const auto& text : {latin, cyrillic})
            {
                juce::TextButton hero;
                hero.setLookAndFeel(&look);
                // The style is chosen by a named property on an ordinary button. The plate below
                // sets none and gets the default drawing.
                hero.getProperties().set("hero", true);
                hero.setSize(280, 46);
                juce::Image heroImage;
                const auto heroInk = textInk(hero, text, &heroImage);
                EXPECT_GT(heroInk.pixels, 60) << text << " skin " << skin;
                // The 280 by 46 button less 4 pixels on each side: ink outside this box would mean
                // the text runs into the rim.
                EXPECT_TRUE(juce::Rectangle<int>(4, 4, 272, 38).contains(heroInk.bounds))
                    << text << " skin " << skin;
                // The rim is the accent.
                int rim = 1000;
                // Takes the best match among four rows in the middle of the top edge, so the rim
                // may lie on any of them. If none comes near the accent, the minimum stays too
                // high and the check below fails.
                for (int y = 2; y <= 5; ++y)
                    rim = juce::jmin(
                        rim, test::colourDistance(heroImage.getPixelAt(140, y), palette::accent));
                EXPECT_LT(rim, 40) << "skin " << skin;
                sheet.add(heroImage);

                juce::TextButton plate;
                plate.setLookAndFeel(&look);
                plate.setSize(150, 30);
                juce::Image plateImage;
                EXPECT_GT(textInk(plate, text, &plateImage).pixels, 40) << text;
                sheet.add(plateImage);

                // Both states are drawn because the look may colour text and background
                // differently when the button is on, and the text has to show either way.
                for (const bool on : {false, true})
                {
                    juce::ToggleButton chip;
                    chip.setLookAndFeel(&look);
                    chip.getProperties().set("chip", true);
                    chip.setToggleState(on, juce::dontSendNotification);
                    chip.setSize(130, 26);
                    juce::Image chipImage;
                    const auto ink = textInk(chip, text, &chipImage);
                    EXPECT_GT(ink.pixels, 30) << text << (on ? " on" : " off");
                    EXPECT_TRUE(juce::Rectangle<int>(1, 1, 128, 24).contains(ink.bounds)) << text;
                    sheet.add(chipImage);

                    juce::ToggleButton toggle;
                    toggle.setLookAndFeel(&look);
                    toggle.setToggleState(on, juce::dontSendNotification);
                    toggle.setSize(150, 26);
                    juce::Image toggleImage;
                    const auto toggleInk = textInk(toggle, text, &toggleImage);
                    EXPECT_GT(toggleInk.pixels, 30) << text;
                    EXPECT_TRUE(juce::Rectangle<int>(1, 1, 148, 24).contains(toggleInk.bounds));
                    sheet.add(toggleImage);
                }
            }
            // Each skin starts its own row, which keeps the two apart on the sheet.
            sheet.newRow();
        }
        EXPECT_TRUE(test::writeSnapshot(sheet.image(), "buttons"));
    });
}

// Sets two style properties on one widget and checks which of them decides each part of the
// drawing.
TEST_F(LookAndFeel, StyleSwitchesCombineAsTheyShould)
{
    test::onMessageThread([] {
        CustomLookAndFeel look;
        setSkin(0);

        // "flat" wins over "hero" for the background, but the text is hero text.
        juce::TextButton flatHero("GENERATE");
        flatHero.setLookAndFeel(&look);
        flatHero.getProperties().set("flat", true);
        flatHero.getProperties().set("hero", true);
        flatHero.setSize(200, 40);
        auto image = renderComponent(flatHero);
        // Fully transparent at the left edge and near the top, where a hero button has its rim: no
        // background was painted at all.
        EXPECT_EQ(image.getPixelAt(2, 20).getAlpha(), 0);
        EXPECT_EQ(image.getPixelAt(100, 5).getAlpha(), 0);
        const auto ink = textInk(flatHero, "GENERATE", &image);
        // An ASSERT because the loop below walks the ink's bounds, which say nothing if no text
        // was drawn.
        ASSERT_GT(ink.pixels, 40);
        bool accentText = false;
        // Walks the middle row of the text from left to right. One pixel close to the accent is
        // enough, since edges of glyphs are blended and gaps between letters are empty.
        for (int x = ink.bounds.getX(); x < ink.bounds.getRight(); ++x)
            accentText =
                accentText || test::colourDistance(image.getPixelAt(x, ink.bounds.getCentreY()),
                                                   palette::accent) < 40;
        EXPECT_TRUE(accentText);

        // "chip" wins over "switch": a switch draws no text, a chip does.
        juce::ToggleButton both;
        both.setLookAndFeel(&look);
        both.getProperties().set("chip", true);
        both.getProperties().set("switch", true);
        both.setSize(120, 26);
        EXPECT_GT(textInk(both, "SYNC").pixels, 20);
        // With "chip" gone only "switch" is left on the same widget, so the change from ink to no
        // ink comes from that one property.
        both.getProperties().remove("chip");
        EXPECT_EQ(textInk(both, "SYNC").pixels, 0);

        // A disabled toggle that is on: faint text, but its light still shows.
        juce::Component parent;
        juce::ToggleButton toggle("HOLD");
        parent.addAndMakeVisible(toggle);
        toggle.setLookAndFeel(&look);
        toggle.setToggleState(true, juce::dontSendNotification);
        toggle.setBounds(0, 0, 120, 26);
        // The toggle is disabled through its parent: isEnabled on a component is false as soon as
        // one of its parents is disabled.
        parent.setEnabled(false);
        juce::Image drawn;
        const auto faint = textInk(toggle, "HOLD", &drawn);
        ASSERT_GT(faint.pixels, 10);
        // Searches the ink's own box, not the whole widget, where the lit dot would be the
        // brightest spot. The 0.02 leaves room for rounding.
        float brightest = 0.0f;
        for (int y = faint.bounds.getY(); y < faint.bounds.getBottom(); ++y)
            for (int x = faint.bounds.getX(); x < faint.bounds.getRight(); ++x)
                brightest = juce::jmax(brightest, drawn.getPixelAt(x, y).getBrightness());
        EXPECT_LE(brightest, palette::textFaint.getBrightness() + 0.02f);
        // The light dot: h' = 24, centre (15, 13).
        EXPECT_LT(test::colourDistance(drawn.getPixelAt(15, 13), palette::accent), 40);
    });
}

TEST_F(LookAndFeel, ComboBoxSliderAndTooltipDraw)
{
    test::onMessageThread([] {
        CustomLookAndFeel look;
        test::SnapshotSheet sheet(700, 260, juce::Colour(0xff202020));
        for (int skin = 0; skin < numSkins; ++skin)
        {
            setSkin(skin);
            look.applyColours();

            juce::ComboBox box;
            box.setLookAndFeel(&look);
            box.addItem("Minor Pentatonic", 1);
            box.setSelectedId(1, juce::dontSendNotification);
            box.setSize(180, 26);
            const auto boxImage = renderComponent(box);
            // The chevron sits 10 pixels from the right edge, in the accent.
            int chevron = 1000;
            // The window spans x 165 to 175 and y 8 to 17 in a box of 180 by 26, so x 170, ten
            // from the right edge, is in its middle.
            for (int y = 8; y < 18; ++y)
                for (int x = 165; x < 176; ++x)
                    chevron = juce::jmin(
                        chevron, test::colourDistance(boxImage.getPixelAt(x, y), palette::accent));
            EXPECT_LT(chevron, 60) << skin;
            sheet.add(boxImage);

            // The knob is drawn for the sheet and no expectation reads its pixels. The first
            // picture has the value 0.7 with "modPos" at 0.3, the second a "bipolar" knob resting
            // at 0.5, the middle of its range, without "modPos".
            juce::Slider knob(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
            knob.setLookAndFeel(&look);
            knob.setRange(0.0, 1.0);
            knob.setValue(0.7, juce::dontSendNotification);
            knob.getProperties().set("modPos", 0.3);
            knob.setSize(80, 80);
            sheet.add(renderComponent(knob));
            knob.getProperties().set("bipolar", true);
            knob.setValue(0.5, juce::dontSendNotification);
            knob.getProperties().remove("modPos");
            sheet.add(renderComponent(knob));

            for (const auto& text : {latin, cyrillic})
            {
                const auto bounds = look.getTooltipBounds(text, {10, 10}, {0, 0, 800, 600});
                // The same tooltip with an empty text serves as the blank, so frame and surface
                // drop out of the comparison.
                const auto blank = test::renderPainter(
                    bounds.getWidth(), bounds.getHeight(), juce::Colours::black,
                    [&](juce::Graphics& g) {
                        look.drawTooltip(g, {}, bounds.getWidth(), bounds.getHeight());
                    });
                const auto tip = test::renderPainter(
                    bounds.getWidth(), bounds.getHeight(), juce::Colours::black,
                    [&](juce::Graphics& g) {
                        look.drawTooltip(g, text, bounds.getWidth(), bounds.getHeight());
                    });
                const auto ink = inkBetween(blank, tip);
                EXPECT_GT(ink.pixels, 30) << text;
                // The text box is inset by 8 at the sides and 4 above and below, and one more
                // pixel is allowed for smoothed glyph edges. A tooltip 118 by 26 has a box 102 by
                // 18, which holds a text 100 wide.
                EXPECT_TRUE(
                    juce::Rectangle<int>(8, 4, bounds.getWidth() - 16, bounds.getHeight() - 8)
                        .expanded(1)
                        .contains(ink.bounds))
                    << text;
                sheet.add(tip);
            }
            sheet.newRow();
        }
        EXPECT_TRUE(test::writeSnapshot(sheet.image(), "combo-knob-tooltip"));
    });
}

TEST_F(LookAndFeel, MenusAndScrollbarsAreFramedSurfacesAndBareThumbs)
{
    test::onMessageThread([] {
        CustomLookAndFeel look;
        for (int skin = 0; skin < numSkins; ++skin)
        {
            // No applyColours follows here: the frame and surface are expected to match the
            // palette of the new skin at once.
            setSkin(skin);
            const auto menu =
                test::renderPainter(120, 80, juce::Colours::black, [&](juce::Graphics& g) {
                    look.drawPopupMenuBackground(g, 120, 80);
                });
            EXPECT_EQ(menu.getPixelAt(0, 40), palette::frame);
            // The last pixel of the 120 by 80 area, so the frame has to reach the right and bottom
            // edges exactly.
            EXPECT_EQ(menu.getPixelAt(119, 79), palette::frame);
            EXPECT_EQ(menu.getPixelAt(60, 40), palette::surface);

            // A vertical bar 8 wide with its thumb from 20 to 60: no track, the thumb inset.
            juce::ScrollBar bar(true);
            const auto paint = [&](bool over) {
                return test::renderPainter(8, 100, juce::Colours::black, [&](juce::Graphics& g) {
                    look.drawScrollbar(g, bar, 0, 0, 8, 100, true, 20, 40, over, false);
                });
            };
            const auto idle = paint(false), hovered = paint(true);
            // Rows 5 and 90 lie outside the thumb's 20 to 60 and stay black, as no track is drawn.
            // Column 0 at row 40 is beside the thumb and shows its inset.
            EXPECT_EQ(idle.getPixelAt(4, 5), juce::Colours::black);
            EXPECT_EQ(idle.getPixelAt(4, 90), juce::Colours::black);
            EXPECT_EQ(idle.getPixelAt(0, 40), juce::Colours::black);
            EXPECT_NE(idle.getPixelAt(4, 40), juce::Colours::black);
            EXPECT_GT(hovered.getPixelAt(4, 40).getBrightness(),
                      idle.getPixelAt(4, 40).getBrightness());
        }
    });
}

TEST_F(LookAndFeel, ConstructionAppliesTheStoredSkinAndLanguage)
{
    test::onMessageThread([] {
        // Skin 1 and Spanish are set first so that the constructor has something to replace.
        setSkin(1);
        setLanguage("es");
        // Read after setSkin(1), so the single step expected below is the one made by the
        // constructor.
        const auto skinGeneration = getSkinGeneration();
        CustomLookAndFeel look; // nothing stored: skin 0 and the system's language
        EXPECT_EQ(getSkin(), 0);
        EXPECT_EQ(getSkinGeneration(), skinGeneration + 1);
        // A system language of "ru" or "es" is taken over, any other falls back to English: "de"
        // gives "en".
        EXPECT_EQ(getLanguageCode(), getSystemLanguage() == "ru" || getSystemLanguage() == "es"
                                         ? getSystemLanguage()
                                         : juce::String("en"));
        EXPECT_EQ(look.findColour(juce::ResizableWindow::backgroundColourId), palette::background);
    });
}

} // namespace
} // namespace voskar
