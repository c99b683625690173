#pragma once

// Parameter changes made inside the plug-in (its editor, MIDI learn, a preset) on their way to
// the host, which hears them as output events of the next process or flush call. Any thread
// may post; only the thread that processes drains. Lock-free and allocation-free after
// construction.
//
// Changes wait in a bounded queue in the order they were made, so that a gesture that ends and
// another that begins between two drains reach the host as they happened. Back-to-back values
// of one parameter arrive as the latest. Should the queue ever fill, what does not fit is kept
// per parameter (its latest value and which gesture edges are owed) and follows the queue at
// the next drain: nothing is lost, only the order among those late changes.

#include <atomic>
#include <cstdint>
#include <memory>

namespace voskar::clap
{

class ParameterOutbox
{
public:
    explicit ParameterOutbox(uint32_t parameterCount, uint32_t queueCapacity = 1024);

    void postValue(uint32_t index, float normalised) noexcept;
    void postGesture(uint32_t index, bool begins) noexcept;

    enum class Kind : uint8_t
    {
        gestureBegin,
        value,
        gestureEnd,
    };

    // Calls sink(index, kind, normalised) for every waiting change, in order.
    template<typename Sink>
    void drain(Sink&& sink) noexcept
    {
        if (!anyWaiting.exchange(false, std::memory_order_acq_rel))
            return;

        Record pending{};
        bool havePending = false;
        Record r{};
        while (pop(r))
        {
            if (r.kind == Kind::value)
            {
                if (havePending && pending.index != r.index)
                    sink(pending.index, pending.kind, pending.value);
                pending = r;
                havePending = true;
                continue;
            }
            if (havePending)
                sink(pending.index, pending.kind, pending.value);
            havePending = false;
            sink(r.index, r.kind, 0.0f);
        }
        if (havePending)
            sink(pending.index, pending.kind, pending.value);

        // What overflowed came after everything the queue held.
        if (!overflowed.exchange(false, std::memory_order_acq_rel))
            return;
        for (uint32_t i = 0; i < size; ++i)
        {
            const auto flags = late[i].flags.exchange(0, std::memory_order_acq_rel);
            if (flags == 0)
                continue;
            const auto value = late[i].value.load(std::memory_order_relaxed);
            const bool hasValue = (flags & valueFlag) != 0;
            if ((flags & closesEarlierFlag) != 0)
                sink(i, Kind::gestureEnd, 0.0f);
            if ((flags & completeFlag) != 0)
            {
                sink(i, Kind::gestureBegin, 0.0f);
                if (hasValue && (flags & openFlag) == 0)
                    sink(i, Kind::value, value);
                sink(i, Kind::gestureEnd, 0.0f);
            }
            if ((flags & openFlag) != 0)
                sink(i, Kind::gestureBegin, 0.0f);
            if (hasValue && ((flags & openFlag) != 0 || (flags & completeFlag) == 0))
                sink(i, Kind::value, value);
        }
    }

private:
    struct Record
    {
        uint32_t index;
        Kind kind;
        float value;
    };

    // One cell of the bounded multi-producer queue: its sequence number says whether it is
    // free for the producer of this lap or filled for the consumer.
    struct Cell
    {
        std::atomic<uint64_t> sequence{0};
        Record record{};
    };

    struct LateSlot
    {
        std::atomic<float> value{0.0f};
        std::atomic<uint8_t> flags{0};
    };

    // What waits outside the queue for one parameter: its latest value; an end of the gesture
    // the host heard begin; at least one whole gesture; a gesture still going on.
    static constexpr uint8_t valueFlag = 1, closesEarlierFlag = 2, completeFlag = 4, openFlag = 8;

    void post(const Record& record) noexcept;
    bool push(const Record& record) noexcept;
    bool pop(Record& record) noexcept;
    void keepLate(const Record& record) noexcept;

    const uint32_t size;
    const uint64_t capacity;
    std::unique_ptr<Cell[]> cells;
    std::atomic<uint64_t> head{0}; // next to pop
    std::atomic<uint64_t> tail{0}; // next to push
    std::unique_ptr<LateSlot[]> late;
    std::atomic<bool> overflowed{false};
    std::atomic<bool> anyWaiting{false};
};

} // namespace voskar::clap
