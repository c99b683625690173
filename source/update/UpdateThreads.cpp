#include "update/UpdateThreads.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace kdv::update
{
namespace
{

struct Entry
{
    std::atomic<bool> stop{false};
    std::mutex actionsLock;
    std::vector<std::function<void()>*> actionFunctions;
};

struct Registry
{
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::shared_ptr<Entry>> running;
    int users = 0;

    void add(const std::shared_ptr<Entry>& entry)
    {
        const std::lock_guard<std::mutex> hold(lock);
        running.push_back(entry);
    }

    void remove(const Entry* entry)
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            running.erase(std::remove_if(running.begin(), running.end(),
                                         [entry](const auto& e) { return e.get() == entry; }),
                          running.end());
        }
        ended.notify_all();
    }
};

// Held by the library's own static reference, by every plug-in instance and by every running
// thread, and freed with the last of them: a thread still breaking off a transfer while the
// process exits keeps it alive, and a host that unloads the library leaves nothing behind.
std::shared_ptr<Registry> registry()
{
    static const auto instance = std::make_shared<Registry>();
    return instance;
}

bool stopAll(Registry& r, int timeoutMs)
{
    std::vector<std::shared_ptr<Entry>> entries;
    {
        const std::lock_guard<std::mutex> hold(r.lock);
        entries = r.running;
    }
    for (const auto& entry : entries)
    {
        entry->stop = true;
        const std::lock_guard<std::mutex> hold(entry->actionsLock);
        for (auto* action : entry->actionFunctions)
            (*action)();
    }

    std::unique_lock<std::mutex> hold(r.lock);
    return r.ended.wait_for(hold, std::chrono::milliseconds(juce::jmax(0, timeoutMs)),
                            [&r] { return r.running.empty(); });
}

thread_local Entry* currentEntry = nullptr;

} // namespace

bool launchUpdateThread(std::function<void()> fn)
{
    auto entry = std::make_shared<Entry>();
    auto r = registry();
    r->add(entry);

    const bool started = juce::Thread::launch([r, entry, body = std::move(fn)]() mutable {
        currentEntry = entry.get();
        if (!entry->stop)
            body();
        // What the job captured is released before it counts as ended.
        body = nullptr;
        currentEntry = nullptr;
        r->remove(entry.get());
    });

    if (!started)
        r->remove(entry.get());
    return started;
}

bool updateThreadShouldStop()
{
    return currentEntry != nullptr && currentEntry->stop.load();
}

bool stopUpdateThreads(int timeoutMs)
{
    return stopAll(*registry(), timeoutMs);
}

int runningUpdateThreads()
{
    const auto r = registry();
    const std::lock_guard<std::mutex> hold(r->lock);
    return static_cast<int>(r->running.size());
}

ScopedStopAction::ScopedStopAction(std::function<void()> actionToRun)
    : action(std::move(actionToRun))
{
    auto* entry = currentEntry;
    if (entry == nullptr || !action)
        return;
    owner = entry;
    const std::lock_guard<std::mutex> hold(entry->actionsLock);
    entry->actionFunctions.push_back(&action);
    // Asked to stop before the transfer began: break it off at once.
    if (entry->stop)
        action();
}

ScopedStopAction::~ScopedStopAction()
{
    auto* entry = static_cast<Entry*>(owner);
    if (entry == nullptr)
        return;
    const std::lock_guard<std::mutex> hold(entry->actionsLock);
    auto& list = entry->actionFunctions;
    list.erase(std::remove(list.begin(), list.end(), &action), list.end());
}

UpdateThreadsUser::UpdateThreadsUser()
    : shared(registry())
{
    auto& r = *static_cast<Registry*>(shared.get());
    const std::lock_guard<std::mutex> hold(r.lock);
    ++r.users;
}

UpdateThreadsUser::~UpdateThreadsUser()
{
    // Through its own reference: an instance can outlive the library's static objects.
    auto& r = *static_cast<Registry*>(shared.get());
    bool last = false;
    {
        const std::lock_guard<std::mutex> hold(r.lock);
        last = --r.users == 0;
    }
    if (last)
        stopAll(r, stopTimeoutMs);
}

} // namespace kdv::update
