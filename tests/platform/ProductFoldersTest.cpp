// The product's folder in the application-data folder follows XDG_CONFIG_HOME on Linux; the
// recordings go into the user's Music folder.

#include "platform/ProductFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if JUCE_LINUX || JUCE_BSD
#include <sys/stat.h>
#endif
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

// The folder for files handed to other programs: under the cache folder, closed to other users,
// and never a link or a file someone else put there.
TEST(ProductFolders, TheScratchFolderIsPrivateOrNone)
{
    const auto previous = juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {});
    const auto home = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}));
    const auto base = home.getChildFile("scratch-probe");
    base.deleteRecursively();
    ASSERT_TRUE(base.createDirectory());
    const auto mode = [](const juce::File& f) {
        struct stat info = {};
        return ::lstat(f.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 0777) : 0u;
    };

    setenv("XDG_CACHE_HOME", base.getChildFile("cache").getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ(privateScratchFolder(), base.getChildFile("cache").getChildFile("VOSKAR"));
    EXPECT_EQ(mode(base.getChildFile("cache").getChildFile("VOSKAR")), 0700u);

    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(privateScratchFolder(), home.getChildFile(".cache").getChildFile("VOSKAR"));

    // Left open by someone or something: closed again.
    const auto open = base.getChildFile("open");
    ASSERT_TRUE(open.getChildFile("VOSKAR").createDirectory());
    chmod(open.getChildFile("VOSKAR").getFullPathName().toRawUTF8(), 0777);
    setenv("XDG_CACHE_HOME", open.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ(privateScratchFolder(), open.getChildFile("VOSKAR"));
    EXPECT_EQ(mode(open.getChildFile("VOSKAR")), 0700u);

    const auto plain = base.getChildFile("plain");
    ASSERT_TRUE(plain.replaceWithText("a file where the cache folder should be"));
    const auto shared = base.getChildFile("shared");
    ASSERT_TRUE(shared.createDirectory());
    chmod(shared.getFullPathName().toRawUTF8(), 0755);
    const auto planted = base.getChildFile("planted");
    ASSERT_TRUE(planted.createDirectory());
    ASSERT_TRUE(shared.createSymbolicLink(planted.getChildFile("VOSKAR"), true));
    const auto fileInPlace = base.getChildFile("file-in-place");
    ASSERT_TRUE(fileInPlace.createDirectory());
    ASSERT_TRUE(fileInPlace.getChildFile("VOSKAR").replaceWithText("not a folder"));
    for (const auto& cache : {plain, plain.getChildFile("below"), planted, fileInPlace})
    {
        setenv("XDG_CACHE_HOME", cache.getFullPathName().toRawUTF8(), 1);
        EXPECT_EQ(privateScratchFolder(), juce::File()) << cache.getFullPathName();
    }
    EXPECT_EQ(mode(shared), 0755u) << "a planted link's target is left alone";

    setenv("XDG_CACHE_HOME", previous.toRawUTF8(), 1);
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
