#pragma once

// Note and MIDI events between CLAP and the framework's MIDI messages. Audio thread; nothing
// allocates.

#include "platform/clap/ClapApi.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace voskar::clap
{

// One short MIDI message (one to three bytes).
struct ShortMidi
{
    std::array<uint8_t, 3> bytes{};
    int size = 0;

    // A note-off, or all notes or all sound off: what ends notes and must never be lost.
    bool endsNotes() const noexcept;
};

// Where translated events go.
class MidiSink
{
public:
    virtual ~MidiSink() = default;
    virtual void add(const ShortMidi& message) noexcept = 0;
    // A choke left no note sounding: the sound stops now, without its release.
    virtual void choke() noexcept = 0;
};

// The notes the host started and has not ended yet, by note id, port, channel and key, so
// that a note-off or choke with wildcards (-1) ends every note it matches. Fixed size.
class SoundingNotes
{
public:
    static constexpr int capacity = 256;

    void start(int32_t noteId, int16_t port, int16_t channel, int16_t key) noexcept;

    // Calls ended(channel, key) for every note the pattern matches, -1 in a field matching any
    // value, and forgets those notes; returns how many matched.
    template<typename Ended>
    int end(int32_t noteId, int16_t port, int16_t channel, int16_t key, Ended&& ended) noexcept
    {
        // In the order the notes started; the rest keep theirs.
        int kept = 0;
        for (int i = 0; i < count; ++i)
        {
            const auto n = notes[static_cast<size_t>(i)];
            if (matches(noteId, n.noteId) && matches(port, n.port) && matches(channel, n.channel) &&
                matches(key, n.key))
                ended(n.channel, n.key);
            else
                notes[static_cast<size_t>(kept++)] = n;
        }
        const int matched = count - kept;
        count = kept;
        return matched;
    }

    bool isEmpty() const noexcept { return count == 0; }
    // A note started while the list was full: a wildcard may miss it.
    bool lostTrack() const noexcept { return overflowed; }
    void clear() noexcept;

private:
    struct Note
    {
        int32_t noteId;
        int16_t port, channel, key;
    };

    static bool matches(int32_t pattern, int32_t value) noexcept
    {
        return pattern == -1 || pattern == value;
    }

    std::array<Note, capacity> notes{};
    int count = 0;
    bool overflowed = false;
};

// True for the events that carry notes or MIDI into the instrument.
bool isNoteOrMidiEvent(const clap_event_header_t& event) noexcept;

// Translates a note or MIDI event into the MIDI messages the instrument reads, keeping the
// list of sounding notes: note-ons start notes, note-offs and chokes end every note they match.
// Events the instrument does not take (sysex, MIDI 2, expressions, notes outside the MIDI
// range) give nothing.
void translateEvent(const clap_event_header_t& event, SoundingNotes& notes,
                    MidiSink& sink) noexcept;

// Sends one message of the processor's MIDI output to the host at the given sample: notes as
// CLAP note events, other short messages as raw MIDI; sysex is dropped. False when the host
// could not take it.
bool sendToHost(const juce::MidiMessageMetadata& message, uint32_t time,
                const clap_output_events_t& out) noexcept;

} // namespace voskar::clap
