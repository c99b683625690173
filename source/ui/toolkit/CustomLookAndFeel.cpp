/*
 * Draws the standard JUCE widgets in the interface's own style, taking colours from the palette
 * and an accent looked up for the component being drawn. Variants are chosen by named properties
 * on the component, such as "hero" or "switch", so callers need no subclasses. The constructor
 * applies the stored skin and language and then fills JUCE's colour table for whatever is drawn
 * from colour ids. The drawing methods keep no state of their own between calls; they read the
 * component's size, state and properties each time. Several sizes are shared between methods, so
 * text, boxes and margins have to be changed together.
 */
#include "ui/toolkit/CustomLookAndFeel.h"

#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include <cmath>

namespace voskar
{

namespace
{

// A property that was never set reads as false, so a misspelt name gives the default look without
// any error.
bool flag(const juce::Component& c, const char* name)
{
    return static_cast<bool>(c.getProperties().getWithDefault(name, false));
}

juce::Colour accentOf(const juce::Component& c)
{
    return findAccent(&c, palette::accent);
}

juce::Colour withAlphaByte(juce::Colour c, int alpha)
{
    // The cast selects the overload that takes a byte from 0 to 255; the other takes a float from
    // 0 to 1. So 0x80 is about half opaque.
    return c.withAlpha(juce::uint8(alpha));
}

// The drawing area of buttons: one pixel in on every side.
juce::Rectangle<float> innerArea(const juce::Component& c)
{
    // A component less than 2 wide or high gives an empty area instead of a negative size. A
    // button of 100 by 24 gives 98 by 22.
    return {1.0f, 1.0f, static_cast<float>(juce::jmax(0, c.getWidth() - 2)),
            static_cast<float>(juce::jmax(0, c.getHeight() - 2))};
}

// Used both to measure a tooltip and to draw it; with two different heights the text would no
// longer match its box.
constexpr float tooltipFontHeight = 12.5f;

} // namespace

CustomLookAndFeel::CustomLookAndFeel()
{
    settings = UiSettings::shared();
    pictures = Metal::pictures();
    // A stored index outside the known skins is brought to the nearest valid one before it is
    // used.
    setSkin(juce::jlimit(0, numSkins - 1, settings->getSkin()));
    setLanguage(settings->getLanguage());
    applyColours();
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

// Copies the palette's present values into the colour table. Should a palette colour change later,
// these ids keep the old one until this runs again.
void CustomLookAndFeel::applyColours()
{
    const std::pair<int, juce::Colour> assignments[] = {
        {juce::ResizableWindow::backgroundColourId, palette::background},
        {juce::PopupMenu::backgroundColourId, palette::surface},
        {juce::PopupMenu::textColourId, palette::text},
        {juce::PopupMenu::headerTextColourId, palette::textDim},
        {juce::PopupMenu::highlightedBackgroundColourId, withAlphaByte(palette::selection, 0x73)},
        {juce::PopupMenu::highlightedTextColourId, palette::text},
        {juce::ComboBox::textColourId, palette::text},
        {juce::ComboBox::arrowColourId, palette::textDim},
        {juce::Label::textColourId, palette::text},
        {juce::TextEditor::backgroundColourId, palette::surface},
        {juce::TextEditor::textColourId, palette::text},
        {juce::TextEditor::outlineColourId, palette::outline},
        {juce::TextEditor::focusedOutlineColourId, palette::accent},
        {juce::TextEditor::highlightColourId, withAlphaByte(palette::selection, 0x80)},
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
    for (const auto& [id, colour] : assignments)
        setColour(id, colour);
}

void CustomLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar&, int x, int y, int width,
                                      int height, bool vertical, int thumbStart, int thumbSize,
                                      bool mouseOver, bool)
{
    // The thumb's start and size run along the bar's long axis, and the other axis takes the full
    // thickness. No track is painted. The margin of 1.5 turns the default thickness of 8 into a
    // bar of 5.
    const auto thumb = vertical ? juce::Rectangle<int>(x, thumbStart, width, thumbSize)
                                : juce::Rectangle<int>(thumbStart, y, thumbSize, height);
    const auto area = thumb.toFloat();
    const juce::Rectangle<float> inset(area.getX() + 1.5f, area.getY() + 1.5f,
                                       juce::jmax(0.0f, area.getWidth() - 3.0f),
                                       juce::jmax(0.0f, area.getHeight() - 3.0f));
    g.setColour(withAlphaByte(palette::textFaint, mouseOver ? 0xcc : 0x73));
    g.fillRoundedRectangle(inset, 3.0f);
}

int CustomLookAndFeel::getDefaultScrollbarWidth()
{
    return 8;
}

void CustomLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour&, bool highlighted, bool down)
{
    // A flat button gets no plate in any state, hovered and pressed included; its text is still
    // drawn by drawButtonText.
    if (flag(button, "flat"))
        return;
    const auto area = innerArea(button);
    const auto accent = accentOf(button);
    if (!flag(button, "hero"))
    {
        // The corner radius is 30% of the height up to 6, which is reached at a height of 20. A
        // button held down is painted like one switched on.
        Metal::paintButtonPlate(g, area, juce::jmin(0.3f * area.getHeight(), 6.0f),
                                button.getToggleState() || down, highlighted, accent);
        return;
    }

    const auto w = static_cast<float>(button.getWidth());
    const auto h = static_cast<float>(button.getHeight());
    // Half the inner height makes the hero button a pill, and the layers inside it take a smaller
    // radius to stay parallel. At a height of 40 this is 19: the body is 32 high with radius 16
    // and the ring 33 high with radius 16.5.
    const auto r = area.getHeight() / 2.0f;
    g.setColour(withAlphaByte(accent, highlighted || down ? 0x4c : 0x2e));
    g.fillRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, r);

    auto top = juce::Colour(0xff241e14);
    if (highlighted)
        top = top.brighter(0.1f);
    g.setGradientFill(
        juce::ColourGradient(top, 0.0f, 1.0f, juce::Colour(0xff0b0e08), 0.0f, h - 1.0f, false));
    g.fillRoundedRectangle(4.0f, 4.0f, juce::jmax(0.0f, w - 8.0f), juce::jmax(0.0f, h - 8.0f),
                           r - 3.0f);

    // Drawn last because the 2 wide stroke, centred 3.5 from the edge, covers 2.5 to 4.5 and so
    // hides the body's edge at 4.
    g.setColour(accent);
    g.drawRoundedRectangle(3.5f, 3.5f, juce::jmax(0.0f, w - 7.0f), juce::jmax(0.0f, h - 7.0f),
                           r - 2.5f, 2.0f);
}

juce::Font CustomLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // 55% of the height up to 15: a height of 20 gives 11, and the limit applies from about 27.
    return uiFont(juce::jmin(0.55f * static_cast<float>(buttonHeight), 15.0f), true);
}

void CustomLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto hero = flag(button, "hero");
    juce::Colour colour;
    // The disabled colour is tested first, so a disabled button looks faint even if it is switched
    // on or a hero.
    if (!button.isEnabled())
        colour = palette::textFaint;
    else if (hero || button.getToggleState())
        colour = accentOf(button);
    else
        colour = button.findColour(juce::TextButton::textColourOffId);

    // Hero text may grow to 24 instead of 15 and is spaced wider. A height of 40 gives 22.
    if (hero)
        g.setFont(uiFont(juce::jmin(0.55f * static_cast<float>(button.getHeight()), 24.0f), true)
                      .withExtraKerningFactor(0.08f));
    else
        g.setFont(getTextButtonFont(button, button.getHeight()));
    g.setColour(colour);
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred,
               false);
}

// Paints one of three styles, where "chip" wins over "switch" and a button with neither gets a
// plate with a light. The focus frame is added after any of them.
void CustomLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button,
                                         bool highlighted, bool)
{
    const auto on = button.getToggleState();
    const auto area = innerArea(button);
    const auto accent = accentOf(button);
    const auto wi = area.getWidth(), hi = area.getHeight();

    if (flag(button, "chip"))
    {
        g.setColour(on ? withAlphaByte(accent, 0x47) : palette::haze);
        g.fillRoundedRectangle(area, 7.0f);
        g.setColour(on ? accent : palette::hairline);
        g.drawRoundedRectangle(area, 7.0f, 1.0f);
        g.setColour(on ? palette::text : palette::textFaint);
        g.setFont(uiFont(11.5f, on));
        g.drawText(button.getButtonText(), area, juce::Justification::centred, false);
    }
    else if (flag(button, "switch"))
    {
        const auto t = juce::jmin(18.0f, hi);
        const juce::Rectangle<float> track(1.0f, (hi - t) / 2.0f + 1.0f, wi, t);
        g.setColour(on ? withAlphaByte(accent, 0xa6) : palette::haze);
        g.fillRoundedRectangle(track, t / 2.0f);
        g.setColour(palette::hairline);
        g.drawRoundedRectangle(track, t / 2.0f, 1.0f);
        // The knob keeps 2 clear of the track on every side. A button of 42 by 24 has a track from
        // x 1 to 41 and a knob of 14, which starts at 3 when off and at 25 when on, ending at 39.
        const auto knob = juce::jmax(0.0f, t - 4.0f);
        g.setColour(on ? juce::Colours::white : palette::textDim);
        g.fillEllipse(on ? wi - t + 3.0f : 3.0f, track.getY() + 2.0f, knob, knob);
    }
    else
    {
        Metal::paintButtonPlate(g, area, 6.0f, on, highlighted, accent);
        const auto light = juce::jmin(0.42f * hi, 7.0f);
        if (on)
        {
            g.setColour(accent);
            g.fillEllipse(hi / 2.0f + 3.0f - light / 2.0f, hi / 2.0f + 1.0f - light / 2.0f, light,
                          light);
        }
        juce::Colour colour = !button.isEnabled() ? palette::textFaint
                              : on                ? palette::text
                                                  : palette::textDim;
        // The light is drawn only when on, so the text then gives way to it and otherwise uses
        // nearly the full width. With an inner area of 98 by 22 the light covers x 10.5 to 17.5
        // and the text runs from 19 to 97; when off it runs from 5 to 95.
        const auto textArea =
            on ? juce::Rectangle<float>(
                     light + hi / 2.0f + 1.0f, 1.0f,
                     juce::jmax(0.0f, juce::jmax(0.0f, wi - light - hi / 2.0f + 2.0f) - 4.0f), hi)
               : juce::Rectangle<float>(5.0f, 1.0f, juce::jmax(0.0f, wi - 8.0f), hi);
        g.setColour(colour);
        g.setFont(fitFont(button.getButtonText(), textArea.getWidth(),
                          juce::jmin(0.62f * hi, 12.0f), false, 11.0f));
        g.drawText(button.getButtonText(), textArea, juce::Justification::centred, false);
    }

    if (focusFramesShown && button.hasKeyboardFocus(false))
    {
        // Adding 1 to the inner size puts the frame half a pixel inside the component's edge,
        // around the widget rather than on it.
        g.setColour(withAlphaByte(accent, 0x80));
        g.drawRoundedRectangle(0.5f, 0.5f, wi + 1.0f, hi + 1.0f, hi / 2.0f, 1.0f);
    }
}

void CustomLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.fillAll(palette::surface);
    g.setColour(palette::frame);
    g.drawRect(0, 0, width, height, 1);
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return uiFont(13.0f);
}

void CustomLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int,
                                     int, juce::ComboBox& box)
{
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const juce::Rectangle<float> field(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f),
                                       juce::jmax(0.0f, h - 1.0f));
    // Children are included in the hover and focus tests because the box's text is a child label,
    // which can hold the mouse or the focus itself.
    paintInsetField(g, field, 9.0f, box.isMouseOver(true));
    const auto accent = accentOf(box);
    if (focusFramesShown && box.hasKeyboardFocus(true))
    {
        g.setColour(withAlphaByte(accent, 0xcc));
        g.drawRoundedRectangle(field, 9.0f, 1.0f);
    }

    // The arrow is placed from the box's size; the button rectangle passed in is ignored. For a
    // width of 120 its tip is at x 109.5 and it spans 106 to 113.
    const auto c = (h - 1.0f) / 2.0f + 0.5f;
    const auto xr = (w - 1.0f) + 0.5f - 10.0f;
    juce::Path chevron;
    chevron.startNewSubPath(xr - 3.5f, c - 1.5f);
    chevron.lineTo(xr, c + 2.0f);
    chevron.lineTo(xr + 3.5f, c - 1.5f);
    g.setColour(box.isEnabled() ? withAlphaByte(accent, 0xe6) : palette::textFaint);
    g.strokePath(chevron, juce::PathStrokeType(1.4f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

juce::Font CustomLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return uiFont(juce::jmin(0.56f * static_cast<float>(box.getHeight()), 12.0f));
}

void CustomLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // Ends the label 16 before the right edge, 2 short of the arrow drawn by drawComboBox. A width
    // of 120 gives a label from 6 to 104, so moving the arrow means changing this too.
    label.setBounds(6, 0, box.getWidth() - 22, box.getHeight());
    label.setFont(getComboBoxFont(box));
    label.setJustificationType(juce::Justification::centredLeft);
}

juce::Font CustomLookAndFeel::getLabelFont(juce::Label& label)
{
    // The size follows from the label's height alone, and a font set on the label is not
    // consulted. A height of 16 gives 11.2; from 19 up it stays at 13.
    return uiFont(juce::jmin(0.7f * static_cast<float>(label.getHeight()), 13.0f));
}

void CustomLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float position, float startAngle, float endAngle,
                                         juce::Slider& slider)
{
    Metal::KnobLook look;
    look.position = position;
    look.startAngle = startAngle;
    look.endAngle = endAngle;
    look.accent = accentOf(slider);
    look.enabled = slider.isEnabled();
    look.hovered = slider.isMouseOverOrDragging();
    look.bipolar = flag(slider, "bipolar");
    // Without the property the painter receives -1, which lies outside the 0 to 1 range of slider
    // positions. Setting the property does not repaint the slider by itself.
    look.modulationPosition = static_cast<float>(
        static_cast<double>(slider.getProperties().getWithDefault("modPos", -1.0)));
    look.focused = focusFramesShown && slider.hasKeyboardFocus(false);
    Metal::paintKnobFace(g, juce::Rectangle<int>(x, y, width, height).toFloat(), look);
}

// Takes the measured width instead of the text, so the placement does not depend on any font.
juce::Rectangle<int> CustomLookAndFeel::tooltipBoundsFor(float textWidth,
                                                         juce::Point<int> screenPosition,
                                                         juce::Rectangle<int> parentArea)
{
    const auto tw = static_cast<int>(std::ceil(textWidth));
    // The 18 covers the margins of 8 on both sides that drawTooltip leaves, plus 2 to spare. A
    // text of 100 gives a box of 118 by 26; one that reaches the limit of 360 is 42 high.
    const auto w = juce::jmin(tw + 18, 360);
    const auto lines = juce::jmax(1, static_cast<int>(std::ceil((w + 1) / 360.0)));
    const auto h = 16 * lines + 10;
    // The box opens towards the middle of the parent, away from the nearer edge. In a parent from
    // 0 to 800 with the pointer at 700, a box of 118 starts at 570. Whatever still sticks out is
    // moved inside at the end.
    const auto x = screenPosition.x > parentArea.getCentreX() ? screenPosition.x - w - 12
                                                              : screenPosition.x + 24;
    const auto y = screenPosition.y > parentArea.getCentreY() ? screenPosition.y - h - 6
                                                              : screenPosition.y + 6;
    return juce::Rectangle<int>(x, y, w, h).constrainedWithin(parentArea);
}

juce::Rectangle<int> CustomLookAndFeel::getTooltipBounds(const juce::String& text,
                                                         juce::Point<int> screenPosition,
                                                         juce::Rectangle<int> parentArea)
{
    return tooltipBoundsFor(textWidth(uiFont(tooltipFontHeight), text), screenPosition, parentArea);
}

void CustomLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width,
                                    int height)
{
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    g.setColour(palette::surface);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, 4.0f);
    g.setColour(palette::frame);
    g.drawRoundedRectangle(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f), juce::jmax(0.0f, h - 1.0f), 4.0f,
                           1.0f);
    g.setColour(palette::text);
    g.setFont(uiFont(tooltipFontHeight));
    // The text wraps within margins of 8 at the sides and 4 above and below, so changing these
    // also means changing the sizes in tooltipBoundsFor.
    g.drawFittedText(text, juce::Rectangle<int>(8, 4, width - 16, height - 8),
                     juce::Justification::centredLeft, 4);
}

} // namespace voskar
