/*
 * Declares widgets that each keep one processor parameter and its on-screen control in step.
 * Callers construct them with the parameter state, an id and an accent, then only place them; the
 * attachment members do the value traffic. These members are declared after the widgets they refer
 * to, so they are destroyed first. The knob's text geometry is public, which lets other code find
 * the texts exactly where they are painted.
 */
#pragma once

// Controls bound to one processor parameter each through the framework's attachments: a
// captioned knob, a captioned choice box, an on/off button and a button that is on while held
// (with a latch on right click or Shift + click).

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/toolkit/Knob.h"

#include <functional>
#include <memory>

namespace voskar
{

// Where a captioned knob puts its parts in a control of this size.
struct RotaryLayout
{
    int textHeight = 30;
    juce::Rectangle<int> knob;
    int textTop = 0;
};
// Depends on its arguments alone, so a layout can be worked out without a control.
RotaryLayout rotaryLayout(int width, int height, int maxKnobSize);

// Paints the caption and value itself and leaves the dial to its child knob, listening to the knob
// to know when the value text is stale.
class RotaryControl : public juce::Component, private juce::Slider::Listener
{
public:
    RotaryControl(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                  const juce::String& caption, juce::Colour accent, const juce::String& tooltip,
                  bool bipolar);
    ~RotaryControl() override;

    // Takes 0 to 1 along the knob's range; a negative position removes the mark.
    void setModulation(float position);
    void setMaxKnobSize(int pixels);
    int getMaxKnobSize() const { return maxKnobSize; }
    int getTextTop() const { return textTop; }
    int getTextHeight() const { return textHeight; }

    // The caption and value texts as painted, with the boxes they are drawn in.
    struct TextBox
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> box;
    };
    // Both boxes are worked out afresh from the current size, caption and value, and rely on
    // resized having run.
    TextBox captionBox() const;
    TextBox valueBox() const;

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::String caption;
    // Painted at the top right when not empty. Like the caption, it is a plain field: setting it
    // does not repaint the control.
    juce::String learnBadge;
    // Optional formatter given the knob's position from 0 to 1; when unset the knob's own text is
    // shown.
    std::function<juce::String(float)> valueText;
    Knob& getKnob() { return *knob; }

private:
    void sliderValueChanged(juce::Slider*) override;
    bool isActive() const;

    // An upper limit only: a small control gets a smaller knob.
    int maxKnobSize = 48;
    int textTop = 0;
    int textHeight = 30;
    std::unique_ptr<Knob> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RotaryControl)
};

class ChoiceControl : public juce::Component
{
public:
    ChoiceControl(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                  const juce::String& caption, juce::Colour accent, const juce::String& tooltip);
    ~ChoiceControl() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    // Whether it is empty decides if resized keeps a band above the box, so a later change needs a
    // new layout as well as a repaint.
    juce::String caption;
    juce::ComboBox box;

private:
    std::unique_ptr<juce::ComboBoxParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChoiceControl)
};

// Overrides each route by which a user's click can arrive, so that buttonClicked can tell it from
// a change made by code.
class ToggleControl : public juce::ToggleButton, private juce::Button::Listener
{
public:
    ToggleControl(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                  const juce::String& text, juce::Colour accent, const juce::String& tooltip);
    ~ToggleControl() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress&) override;
    void handleCommandMessage(int commandId) override;

private:
    void buttonClicked(juce::Button*) override;

    // Taken from the parameter state and not owned; null when the state has no undo manager, and
    // then no step is opened or named.
    juce::UndoManager* undoManager;
    // True only while a user's press, key or posted click is being handled.
    bool clickedByUser = false;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ToggleControl)
};

class HoldButton : public juce::ToggleButton
{
public:
    HoldButton(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
               const juce::String& text, juce::Colour accent, const juce::String& tooltip);
    ~HoldButton() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    bool isLatched() const { return latched; }

private:
    void setHeld(bool on);

    // Outlives the mouse release, unlike heldByMouse; a press leaves at most one of the two set.
    bool latched = false;
    bool heldByMouse = false; // pressed and not yet released
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HoldButton)
};

} // namespace voskar
