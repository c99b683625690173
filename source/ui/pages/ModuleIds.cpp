/*
 * Builds the parameter id lists that module resets work through. Lists that match the shared
 * groups are joined from them by position, in the order the groups are named; the others add
 * single ids, are written out in full, or are generated per slot. Each call builds a new array, so
 * callers may change theirs freely.
 */
#include "ui/pages/ModuleIds.h"

#include "core/ParameterLayout.h"
#include "engine/ParameterIds.h"

namespace voskar::pages
{

namespace
{

// Indexes into the processor's module groups.
enum Group
{
    // These values index moduleParameterGroups() directly, so their order must match that table.
    // Moving an entry on one side alone would make a module reset another module's parameters.
    macros,
    sequencerExtras,
    arpeggiator,
    coreSound,
    drive,
    oscillator,
    subOscillator,
    tweaks,
    global,
    sequencer,
    vibrato,
    output,
};

juce::StringArray groups(std::initializer_list<Group> list)
{
    juce::StringArray ids;
    for (const auto g : list)
    {
        // Each span is half open: end is one past the last id, and an empty group adds nothing.
        const auto& span = moduleParameterGroups()[static_cast<size_t>(g)];
        for (auto it = span.begin; it != span.end; ++it)
            ids.add(*it);
    }
    return ids;
}

} // namespace

juce::StringArray coreIds()
{
    auto ids = groups({coreSound, oscillator, tweaks});
    ids.add("snd.osc.square");
    return ids;
}

juce::StringArray subReactorIds()
{
    return groups({subOscillator, vibrato});
}
juce::StringArray contaminationIds()
{
    return groups({drive});
}

juce::StringArray sequencerIds()
{
    auto ids = groups({sequencer, sequencerExtras});
    ids.addArray(juce::StringArray{"seq.song", "seq.swingGate"});
    return ids;
}

juce::StringArray arpeggiatorIds()
{
    return groups({arpeggiator});
}

juce::StringArray mutateIds()
{
    return {
        "seq.mut.mode",         "seq.mut.amount",      "seq.mut.density",    "seq.mut.range",
        "seq.mut.doseChance",   "seq.mut.slideChance", "seq.mut.keepScale",  "seq.mut.keepFirst",
        "seq.mut.pageOnly",     "seq.mut.acidRules",   "seq.mut.evolveOn",   "seq.mut.evolveBars",
        "seq.mut.evolveAmount", "seq.mut.tgt.notes",   "seq.mut.tgt.rhythm", "seq.mut.tgt.octave",
        "seq.mut.tgt.slide",    "seq.mut.tgt.dose",    "seq.mut.tgt.vibrato"};
}

juce::StringArray modulatorIds(int slot)
{
    juce::StringArray ids;
    for (const auto* name : {"mode", "rate", "sync", "polarity", "retrig", "phase", "morph"})
        ids.add(modParamId(slot, name));
    // Each route adds two ids, the false form before the true one, after the seven ids of the slot
    // itself; 8 routes would give 23 ids.
    for (int route = 0; route < numModRoutes; ++route)
    {
        ids.add(modRouteParamId(slot, route, false));
        ids.add(modRouteParamId(slot, route, true));
    }
    return ids;
}

juce::StringArray falloutIds()
{
    juce::StringArray ids;
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        for (const auto* name : {"on", "type", "mix"})
            ids.add(fxParamId(slot, name));
        // The value ids follow the three named ones of the same slot, so the list runs slot by
        // slot.
        for (int value = 0; value < numFxValues; ++value)
            ids.add(fxValueParamId(slot, value));
    }
    return ids;
}

juce::StringArray outputStageIds()
{
    return groups({output});
}
juce::StringArray instanceIds()
{
    return groups({global});
}

} // namespace voskar::pages
