#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace voskar
{

// Parameters the audio thread changed (a controller, a pattern note) whose host notification
// waits for the message thread: one writer (audio thread), one reader (the timer), no locks.
// A parameter waits at most once and each waiting parameter holds one slot, so the queue, one
// slot per parameter, never runs full: the reader frees a parameter's slot before it clears the
// parameter's flag. The reader sends the parameter's value as it is when the notification goes
// out; a change stored after the flag is cleared queues the parameter again.
class ControllerNotifications
{
public:
    void prepare(int numParameters)
    {
        size = numParameters;
        fifo = std::make_unique<juce::AbstractFifo>(numParameters + 1);
        indices = std::make_unique<int32_t[]>(static_cast<size_t>(numParameters + 1));
        waiting = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(numParameters));
    }

    // Audio thread.
    void push(int index) noexcept
    {
        if (index < 0 || index >= size || waiting[static_cast<size_t>(index)].exchange(true))
            return;
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo->prepareToWrite(1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            return; // cannot happen: every parameter has its slot
        indices[static_cast<size_t>(size1 > 0 ? start1 : start2)] = index;
        fifo->finishedWrite(1);
    }

    // Message thread: calls fn(index) for each parameter waiting when the call began, oldest first.
    template<typename Fn>
    void drain(Fn&& fn)
    {
        for (int ready = fifo->getNumReady(); ready > 0; --ready)
        {
            int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
            fifo->prepareToRead(1, start1, size1, start2, size2);
            if (size1 + size2 == 0)
                return;
            const int index = indices[static_cast<size_t>(size1 > 0 ? start1 : start2)];
            fifo->finishedRead(1);
            waiting[static_cast<size_t>(index)].store(false);
            fn(index);
        }
    }

private:
    int size = 0;
    std::unique_ptr<juce::AbstractFifo> fifo;
    std::unique_ptr<int32_t[]> indices;
    std::unique_ptr<std::atomic<bool>[]> waiting;
};

} // namespace voskar
