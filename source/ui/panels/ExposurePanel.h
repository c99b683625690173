#pragma once

// The EXPOSURE module: the EXPOSURE knob and this copy's ISOTOPE code with REROLL, LOCK,
// COPY, PASTE and AUTHOR. Message thread only; the code and its lock are shared with the
// audio thread and written only through the processor's atomics.

#include "ui/toolkit/Animated.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace voskar
{

class VoskarAudioProcessor;
class RotaryControl;

// Buttons in order: REROLL, LOCK, COPY, PASTE, AUTHOR.
struct ExposurePanelLayout
{
    juce::Rectangle<int> knob, codeArea, labelArea;
    std::array<juce::Rectangle<int>, 5> buttons;
};

ExposurePanelLayout exposurePanelLayout(int width, int height);

class ExposurePanel : public juce::Component, public Animated
{
public:
    enum ButtonIndex
    {
        reroll,
        lock,
        copy,
        paste,
        author
    };

    explicit ExposurePanel(VoskarAudioProcessor& processor);
    ~ExposurePanel() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void tick() override;
    void updateButtons();

    juce::TextButton& button(int index) { return *buttons[static_cast<size_t>(index)]; }
    RotaryControl& getKnob() { return *knob; }
    juce::Rectangle<int> getCodeArea() const { return codeArea; }
    juce::Rectangle<int> getLabelArea() const { return labelArea; }
    // How many times the tick found a new code to show.
    int getCodeRepaints() const { return codeRepaints; }

private:
    VoskarAudioProcessor& processor;
    std::unique_ptr<RotaryControl> knob;
    std::array<std::unique_ptr<juce::TextButton>, 5> buttons;
    juce::Rectangle<int> codeArea, labelArea;
    uint64_t shownCode = 0, shownAuthor = 0;
    bool shownLock = false;
    int codeRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExposurePanel)
};

} // namespace voskar
