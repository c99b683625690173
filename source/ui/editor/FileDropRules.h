#pragma once

#include <juce_core/juce_core.h>

namespace voskar
{

// Whether a dropped file's extension (from its last dot after the last path separator of this
// platform; none when the dot lies in a folder name) is one of "*.ext" in a format wildcard
// list, ignoring case.
bool fileMatchesWildcards(const juce::String& path, const juce::String& wildcards);

} // namespace voskar
