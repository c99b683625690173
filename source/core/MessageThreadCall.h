#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace voskar
{

// Runs a function on the message thread soon after it is asked for, from any thread that may
// post a message (never the audio thread). Requests that come before it runs are merged; one
// still waiting when the owner goes is dropped.
class MessageThreadCall : private juce::AsyncUpdater
{
public:
    explicit MessageThreadCall(std::function<void()> fn)
        : call(std::move(fn))
    {
    }
    ~MessageThreadCall() override { cancelPendingUpdate(); }

    // At once when the caller is the message thread, else soon on it.
    void runOnMessageThread()
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            call();
        else
            triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override { call(); }
    std::function<void()> call;
};

} // namespace voskar
