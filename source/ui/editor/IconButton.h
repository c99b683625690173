#pragma once

// The square vector-icon button of the header, the source bar and the overlays, and the small
// activity light with a label.

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar
{

constexpr int numIcons = 22;

// The icon's path in a button of this size, and whether it is filled (else stroked).
juce::Path iconPath(int icon, float width, float height);
bool iconIsFilled(int icon, bool lit);

class IconButton : public juce::Button
{
public:
    IconButton(int icon, const juce::String& name, bool bare);

    void setIcon(int newIcon);
    void setLit(bool on);
    int getIcon() const { return icon; }
    bool isLit() const { return lit; }

    juce::Colour litColour;

protected:
    void paintButton(juce::Graphics&, bool highlighted, bool down) override;

private:
    int icon;
    const bool bare;
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconButton)
};

class ActivityLed : public juce::Component, public juce::SettableTooltipClient
{
public:
    ActivityLed(const juce::String& label, juce::Colour colour);

    void setLevel(float newLevel);
    float getLevel() const { return level; }
    void paint(juce::Graphics&) override;
    // The label's font, narrowed as far as needed to show the whole label right of the dot.
    juce::Font labelFont() const;

    juce::String label;
    juce::Colour colour;

    static constexpr float labelLeft = 13.0f; // right of the dot and its glow

private:
    float labelWidth() const;

    float level = 0.0f;
};

} // namespace voskar
