/*
 * Keeps the framework's messages flowing on the host's main thread. A started driver uses one
 * means: it lends its host's descriptor support to the session, registers a timer, or starts a
 * thread that watches for work and asks for callbacks. What the host then calls ends in the
 * session, which first renews its descriptor registrations if another thread flagged a change,
 * then serves one descriptor or the waiting messages. One host at a time holds the registrations;
 * when it leaves, they move to the next in the list.
 */
#include "platform/clap/FrameworkSession.h"

#include <algorithm>

namespace juce
{
// The framework's own plug-in wrappers pump its message queue with this.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace voskar::clap
{

namespace
{

// Enough for every message waiting now; a callback that keeps posting cannot hold the host.
constexpr int maxDispatchRounds = 64;

bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

} // namespace

FrameworkSession::FrameworkSession() = default;

FrameworkSession::~FrameworkSession()
{
    jassert(descriptorHosts.empty());
    descriptorHosts.clear();
    // With the list emptied, this only withdraws what is still registered and picks no new host.
    reattach();
}

void FrameworkSession::addDescriptorHost(const clap_host_t* host,
                                         const clap_host_posix_fd_support_t* support)
{
    descriptorHosts.push_back({host, support});
    if (!attached)
        reattach();
}

void FrameworkSession::removeDescriptorHost(const clap_host_t* host)
{
    // Erased before reattaching, so the departing host cannot be picked again. Drivers that never
    // added their host also come here from stop, and then nothing changes.
    descriptorHosts.erase(std::remove_if(descriptorHosts.begin(), descriptorHosts.end(),
                                         [host](const auto& d) { return d.host == host; }),
                          descriptorHosts.end());
    if (attached && attached->host == host)
        reattach();
}

void FrameworkSession::dispatchDescriptor(int fd)
{
    syncIfChanged();
    FrameworkEventLoop::serveDescriptor(fd);
}

void FrameworkSession::dispatchPendingMessages()
{
    syncIfChanged();
    for (int i = 0; i < maxDispatchRounds; ++i)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            break;
}

void FrameworkSession::fdCallbacksChanged()
{
    // The framework opened or closed a descriptor (its display connection, say). Hosts take
    // registrations on their main thread only.
    if (onMessageThread())
    {
        syncDescriptors();
        return;
    }
    // Set before the host is asked, so the callback it makes finds the flag. With no host attached
    // the flag waits, and the next attachment compares all descriptors anyway.
    descriptorsChanged = true;
    if (const auto* host = attachedHost.load())
        requestCallback(host);
}

void FrameworkSession::syncIfChanged()
{
    // Cleared before comparing: a change that arrives meanwhile sets it again and gets its own
    // pass.
    if (descriptorsChanged.exchange(false))
        syncDescriptors();
}

void FrameworkSession::reattach()
{
    if (attached)
        for (const int fd : registered)
            attached->support->unregister_fd(attached->host, fd);
    registered.clear();
    attached.reset();
    attachedHost = nullptr;

    if (descriptorHosts.empty())
        return;
    attached = descriptorHosts.front();
    attachedHost = attached->host;
    syncDescriptors();
}

// With 5 and 9 registered and 5 and 12 current, 9 is unregistered, 5 is left alone and 12 is
// registered. A descriptor the host refuses stays out of the list, so the next pass offers it
// again. Both lists must be sorted for the binary searches.
void FrameworkSession::syncDescriptors()
{
    if (!attached)
        return;

    // Only the difference, so that the descriptor being served stays registered.
    auto current = FrameworkEventLoop::descriptors();
    std::sort(current.begin(), current.end());
    for (const int fd : registered)
        if (!std::binary_search(current.begin(), current.end(), fd))
            attached->support->unregister_fd(attached->host, fd);

    std::vector<int> now;
    for (const int fd : current)
        if (std::binary_search(registered.begin(), registered.end(), fd) ||
            attached->support->register_fd(attached->host, fd,
                                           CLAP_POSIX_FD_READ | CLAP_POSIX_FD_ERROR))
            now.push_back(fd);
    registered = std::move(now);
}

MessageLoopDriver::MessageLoopDriver(FrameworkSession& s, const clap_host_t* h)
    : session(s)
    , host(h)
    , timers(hostExtension<clap_host_timer_support_t>(h, CLAP_EXT_TIMER_SUPPORT))
    , descriptors(hostExtension<clap_host_posix_fd_support_t>(h, CLAP_EXT_POSIX_FD_SUPPORT))
{
}

MessageLoopDriver::~MessageLoopDriver()
{
    stop();
}

void MessageLoopDriver::start()
{
    if (started)
        return;
    started = true;
    if (FrameworkEventLoop::servedByHostLoop())
        return;

    if (descriptors != nullptr && descriptors->register_fd != nullptr &&
        descriptors->unregister_fd != nullptr)
    {
        session.addDescriptorHost(host, descriptors);
        return;
    }
    if (timers != nullptr && timers->register_timer != nullptr &&
        timers->register_timer(host, periodMs, &timer))
        return;

    // A refused registration may have written to timer, and both onTimer and stop take the invalid
    // id to mean that no timer runs.
    timer = CLAP_INVALID_ID;
    tickerStopping = false;
    ticker = std::thread([this] { runTicker(); });
}

void MessageLoopDriver::stop()
{
    if (!started)
        return;
    started = false;

    session.removeDescriptorHost(host);
    if (timer != CLAP_INVALID_ID && timers != nullptr && timers->unregister_timer != nullptr)
        timers->unregister_timer(host, timer);
    timer = CLAP_INVALID_ID;

    if (ticker.joinable())
    {
        {
            // Changed under the lock, so the ticker cannot miss it between testing its condition
            // and going to sleep. The join then waits for about one 16 ms poll at most.
            const std::lock_guard<std::mutex> lock(tickerMutex);
            tickerStopping = true;
        }
        tickerWake.notify_all();
        ticker.join();
    }
}

void MessageLoopDriver::onTimer(clap_id id)
{
    if (id == timer)
        session.dispatchPendingMessages();
}

void MessageLoopDriver::onDescriptor(int fd)
{
    session.dispatchDescriptor(fd);
}

void MessageLoopDriver::onMainThreadCallback()
{
    // Messages go out before the ticker is released; otherwise it could find the same work still
    // waiting and ask again.
    session.dispatchPendingMessages();
    if (ticker.joinable())
    {
        {
            const std::lock_guard<std::mutex> lock(tickerMutex);
            callbackServed = true;
        }
        tickerWake.notify_all();
    }
}

void MessageLoopDriver::runTicker()
{
    // A host that never calls back is asked again after a while, not in a loop.
    constexpr auto patience = std::chrono::milliseconds(250);
    std::unique_lock<std::mutex> lock(tickerMutex);
    while (!tickerStopping)
    {
        lock.unlock();
        const bool work = FrameworkEventLoop::waitForWork(static_cast<int>(periodMs));
        lock.lock();
        if (!work || tickerStopping)
            continue;
        // The lock is held from here until the wait releases it, so a quick callback cannot be
        // recorded before this reset and then be lost.
        callbackServed = false;
        requestCallback(host);
        tickerWake.wait_for(lock, patience, [this] { return tickerStopping || callbackServed; });
    }
}

} // namespace voskar::clap
