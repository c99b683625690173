/*
 * Builds the larger child components for the pages and hands each to the caller as a plain
 * juce::Component that the caller owns. The concrete panel types are known only here, so the two
 * functions that later act on a macro map editor have to find its type again from the base
 * pointer.
 */
#include "ui/pages/PageParts.h"

#include "ui/panels/ExposurePanel.h"
#include "ui/panels/MacroMapEditor.h"
#include "ui/panels/ModulePicture.h"
#include "ui/panels/MutatePanel.h"
#include "ui/steplane/StepLane.h"

namespace voskar
{

std::unique_ptr<juce::Component> makeStepLane(VoskarAudioProcessor& processor)
{
    return std::make_unique<StepLane>(processor);
}

std::unique_ptr<juce::Component> makeMutatePanel(VoskarAudioProcessor& processor)
{
    return std::make_unique<MutatePanel>(processor);
}

std::unique_ptr<juce::Component> makeExposurePanel(VoskarAudioProcessor& processor)
{
    return std::make_unique<ExposurePanel>(processor);
}

std::unique_ptr<juce::Component> makeMacroMapEditor(VoskarAudioProcessor& processor)
{
    return std::make_unique<MacroMapEditor>(processor);
}

std::unique_ptr<juce::Component> makeModulePicture(VoskarAudioProcessor& processor, int kind,
                                                   int modulator)
{
    return std::make_unique<ModulePicture>(processor, kind, modulator);
}

void reloadMacroMapEditor(juce::Component* editor)
{
    if (auto* macros = dynamic_cast<MacroMapEditor*>(editor))
        macros->refresh();
}

void resetChosenMacro(juce::Component* editor)
{
    // The cast gives null for a null pointer and for another type alike, so neither reaches
    // resetMacro.
    if (auto* macros = dynamic_cast<MacroMapEditor*>(editor))
        macros->resetMacro();
}

} // namespace voskar
