#pragma once

// IDs of the numbered parameter families. Slot, route and value numbers are 0-based here
// and written 1-based in the IDs ("snd.mod1.t1.amount").

#include <juce_core/juce_core.h>

namespace voskar
{

constexpr int numModulators = 3;
constexpr int numModRoutes = 8;
constexpr int numFxSlots = 4;
constexpr int numFxValues = 6;
constexpr int numMacros = 4;
constexpr int numParameters = 203;

juce::String modParamId(int slot, const juce::String& name);
juce::String modRouteParamId(int slot, int route, bool amount);
juce::String modMorphParamId(int slot);
juce::String fxParamId(int slot, const juce::String& name);
juce::String fxValueParamId(int slot, int value);

} // namespace voskar
