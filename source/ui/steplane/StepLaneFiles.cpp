// Pattern files, MIDI files and audio export of the lane's current pattern.

#include "ui/steplane/StepLane.h"

namespace voskar
{

void StepLane::savePatternFile() {}

void StepLane::loadPatternFile() {}

void StepLane::exportMidi() {}

juce::File StepLane::dragMidiOut()
{
    return {};
}

void StepLane::importMidi() {}

juce::File StepLane::dragWavOut()
{
    return {};
}

void StepLane::exportWav() {}

} // namespace voskar
