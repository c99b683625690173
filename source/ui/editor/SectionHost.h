#pragma once

// A component that paints titled plates and captions over whatever it draws behind them; the
// editor's canvas is one.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace voskar
{

class SectionHost : public juce::Component
{
public:
    struct Plate
    {
        juce::Rectangle<int> area;
        juce::String title;  // may be empty
        juce::Colour colour; // of the title mark
        bool emphasised = false;
    };
    struct Caption
    {
        juce::Rectangle<int> area;
        juce::String title;
    };

    void paint(juce::Graphics&) override;

    std::vector<Plate> plates;
    std::vector<Caption> captions;

    // Where a caption's text goes inside its section.
    static juce::Rectangle<float> captionBox(juce::Rectangle<int> area);
};

} // namespace voskar
