/*
 * Maps a knob's modulation onto the modulators' routes, each a target parameter and an amount
 * parameter found by id in the parameter tree. Reading scans a modulator's routes in index order
 * and takes the first match. Writing gathers its changes in one ParameterEdit and commits that to
 * the undo manager, so target and amount are undone together. Nothing is cached, so each call
 * works from the current parameter values. Target 0 marks a free route, which is why a target of 0
 * or below never counts as a modulation.
 */
#include "ui/editor/KnobModulation.h"

#include "core/ParameterEdit.h"
#include "engine/ParameterIds.h"

#include <cmath>

namespace voskar
{
namespace
{

// Null when the tree has no parameter with that id; the callers check for it.
juce::RangedAudioParameter* route(juce::AudioProcessorValueTreeState& tree, int slot, int r,
                                  bool amount)
{
    return tree.getParameter(modRouteParamId(slot, r, amount));
}

// The route's target number as the engine reads it.
int targetOf(juce::AudioProcessorValueTreeState& tree, int slot, int r)
{
    // A missing parameter gives -1, which matches neither a free route (0) nor a real target.
    // Otherwise the normalised value is converted to the parameter's range and rounded, so 4.9998
    // reads as 5.
    auto* target = route(tree, slot, r, false);
    if (target == nullptr)
        return -1;
    return juce::roundToInt(target->convertFrom0to1(juce::jlimit(0.0f, 1.0f, target->getValue())));
}

float amountOf(juce::AudioProcessorValueTreeState& tree, int slot, int r)
{
    auto* amount = route(tree, slot, r, true);
    return amount != nullptr ? amount->convertFrom0to1(amount->getValue()) : 0.0f;
}

int firstRouteWith(juce::AudioProcessorValueTreeState& tree, int slot, int target)
{
    for (int r = 0; r < numModRoutes; ++r)
        if (targetOf(tree, slot, r) == target)
            return r;
    return -1;
}

// A route with the target but no amount does not modulate: the depth shown and changed is that
// of the first route that does, so a route added beside an idle one is the one the menu edits.
int firstModulatingRoute(juce::AudioProcessorValueTreeState& tree, int slot, int target)
{
    // Without this, target 0 would match a free route that still holds an old amount and report it
    // as a modulation.
    if (target <= 0)
        return -1;
    for (int r = 0; r < numModRoutes; ++r)
        if (targetOf(tree, slot, r) == target && std::abs(amountOf(tree, slot, r)) > 1.0e-4f)
            return r;
    return -1;
}

// Takes the value in the parameter's own units, such as percent, and records it normalised. A
// missing parameter is left out of the edit.
void addRealChange(ParameterEdit& edit, juce::RangedAudioParameter* parameter, float value)
{
    if (parameter != nullptr)
        edit.addChange(parameter, parameter->convertTo0to1(value));
}

} // namespace

float getModulationDepth(juce::AudioProcessorValueTreeState& tree, int slot, int target)
{
    const int r = firstModulatingRoute(tree, slot, target);
    return r < 0 ? 0.0f : amountOf(tree, slot, r);
}

int addModulation(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                  int slot, int target, float depth)
{
    // A route counts as free by its target alone, whatever amount it still holds.
    const int r = target > 0 ? firstRouteWith(tree, slot, 0) : -1;
    if (r < 0)
        return -1;
    auto edit = std::make_unique<ParameterEdit>(tree);
    addRealChange(*edit, route(tree, slot, r, false), static_cast<float>(target));
    // The amount is written along with the target, so a leftover amount on the free route cannot
    // become the new depth.
    addRealChange(*edit, route(tree, slot, r, true), depth);
    commitParameterEdit(undoManager, "Modulate", std::move(edit));
    return r;
}

void setModulationDepth(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                        int slot, int target, float depth)
{
    // With no modulating route there is nothing to change, and no undo step is made.
    const int r = firstModulatingRoute(tree, slot, target);
    if (r < 0)
        return;
    auto edit = std::make_unique<ParameterEdit>(tree);
    addRealChange(*edit, route(tree, slot, r, true), depth);
    commitParameterEdit(undoManager, "Modulation depth", std::move(edit));
}

void removeModulation(juce::AudioProcessorValueTreeState& tree, juce::UndoManager& undoManager,
                      int target)
{
    if (target <= 0)
        return;
    auto edit = std::make_unique<ParameterEdit>(tree);
    for (int slot = 0; slot < numModulators; ++slot)
        for (int r = 0; r < numModRoutes; ++r)
            if (targetOf(tree, slot, r) == target)
            {
                // Target 0 frees the route for addModulation and the amount goes back to 0. Idle
                // routes with this target are cleared too, so two matching routes add four changes
                // to the one undo step.
                addRealChange(*edit, route(tree, slot, r, false), 0.0f);
                addRealChange(*edit, route(tree, slot, r, true), 0.0f);
            }
    commitParameterEdit(undoManager, "Remove modulation", std::move(edit));
}

} // namespace voskar
