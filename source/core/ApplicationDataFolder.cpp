/*
 * Builds the folder's path by name only; callers must create it before writing.
 */
#include "core/ApplicationDataFolder.h"

namespace voskar
{

juce::File applicationDataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("KELDORANVISTRUM")
        .getChildFile("VOSKAR");
}

} // namespace voskar
