#pragma once

// A text button of the module pages whose text gets smaller, down to the smallest size the
// interface uses, rather than running out of its box: route names and translated texts are
// longer than the narrow buttons of a squeezed page.

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar
{

class FittedButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    // The font the text is drawn in at the button's present size.
    juce::Font textFont() const;

    void paintButton(juce::Graphics&, bool highlighted, bool down) override;
};

} // namespace voskar
