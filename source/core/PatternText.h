#pragma once

#include "engine/Pattern.h"

#include <juce_core/juce_core.h>

namespace voskar
{

// One pattern as text: its blob in the framework's base64 form of a memory block.
juce::String patternToText(const Pattern& pattern);

// Fills out from such a text and gives true; a text that is too long, damaged or holds no
// decodable pattern gives false and leaves out alone.
bool patternFromText(juce::StringRef text, Pattern& out);

} // namespace voskar
