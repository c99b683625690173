#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace voskar
{

// Short messages from the interface (wheels, the on-screen keyboard, computer keys) to the
// audio thread: one writer (message thread), one reader (audio thread), no locks. At most 63
// messages wait at once. A full queue never swallows a note-off: every note-on that goes in
// keeps a slot free for its own note-off, and note-ons and controllers give way first.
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

    // Writer side: which notes went in whose note-off is still owed, by channel and key.
    std::array<std::array<bool, 128>, 16> owed{};
    int32_t owedCount = 0;

    // Writer thread only. False when the message was dropped (or is longer than 3 bytes).
    bool push(const uint8_t* data, int length) noexcept
    {
        if (length < 1 || length > 3)
            return false;
        const int kind = data[0] & 0xF0;
        const int velocity = length >= 3 ? data[2] : 0;
        const bool isNote = (kind == 0x80 || kind == 0x90) && length >= 3;
        bool* owedFlag =
            isNote ? &owed[static_cast<size_t>(data[0] & 0x0F)][static_cast<size_t>(data[1] & 0x7F)]
                   : nullptr;
        const bool noteOff = isNote && (kind == 0x80 || velocity == 0);
        const bool noteOn = isNote && !noteOff;

        // Slots the message may take without eating into those kept for owed note-offs.
        int needed = 1 + owedCount;
        if (noteOff && *owedFlag)
            needed = 1;
        else if (noteOn && !*owedFlag)
            needed = 2 + owedCount; // itself and, later, its note-off
        if (fifo.getFreeSpace() < needed)
            return false;

        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToWrite(1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            return false;
        auto& slot = slots[static_cast<std::size_t>(size1 > 0 ? start1 : start2)];
        std::copy(data, data + length, slot.bytes);
        slot.length = length;
        fifo.finishedWrite(1);

        if (noteOn && !*owedFlag)
        {
            *owedFlag = true;
            ++owedCount;
        }
        else if (noteOff && *owedFlag)
        {
            *owedFlag = false;
            --owedCount;
        }
        return true;
    }
};

} // namespace voskar
