#pragma once

#include <cstdint>

namespace voskar
{

// The voice's sound settings as one plain record: the processor fills it from the parameters once
// per block and the voice reads only this copy, never the parameters themselves.
struct VoiceParams
{
    int32_t wave = 0;              // 0 saw, 1 pulse
    float pulseWidth = 0.5f;       // 0..1
    float tune = 0.0f;             // semitones
    float fine = 0.0f;             // cents
    float referencePitch = 440.0f; // Hz of MIDI note 69
    bool phaseReset = false;       // oscillator phases restart at each new note
    int32_t subOctaves = 1;        // 1 or 2 octaves below
    int32_t subShape = 2;          // 2 square, 3 sine
    float subLevel = 0.0f;
    float noiseLevel = 0.0f;
    float cutoff = 800.0f; // Hz
    float keyTrack = 0.0f;
    float envMod = 0.5f;
    float decay = 0.3f; // seconds
    float cutoffRange = 0.5f;
    float accent = 0.5f;
    float accentAttack = 0.003f; // seconds
    float slideTime = 0.06f;     // seconds
    float vibratoRate = 5.0f;    // Hz
    float vibratoDepth = 30.0f;  // cents
    bool vibratoAlways = false;
    float clip = 0.0f;
    float vcaRelease = 0.008f; // seconds
    bool hazard = false;       // pulse becomes the HAZARD shape
    float accentSnap = 0.0f;
    float accentLevel = 1.0f; // 1..4
    float accentBuild = 0.0f;
    float resonance = 0.4f;
    float bend = 0.0f; // semitones
    uint64_t isotopeSeed = 0;
    float exposure = 0.0f;
};

} // namespace voskar
