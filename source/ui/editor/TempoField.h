#pragma once

// The source bar's tempo display: a recessed plate with the tempo and "BPM". Drag (right or up
// increases), turn the wheel, double-click for 120, or click once and type. It knows nothing of
// the processor: it holds its own value and reports the user's changes through onChange.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace voskar
{

// 120 for anything within 0.05 of 120, else one decimal ("98.5").
juce::String formatTempo(double value);

class TempoField : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr double minTempo = 20.0, maxTempo = 300.0, defaultTempo = 120.0;
    // A single click opens the entry box only once this long has passed without a second one.
    static constexpr int singleClickDelayMs = 420;

    TempoField();
    ~TempoField() override;

    // Rounded to one decimal and limited to 20..300; an unchanged value does nothing.
    void setTempo(double value, bool notify);
    double getTempo() const { return tempo; }

    void showEditor();
    void closeEditor(bool commit);
    juce::TextEditor* getEditor() const { return editor.get(); }

    std::function<void(double)> onChange;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint(juce::Graphics&) override;
    void resized() override;

private:
    double tempo = defaultTempo;
    double dragStartTempo = defaultTempo;
    bool dragging = false;
    int lastClickCount = 0;
    std::unique_ptr<juce::TextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TempoField)
};

} // namespace voskar
