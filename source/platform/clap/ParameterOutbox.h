#pragma once

// Parameter changes made inside the plug-in (its editor, MIDI learn, a preset) on their way to
// the host, which hears them as output events of the next process or flush call. Any thread
// may post; only the thread that processes drains. Lock-free and allocation-free after
// construction; several changes of one parameter between two drains arrive as the latest.

#include <atomic>
#include <cstdint>
#include <memory>

namespace voskar::clap
{

class ParameterOutbox
{
public:
    explicit ParameterOutbox(uint32_t parameterCount);

    void postValue(uint32_t index, float normalised) noexcept;
    void postGesture(uint32_t index, bool begins) noexcept;

    // Calls sink(index, kind, normalised) for every waiting change, a gesture's begin before
    // and its end after the value.
    enum class Kind
    {
        gestureBegin,
        value,
        gestureEnd,
    };
    template<typename Sink>
    void drain(Sink&& sink) noexcept
    {
        if (!anyWaiting.exchange(false, std::memory_order_acq_rel))
            return;
        for (uint32_t i = 0; i < size; ++i)
        {
            const auto flags = slots[i].flags.exchange(0, std::memory_order_acq_rel);
            if (flags == 0)
                continue;
            if ((flags & beginFlag) != 0)
                sink(i, Kind::gestureBegin, 0.0f);
            if ((flags & valueFlag) != 0)
                sink(i, Kind::value, slots[i].value.load(std::memory_order_relaxed));
            if ((flags & endFlag) != 0)
                sink(i, Kind::gestureEnd, 0.0f);
        }
    }

private:
    static constexpr uint8_t valueFlag = 1, beginFlag = 2, endFlag = 4;

    struct Slot
    {
        std::atomic<float> value{0.0f};
        std::atomic<uint8_t> flags{0};
    };

    void post(uint32_t index, uint8_t flag) noexcept;

    const uint32_t size;
    std::unique_ptr<Slot[]> slots;
    std::atomic<bool> anyWaiting{false};
};

} // namespace voskar::clap
