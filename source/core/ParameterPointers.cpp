/*
 * Looks up parameters in the tree by id once and keeps direct access to their live values, so that
 * later reads need no search by string. rawValue makes one such handle. lookUp stores them in the
 * members: single parameters from a table of member and id pairs, numbered ones (macros,
 * modulators, effect slots) in loops that build the ids. It has to run once the tree has its
 * parameters and before the handles are used. They point into the tree, which must therefore
 * outlive them.
 */
#include "core/ParameterPointers.h"

#include <utility>

namespace voskar
{

// Pairs the tree's atomic value with the parameter's default. Both are in real units, because JUCE
// keeps the raw value unnormalised: a cutoff reads in Hz, a choice as its index and a toggle as 0
// or 1, all as float.
RawValue rawValue(juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* parameter = tree.getParameter(id);
    // An unknown id gives an empty RawValue and no error. An id that differs from the layout table
    // by one letter therefore shows up only as a handle with no parameter behind it.
    if (parameter == nullptr)
        return {};
    // getDefaultValue is normalised, so it has to be converted to match the raw value. The
    // volume's default lies 42 of the 54 dB above its lower limit, comes back as 0.778 and
    // converts to -6 dB.
    return {tree.getRawParameterValue(id),
            parameter->convertFrom0to1(parameter->getDefaultValue())};
}

// Each assignment overwrites the old handle, so calling this again with another tree moves the
// listed members over to it. It creates strings and searches by id, which is work for set-up and
// not for the audio callback.
void ParameterPointers::lookUp(juce::AudioProcessorValueTreeState& tree)
{
    using Entry = std::pair<RawValue ParameterPointers::*, const char*>;
    // A new single parameter needs one row here besides its member and its row in the layout
    // table. The order is free, as each row names its own target, and need not follow the
    // parameter index. The compiler checks the member's name but not the text of the id.
    static constexpr Entry entries[] = {
        {&ParameterPointers::oscShape, "snd.osc.shape"},
        {&ParameterPointers::oscPw, "snd.osc.pw"},
        {&ParameterPointers::oscTune, "snd.osc.tune"},
        {&ParameterPointers::oscFine, "snd.osc.fine"},
        {&ParameterPointers::oscPhaseMode, "snd.osc.phaseMode"},
        {&ParameterPointers::subOctave, "snd.sub.octave"},
        {&ParameterPointers::subShape, "snd.sub.shape"},
        {&ParameterPointers::subLevel, "snd.sub.level"},
        {&ParameterPointers::noiseLevel, "snd.noise.level"},
        {&ParameterPointers::fltCutoff, "snd.flt.cutoff"},
        {&ParameterPointers::fltReso, "snd.flt.reso"},
        {&ParameterPointers::envMod, "snd.env.mod"},
        {&ParameterPointers::envDecay, "snd.env.decay"},
        {&ParameterPointers::fltKeytrack, "snd.flt.keytrack"},
        {&ParameterPointers::accAmount, "snd.acc.amount"},
        {&ParameterPointers::accAttack, "snd.acc.attack"},
        {&ParameterPointers::slideTime, "snd.slide.time"},
        {&ParameterPointers::vibRate, "snd.vib.rate"},
        {&ParameterPointers::vibDepth, "snd.vib.depth"},
        {&ParameterPointers::drvCharacter, "snd.drv.character"},
        {&ParameterPointers::drvDrive, "snd.drv.drive"},
        {&ParameterPointers::drvMix, "snd.drv.mix"},
        {&ParameterPointers::drvTone, "snd.drv.tone"},
        {&ParameterPointers::drvLowKeep, "snd.drv.lowKeep"},
        {&ParameterPointers::twCutoffRange, "snd.tw.cutoffRange"},
        {&ParameterPointers::twBassBoost, "snd.tw.bassBoost"},
        {&ParameterPointers::twClip, "snd.tw.clip"},
        {&ParameterPointers::twVcaRelease, "snd.tw.vcaRelease"},
        {&ParameterPointers::outVolume, "snd.out.volume"},
        {&ParameterPointers::bypass, "main.bypass"},
        {&ParameterPointers::quality, "main.quality"},
        {&ParameterPointers::midiChannel, "main.midiChannel"},
        {&ParameterPointers::pbRange, "main.pbRange"},
        {&ParameterPointers::accentThreshold, "main.accentThreshold"},
        {&ParameterPointers::masterTune, "main.masterTune"},
        {&ParameterPointers::seqMode, "seq.mode"},
        {&ParameterPointers::seqOn, "seq.on"},
        {&ParameterPointers::seqSync, "seq.sync"},
        {&ParameterPointers::seqPattern, "seq.pattern"},
        {&ParameterPointers::seqSwitchBoundary, "seq.switch.boundary"},
        {&ParameterPointers::seqRate, "seq.rate"},
        {&ParameterPointers::seqGate, "seq.gate"},
        {&ParameterPointers::seqSwing, "seq.swing"},
        {&ParameterPointers::seqTranspose, "seq.transpose"},
        {&ParameterPointers::seqVibrato, "seq.vibrato"},
        {&ParameterPointers::chrAge, "chr.age"},
        {&ParameterPointers::seqHold, "seq.hold"},
        {&ParameterPointers::arpHoldMode, "arp.holdMode"},
        {&ParameterPointers::seqDirection, "seq.direction"},
        {&ParameterPointers::seqScale, "seq.scale"},
        {&ParameterPointers::seqRoot, "seq.root"},
        {&ParameterPointers::arpOrder, "arp.order"},
        {&ParameterPointers::arpOctaves, "arp.octaves"},
        {&ParameterPointers::midiOut, "main.midiOut"},
        {&ParameterPointers::seqLock, "seq.lock"},
        {&ParameterPointers::soundChange, "main.soundChange"},
        {&ParameterPointers::mutMode, "seq.mut.mode"},
        {&ParameterPointers::mutAmount, "seq.mut.amount"},
        {&ParameterPointers::mutDensity, "seq.mut.density"},
        {&ParameterPointers::mutRange, "seq.mut.range"},
        {&ParameterPointers::mutDoseChance, "seq.mut.doseChance"},
        {&ParameterPointers::mutSlideChance, "seq.mut.slideChance"},
        {&ParameterPointers::mutKeepScale, "seq.mut.keepScale"},
        {&ParameterPointers::mutKeepFirst, "seq.mut.keepFirst"},
        {&ParameterPointers::mutPageOnly, "seq.mut.pageOnly"},
        {&ParameterPointers::mutAcidRules, "seq.mut.acidRules"},
        {&ParameterPointers::mutEvolveOn, "seq.mut.evolveOn"},
        {&ParameterPointers::mutEvolveBars, "seq.mut.evolveBars"},
        {&ParameterPointers::mutEvolveAmount, "seq.mut.evolveAmount"},
        {&ParameterPointers::mutTrigger, "seq.mut.trigger"},
        {&ParameterPointers::mutTgtNotes, "seq.mut.tgt.notes"},
        {&ParameterPointers::mutTgtOctave, "seq.mut.tgt.octave"},
        {&ParameterPointers::mutTgtRhythm, "seq.mut.tgt.rhythm"},
        {&ParameterPointers::mutTgtSlide, "seq.mut.tgt.slide"},
        {&ParameterPointers::mutTgtDose, "seq.mut.tgt.dose"},
        {&ParameterPointers::mutTgtVibrato, "seq.mut.tgt.vibrato"},
        {&ParameterPointers::outTrim, "snd.out.trim"},
        {&ParameterPointers::outDensity, "snd.out.density"},
        {&ParameterPointers::oscSquare, "snd.osc.square"},
        {&ParameterPointers::accSnap, "snd.acc.snap"},
        {&ParameterPointers::accLevel, "snd.acc.level"},
        {&ParameterPointers::accBuild, "snd.acc.build"},
        {&ParameterPointers::seqGroove, "seq.groove"},
        {&ParameterPointers::seqSong, "seq.song"},
        {&ParameterPointers::perfDose, "main.perf.dose"},
        {&ParameterPointers::perfSlide, "main.perf.slide"},
        {&ParameterPointers::perfRest, "main.perf.rest"},
        {&ParameterPointers::perfOctUp, "main.perf.octUp"},
        {&ParameterPointers::perfOctDown, "main.perf.octDown"},
        {&ParameterPointers::perfLoop, "main.perf.loop"},
        {&ParameterPointers::perfStutter, "main.perf.stutter"},
        {&ParameterPointers::perfHalf, "main.perf.half"},
        {&ParameterPointers::seqSwingGate, "seq.swingGate"},
        {&ParameterPointers::fltPeak, "snd.flt.peak"},
    };

    // Each entry holds a pointer to member, which says which field to fill but not in which
    // object; this->*member applies it to this one.
    for (const auto& [member, id] : entries)
        this->*member = rawValue(tree, id);

    // The ids count from 1 and the array from 0, so element 0 holds snd.macro1. The layout writes
    // out its macro rows by hand up to snd.macro4, so a higher numMacros would need further rows
    // there to find anything.
    for (int m = 0; m < numMacros; ++m)
        macro[static_cast<size_t>(m)] = rawValue(tree, "snd.macro" + juce::String(m + 1));

    // Uses the same id functions and limits as addModulators, so the two agree as long as both
    // pass the same field names, such as "retrig".
    for (int slot = 0; slot < numModulators; ++slot)
    {
        auto& mod = modulators[static_cast<size_t>(slot)];
        // Kept in an array of its own beside the modulators. Its row stands near the end of the
        // table, far from the slot's other rows, but a lookup by id doesn't depend on position.
        modMorph[static_cast<size_t>(slot)] = rawValue(tree, modMorphParamId(slot));
        mod.mode = rawValue(tree, modParamId(slot, "mode"));
        mod.rate = rawValue(tree, modParamId(slot, "rate"));
        mod.sync = rawValue(tree, modParamId(slot, "sync"));
        mod.polarity = rawValue(tree, modParamId(slot, "polarity"));
        mod.retrig = rawValue(tree, modParamId(slot, "retrig"));
        mod.phase = rawValue(tree, modParamId(slot, "phase"));
        for (int route = 0; route < numModRoutes; ++route)
        {
            // The last argument chooses the half of the route: false for the target, true for the
            // amount, just as in the layout. Exchanged, an amount from -100 to 100 would be read
            // as a target number.
            mod.target[static_cast<size_t>(route)] =
                rawValue(tree, modRouteParamId(slot, route, false));
            mod.amount[static_cast<size_t>(route)] =
                rawValue(tree, modRouteParamId(slot, route, true));
        }
    }

    // The counterpart of addFallout, with the same limits on slots and values.
    for (int slot = 0; slot < numFxSlots; ++slot)
    {
        auto& fxSlot = fx[static_cast<size_t>(slot)];
        fxSlot.type = rawValue(tree, fxParamId(slot, "type"));
        fxSlot.on = rawValue(tree, fxParamId(slot, "on"));
        fxSlot.mix = rawValue(tree, fxParamId(slot, "mix"));
        // The position in the array is the number passed to fxValueParamId, so element 0 is the
        // value that the layout names P1.
        for (int value = 0; value < numFxValues; ++value)
            fxSlot.values[static_cast<size_t>(value)] = rawValue(tree, fxValueParamId(slot, value));
    }
}

} // namespace voskar
