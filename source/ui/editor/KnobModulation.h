#pragma once

// Quick modulation from a knob's menu: a modulator's routes are plain parameters (a target
// number and an amount in percent), so routing a knob's target, changing its depth or removing
// it are parameter edits, each one named undo step.

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar
{

// The depth in percent of the modulator's first route with this target and an amount; 0 when
// none has it (a route with the target but amount 0 does not modulate).
float getModulationDepth(juce::AudioProcessorValueTreeState& tree, int slot, int target);

// Puts the target with the depth on the modulator's first free route, as the step "Modulate".
// Returns the route 0..7, or -1 (and changes nothing) when every route has a target.
int addModulation(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                  int slot, int target, float depth);

// Sets the depth of that same route, the one getModulationDepth reads ("Modulation depth").
void setModulationDepth(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                        int slot, int target, float depth);

// Clears every route of every modulator that has the target, as one step "Remove modulation".
void removeModulation(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                      int target);

} // namespace voskar
