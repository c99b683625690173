#pragma once

#include "presets/ParameterValues.h"

#include <juce_core/juce_core.h>

namespace voskar
{

// A parameter value as presets and the saved state write it: four decimals, at most six
// significant digits, no trailing zeros (1234.5678 gives 1234.57, 440 gives 440).
juce::String formatPresetValue(float value);

// Appends PARAM with "id" and "value".
void addParamElement(juce::XmlElement& parent, const juce::String& id, float value);

// Appends the (ID, value) of each PARAM child of parent, in order, dropping those without
// an ID or without a finite value; a value that is no number reads as 0.
void readParamElements(const juce::XmlElement& parent, ParameterValues& into);

} // namespace voskar
