#pragma once

// What each module's Reset sets back, in order, from the processor's shared parameter groups.

#include <juce_core/juce_core.h>

namespace voskar::pages
{

juce::StringArray coreIds();
juce::StringArray subReactorIds();
juce::StringArray contaminationIds();
juce::StringArray sequencerIds();
juce::StringArray arpeggiatorIds();
juce::StringArray mutateIds();
juce::StringArray modulatorIds(int slot); // 0..2
juce::StringArray falloutIds();
juce::StringArray outputStageIds();
juce::StringArray instanceIds();

} // namespace voskar::pages
