#pragma once

// Note and MIDI events between CLAP and the framework's MIDI buffer. Audio thread; nothing
// allocates as long as the buffer has room.

#include "platform/clap/ClapApi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace voskar::clap
{

// True for the events that carry notes or MIDI into the instrument.
bool isNoteOrMidiEvent(const clap_event_header_t& event) noexcept;

// Adds a note or MIDI event to the buffer at the given sample; returns the number of MIDI
// messages added (0 for events the instrument does not take: sysex, MIDI 2, expressions,
// notes outside the MIDI range).
int appendAsMidi(const clap_event_header_t& event, juce::MidiBuffer& midi, int sample);

// Sends one message of the processor's MIDI output to the host at the given sample: notes as
// CLAP note events, other short messages as raw MIDI; sysex is dropped. False when the host
// could not take it.
bool sendToHost(const juce::MidiMessageMetadata& message, uint32_t time,
                const clap_output_events_t& out) noexcept;

} // namespace voskar::clap
