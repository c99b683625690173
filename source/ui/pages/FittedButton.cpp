/*
 * Draws a text button whose label is refitted on each paint: the look and feel paints the
 * background, then the label goes on top in a font worked out from the button's present width and
 * height, so no fitted size is stored.
 */
#include "ui/pages/FittedButton.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

juce::Font FittedButton::textFont() const
{
    // A 20 px high button asks for 11 px text; from about 27.3 px upwards the height stays at 15.
    const float height = juce::jmin(0.55f * static_cast<float>(getHeight()), 15.0f);
    return fitFont(getButtonText(), static_cast<float>(juce::jmax(0, getWidth() - 8)), height, true,
                   11.0f);
}

void FittedButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = getLookAndFeel();
    look.drawButtonBackground(g, *this,
                              findColour(getToggleState() ? buttonOnColourId : buttonColourId),
                              highlighted, down);
    juce::Colour colour;
    if (!isEnabled())
        colour = palette::textFaint;
    else if (getToggleState())
        colour = findAccent(this, palette::accent);
    else
        colour = findColour(textColourOffId);
    g.setColour(colour);
    g.setFont(textFont());
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

} // namespace voskar
