#pragma once

// What a host's run loop must do for the framework's message loop on this platform. On Linux
// the framework's message queue and display connection are file descriptors, which the host
// watches for it (or the queue is pumped on a timer). On Windows the host's own window-message
// loop delivers the framework's messages to its hidden message window: nothing is left to do.

#include <memory>
#include <vector>

namespace voskar::clap
{

class FrameworkEventLoop
{
public:
    // Told when the framework opens or closes a descriptor, on whatever thread did it.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void fdCallbacksChanged() = 0;
    };

    explicit FrameworkEventLoop(Listener& listener);
    ~FrameworkEventLoop();

    // True where the host's native loop already serves the framework.
    static bool servedByHostLoop();

    // The framework's descriptors now, and serving one that became readable.
    static std::vector<int> descriptors();
    static void serveDescriptor(int fd);

    // Any thread: waits up to the timeout for one of the framework's descriptors to become
    // readable (a message posted, a display event); true when one is.
    static bool waitForWork(int timeoutMs);

private:
    struct Registration;
    std::unique_ptr<Registration> registration;
};

} // namespace voskar::clap
