// The settings menu of the header bar.

#include "ui/editor/VoskarAudioProcessorEditor.h"

namespace voskar
{

void VoskarAudioProcessorEditor::showSettingsMenu(juce::Component*)
{
}

} // namespace voskar
