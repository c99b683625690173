/*
 * Exercises the platform side of updating on a POSIX system: reading a file's signer, starting an
 * installer, handing targets to the desktop and preparing a download folder. The functions are
 * called directly on real files and folders made under freshTestFolder. One test also changes
 * XDG_CACHE_HOME for the whole process and puts it back before its folder checks.
 */
#include "UpdateTestSupport.h"

#include "platform/UpdatePlatform.h"
#include "update/InstallerSignature.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

// lstat does not follow symbolic links, so a link reports its own mode. The mask keeps the nine
// permission bits, which makes -1 distinct from every real result.
int modeOf(const juce::File& folder)
{
    struct stat status
    {
    };
    if (::lstat(folder.getFullPathName().toRawUTF8(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 0777);
}

TEST(UpdatePlatform, ThisSystemNeverInstallsOrTrustsADownload)
{
    EXPECT_EQ(detectInstallKind("{00000000-0000-0000-0000-000000000000}"), portable);

    const auto folder = freshTestFolder("signer-files");
    const auto file = folder.getChildFile("VOSKAR-Setup.exe");
    file.replaceWithText("MZ not really a program");
    const auto missing = readSigner(folder.getChildFile("missing.exe"), true);
    EXPECT_EQ(missing.detail, "no such file");
    // A folder exists but is not a file, so it must give the same detail as a missing path.
    EXPECT_EQ(readSigner(folder, false).detail, "no such file");
    // The second argument must make no difference for a file without a signature: trust stays 0
    // and the subject stays empty.
    for (const bool ask : {false, true})
    {
        const auto info = readSigner(file, ask);
        EXPECT_EQ(info.trust, 0);
        EXPECT_TRUE(info.subject.isEmpty());
        EXPECT_EQ(info.detail, "no embedded signature");
    }
    // This test program is unsigned: the installer's signer is not compared.
    EXPECT_EQ(verifyInstallerSignature(file), notChecked);
    // The file exists, so the refusal cannot be put down to a missing path.
    EXPECT_FALSE(launchInstaller(file, "en"));
}

TEST(UpdatePlatform, TheDesktopOpensOneArgumentNeverAShellLine)
{
    const juce::String targets[] = {
        "https://example.invalid/voskar?a=1&b=2;rm -rf ~",
        "/tmp/a folder/$(touch x)/`id`",
    };
    for (const auto& target : targets)
    {
        const auto command = desktopOpenCommand(target);
        // ASSERT ends the test on a wrong size, so both elements exist when they are indexed
        // below.
        ASSERT_EQ(command.size(), 2) << target;
        EXPECT_EQ(command[0], "xdg-open");
        EXPECT_EQ(command[1], target);
    }
    EXPECT_FALSE(openInDesktop(""));

    // Only web addresses and folders are handed over: never a file the desktop might run.
    const auto folder = freshTestFolder("desktop");
    const auto program = folder.getChildFile("VOSKAR-Setup.exe");
    program.replaceWithText("MZ");
    const auto log = folder.getChildFile("voskar.log");
    log.replaceWithText("line");
    const std::pair<juce::String, bool> table[] = {
        {"https://keldoranvistrum.example/voskar", true},
        {"http://127.0.0.1:1/x", true},
        {"HTTPS://example.invalid", true},
        {"https://", false},
        {"https://example.invalid/a b", false},
        {"file://" + program.getFullPathName(), false},
        {"javascript:alert(1)", false},
        {"mailto:support@keldoranvistrum.example", true},
        {"MAILTO:a.b+c@x-y.example", true},
        {"mailto:", false},
        {"mailto:@x.example", false},
        {"mailto:a@", false},
        {"mailto:a@b@c.example", false},
        {"mailto:-a@x.example", false},
        {"mailto:a@x.example?subject=hi", false},
        {"mailto:a@x.example,b@y.example", false},
        {"mailto:a b@x.example", false},
        {program.getFullPathName(), false},
        {folder.getFullPathName(), true},
        {folder.getChildFile("missing").getFullPathName(), false},
        {log.getFullPathName(), true},
        {folder.getChildFile("missing.log").getFullPathName(), false},
        {"voskar.log", false},
        {"desktop", false},
    };
    for (const auto& [target, safe] : table)
        EXPECT_EQ(isSafeDesktopTarget(target), safe) << target;
    EXPECT_FALSE(openInDesktop(program.getFullPathName()));
}

TEST(UpdatePlatform, DownloadsGoToAFolderOnlyThisUserCanEnter)
{
    const auto home = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}));
    // The environment outlives this test, so the old value is kept. An empty value is treated as
    // unset when restoring.
    const auto savedCache = juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {});
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(defaultUpdateTempRoot(), home.getChildFile(".cache/VOSKAR-update"));
    setenv("XDG_CACHE_HOME", home.getChildFile("cache").getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ(defaultUpdateTempRoot(), home.getChildFile("cache/VOSKAR-update"));
    if (savedCache.isNotEmpty())
        setenv("XDG_CACHE_HOME", savedCache.toRawUTF8(), 1);
    else
        unsetenv("XDG_CACHE_HOME");

    const auto base = freshTestFolder("private");
    // Nothing here creates "parent", so the call has to make both levels.
    const auto fresh = base.getChildFile("parent/VOSKAR-update");
    ASSERT_TRUE(createPrivateFolder(fresh));
    EXPECT_EQ(modeOf(fresh), 0700);

    // A folder left open by someone is closed; a link or a file is refused.
    const auto open = base.getChildFile("open");
    // The explicit chmod gives exactly 0777, whatever the umask took away at creation.
    ASSERT_TRUE(open.createDirectory());
    ::chmod(open.getFullPathName().toRawUTF8(), 0777);
    EXPECT_TRUE(createPrivateFolder(open));
    EXPECT_EQ(modeOf(open), 0700);

    const auto elsewhere = base.getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    const auto link = base.getChildFile("link");
    // The link leads to a real folder, so a check that followed links would accept it.
    ASSERT_TRUE(elsewhere.createSymbolicLink(link, true));
    EXPECT_FALSE(createPrivateFolder(link));

    const auto file = base.getChildFile("file");
    file.replaceWithText("x");
    EXPECT_FALSE(createPrivateFolder(file));
    EXPECT_FALSE(createPrivateFolder(juce::File()));
}

} // namespace
} // namespace voskar::test
