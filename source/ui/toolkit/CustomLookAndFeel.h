#pragma once

// The look of every stock widget in the metal style with the current skin's colours. The editor
// makes one and sets it on itself; its children inherit it. Styling switches are component
// properties: "hero" and "flat" on text buttons, "chip" and "switch" on toggle buttons,
// "accent" on anything, "modPos" and "bipolar" on rotary sliders.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace voskar
{

class UiSettings;
namespace Metal
{
struct PictureStore;
}

class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Applies the stored skin and language (the system's when none is stored).
    CustomLookAndFeel();
    ~CustomLookAndFeel() override;

    // Sets the framework's colour identifiers from the palette; again after a skin change.
    void applyColours();

    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                       bool vertical, int thumbStart, int thumbSize, bool mouseOver,
                       bool mouseDown) override;
    int getDefaultScrollbarWidth() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& background,
                              bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool highlighted,
                          bool down) override;

    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    // Every menu window repaints what lies beneath it on screen when it goes.

    void drawComboBox(juce::Graphics&, int width, int height, bool buttonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont(juce::Label&) override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds(const juce::String& text, juce::Point<int> screenPosition,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics&, const juce::String& text, int width, int height) override;

    // Where a tooltip of a text this wide goes: at most 360 wide, one or two lines high, beside
    // the pointer on the side facing the middle of the area, and inside the area.
    static juce::Rectangle<int> tooltipBoundsFor(float textWidth, juce::Point<int> screenPosition,
                                                 juce::Rectangle<int> parentArea);

private:
    std::shared_ptr<UiSettings> settings;
    std::shared_ptr<Metal::PictureStore> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeel)
};

} // namespace voskar
