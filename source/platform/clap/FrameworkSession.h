#pragma once

// The framework inside a CLAP host. A host has its own main thread and run loop; the framework
// needs its message loop run on that thread. The session keeps the framework initialised while
// any instance exists and hands the framework's file descriptors to one host's run loop; each
// instance's driver pumps the loop by the best means its host offers.

#include "platform/clap/ClapApi.h"
#include "platform/clap/FrameworkEventLoop.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

namespace voskar::clap
{

// Shared by every instance through juce::SharedResourcePointer; built and destroyed on the
// host's main thread, which becomes the framework's message thread.
class FrameworkSession final : private FrameworkEventLoop::Listener
{
public:
    FrameworkSession();
    ~FrameworkSession() override;

    // A host offering posix-fd-support; the framework's descriptors go to the first one.
    void addDescriptorHost(const clap_host_t* host, const clap_host_posix_fd_support_t* support);
    void removeDescriptorHost(const clap_host_t* host);

    // From a host's run loop, on the main thread.
    void dispatchDescriptor(int fd);
    void dispatchPendingMessages();

private:
    struct DescriptorHost
    {
        const clap_host_t* host;
        const clap_host_posix_fd_support_t* support;
    };

    void fdCallbacksChanged() override;
    void syncIfChanged();
    void reattach();
    void syncDescriptors();

    juce::ScopedJuceInitialiser_GUI framework;
    FrameworkEventLoop eventLoop{*this};
    std::vector<DescriptorHost> descriptorHosts;
    std::optional<DescriptorHost> attached;
    std::vector<int> registered; // sorted
    // For the one call another thread may make: asking the attached host for a callback.
    std::atomic<const clap_host_t*> attachedHost{nullptr};
    std::atomic<bool> descriptorsChanged{false};
};

// One instance's part in running the message loop: nothing where the host's own loop serves
// the framework (Windows); else through the session when its host takes file descriptors, else
// on a timer of the host's timer support, else by asking the host for a main-thread callback
// whenever the framework has work waiting (a watcher thread waits on its descriptors), and
// only then.
class MessageLoopDriver
{
public:
    MessageLoopDriver(FrameworkSession& session, const clap_host_t* host);
    ~MessageLoopDriver();

    void start(); // main thread
    void stop();  // main thread

    void onTimer(clap_id timer);
    void onDescriptor(int fd);
    void onMainThreadCallback();

    static constexpr uint32_t periodMs = 16;

private:
    void runTicker();

    FrameworkSession& session;
    const clap_host_t* const host;
    const clap_host_timer_support_t* const timers;
    const clap_host_posix_fd_support_t* const descriptors;

    bool started = false;
    clap_id timer = CLAP_INVALID_ID;

    std::thread ticker;
    std::mutex tickerMutex;
    std::condition_variable tickerWake;
    bool tickerStopping = false;
    bool callbackServed = true;
};

} // namespace voskar::clap
