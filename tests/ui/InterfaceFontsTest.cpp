// The embedded interface fonts and text fitting.

#include "ui/toolkit/InterfaceFonts.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

// Checks which embedded face a name resolves to, which glyphs the faces hold, and how text is
// measured and made to fit a width. Limits for the fitting tests are mostly built from widths
// measured with the same fonts, so they follow the faces instead of fixed pixel counts. Fitting
// works in two ways: fitFont lowers the height in half steps down to a floor, and
// withFittingKerning keeps the height and reduces the letter spacing.
TEST(InterfaceFonts, FaceNamesMapToTheEmbeddedFaces)
{
    struct Case
    {
        const char* face;
        const char* family;
        const char* style;
    };
    // A name outside the known ones falls back to the regular face instead of giving null.
    const Case cases[] = {
        {"Segoe UI", "DejaVu Sans", "Book"},
        {"Segoe UI Semibold", "DejaVu Sans", "Bold"},
        {"Consolas", "DejaVu Sans Mono", "Bold"},
        {"Unknown Face", "DejaVu Sans", "Book"},
    };
    for (const auto& c : cases)
    {
        const auto typeface = interfaceTypeface(c.face);
        ASSERT_NE(typeface, nullptr) << c.face;
        EXPECT_EQ(typeface->getName(), c.family) << c.face;
        EXPECT_EQ(typeface->getStyle(), c.style) << c.face;
        // The font keeps the embedded face at any height.
        EXPECT_EQ(interfaceFont(c.face, 17.0f).getTypefacePtr(), typeface) << c.face;
    }
    // Typefaces are compared by pointer, so repeated lookups of a name must return the same
    // object; loading a new copy per call would fail here.
    EXPECT_EQ(uiFont(12.0f, true).getTypefacePtr(), interfaceTypeface("Segoe UI Semibold"));
    EXPECT_EQ(uiFont(12.0f, false).getTypefacePtr(), interfaceTypeface("Segoe UI"));
}

TEST(InterfaceFonts, EveryInterfaceGlyphIsInTheFaces)
{
    // Latin with accents, Cyrillic and the symbols the interface draws.
    const auto text = juce::String::fromUTF8("Añadir Ржавчина ÉÑ ⌄ ⌃ · – …");
    for (const auto* face : {"Segoe UI", "Segoe UI Semibold", "Consolas"})
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        interfaceTypeface(face)->getGlyphPositions(text, glyphs, offsets);
        // The loop below uses one index for glyphs and characters, so the test stops here if the
        // counts differ.
        ASSERT_EQ(glyphs.size(), text.length()) << face;
        for (int i = 0; i < glyphs.size(); ++i)
        {
            if (!juce::CharacterFunctions::isWhitespace(text[i]))
            {
                // Glyph 0 is the slot a font shows for characters it lacks.
                EXPECT_GT(glyphs[i], 0)
                    << face << " lacks U+" << juce::String::toHexString((int)text[i]);
            }
        }
    }
}

TEST(InterfaceFonts, UiFontNeverGoesBelowEleven)
{
    EXPECT_FLOAT_EQ(uiFont(8.0f).getHeight(), 11.0f);
    EXPECT_FLOAT_EQ(uiFont(11.0f).getHeight(), 11.0f);
    EXPECT_FLOAT_EQ(uiFont(13.5f, true).getHeight(), 13.5f);
}

TEST(InterfaceFonts, WidthCountsVisibleGlyphsOnly)
{
    const auto font = uiFont(14.0f);
    const auto width = textWidth(font, "DOSE");
    EXPECT_GT(width, 20.0f);
    EXPECT_FLOAT_EQ(textWidth(font, "  DOSE   "), width);
    // An inner space counts because it pushes the following letters along; outer spaces have no
    // visible glyph beyond them.
    EXPECT_GT(textWidth(font, "DO SE"), width);
    EXPECT_FLOAT_EQ(textWidth(font, ""), 0.0f);
    EXPECT_FLOAT_EQ(textWidth(font, "   "), 0.0f);
}

TEST(InterfaceFonts, FitFontStepsDownToItsFloor)
{
    const juce::String text = "CONTAMINATION";
    const auto wide = textWidth(uiFont(14.0f, true), text);
    struct Case
    {
        const char* what;
        float maxWidth, height, minHeight, expected;
    };
    // The half-step case relies on width growing in proportion to height. If the text were 100
    // wide at 14, the limit would be about 93.4: 13.5 needs 96.4 and is refused, 13 needs 92.9 and
    // fits.
    const Case cases[] = {
        {"fits at the start height", wide + 1.0f, 14.0f, 11.0f, 14.0f},
        {"fits nowhere: the minimum", 5.0f, 14.0f, 12.0f, 12.0f},
        {"a low minimum still stops at 11", 5.0f, 14.0f, 8.0f, 11.0f},
        {"a start below 11 is 11", 5.0f, 9.0f, 8.0f, 11.0f},
        {"half steps", wide * 13.0f / 14.0f + 0.5f, 14.0f, 11.0f, 13.0f},
    };
    for (const auto& c : cases)
    {
        const auto font = fitFont(text, c.maxWidth, c.height, true, c.minHeight);
        EXPECT_FLOAT_EQ(font.getHeight(), c.expected) << c.what;
        EXPECT_EQ(font.getTypefacePtr(), interfaceTypeface("Segoe UI Semibold")) << c.what;
    }
    const auto fitted = fitFont(text, 80.0f, 14.0f, false, 11.0f);
    // At the floor of 11 the text may still be too wide, so the fit is only promised above it.
    if (fitted.getHeight() > 11.0f)
    {
        EXPECT_LE(textWidth(fitted, text), 80.0f);
    }
    // Half a step taller must overflow, which shows that fitFont stopped at the first height that
    // fits and went no lower.
    EXPECT_GT(textWidth(uiFont(fitted.getHeight() + 0.5f), text), 80.0f);
}

// Letter spacing gives way before the text does: the tagline of the brand strip, spaced wide,
// ends inside its box in both scripts; a short text keeps all of its spacing.
TEST(InterfaceFonts, SpacingShrinksSoTheTextFits)
{
    const auto base = uiFont(11.0f, true);
    for (const auto& text : {juce::String("ACID BASS FROM THE HOT ZONE"),
                             juce::String::fromUTF8("ЭЙСИД-БАС ИЗ ГОРЯЧЕЙ ЗОНЫ")})
    {
        // The box is 10 wider than the unspaced text, and the assertion confirms that the full
        // 0.22 overflows it. The answer must therefore lie strictly between none and all of the
        // spacing.
        const float box = textWidth(base, text) + 10.0f;
        ASSERT_GT(textWidth(base.withExtraKerningFactor(0.22f), text), box) << text;
        const auto spaced = withFittingKerning(base, text, box, 0.22f);
        EXPECT_LE(textWidth(spaced, text), box) << text;
        EXPECT_GT(spaced.getExtraKerningFactor(), 0.0f) << text;
    }
    EXPECT_FLOAT_EQ(withFittingKerning(base, "ZONE", 500.0f, 0.22f).getExtraKerningFactor(), 0.22f);
    // Even unspaced text cannot fit a width of 1; spacing then stops at 0 and never turns negative
    // to squeeze the letters together.
    EXPECT_FLOAT_EQ(withFittingKerning(base, "ZONE", 1.0f, 0.22f).getExtraKerningFactor(), 0.0f);
}

} // namespace
} // namespace voskar
