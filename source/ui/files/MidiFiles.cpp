/*
 * Converts patterns to MIDI files and back, with the step length of both directions taken from
 * midiConversion. On the way out, dragMidiOut writes the temporary file and exportMidi passes it
 * on to the save dialog. On the way in, importMidi opens a dialog whose result goes to
 * importMidiChosen, which either hands a pattern to the replace callback or warns the user.
 */
#include "ui/files/MidiFiles.h"

#include "core/PatternMidi.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/StepTiming.h"
#include "ui/toolkit/Localisation.h"

namespace voskar::files
{

namespace
{

// Exports always carry this tempo: the notes are what counts, a host plays them at its own.
constexpr double exportTempo = 120.0;

float rawValue(const VoskarAudioProcessor& processor, const char* id, float fallback)
{
    // The parameter tree returns a null pointer for an id it does not know; the fallback then
    // stands in. Otherwise the pointer leads to an atomic, hence the load.
    const auto* value = processor.parameters.getRawParameterValue(id);
    return value != nullptr ? value->load() : fallback;
}

} // namespace

MidiConversion midiConversion(const VoskarAudioProcessor& processor)
{
    MidiConversion c;
    c.stepQuarters = stepLengthBeats(juce::roundToInt(rawValue(processor, "seq.rate", 0.0f)));
    // The parameter is a percentage and the conversion wants a fraction: 50 becomes 0.5.
    c.gate = rawValue(processor, "seq.gate", 50.0f) / 100.0;
    return c;
}

juce::File dragMidiOut(const VoskarAudioProcessor& processor, const Pattern& current, int index)
{
    const auto file = temporaryExportFile(index, midiFileExtension);
    if (file == juce::File())
        return {};
    const auto c = midiConversion(processor);
    return writeMidiFile(current, c.stepQuarters, c.gate, exportTempo, file) ? file : juce::File();
}

void exportMidi(const VoskarAudioProcessor& processor, juce::Component& owner,
                std::unique_ptr<juce::FileChooser>& chooser, const Pattern& current, int index)
{
    const auto temporary = dragMidiOut(processor, current, index);
    if (temporary == juce::File())
        return;
    askWhereToCopy(owner, chooser, tr("Export the pattern as MIDI"), temporary, midiFileExtension);
}

Warn warnInBox(juce::Component& owner)
{
    juce::Component::SafePointer<juce::Component> safe(&owner);
    // The owner may be gone by the time a warning is due; the message is then dropped.
    return [safe](const juce::String& title, const juce::String& text) {
        if (safe != nullptr)
            juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, title,
                                                   text, tr("OK"), safe.getComponent());
    };
}

void importMidi(const VoskarAudioProcessor& processor, juce::Component& owner,
                std::unique_ptr<juce::FileChooser>& chooser, ReplacePattern replace)
{
    chooser = std::make_unique<juce::FileChooser>(tr("Import a MIDI file into this pattern"),
                                                  documentsFolder(), "*.mid;*.midi");
    juce::Component::SafePointer<juce::Component> safe(&owner);
    // Read when the dialog opens, so a rate changed while it is open does not affect this import.
    // Capturing the result also keeps the reference to the processor out of the later callback.
    const auto conversion = midiConversion(processor);
    chooser->launchAsync(juce::FileBrowserComponent::openMode |
                             juce::FileBrowserComponent::canSelectFiles,
                         [safe, conversion, replace](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 importMidiChosen(file, conversion, replace, warnInBox(*safe));
                         });
}

bool importMidiChosen(const juce::File& chosen, const MidiConversion& conversion,
                      const ReplacePattern& replace, const Warn& warn)
{
    Pattern pattern;
    // Reading goes into a local pattern, so a file that fails halfway leaves the current pattern
    // untouched: replace runs only after a successful read.
    if (!readMidiFile(chosen, conversion.stepQuarters, pattern))
    {
        warn(tr("Import MIDI"), tr("This file has no notes VOSKAR can read."));
        return false;
    }
    replace(pattern, "Import MIDI");
    return true;
}

} // namespace voskar::files
