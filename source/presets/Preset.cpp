/*
 * Treats every child tag but PARAM, COMPARE and META as extra.
 */
#include "presets/Preset.h"

namespace voskar
{

bool isExtraElement(const juce::XmlElement& child)
{
    return !child.hasTagName("PARAM") && !child.hasTagName("COMPARE") && !child.hasTagName("META");
}

} // namespace voskar
