#pragma once

// The step text the factory recipes write their patterns in: tokens such as "A1", "C2~",
// "E2^_v" or "." separated by blanks, one step each.

#include "engine/Pattern.h"

#include <juce_core/juce_core.h>

namespace voskar
{

// The note names C to B as semitones 0..11, without flats.
extern const char* const stepNoteNames[12];

// Rewrites the steps of pattern from text: every step a rest first, then one step per token
// (at most 64); the length and all six row lengths become the number of steps written
// (at least 1) and the pattern is no longer polymetric. Its other settings stay.
void writeStepText(Pattern& pattern, const juce::String& text);

} // namespace voskar
