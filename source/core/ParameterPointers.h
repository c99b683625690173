#pragma once

// The raw (real-valued, atomic) values the audio thread reads, looked up by ID once when the
// processor is built. A missing ID leaves a null pointer; readers fall back to defaults.

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ParameterIds.h"
#include "engine/SharedDsp.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace voskar
{

// A parameter's raw value with the default that stands in for a value that is not finite: the
// framework's range clamp lets a NaN through, and a host may send one.
struct RawValue
{
    std::atomic<float>* value = nullptr;
    float defaultValue = 0.0f;

    constexpr RawValue() = default;
    constexpr RawValue(std::nullptr_t) {}
    RawValue(std::atomic<float>* raw, float fallback)
        : value(raw)
        , defaultValue(fallback)
    {
    }

    bool exists() const noexcept { return value != nullptr; }
    // The one place the audio thread reads a parameter: finite, or the parameter's default.
    float load() const noexcept
    {
        const float x = value->load(std::memory_order_relaxed);
        return std::isfinite(x) ? x : defaultValue;
    }
};

// The raw value of the parameter with this ID (empty when the tree has no such parameter).
RawValue rawValue(juce::AudioProcessorValueTreeState& tree, const juce::String& id);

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
             mutKeepFirst = nullptr, mutPageOnly = nullptr, mutAcidRules = nullptr,
             mutEvolveOn = nullptr, mutEvolveBars = nullptr, mutEvolveAmount = nullptr,
             mutTrigger = nullptr, mutTgtNotes = nullptr, mutTgtOctave = nullptr,
             mutTgtRhythm = nullptr, mutTgtSlide = nullptr, mutTgtDose = nullptr,
             mutTgtVibrato = nullptr;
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
    return p.exists() ? p.load() : fallback;
}

// Two-state parameters are on at 0.5 or more.
inline bool isOn(RawValue p) noexcept
{
    return valueOr(p, 0.0f) >= 0.5f;
}

// Choices are the nearest integer, halves to even.
inline int choiceIndex(RawValue p, int fallback = 0) noexcept
{
    return p.exists() ? nearestInt(p.load()) : fallback;
}

} // namespace voskar
