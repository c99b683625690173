// Pattern files, MIDI files and audio export of the lane's current pattern.

#include "ui/steplane/StepLane.h"

#include "ui/files/AudioExport.h"
#include "ui/files/MidiFiles.h"
#include "ui/files/PatternFiles.h"

namespace voskar
{

namespace
{

// A file dialog answers later: by then the lane may be gone, and the pattern it replaces is
// the one shown at that moment.
files::ReplacePattern replaceCurrentOf(StepLane& lane)
{
    return [safe = juce::Component::SafePointer<StepLane>(&lane)](const Pattern& pattern,
                                                                  const juce::String& undoName) {
        if (safe != nullptr)
            safe->editPattern([&pattern](Pattern& current) { current = pattern; }, undoName);
    };
}

} // namespace

void StepLane::savePatternFile()
{
    files::savePatternFile(*this, fileChooser, currentPattern());
}

void StepLane::loadPatternFile()
{
    files::loadPatternFile(*this, fileChooser, replaceCurrentOf(*this));
}

void StepLane::exportMidi()
{
    files::exportMidi(processor, *this, fileChooser, currentPattern(), currentPatternIndex());
}

juce::File StepLane::dragMidiOut()
{
    return files::dragMidiOut(processor, currentPattern(), currentPatternIndex());
}

void StepLane::importMidi()
{
    files::importMidi(processor, *this, fileChooser, replaceCurrentOf(*this));
}

juce::File StepLane::dragWavOut()
{
    return files::dragWavOut(processor, currentPatternIndex());
}

void StepLane::exportWav()
{
    files::exportWav(processor, *this, fileChooser, currentPatternIndex());
}

} // namespace voskar
