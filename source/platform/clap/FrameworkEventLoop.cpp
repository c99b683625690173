/*
 * Gives one interface to two ways of serving the framework's events. On Linux and BSD a caller
 * gets the framework's file descriptors, watches them, serves the ready ones and hears through the
 * listener when the set changes. On other platforms the descriptor list is empty and
 * servedByHostLoop() returns true. waitForWork only waits; it serves nothing itself.
 */
#include "platform/clap/FrameworkEventLoop.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
// Not part of the framework's public headers; its own VST3 wrapper uses it the same way.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <poll.h>
#else
#include <thread>
#endif

namespace voskar::clap
{

#if JUCE_LINUX || JUCE_BSD

// Registered for exactly as long as it exists. It keeps a reference, so the listener must outlive
// it.
struct FrameworkEventLoop::Registration final : juce::LinuxEventLoopInternal::Listener
{
    explicit Registration(FrameworkEventLoop::Listener& l)
        : listener(l)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener(*this);
    }

    ~Registration() override
    {
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener(*this);
    }

    void fdCallbacksChanged() override { listener.fdCallbacksChanged(); }

    FrameworkEventLoop::Listener& listener;
};

bool FrameworkEventLoop::servedByHostLoop()
{
    return false;
}

std::vector<int> FrameworkEventLoop::descriptors()
{
    return juce::LinuxEventLoopInternal::getRegisteredFds();
}

void FrameworkEventLoop::serveDescriptor(int fd)
{
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(fd);
}

bool FrameworkEventLoop::waitForWork(int timeoutMs)
{
    std::vector<pollfd> watched;
    for (const int fd : descriptors())
        watched.push_back({fd, POLLIN, 0});
    // Still waits out the timeout, so that a caller's loop does not spin.
    if (watched.empty())
    {
        poll(nullptr, 0, timeoutMs);
        return false;
    }
    // A timeout (0) and an error (-1) both count as no work.
    return poll(watched.data(), static_cast<nfds_t>(watched.size()), timeoutMs) > 0;
}

#else

struct FrameworkEventLoop::Registration
{
    explicit Registration(FrameworkEventLoop::Listener&) {}
};

bool FrameworkEventLoop::servedByHostLoop()
{
    return true;
}

std::vector<int> FrameworkEventLoop::descriptors()
{
    return {};
}

void FrameworkEventLoop::serveDescriptor(int) {}

bool FrameworkEventLoop::waitForWork(int timeoutMs)
{
    // Nothing can wake this early, so it takes the full timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
}

#endif

FrameworkEventLoop::FrameworkEventLoop(Listener& listener)
    : registration(std::make_unique<Registration>(listener))
{
}

// Defined here because deleting a Registration needs its complete type.
FrameworkEventLoop::~FrameworkEventLoop() = default;

} // namespace voskar::clap
