/*
 * Finds the install kind, opens links or files on the desktop, and provides the folder the updater
 * works in on systems other than Windows. Opening checks the target, starts a helper process and
 * leaves a background thread to wait for it. The work folder is named by one function and made by
 * another, which accepts an existing folder only if the current user owns it.
 */
#if !defined(_WIN32)

#include "platform/UpdatePlatform.h"

#include "update/UpdateThreads.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kdv::update
{

int detectInstallKind(const juce::String&)
{
    // Nothing here installs the program for us: it always runs as a copy of its own.
    return portable;
}

juce::StringArray desktopOpenCommand(const juce::String& target)
{
    return {"xdg-open", target};
}

bool openInDesktop(const juce::String& target)
{
    if (!isSafeDesktopTarget(target))
        return false;
    // Shared with the background thread, so the process object outlives this call.
    auto process = std::make_shared<juce::ChildProcess>();
    if (!process->start(desktopOpenCommand(target), 0))
        return false;
    // Collected in the background so that it leaves no zombie behind.
    launchUpdateThread([process] {
        while (!updateThreadShouldStop() && process->isRunning())
            juce::Thread::sleep(50);
    });
    return true;
}

juce::File defaultUpdateTempRoot()
{
    auto base = juce::SystemStats::getEnvironmentVariable("XDG_CACHE_HOME", {});
    // An unset, empty or relative setting falls back to .cache in the home folder.
    if (!juce::File::isAbsolutePath(base))
        base = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                   .getChildFile(".cache")
                   .getFullPathName();
    return juce::File(base).getChildFile("VOSKAR-update");
}

bool createPrivateFolder(const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || !folder.getParentDirectory().createDirectory())
        return false;
    const auto path = folder.getFullPathName().toStdString();
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;

    struct stat status
    {
    };
    // lstat looks at the entry itself, so a symbolic link is refused even when it points to a
    // folder.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return false;
    // A folder that existed before may be wider, such as 0755; it is narrowed to 0700 or refused.
    if ((status.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace kdv::update

#endif
