#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace voskar
{

// Short messages from the interface's wheels to the audio thread: one writer (message
// thread), one reader (audio thread), no locks. At most 63 messages wait at once.
struct UiMidiQueue
{
    struct Slot
    {
        uint8_t bytes[4] = {0, 0, 0, 0};
        int32_t length = 0;
    };

    static constexpr int size = 64;
    juce::AbstractFifo fifo{size};
    std::array<Slot, size> slots{};
};

} // namespace voskar
