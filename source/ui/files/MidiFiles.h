#pragma once

// The current pattern as a MIDI file (dragged out or saved through a dialog) and a MIDI file
// imported into the current pattern, as the step lane offers them.

#include "ui/files/PatternFiles.h"

namespace voskar::files
{

// The sequencer settings a MIDI conversion uses: the step length in quarter notes and the gate
// as a fraction of a step.
struct MidiConversion
{
    double stepQuarters = 0.25;
    double gate = 0.5;
};
MidiConversion midiConversion(const VoskarAudioProcessor& processor);

// Writes current (pattern index) into its temporary MIDI file and returns the file; no file
// when it could not be written whole.
juce::File dragMidiOut(const VoskarAudioProcessor& processor, const Pattern& current, int index);

// Writes the temporary file, then asks where to save it and copies it there with the MIDI
// extension. Silent on failure.
void exportMidi(const VoskarAudioProcessor& processor, juce::Component& owner,
                std::unique_ptr<juce::FileChooser>& chooser, const Pattern& current, int index);

// Shows why an import failed; the default is an asynchronous warning box over the owner.
using Warn = std::function<void(const juce::String& title, const juce::String& text)>;
Warn warnInBox(juce::Component& owner);

// Asks for a MIDI file and imports it through replace as "Import MIDI".
void importMidi(const VoskarAudioProcessor& processor, juce::Component& owner,
                std::unique_ptr<juce::FileChooser>& chooser, ReplacePattern replace);
// The dialog's result: true when the file gave a pattern; otherwise warn tells the user.
bool importMidiChosen(const juce::File& chosen, const MidiConversion& conversion,
                      const ReplacePattern& replace, const Warn& warn);

} // namespace voskar::files
