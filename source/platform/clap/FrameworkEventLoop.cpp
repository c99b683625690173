#include "platform/clap/FrameworkEventLoop.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
// Not part of the framework's public headers; its own VST3 wrapper uses it the same way.
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace voskar::clap
{

#if JUCE_LINUX || JUCE_BSD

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

#endif

FrameworkEventLoop::FrameworkEventLoop(Listener& listener)
    : registration(std::make_unique<Registration>(listener))
{
}

FrameworkEventLoop::~FrameworkEventLoop() = default;

} // namespace voskar::clap
