#include "platform/clap/EventTranslation.h"

namespace voskar::clap
{

namespace
{

constexpr int numChannels = 16;
constexpr uint8_t allNotesOffController = 123;

bool isMidiNote(int channel, int key)
{
    return channel >= 0 && channel < numChannels && key >= 0 && key <= 127;
}

uint8_t velocityByte(double velocity, int lowest)
{
    return static_cast<uint8_t>(juce::jlimit(lowest, 127, juce::roundToInt(velocity * 127.0)));
}

int appendNote(const clap_event_note_t& note, uint16_t type, juce::MidiBuffer& midi, int sample)
{
    const int channel = note.channel;
    const int key = note.key;
    switch (type)
    {
    case CLAP_EVENT_NOTE_ON:
    case CLAP_EVENT_NOTE_OFF:
        if (!isMidiNote(channel, key))
            return 0;
        // A CLAP note-on of velocity 0 still starts a note; in MIDI it would end one.
        midi.addEvent(
            type == CLAP_EVENT_NOTE_ON
                ? juce::MidiMessage::noteOn(channel + 1, key, velocityByte(note.velocity, 1))
                : juce::MidiMessage::noteOff(channel + 1, key, velocityByte(note.velocity, 0)),
            sample);
        return 1;
    case CLAP_EVENT_NOTE_CHOKE:
    {
        // -1 matches every key or every channel.
        if (isMidiNote(channel, key))
        {
            midi.addEvent(juce::MidiMessage::noteOff(channel + 1, key, uint8_t{0}), sample);
            return 1;
        }
        const int first = channel >= 0 && channel < numChannels ? channel : 0;
        const int last = channel >= 0 && channel < numChannels ? channel : numChannels - 1;
        for (int c = first; c <= last; ++c)
            midi.addEvent(juce::MidiMessage::controllerEvent(c + 1, allNotesOffController, 0),
                          sample);
        return last - first + 1;
    }
    default:
        return 0;
    }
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

bool isNoteOrMidiEvent(const clap_event_header_t& event) noexcept
{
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

int appendAsMidi(const clap_event_header_t& event, juce::MidiBuffer& midi, int sample)
{
    if (!isNoteOrMidiEvent(event))
        return 0;

    if (event.type == CLAP_EVENT_MIDI)
    {
        if (event.size < sizeof(clap_event_midi_t))
            return 0;
        const auto& m = reinterpret_cast<const clap_event_midi_t&>(event);
        const uint8_t status = m.data[0];
        // Data bytes without a status byte, and sysex, which needs more than three bytes.
        if (status < 0x80 || status == 0xf0 || status == 0xf7)
            return 0;
        const int length = juce::MidiMessage::getMessageLengthFromFirstByte(status);
        midi.addEvent(m.data, length, sample);
        return 1;
    }

    if (event.size < sizeof(clap_event_note_t))
        return 0;
    return appendNote(reinterpret_cast<const clap_event_note_t&>(event), event.type, midi, sample);
}

bool sendToHost(const juce::MidiMessageMetadata& message, uint32_t time,
                const clap_output_events_t& out) noexcept
{
    const uint8_t* data = message.data;
    const int size = message.numBytes;
    if (data == nullptr || size < 1 || size > 3 || data[0] < 0x80)
        return false;

    const uint8_t kind = data[0] & 0xf0;
    const bool noteOn = kind == 0x90 && size == 3 && data[2] > 0;
    const bool noteOff = (kind == 0x80 || kind == 0x90) && size == 3 && !noteOn;
    if (noteOn || noteOff)
    {
        clap_event_note_t note{};
        note.header = header(sizeof(note), time, noteOn ? CLAP_EVENT_NOTE_ON : CLAP_EVENT_NOTE_OFF);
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
