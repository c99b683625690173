/*
 * Paints recessed plates with optional titles, then captions, from two public lists that are read
 * afresh at each paint. The code here does not request a repaint, so whoever changes the lists has
 * to ask for one. Captions come after the plates and therefore lie on top wherever the two
 * overlap.
 */
#include "ui/editor/SectionHost.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

// Insets the caption 24 pixels on either side and 9 from the top, at a fixed height of 20: an area
// at x 100, 200 wide, gives a box at x 124, 152 wide.
juce::Rectangle<float> SectionHost::captionBox(juce::Rectangle<int> area)
{
    return {static_cast<float>(area.getX() + 24), static_cast<float>(area.getY() + 9),
            static_cast<float>(area.getWidth() - 48), 20.0f};
}

void SectionHost::paint(juce::Graphics& g)
{
    // The cast selects the 0 to 255 overload of withAlpha; the float overload expects 0 to 1.
    const auto black = [](int alpha) { return juce::Colours::black.withAlpha(juce::uint8(alpha)); };
    for (const auto& plate : plates)
    {
        const auto r = plate.area.toFloat();
        g.setColour(black(plate.emphasised ? 0x6b : 0x4c));
        g.fillRoundedRectangle(r, 7.0f);
        g.setGradientFill(juce::ColourGradient(black(0x73), 0.0f, r.getY(), black(0), 0.0f,
                                               r.getY() + 8.0f, false));
        g.fillRoundedRectangle(r, 7.0f);
        g.setColour(black(0xd9));
        g.drawRoundedRectangle(r, 7.0f, 1.0f);
        // The ring sits 0.7 outside the plate, so its radius grows from 7 to 7.7 to stay
        // concentric. Its gradient is transparent until 6 pixels above the bottom, which lights
        // just the lower edge.
        const auto grown = r.expanded(0.7f);
        g.setGradientFill(juce::ColourGradient(
            juce::Colours::white.withAlpha(juce::uint8(0)), 0.0f, r.getBottom() - 6.0f,
            juce::Colours::white.withAlpha(juce::uint8(0x1a)), 0.0f, r.getBottom(), false));
        g.drawRoundedRectangle(grown, 7.7f, 1.0f);

        // An untitled plate is complete at this point and needs neither mark nor text.
        if (plate.title.isEmpty())
            continue;
        const juce::Rectangle<float> strip(r.getX() + 12.0f, r.getY(),
                                           juce::jmax(r.getWidth() - 24.0f, 0.0f),
                                           plate.emphasised ? 30.0f : 22.0f);
        const float markHeight = plate.emphasised ? 12.0f : 9.0f;
        g.setColour(plate.colour.withAlpha(juce::uint8(0xe6)));
        g.fillRoundedRectangle(strip.getX(), strip.getCentreY() - markHeight / 2.0f, 3.0f,
                               markHeight, 1.5f);
        auto font = uiFont(plate.emphasised ? 12.5f : 10.5f, true);
        font.setBold(true);
        font.setExtraKerningFactor(0.12f);
        g.setFont(font);
        g.setColour(plate.emphasised ? palette::text : palette::textDim);
        g.drawText(tr(plate.title), strip.withTrimmedLeft(10.0f), juce::Justification::centredLeft,
                   true);
    }
    for (const auto& caption : captions)
        Metal::paintCaption(g, captionBox(caption.area), tr(caption.title),
                            juce::Justification::centred);
}

} // namespace voskar
