/*
 * Sorts parameter IDs by their prefix, case counting; an ID with neither kind of prefix fails both
 * tests.
 */
#include "presets/ParameterValues.h"

namespace voskar
{

bool isPresetParameterId(const juce::String& id)
{
    for (const char* prefix : {"snd.", "seq.", "arp.", "chr."})
        if (id.startsWith(prefix))
            return true;
    return false;
}

bool isMainParameterId(const juce::String& id)
{
    return id.startsWith("main.");
}

} // namespace voskar
