#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace voskar
{

// One note event for the voice. Sequencer events carry the step they came from and the
// step's knob locks (index 1..5; 0 = not locked); MIDI events carry step -1 and no locks.
// Note -1 means all notes off; note -2 marks the bar line of a held-back sound change.
struct SequencerEvent
{
    int32_t sampleOffset = 0;
    bool noteOn = false;
    int32_t note = 0;
    bool dose = false;
    bool slide = false;
    bool vibrato = false;
    int32_t step = -1;
    std::array<uint8_t, 6> knobValue{};
};

constexpr int32_t allNotesOffNote = -1;
constexpr int32_t soundChangeMarkerNote = -2;

// At most 128 events per block; the 129th is dropped by the caller's push.
struct SequencerEventQueue
{
    static constexpr int32_t capacity = 128;
    std::array<SequencerEvent, capacity> events{};
    int32_t count = 0;

    bool push(const SequencerEvent& e) noexcept
    {
        if (count >= capacity)
            return false;
        events[static_cast<std::size_t>(count++)] = e;
        return true;
    }
    void clear() noexcept { count = 0; }
};

} // namespace voskar
