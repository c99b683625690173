#pragma once

// The larger children the module pages hold (step lane, module pictures, MUTATE and EXPOSURE
// panels, macro map editor), made in one place so that the pages depend only on these
// functions. A child that cannot be made is null; the pages then leave its place empty.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace voskar
{

class VoskarAudioProcessor;

std::unique_ptr<juce::Component> makeStepLane(VoskarAudioProcessor& processor);
std::unique_ptr<juce::Component> makeMutatePanel(VoskarAudioProcessor& processor);
std::unique_ptr<juce::Component> makeExposurePanel(VoskarAudioProcessor& processor);
std::unique_ptr<juce::Component> makeMacroMapEditor(VoskarAudioProcessor& processor);
// kind: 0 filter curve, 1 sub oscillator wave, 2 drive curve, 3 modulator shape (of modulator
// 0..2), 4 effect chain.
std::unique_ptr<juce::Component> makeModulePicture(VoskarAudioProcessor& processor, int kind,
                                                   int modulator);

// The macro map editor reads the processor's map again (when the MACROS view shows); nothing
// for a null or foreign component.
void reloadMacroMapEditor(juce::Component* editor);
// The macro map editor sets its chosen macro back to the default map as one undo step.
void resetChosenMacro(juce::Component* editor);

} // namespace voskar
