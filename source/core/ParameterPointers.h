#pragma once

// The raw (real-valued, atomic) values the audio thread reads, looked up by ID once when the
// processor is built. A missing ID leaves a null pointer; readers fall back to defaults.

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ParameterIds.h"
#include "engine/SharedDsp.h"

#include <array>
#include <atomic>

namespace voskar
{

using RawValue = std::atomic<float>*;

struct ModulatorValuePointers
{
    RawValue mode = nullptr, rate = nullptr, sync = nullptr, polarity = nullptr, retrig = nullptr,
             phase = nullptr;
    std::array<RawValue, numModRoutes> target{}, amount{};
};

struct FxSlotValuePointers
{
    RawValue type = nullptr, on = nullptr, mix = nullptr;
    std::array<RawValue, numFxValues> values{};
};

struct ParameterPointers
{
    // sound
    RawValue oscShape = nullptr, oscPw = nullptr, oscTune = nullptr, oscFine = nullptr,
             oscPhaseMode = nullptr, subOctave = nullptr, subShape = nullptr, subLevel = nullptr,
             noiseLevel = nullptr, fltCutoff = nullptr, fltReso = nullptr, envMod = nullptr,
             envDecay = nullptr, fltKeytrack = nullptr, accAmount = nullptr, accAttack = nullptr,
             slideTime = nullptr, vibRate = nullptr, vibDepth = nullptr, drvCharacter = nullptr,
             drvDrive = nullptr, drvMix = nullptr, drvTone = nullptr, drvLowKeep = nullptr,
             twCutoffRange = nullptr, twBassBoost = nullptr, twClip = nullptr,
             twVcaRelease = nullptr, outVolume = nullptr;
    // global
    RawValue bypass = nullptr, quality = nullptr, midiChannel = nullptr, pbRange = nullptr,
             accentThreshold = nullptr, masterTune = nullptr;
    // sequencer and arpeggiator
    RawValue seqMode = nullptr, seqOn = nullptr, seqSync = nullptr, seqPattern = nullptr,
             seqSwitchBoundary = nullptr, seqRate = nullptr, seqGate = nullptr, seqSwing = nullptr,
             seqTranspose = nullptr, seqVibrato = nullptr, chrAge = nullptr, seqHold = nullptr,
             arpHoldMode = nullptr, seqDirection = nullptr, seqScale = nullptr, seqRoot = nullptr,
             arpOrder = nullptr, arpOctaves = nullptr, midiOut = nullptr, seqLock = nullptr,
             soundChange = nullptr;
    // MUTATE
    RawValue mutMode = nullptr, mutAmount = nullptr, mutDensity = nullptr, mutRange = nullptr,
             mutDoseChance = nullptr, mutSlideChance = nullptr, mutKeepScale = nullptr,
             mutKeepFirst = nullptr, mutPageOnly = nullptr, mutEvolveOn = nullptr,
             mutEvolveBars = nullptr, mutEvolveAmount = nullptr, mutTrigger = nullptr,
             mutTgtNotes = nullptr, mutTgtOctave = nullptr, mutTgtRhythm = nullptr,
             mutTgtSlide = nullptr, mutTgtDose = nullptr, mutTgtVibrato = nullptr;
    // output, macros, later sound additions
    RawValue outTrim = nullptr, outDensity = nullptr;
    std::array<RawValue, numMacros> macro{};
    RawValue oscSquare = nullptr, accSnap = nullptr, accLevel = nullptr, accBuild = nullptr;
    // grooves, song and performance switches
    RawValue seqGroove = nullptr, seqSong = nullptr, perfDose = nullptr, perfSlide = nullptr,
             perfRest = nullptr, perfOctUp = nullptr, perfOctDown = nullptr, perfLoop = nullptr,
             perfStutter = nullptr, perfHalf = nullptr, seqSwingGate = nullptr;
    std::array<RawValue, numModulators> modMorph{};
    RawValue fltPeak = nullptr;

    std::array<ModulatorValuePointers, numModulators> modulators{};
    std::array<FxSlotValuePointers, numFxSlots> fx{};

    void lookUp(juce::AudioProcessorValueTreeState& tree);
};

// Reads a raw value with a fallback for a missing parameter.
inline float valueOr(RawValue p, float fallback) noexcept
{
    return p != nullptr ? p->load(std::memory_order_relaxed) : fallback;
}

// Two-state parameters are on at 0.5 or more.
inline bool isOn(RawValue p) noexcept
{
    return valueOr(p, 0.0f) >= 0.5f;
}

// Choices are the nearest integer, halves to even.
inline int choiceIndex(RawValue p, int fallback = 0) noexcept
{
    return p != nullptr ? nearestInt(p->load(std::memory_order_relaxed)) : fallback;
}

} // namespace voskar
