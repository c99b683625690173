/*
 * Builds the text IDs of numbered parameters by joining a fixed prefix, the 0-based number plus
 * one and a suffix, without checking that the number is in range.
 */
#include "engine/ParameterIds.h"

namespace voskar
{

juce::String modParamId(int slot, const juce::String& name)
{
    return "snd.mod" + juce::String(slot + 1) + "." + name;
}

juce::String modRouteParamId(int slot, int route, bool amount)
{
    return "snd.mod" + juce::String(slot + 1) + ".t" + juce::String(route + 1) +
           (amount ? ".amount" : ".target");
}

juce::String modMorphParamId(int slot)
{
    return modParamId(slot, "morph");
}

juce::String fxParamId(int slot, const juce::String& name)
{
    return "snd.fx" + juce::String(slot + 1) + "." + name;
}

// Slot 1 with value 2 gives "snd.fx2.p3".
juce::String fxValueParamId(int slot, int value)
{
    return "snd.fx" + juce::String(slot + 1) + ".p" + juce::String(value + 1);
}

} // namespace voskar
