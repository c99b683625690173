// The product's folder in the application-data folder follows XDG_CONFIG_HOME on Linux; the
// recordings go into the user's Music folder.

#include "platform/ProductFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace voskar::platform
{
namespace
{

#if JUCE_LINUX || JUCE_BSD
TEST(ProductFolders, FollowsAnAbsoluteConfigHome)
{
    std::optional<std::string> saved;
    if (const auto* value = std::getenv("XDG_CONFIG_HOME"))
        saved = value;

    setenv("XDG_CONFIG_HOME", "/tmp/voskar-config-probe", 1);
    EXPECT_EQ(productDataFolder().getFullPathName(),
              "/tmp/voskar-config-probe/KELDORANVISTRUM/VOSKAR");

    // A relative or empty value is not a configuration folder: the framework's default holds.
    const auto fallback = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                              .getChildFile("KELDORANVISTRUM/VOSKAR");
    for (const auto* value : {"relative/config", ""})
    {
        setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(productDataFolder(), fallback) << "\"" << value << "\"";
    }

    if (saved)
        setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(ProductFolders, RecordingsGoIntoTheUsersMusicFolder)
{
    // Without a user-dirs file the Music folder is the one in the home folder.
    const auto home = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}));
    EXPECT_EQ(recordingsFolder(), home.getChildFile("Music").getChildFile("VOSKAR"));
}
#endif

} // namespace
} // namespace voskar::platform
