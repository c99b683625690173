#pragma once

#include <juce_core/juce_core.h>

namespace voskar
{

// Where every file the product keeps lives (user presets, interface settings, patterns, the
// diagnostics log), shared by all instances and all three deliverables: the user's
// application-data folder (the roaming one on Windows, the XDG config folder on Linux), then
// KELDORANVISTRUM/VOSKAR. It may not exist yet.
juce::File applicationDataFolder();

} // namespace voskar
