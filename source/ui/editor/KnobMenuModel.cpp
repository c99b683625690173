/*
 * Turns a snapshot of facts about one knob into an ordered list of menu entries, as plain data
 * that touches no menu or parameter. The learn entries come first and the modulation entries
 * follow after a second separator. A parameter that cannot be learnt ends the list before it
 * starts, and a missing target ends it after the learn part. Each clickable entry carries its
 * action, modulator and depth, so a caller can carry it out without decoding the id.
 */
#include "ui/editor/KnobMenuModel.h"

#include "engine/ParameterIds.h"
#include "ui/toolkit/Localisation.h"

#include <cmath>

namespace voskar
{
// The header writes the number of depths as a plain 3. This check ties it to numModulators, since
// the loop over the modulators would otherwise index past the array or leave depths out.
static_assert(std::tuple_size_v<decltype(KnobMenuFacts::depths)> == numModulators);

namespace
{

KnobMenuEntry separator()
{
    KnobMenuEntry entry;
    entry.separator = true;
    return entry;
}

KnobMenuEntry item(int id, juce::String text, KnobMenuEntry::Action action, int slot = -1,
                   float depth = 0.0f, bool ticked = false)
{
    KnobMenuEntry entry;
    entry.id = id;
    entry.text = std::move(text);
    entry.action = action;
    entry.slot = slot;
    entry.depth = depth;
    entry.ticked = ticked;
    return entry;
}

} // namespace

std::vector<KnobMenuEntry> knobMenuEntries(const KnobMenuFacts& facts)
{
    using Action = KnobMenuEntry::Action;
    std::vector<KnobMenuEntry> entries;
    if (facts.parameter < 0 || !facts.learnable)
        return entries;

    entries.push_back(separator());
    if (facts.armed == facts.parameter)
        entries.push_back(
            item(KnobMenuEntry::cancelId, tr("Cancel MIDI Learn"), Action::cancelLearn));
    else
        entries.push_back(
            item(KnobMenuEntry::armId, tr("MIDI Learn: move a controller"), Action::armLearn));
    if (facts.lowestController >= 0)
        entries.push_back(
            item(KnobMenuEntry::forgetId,
                 tr("Forget MIDI CC {n}", {{"n", juce::String(facts.lowestController)}}),
                 Action::forgetLearn));

    if (facts.target <= 0)
        return entries;

    entries.push_back(separator());
    bool modulated = false;
    for (int s = 0; s < numModulators; ++s)
    {
        const float d = facts.depths[static_cast<size_t>(s)];
        const auto n = juce::String(s + 1);
        // An exact comparison is enough, because getModulationDepth returns a literal 0 when no
        // route modulates.
        if (d != 0.0f)
        {
            modulated = true;
            KnobMenuEntry sub;
            sub.text = tr("MOD {n} depth", {{"n", n}});
            for (size_t k = 0; k < KnobMenuEntry::depthChoices.size(); ++k)
            {
                const float depth = KnobMenuEntry::depthChoices[k];
                // The depth ids step by 10 per modulator, which leaves room for the eight choices:
                // MOD 2 (s = 1) at 25 % (k = 2) gets 1100 + 10 + 2 = 1112. The tick allows less
                // than half a percent of difference, so 25.3 ticks 25 % and 30 ticks nothing.
                sub.subMenu.push_back(item(KnobMenuEntry::depthId + 10 * s + static_cast<int>(k),
                                           juce::String(juce::roundToInt(depth)) + " %",
                                           Action::setDepth, s, depth, std::abs(d - depth) < 0.5f));
            }
            entries.push_back(std::move(sub));
        }
        else
            entries.push_back(item(KnobMenuEntry::modulateId + s,
                                   tr("Modulate with MOD {n}", {{"n", n}}), Action::modulate, s,
                                   KnobMenuEntry::newDepth));
    }
    // One entry serves the whole knob however many modulators drive it, so it carries no slot.
    if (modulated)
        entries.push_back(
            item(KnobMenuEntry::removeId, tr("Remove modulation"), Action::removeModulation));
    return entries;
}

} // namespace voskar
