#pragma once

#include "engine/SequencerEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace voskar
{

// The only road by which notes reach the voice: time-stamped events in ascending sample time.
struct VoiceEventList
{
    struct Entry
    {
        int64_t time = 0;
        SequencerEvent event;
    };

    static constexpr int32_t capacity = 256;
    std::array<Entry, capacity> entries{};
    int32_t count = 0;

    // Files the event after every entry at the same or an earlier time, so equal times keep
    // their order of arrival. A note-off never lands before a still-pending note-on of the
    // same note: a delayed note-on (the ISOTOPE onset delay) may otherwise outlive its own
    // note-off and leave the note stuck; an all-notes-off cancels the note-ons still waiting
    // after it for the same reason. MIDI and the sequencer share the list, so when it is full
    // a note-on gives way (the new one, or for a note-off the latest waiting one): a note-off
    // is never lost to a burst of notes. Returns false when the event was dropped.
    bool push(const SequencerEvent& e, int64_t time) noexcept
    {
        if (!e.noteOn && e.note == allNotesOffNote)
            dropNoteOnsAfter(time);
        if (count >= capacity && (e.noteOn || !dropLatestNoteOn()))
            return false;

        if (!e.noteOn && e.note >= 0)
            for (int32_t i = 0; i < count; ++i)
            {
                const auto& pending = entries[static_cast<std::size_t>(i)];
                if (pending.event.noteOn && pending.event.note == e.note && pending.time > time)
                    time = pending.time;
            }

        int32_t place = count;
        while (place > 0 && entries[static_cast<std::size_t>(place - 1)].time > time)
        {
            entries[static_cast<std::size_t>(place)] = entries[static_cast<std::size_t>(place - 1)];
            --place;
        }
        entries[static_cast<std::size_t>(place)] = {time, e};
        ++count;
        return true;
    }

    // Drops the first `applied` entries; the rest move to the front.
    void removeFront(int32_t applied) noexcept
    {
        if (applied <= 0)
            return;
        if (applied >= count)
        {
            count = 0;
            return;
        }
        for (int32_t i = applied; i < count; ++i)
            entries[static_cast<std::size_t>(i - applied)] = entries[static_cast<std::size_t>(i)];
        count -= applied;
    }

    void clear() noexcept { count = 0; }

private:
    void removeAt(int32_t index) noexcept
    {
        for (int32_t i = index + 1; i < count; ++i)
            entries[static_cast<std::size_t>(i - 1)] = entries[static_cast<std::size_t>(i)];
        --count;
    }

    bool dropLatestNoteOn() noexcept
    {
        for (int32_t i = count - 1; i >= 0; --i)
            if (entries[static_cast<std::size_t>(i)].event.noteOn)
            {
                removeAt(i);
                return true;
            }
        return false;
    }

    void dropNoteOnsAfter(int64_t time) noexcept
    {
        for (int32_t i = count - 1; i >= 0 && entries[static_cast<std::size_t>(i)].time > time; --i)
            if (entries[static_cast<std::size_t>(i)].event.noteOn)
                removeAt(i);
    }
};

} // namespace voskar
