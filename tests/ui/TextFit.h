#pragma once

// Whether the texts of the toolkit's controls fit the room their look gives them, measured
// with the product's fonts (message thread).

#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"

#include <gtest/gtest.h>

namespace voskar::test
{

// The text of an on/off button as the look draws it when it is on (its narrowest text area).
inline void expectToggleTextFits(const juce::ToggleButton& button, const juce::String& where)
{
    const float wi = static_cast<float>(juce::jmax(0, button.getWidth() - 2));
    const float hi = static_cast<float>(juce::jmax(0, button.getHeight() - 2));
    const float light = juce::jmin(0.42f * hi, 7.0f);
    const float width = juce::jmax(0.0f, juce::jmax(0.0f, wi - light - hi / 2.0f + 2.0f) - 4.0f);
    const auto& text = button.getButtonText();
    EXPECT_LE(textWidth(fitFont(text, width, juce::jmin(0.62f * hi, 12.0f), false, 11.0f), text),
              width + 0.5f)
        << where << " " << text;
}

// Every chip's text beside its dot.
inline void expectChipTextsFit(const ChipRow& chips, const juce::String& where)
{
    for (int i = 0; i < chips.numChips(); ++i)
    {
        const auto text = chipDisplayText(chips.getChoices()[i]);
        const float inner = juce::jmax(0.0f, chips.chipBounds(i).getWidth() - 20.0f) - 10.0f;
        EXPECT_LE(textWidth(fitFont(text, inner, 12.0f, true, 8.0f), text), inner + 0.5f)
            << where << " " << text;
    }
}

} // namespace voskar::test
