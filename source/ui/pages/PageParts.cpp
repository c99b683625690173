#include "ui/pages/PageParts.h"

namespace voskar
{

std::unique_ptr<juce::Component> makeStepLane(VoskarAudioProcessor&)
{
    return nullptr;
}
std::unique_ptr<juce::Component> makeMutatePanel(VoskarAudioProcessor&)
{
    return nullptr;
}
std::unique_ptr<juce::Component> makeExposurePanel(VoskarAudioProcessor&)
{
    return nullptr;
}
std::unique_ptr<juce::Component> makeMacroMapEditor(VoskarAudioProcessor&)
{
    return nullptr;
}

std::unique_ptr<juce::Component> makeModulePicture(VoskarAudioProcessor&, int, int)
{
    return nullptr;
}

void reloadMacroMapEditor(juce::Component*) {}
void resetChosenMacro(juce::Component*) {}

} // namespace voskar
