#pragma once

// Value texts and typed-value parsing shared by every parameter: what the host shows in its
// automation lanes and what a musician may type into a value field.

#include <juce_audio_processors/juce_audio_processors.h>

namespace keldor::text
{

enum class Unit
{
    hz = 0,
    ms = 1,
    dB = 2,
    percent = 3,
    ct = 4,
    st = 5,
    deg = 6,
    pan = 7,
};

// The unit kind for the unit string a float parameter is built with; unknown strings
// (such as "%") read as percent.
Unit unitForString(const juce::String& unit);

// Integers round halves to even; decimals drop the sign of a negative zero.
juce::String formatNumber(double x, int decimals);

juce::String unitValueText(float value, Unit kind);
float unitTextValue(const juce::String& text, Unit kind);

juce::AudioParameterFloatAttributes attributes(Unit kind);

juce::String integerText(int value, const juce::String& unit);

// Reads the first integer in the text ("Target 5" gives 5, "-3 st" gives -3, "None" gives 0);
// numbers beyond the int range saturate.
int parseInteger(const juce::String& text);

juce::String targetNumberText(int value);
juce::String fxTypeNumberText(int value);

} // namespace keldor::text
