#include "platform/ProductFolders.h"

#include <cstdlib>

#if JUCE_LINUX || JUCE_BSD
#include <sys/stat.h>
#include <unistd.h>
#endif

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

juce::File privateScratchFolder()
{
#if JUCE_LINUX || JUCE_BSD
    juce::File cache;
    if (const auto* cacheHome = std::getenv("XDG_CACHE_HOME"))
    {
        const auto path = juce::String::fromUTF8(cacheHome);
        if (juce::File::isAbsolutePath(path))
            cache = juce::File(path);
    }
    if (cache == juce::File())
        cache = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".cache");
    if (!cache.createDirectory())
        return {};
    const auto folder = cache.getChildFile("VOSKAR");
    const auto* path = folder.getFullPathName().toRawUTF8();
    ::mkdir(path, 0700); // an existing folder is checked below like a new one
    // Not followed through a link, and only a folder of this user's own.
    struct stat info = {};
    if (::lstat(path, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 0777) != 0700 && ::chmod(path, 0700) != 0)
        return {};
    return folder;
#else
    const auto folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("VOSKAR");
    if (!folder.createDirectory())
        return {};
    return folder;
#endif
}

} // namespace voskar::platform
