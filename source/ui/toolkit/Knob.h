#pragma once

// The rotary control of one continuous parameter: its own drag (220 pixels for the whole range,
// ten times finer with Shift or Ctrl), arrow-key steps, undo transactions named after the
// parameter and a context menu with the entries of the nearest KnobMenuProvider above it and
// the host's own menu for the parameter.

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar
{

class Knob;

// A component that adds entries to the context menu of every knob below it.
class KnobMenuProvider
{
public:
    virtual ~KnobMenuProvider() = default;
    virtual void extendKnobMenu(Knob& knob, juce::PopupMenu& menu) = 0;
};

class Knob : public juce::Slider
{
public:
    static constexpr double dragPixels = 220.0;
    static constexpr int resetItem = 1, enterValueItem = 2;

    Knob(juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    ~Knob() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress&) override;

    // The context menu as it would show now (header, the two items, the provider's entries, the
    // host's sub-menu).
    juce::PopupMenu buildContextMenu();
    // Carries out a menu result of the two items of our own.
    void applyMenuResult(int result);
    void promptForValue();
    // What OK in the value window does with its text: the parameter's own text conversion,
    // clamped to the range, as one step.
    void enterValueText(const juce::String& text);
    // The parameter's default in the slider's range, snapped to a legal value.
    double defaultValue() const;

    juce::RangedAudioParameter& parameter;
    juce::UndoManager* const undoManager;

protected:
    void startedDragging() override { gestureOpen = true; }
    void stoppedDragging() override { gestureOpen = false; }

private:
    void showContextMenu();
    juce::String parameterName() const;
    void setFromProportion(double proportion);

    bool dragging = false, fineDrag = false;
    bool gestureOpen = false; // between the slider's drag start and drag end
    juce::Point<float> dragAnchor;
    double anchorProportion = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knob)
};

} // namespace voskar
