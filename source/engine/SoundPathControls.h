#pragma once

namespace voskar
{

// What the oversampled filter and drive read besides the signal: per-sample streams at the base
// rate (the voice's cutoff, the callback's resonance, drive, mix and tone) and the sub-block's
// settings. Each stream pointer addresses the sub-block's first sample.
struct SoundPathControls
{
    const float* cutoff = nullptr;    // Hz
    const float* resonance = nullptr; // 0..1
    const float* drive = nullptr;     // 0..1
    const float* mix = nullptr;       // 0..1
    const float* tone = nullptr;      // -1..1
    float bassBoost = 0.0f;           // 0..1
    int peakMode = 0;                 // 0 "Classic", 1 "Clean", 2 "Open"
    int character = 0;                // CONTAMINATION character 0..5
    float lowKeepHz = 0.0f;           // 0 = off
};

} // namespace voskar
