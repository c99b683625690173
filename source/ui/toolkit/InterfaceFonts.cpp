/*
 * Turns face names and heights into fonts backed by embedded typefaces, and adjusts a font until a
 * text fits a width. Requests pass from `uiFontSpaced` and `uiFont` through `interfaceFont` to
 * `interfaceTypeface`, which takes the face from a singleton created on first use. The three
 * fitting functions share `textWidth` as their measure and differ in what they give up: height,
 * horizontal scale or letter spacing.
 */
#include "ui/toolkit/InterfaceFonts.h"

#include <VoskarResources.h>

namespace voskar
{

namespace
{

constexpr float smallestHeight = 11.0f;

// The three faces, made once from the embedded files (safely from any thread: the REACTOR
// display draws on its render thread). Released when the framework shuts down
// (the last editor or plug-in instance of the process), before static destruction.
class EmbeddedTypefaces : public juce::DeletedAtShutdown
{
public:
    EmbeddedTypefaces()
        : regular(make(VoskarResources::DejaVuSans_ttf, VoskarResources::DejaVuSans_ttfSize))
        , semibold(
              make(VoskarResources::DejaVuSansBold_ttf, VoskarResources::DejaVuSansBold_ttfSize))
        , monospaced(make(VoskarResources::DejaVuSansMonoBold_ttf,
                          VoskarResources::DejaVuSansMonoBold_ttfSize))
    {
    }

    // Shutdown deletes the object directly, so the instance pointer must be cleared here;
    // otherwise a later getInstance would return a deleted object.
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr regular, semibold, monospaced;

    // False lets the faces be made again after a shutdown within the same process.
    JUCE_DECLARE_SINGLETON(EmbeddedTypefaces, false)

private:
    static juce::Typeface::Ptr make(const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
    }
};

JUCE_IMPLEMENT_SINGLETON(EmbeddedTypefaces)

} // namespace

juce::Typeface::Ptr interfaceTypeface(const juce::String& faceName)
{
    const auto* faces = EmbeddedTypefaces::getInstance();
    if (faceName == "Segoe UI Semibold")
        return faces->semibold;
    if (faceName == "Consolas")
        return faces->monospaced;
    return faces->regular;
}

juce::Font interfaceFont(const juce::String& faceName, float height)
{
    const auto typeface = interfaceTypeface(faceName);
    if (typeface == nullptr)
        return juce::Font(height);
    return juce::Font(typeface).withHeight(height);
}

juce::Font uiFont(float height, bool semibold)
{
    return interfaceFont(semibold ? "Segoe UI Semibold" : "Segoe UI",
                         juce::jmax(height, smallestHeight));
}

juce::Font uiFontSpaced(float height, float kerning)
{
    return uiFont(height, true).withExtraKerningFactor(kerning);
}

float textWidth(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox(0, -1, false).getWidth();
}

juce::Font fitFont(const juce::String& text, float maxWidth, float height, bool semibold,
                   float minHeight)
{
    auto h = juce::jmax(height, smallestHeight);
    auto font = uiFont(h, semibold);
    const auto lowest = juce::jmax(minHeight, smallestHeight);
    // The lowest step is returned unmeasured: from 12 with a minimum of 11, a text that is too
    // wide is measured at 12 and 11.5, then gets 11.
    while (h > lowest)
    {
        if (textWidth(font, text) <= maxWidth)
            break;
        h -= 0.5f;
        font = uiFont(h, semibold);
    }
    return font;
}

juce::Font narrowedToFit(const juce::Font& font, const juce::String& text, float maxWidth,
                         float narrowest)
{
    const float width = textWidth(font, text);
    // A blank text has no width; returning here avoids dividing by it.
    if (width <= maxWidth || width <= 0.0f)
        return font;
    // A little under the exact ratio: glyph positions round, and the last letter must not drop.
    const float scale = juce::jlimit(narrowest, 1.0f, 0.98f * maxWidth / width);
    // Builds on any scale the font already has. Width 100 into 90 gives 0.882; 200 into 100 gives
    // 0.49, which is raised to `narrowest`, so the text stays too wide.
    return font.withHorizontalScale(font.getHorizontalScale() * scale);
}

juce::Font withFittingKerning(const juce::Font& font, const juce::String& text, float maxWidth,
                              float kerning)
{
    constexpr int steps = 10;
    // Tries falling tenths of the spacing: for 0.2 that is 0.2, 0.18 and so on to 0.02. Zero
    // spacing is returned unmeasured.
    for (int i = steps; i > 0; --i)
    {
        const auto spaced = font.withExtraKerningFactor(kerning * static_cast<float>(i) / steps);
        if (textWidth(spaced, text) <= maxWidth)
            return spaced;
    }
    return font.withExtraKerningFactor(0.0f);
}

} // namespace voskar
