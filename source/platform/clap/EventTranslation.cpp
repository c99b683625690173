/*
 * Turns host events into short MIDI messages for a MidiSink, and the processor's MIDI messages
 * back into CLAP events. On the way in, translateEvent filters by space, type and size, then hands
 * over to the note or the raw MIDI path. Both paths update the same SoundingNotes list, which
 * later lets an event with wildcards be resolved into one note-off per note. The way out, through
 * sendToHost, uses no list. Events must be translated in the order they occur, since each one
 * depends on the notes left by those before it.
 */
#include "platform/clap/EventTranslation.h"

#include <cmath>

namespace voskar::clap
{

namespace
{

constexpr int numChannels = 16;
constexpr uint8_t allSoundOffController = 120;
constexpr uint8_t allNotesOffController = 123;

bool isMidiChannel(int channel)
{
    return channel >= 0 && channel < numChannels;
}

bool isMidiNote(int channel, int key)
{
    return isMidiChannel(channel) && key >= 0 && key <= 127;
}

uint8_t velocityByte(double velocity, int lowest)
{
    if (!std::isfinite(velocity))
        velocity = 0.0;
    return static_cast<uint8_t>(juce::jlimit(lowest, 127, juce::roundToInt(velocity * 127.0)));
}

ShortMidi message(uint8_t status, uint8_t data1, uint8_t data2)
{
    ShortMidi m;
    m.bytes = {status, data1, data2};
    m.size = 3;
    return m;
}

ShortMidi noteOff(int channel, int key, uint8_t velocity)
{
    return message(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), velocity);
}

// A note-off or choke: ends every sounding note it matches. One with a channel and key that
// matched nothing still goes out, for a note the list never saw start.
void endNotes(const clap_event_note_t& note, uint8_t velocity, SoundingNotes& notes, MidiSink& sink)
{
    // The channel and key come from the list, because those in the event may be -1 and would not
    // fit a MIDI message.
    const int matched =
        notes.end(note.note_id, note.port_index, note.channel, note.key,
                  [&](int channel, int key) { sink.add(noteOff(channel, key, velocity)); });
    if (matched > 0)
        return;
    if (isMidiNote(note.channel, note.key))
    {
        sink.add(noteOff(note.channel, note.key, velocity));
        return;
    }
    // A wildcard that may have missed notes the full list could not keep.
    if (!notes.lostTrack() || note.key >= 0 || note.note_id >= 0)
        return;
    // All notes off reaches a whole channel, so an unmatched event that names a key or note id has
    // already returned above. A channel of -1 sends it on all 16.
    for (int c = 0; c < numChannels; ++c)
        if (note.channel == -1 || note.channel == c)
            sink.add(message(static_cast<uint8_t>(0xb0 | c), allNotesOffController, 0));
}

void translateNote(const clap_event_note_t& note, uint16_t type, SoundingNotes& notes,
                   MidiSink& sink)
{
    switch (type)
    {
    case CLAP_EVENT_NOTE_ON:
        if (!isMidiNote(note.channel, note.key))
            return;
        notes.start(note.note_id, note.port_index, note.channel, note.key);
        // A CLAP note-on of velocity 0 still starts a note; in MIDI it would end one.
        sink.add(message(static_cast<uint8_t>(0x90 | note.channel), static_cast<uint8_t>(note.key),
                         velocityByte(note.velocity, 1)));
        return;
    case CLAP_EVENT_NOTE_OFF:
        endNotes(note, velocityByte(note.velocity, 0), notes, sink);
        return;
    case CLAP_EVENT_NOTE_CHOKE:
        endNotes(note, 0, notes, sink);
        // Choking one of two held notes sends only its note-off; a full choke would cut the other
        // as well, so it waits until the list is empty.
        if (notes.isEmpty())
            sink.choke();
        return;
    default:
        return;
    }
}

void translateMidi(const clap_event_midi_t& m, SoundingNotes& notes, MidiSink& sink)
{
    const uint8_t status = m.data[0];
    // Data bytes without a status byte, and sysex, which needs more than three bytes.
    if (status < 0x80 || status == 0xf0 || status == 0xf7)
        return;

    ShortMidi out;
    // The length follows from the status byte: a program change has 2 bytes, so its third is left
    // at 0.
    out.size = juce::MidiMessage::getMessageLengthFromFirstByte(status);
    for (int i = 0; i < out.size; ++i)
        out.bytes[static_cast<size_t>(i)] = m.data[i];

    const auto kind = status & 0xf0;
    const auto channel = static_cast<int16_t>(status & 0x0f);
    const auto key = static_cast<int16_t>(m.data[1] & 0x7f);
    const auto port = static_cast<int16_t>(m.port_index);
    // Raw MIDI carries no note id: -1 is stored at a start and matches any id at an end, so a MIDI
    // note-off also ends a note that a CLAP event started on the same port, channel and key. The
    // callbacks are empty because the message itself is forwarded below.
    if (kind == 0x90 && m.data[2] != 0)
        notes.start(-1, port, channel, key);
    else if (kind == 0x80 || kind == 0x90)
        notes.end(-1, port, channel, key, [](int, int) {});
    else if (kind == 0xb0 &&
             (m.data[1] == allNotesOffController || m.data[1] == allSoundOffController))
        notes.end(-1, port, channel, -1, [](int, int) {});
    sink.add(out);
}

template<typename Event>
bool push(const clap_output_events_t& out, Event& event)
{
    return out.try_push != nullptr && out.try_push(&out, &event.header);
}

clap_event_header_t header(uint32_t size, uint32_t time, uint16_t type)
{
    return {size, time, CLAP_CORE_EVENT_SPACE_ID, type, 0};
}

} // namespace

// Works on the raw bytes: {0x90, 60, 0} counts, since a note-on of velocity 0 is a note-off in
// MIDI, but {0x90, 60, 1} does not.
bool ShortMidi::endsNotes() const noexcept
{
    if (size < 3)
        return false;
    const auto kind = bytes[0] & 0xf0;
    return kind == 0x80 || (kind == 0x90 && bytes[2] == 0) ||
           (kind == 0xb0 &&
            (bytes[1] == allNotesOffController || bytes[1] == allSoundOffController));
}

void SoundingNotes::start(int32_t noteId, int16_t port, int16_t channel, int16_t key) noexcept
{
    // A key struck again replaces its note: one key sounds once on a channel.
    end(-1, port, channel, key, [](int, int) {});
    // A restruck key has just freed its slot, so only a further note is turned away. The mark
    // stays until clear(), even once slots are free again, and lets endNotes fall back to all
    // notes off.
    if (count >= capacity)
    {
        overflowed = true;
        return;
    }
    notes[static_cast<size_t>(count++)] = {noteId, port, channel, key};
}

void SoundingNotes::clear() noexcept
{
    count = 0;
    overflowed = false;
}

bool isNoteOrMidiEvent(const clap_event_header_t& event) noexcept
{
    // Type numbers have these meanings only in the core space; another space may reuse them.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return false;
    switch (event.type)
    {
    case CLAP_EVENT_NOTE_ON:
    case CLAP_EVENT_NOTE_OFF:
    case CLAP_EVENT_NOTE_CHOKE:
    case CLAP_EVENT_MIDI:
        return true;
    default:
        return false;
    }
}

void translateEvent(const clap_event_header_t& event, SoundingNotes& notes, MidiSink& sink) noexcept
{
    if (!isNoteOrMidiEvent(event))
        return;
    if (event.type == CLAP_EVENT_MIDI)
    {
        // The cast is valid only if the event is at least as large as the struct; a shorter one
        // would be read past its end.
        if (event.size >= sizeof(clap_event_midi_t))
            translateMidi(reinterpret_cast<const clap_event_midi_t&>(event), notes, sink);
        return;
    }
    if (event.size >= sizeof(clap_event_note_t))
        translateNote(reinterpret_cast<const clap_event_note_t&>(event), event.type, notes, sink);
}

bool sendToHost(const juce::MidiMessageMetadata& message, uint32_t time,
                const clap_output_events_t& out) noexcept
{
    const uint8_t* data = message.data;
    const int size = message.numBytes;
    // False also covers what is refused here: empty messages, those over three bytes and those
    // without a leading status byte.
    if (data == nullptr || size < 1 || size > 3 || data[0] < 0x80)
        return false;

    const uint8_t kind = data[0] & 0xf0;
    const bool noteOn = kind == 0x90 && size == 3 && data[2] > 0;
    // {0x90, 60, 0} leaves as a note-off, {0x90, 60, 127} as a note-on of velocity 1.0.
    const bool noteOff = (kind == 0x80 || kind == 0x90) && size == 3 && !noteOn;
    if (noteOn || noteOff)
    {
        clap_event_note_t note{};
        note.header = header(sizeof(note), time, noteOn ? CLAP_EVENT_NOTE_ON : CLAP_EVENT_NOTE_OFF);
        // MIDI has no note ids; -1 leaves the host to go by port, channel and key.
        note.note_id = -1;
        note.port_index = 0;
        note.channel = static_cast<int16_t>(data[0] & 0x0f);
        note.key = static_cast<int16_t>(data[1] & 0x7f);
        note.velocity = (data[2] & 0x7f) / 127.0;
        return push(out, note);
    }

    clap_event_midi_t midi{};
    midi.header = header(sizeof(midi), time, CLAP_EVENT_MIDI);
    midi.port_index = 0;
    for (int i = 0; i < size; ++i)
        midi.data[i] = data[i];
    return push(out, midi);
}

} // namespace voskar::clap
