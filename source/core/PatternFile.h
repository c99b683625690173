#pragma once

// Pattern files: one pattern in the product's own XML wrapper, for saving and sharing a
// pattern apart from presets and projects.

#include "engine/Pattern.h"

#include <juce_core/juce_core.h>

namespace voskar
{

constexpr const char* patternFileExtension = ".vskpattern";

// A pattern file is well under a kilobyte; anything larger than this is not one.
constexpr juce::int64 maxPatternFileBytes = 1 << 20;

// The file a save writes for the name the user chose: its extension replaced by the pattern
// file extension ("bass" and "bass.xml" both give "bass.vskpattern").
juce::File patternFileFor(const juce::File& chosen);

// The whole document for a pattern, as written to a file.
juce::String patternFileText(const Pattern& pattern, const juce::String& name);

// Writes pattern into patternFileFor(chosen), named after it; true when the file was written.
bool writePatternFile(const juce::File& chosen, const Pattern& pattern);

// Fills out from a pattern file and gives true; a file that is too large, not XML, of another
// root tag or whose pattern does not decode gives false and leaves out alone.
bool readPatternFile(const juce::File& file, Pattern& out);

} // namespace voskar
