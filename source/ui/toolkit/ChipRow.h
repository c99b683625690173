#pragma once

// The values of one choice or on/off parameter as a row (or grid) of labelled plates, exactly
// one selected; optionally a label at the left and one extra chip standing for a second,
// on/off parameter together with one value of the first (the WAVE row's HAZARD).

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace voskar
{

// Chip i of n in a row of this size: label width (0 without a label) and columns (0 = one row).
juce::Rectangle<float> chipCell(int index, int count, float width, float height, int labelWidth,
                                int columns);

// A chip's text as shown: translated unless it is one of the product's own names, then
// upper-cased, Cyrillic included.
juce::String chipDisplayText(const juce::String& text);

// The room beside a chip's dot for its text, in a cell of the given width.
float chipTextRoom(float cellWidth);

// The font of a chip's shown text for that room: smaller first, down to the interface's
// smallest height, then narrower, so that no letter of a long word is dropped.
juce::Font chipTextFont(const juce::String& shownText, float room);

class ChipRow : public juce::Component,
                public juce::SettableTooltipClient,
                private juce::AudioProcessorParameter::Listener,
                private juce::AsyncUpdater
{
public:
    ChipRow(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
            juce::Colour accent, const juce::String& tooltip);
    ~ChipRow() override;

    void addExtraChip(juce::RangedAudioParameter* extra, const juce::String& text);
    void setChipColours(std::vector<juce::Colour> colours);
    void setLabel(const juce::String& text, int width);
    void setColumns(int n);

    int selectedIndex() const;
    void select(int index);
    juce::Rectangle<float> chipBounds(int index) const;
    int numChips() const { return choices.size(); }
    const juce::StringArray& getChoices() const { return choices; }

    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void parameterValueChanged(int, float) override;
    void parameterGestureChanged(int, bool) override {}
    void handleAsyncUpdate() override;
    juce::Colour chipColour(int index) const;

    juce::RangedAudioParameter* parameter = nullptr;
    juce::RangedAudioParameter* extraParameter = nullptr;
    int extraValue = -1;
    juce::UndoManager* undoManager = nullptr;
    juce::StringArray choices;
    juce::Colour accent;
    std::vector<juce::Colour> chipColours;
    juce::String label;
    int labelWidth = 0;
    int columns = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChipRow)
};

} // namespace voskar
