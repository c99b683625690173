#pragma once

// Everything the factory tests and the console renderer ask of one preset's audition render,
// measured once so the render itself need not be kept.

#include "support/PresetMeasures.h"
#include "support/PresetRender.h"

namespace voskar::test
{

struct PresetReport
{
    juce::String code, category, subcategory, description;
    RenderLevel level;
    double loudness = -200.0;  // LUFS
    double onCeilingMs = 0.0;  // time within 0.2 dB of the output ceiling
    double decayAt1s = 0.0;    // dB below the peak from 1 s until the key goes up
    double lowShare = 0.0;     // energy share below 150 Hz
    double firstSoundMs = 0.0; // first sample within 40 dB of the peak
    std::vector<float> envelope;
};

// The key goes up half a second before the end of the render.
constexpr double auditionKeyUp = presetRenderSeconds - 0.5;

inline PresetReport reportPreset(const Preset& preset, const juce::AudioBuffer<float>& audio,
                                 float volumeDb)
{
    PresetReport r;
    r.code = preset.meta.code;
    r.category = preset.category;
    r.subcategory = preset.meta.subcategory;
    r.description = preset.meta.description;
    r.level = measureLevel(audio);
    r.loudness = integratedLoudness(audio);
    r.onCeilingMs = millisecondsOnCeiling(audio, volumeDb);
    r.decayAt1s = decayBelowPeak(audio, 1.0, auditionKeyUp);
    r.lowShare = energyShareBelow(audio, 150.0);
    r.firstSoundMs = firstSoundMilliseconds(audio);
    r.envelope = spectralEnvelope(audio);
    return r;
}

// The volume a loaded preset plays at, which sets its output ceiling.
inline float loadedVolume(VoskarAudioProcessor& processor)
{
    return processor.parameters.getRawParameterValue("snd.out.volume")->load();
}

} // namespace voskar::test
