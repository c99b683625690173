#pragma once

// A pattern as a standard MIDI file and back: the notes a pattern stores (not what the
// sequencer makes of them with swing, chances or ratchets), at 480 ticks per quarter note.

#include "engine/Pattern.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace voskar
{

constexpr int midiTicksPerQuarter = 480;
constexpr const char* midiFileExtension = ".mid";

// A MIDI file is read whole into memory; a pattern never needs more than this.
constexpr juce::int64 maxMidiFileBytes = 16 << 20;

// One track: tempo and 4/4 at tick 0, the pattern's notes on channel 1 (velocity 120 with
// DOSE, else 80) and the end of track after the last step. stepQuarters is the step length in
// quarter notes, gate the note length as a fraction of a step.
juce::MidiFile patternToMidiSequence(const Pattern& pattern, double stepQuarters, double gate,
                                     double tempo);

// Replaces file by the exported pattern (format 0). True when every write succeeded; a file
// that could not be written whole is deleted.
bool writeMidiFile(const Pattern& pattern, double stepQuarters, double gate, double tempo,
                   const juce::File& file);

// Steps from the notes of every track of a MIDI file; false (out unchanged) when it holds
// no note that starts within the steps a pattern holds.
bool midiFileToPattern(const juce::MidiFile& file, double stepQuarters, Pattern& out);

// Reads a MIDI file and converts it as above; false when it cannot be read, is not a MIDI
// file or holds no such note.
bool readMidiFile(const juce::File& file, double stepQuarters, Pattern& out);

} // namespace voskar
