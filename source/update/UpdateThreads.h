#pragma once

#include <functional>
#include <memory>

namespace kdv::update
{

// Every background job of the update checker runs on a thread this library keeps count of,
// so that the last plug-in instance can stop them before a host unloads the library with one
// still inside it.

// Starts fn on a detached thread; false (fn is dropped unrun) when no thread could start.
bool launchUpdateThread(std::function<void()> fn);

// True on an update thread that has been asked to stop.
bool updateThreadShouldStop();

// Asks every update thread to stop (running their stop actions) and waits up to timeoutMs
// for all of them to end. True when none is left.
bool stopUpdateThreads(int timeoutMs);

int runningUpdateThreads();

// While it lives on an update thread, stopUpdateThreads calls action (from another thread)
// to break off a blocking transfer. Elsewhere it does nothing.
class ScopedStopAction
{
public:
    explicit ScopedStopAction(std::function<void()> action);
    ~ScopedStopAction();

    ScopedStopAction(const ScopedStopAction&) = delete;
    ScopedStopAction& operator=(const ScopedStopAction&) = delete;

private:
    std::function<void()> action;
    void* owner = nullptr;
};

// Held by every plug-in instance: when the last one goes, the update threads are stopped and
// waited for (at most stopTimeoutMs).
class UpdateThreadsUser
{
public:
    static constexpr int stopTimeoutMs = 3000;

    UpdateThreadsUser();
    ~UpdateThreadsUser();

    UpdateThreadsUser(const UpdateThreadsUser&) = delete;
    UpdateThreadsUser& operator=(const UpdateThreadsUser&) = delete;

private:
    std::shared_ptr<void> shared; // the library's thread registry, kept alive while this lives
};

} // namespace kdv::update
