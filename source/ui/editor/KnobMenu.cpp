// The editor's part of every knob's menu (MIDI learn and quick modulation) and the learn badges
// on the main view's knobs.

#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/ModTargets.h"
#include "ui/editor/KnobMenuModel.h"
#include "ui/editor/KnobModulation.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar
{

// Collects the menu's inputs in one snapshot, so knobMenuEntries needs neither the processor nor
// the editor. When the parameter has no modulation target, the depth loop is skipped and the
// depths stay at 0.
KnobMenuFacts VoskarAudioProcessorEditor::knobMenuFacts(const Knob& knob) const
{
    KnobMenuFacts facts;
    const auto id = knob.parameter.getParameterID();
    facts.parameter = processor.parameterIndexForId(id);
    facts.learnable = processor.isLearnable(facts.parameter);
    facts.armed = processor.midiLearn.armedParameter.load();
    facts.lowestController = processor.midiLearn.lowestControllerFor(facts.parameter);
    facts.target = modTargetForParameter(id.toStdString());
    if (facts.target > 0)
        for (int s = 0; s < numModulators; ++s)
            facts.depths[static_cast<size_t>(s)] = getModulationDepth(parameters, s, facts.target);
    return facts;
}

void VoskarAudioProcessorEditor::extendKnobMenu(Knob& knob, juce::PopupMenu& menu)
{
    const auto facts = knobMenuFacts(knob);
    juce::Component::SafePointer<VoskarAudioProcessorEditor> self(this);
    // A std::function rather than auto, because the lambda calls itself for nested entries. It may
    // capture by reference since it runs only before this method returns.
    const std::function<void(juce::PopupMenu&, const std::vector<KnobMenuEntry>&)> add =
        [&](juce::PopupMenu& part, const std::vector<KnobMenuEntry>& entries) {
            for (const auto& entry : entries)
            {
                if (entry.separator)
                {
                    part.addSeparator();
                    continue;
                }
                if (!entry.subMenu.empty())
                {
                    juce::PopupMenu sub;
                    // The sub-menu is filled before it is added: addSubMenu takes it by value, so
                    // entries added later would not appear.
                    add(sub, entry.subMenu);
                    part.addSubMenu(entry.text, sub);
                    continue;
                }
                // The action copies the entry and both numbers, because the entry list and the
                // facts no longer exist when an item is chosen.
                juce::PopupMenu::Item item(entry.text);
                item.itemID = entry.id;
                item.isTicked = entry.ticked;
                // The menu calls this after it has closed, when the editor may be gone.
                item.action = [self, entry, p = facts.parameter, t = facts.target] {
                    if (self != nullptr)
                        self->runKnobMenuEntry(entry, p, t);
                };
                part.addItem(std::move(item));
            }
        };
    add(menu, knobMenuEntries(facts));
}

// Carries out a chosen entry. The parameter and target are those read when the menu opened; the
// entry's slot and depth count only for the modulation actions.
void VoskarAudioProcessorEditor::runKnobMenuEntry(const KnobMenuEntry& entry, int parameter,
                                                  int target)
{
    using Action = KnobMenuEntry::Action;
    auto& learn = processor.midiLearn;
    auto& undo = processor.undoManager;
    switch (entry.action)
    {
    case Action::armLearn:
        learn.armedParameter.exchange(parameter);
        break;
    case Action::cancelLearn:
        // -1 stands for no armed parameter. A single number holds the armed state, so arming one
        // knob replaces another.
        learn.armedParameter.exchange(-1);
        break;
    case Action::forgetLearn:
        learn.forget(parameter);
        break;
    case Action::modulate:
        addModulation(parameters, undo, entry.slot, target, entry.depth);
        break;
    case Action::setDepth:
        setModulationDepth(parameters, undo, entry.slot, target, entry.depth);
        break;
    case Action::removeModulation:
        removeModulation(parameters, undo, target);
        break;
    case Action::none:
        break;
    }
}

void VoskarAudioProcessorEditor::updateLearnState()
{
    const int changes = processor.midiLearn.changeCounter.load();
    const int armed = processor.midiLearn.armedParameter.load();
    if (changes == seenLearnChanges && armed == seenLearnArmed)
        return;
    // Stored before the badges are rebuilt, so a counter step during the loop still differs at the
    // next call and causes another pass.
    seenLearnChanges = changes;
    seenLearnArmed = armed;

    for (const auto& [id, control] : controlsById)
    {
        auto* rotary = dynamic_cast<RotaryControl*>(control);
        if (rotary == nullptr)
            continue;
        const int p = processor.parameterIndexForId(id);
        juce::String badge;
        // Without p >= 0, a knob with no parameter (-1) would match the unarmed state (also -1)
        // and show LEARN. Being armed wins over an assigned controller: a knob on controller 74
        // shows LEARN while armed and CC 74 afterwards.
        if (p >= 0 && p == armed)
            badge = tr("LEARN");
        else if (const int c = processor.midiLearn.lowestControllerFor(p); c >= 0)
            badge = "CC " + juce::String(c);
        // Repaints only the knobs whose text changed, as one learn event usually concerns few of
        // them.
        if (badge != rotary->learnBadge)
        {
            rotary->learnBadge = badge;
            rotary->repaint();
        }
    }
}

} // namespace voskar
