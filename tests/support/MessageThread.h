#pragma once

// Tests run on a worker thread while the main thread runs the message loop (TestMain.cpp).
// Whatever the framework expects on the message thread (components, parameter trees,
// timers being started) goes through these helpers.

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>
#include <type_traits>

namespace voskar::test
{

// Runs fn on the message thread and waits for it; returns what fn returns.
template<typename Fn>
auto onMessageThread(Fn&& fn) -> decltype(fn())
{
    using Result = decltype(fn());
    auto* mm = juce::MessageManager::getInstance();
    if (mm->isThisTheMessageThread())
        return fn();

    if constexpr (std::is_void_v<Result>)
    {
        juce::WaitableEvent done;
        juce::MessageManager::callAsync([&] {
            fn();
            done.signal();
        });
        done.wait();
    }
    else
    {
        Result result{};
        juce::WaitableEvent done;
        juce::MessageManager::callAsync([&] {
            result = fn();
            done.signal();
        });
        done.wait();
        return result;
    }
}

// Lets the message loop run (timers, async updates) for the given time.
inline void letMessageLoopRun(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    onMessageThread([] {}); // and drain what was posted until now
}

} // namespace voskar::test
