#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace voskar
{

// (parameter ID, real value in the parameter's own range), in the order written; readers
// take the first entry for an ID.
using ParameterValues = std::vector<std::pair<juce::String, float>>;

// Whether a parameter belongs to a preset's sound: the "snd.", "seq.", "arp." and "chr."
// parameters, never the "main." ones.
bool isPresetParameterId(const juce::String& id);

// The instance-wide settings a preset leaves alone.
bool isMainParameterId(const juce::String& id);

} // namespace voskar
