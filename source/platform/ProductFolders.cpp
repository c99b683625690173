#include "platform/ProductFolders.h"

#include <cstdlib>

namespace voskar::platform
{

juce::File applicationDataFolder()
{
#if JUCE_LINUX || JUCE_BSD
    // The framework reads only ~/.config/user-dirs.dirs; the XDG rule is that XDG_CONFIG_HOME,
    // when set to an absolute path, is the configuration folder.
    if (const auto* configHome = std::getenv("XDG_CONFIG_HOME"))
    {
        const auto path = juce::String::fromUTF8(configHome);
        if (juce::File::isAbsolutePath(path))
            return juce::File(path);
    }
#endif
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

juce::File productDataFolder()
{
    // A plain folder name in the framework's properties-file options would land under the home
    // folder on Linux; the application-data folder is the one every deliverable agrees on.
    const auto base = applicationDataFolder();
    if (base == juce::File())
        return {};
    return base.getChildFile("KELDORANVISTRUM").getChildFile("VOSKAR");
}

juce::File recordingsFolder()
{
    const auto music = juce::File::getSpecialLocation(juce::File::userMusicDirectory);
    if (music == juce::File())
        return {};
    return music.getChildFile("VOSKAR");
}

} // namespace voskar::platform
