// What the voice is told and when: the dispatch of one time-ordered event.

#include "core/VoskarAudioProcessor.h"

namespace voskar
{

void VoskarAudioProcessor::applyVoiceEvent(const SequencerEvent& event)
{
    juce::ignoreUnused(event);
}

} // namespace voskar
