#pragma once

#include "engine/SharedDsp.h"

#include <cstdint>

namespace voskar
{

// The sequencer's parameters as the scheduler reads them, taken once per block.
struct SequencerSettings
{
    double stepBeats = 0.25;      // step length in beats
    double gate = 0.5;            // note length as a fraction of the step
    double swing = 0.5;           // 0.5 = straight
    int32_t requestedPattern = 0; // 0-based
    int32_t switchBoundary = 0;   // 0 "Bar", 1 "Pattern End", 2 "Immediately"
    int32_t noteOffset = 0;       // semitones added to every sequenced note
    bool vibratoAll = false;
    double barBeats = 4.0;
    int32_t direction = 0; // 0 "Forward", 1 "Backward", 2 "Ping-Pong", 3 "Random"
    int32_t scale = 0;     // index for scaleMask
    int32_t root = 0;      // pitch class, 0 = C
    bool arpeggiate = false;
    int32_t arpOrder = 0;   // 0 "Up", 1 "Down", 2 "Up/Down", 3 "Played", 4 "Random"
    int32_t arpOctaves = 1; // 1..4
    int32_t groove = 0;     // 0 "Swing", 1..7 groove templates
    bool songMode = false;
    bool allDose = false;
    bool allSlide = false;
    bool rest = false;
    int32_t octaveShift = 0; // semitones
    int32_t loopSteps = 0;   // 0 = off
    bool halfTime = false;
    bool swingGate = false; // note length follows the real distance to the next step
};

// The raw values of the parameters behind SequencerSettings, as the processor reads them
// (real values in each parameter's own range; choices as their index, switches as 0 or 1).
struct SequencerParameterValues
{
    float rate = 1.0f;           // seq.rate
    float gatePercent = 50.0f;   // seq.gate
    float swingPercent = 50.0f;  // seq.swing
    float pattern = 1.0f;        // seq.pattern, 1-based
    float switchBoundary = 0.0f; // seq.switch.boundary
    float transpose = 0.0f;      // seq.transpose
    int32_t keyTranspose = 0;    // last held key - 36, kept by the MIDI handling
    float vibrato = 0.0f;        // seq.vibrato
    float direction = 0.0f;      // seq.direction
    float scale = 0.0f;          // seq.scale
    float root = 0.0f;           // seq.root
    float mode = 0.0f;           // seq.mode
    float arpOrder = 0.0f;       // arp.order
    float arpOctaves = 0.0f;     // arp.octaves (0 = one octave)
    float groove = 0.0f;         // seq.groove
    float song = 0.0f;           // seq.song
    float perfDose = 0.0f;       // main.perf.dose
    float perfSlide = 0.0f;      // main.perf.slide
    float perfRest = 0.0f;       // main.perf.rest
    float perfOctaveUp = 0.0f;   // main.perf.octUp
    float perfOctaveDown = 0.0f; // main.perf.octDown
    float perfLoop = 0.0f;       // main.perf.loop
    float perfStutter = 0.0f;    // main.perf.stutter
    float perfHalf = 0.0f;       // main.perf.half
    float swingGate = 0.0f;      // seq.swingGate
};

SequencerSettings sequencerSettingsFrom(const SequencerParameterValues& values) noexcept;

} // namespace voskar
