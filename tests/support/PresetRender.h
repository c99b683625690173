#pragma once

// A loaded preset played the way a musician first hears it (a held key, the host playing at the
// preset's tempo, so the lines and arpeggios run) and the measures that compare such renders:
// level, peak and a spectral envelope. The console renderer in bench/ and the factory tests
// share it; nothing here needs the test framework.

#include "core/OfflineRender.h"
#include "core/VoskarAudioProcessor.h"
#include "presets/Preset.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace voskar::test
{

constexpr double presetRenderRate = 48000.0;
constexpr double presetRenderSeconds = 4.0;

// The key a preset is auditioned with: the leads and pads an octave above the basses.
inline int auditionNote(const Preset& preset)
{
    const auto& kind = preset.meta.subcategory;
    return kind == "Lead" || kind == "Pad" ? 57 : 45;
}

inline double auditionTempo(const Preset& preset)
{
    const int bpm = preset.meta.tempo.getIntValue();
    return bpm >= 40 && bpm <= 300 ? static_cast<double>(bpm) : 120.0;
}

// Renders the preset that is loaded into processor, which must be prepared at
// presetRenderRate: the key goes down at once and up half a second before the end.
inline juce::AudioBuffer<float> renderLoadedPreset(VoskarAudioProcessor& processor,
                                                   const Preset& preset)
{
    constexpr int block = 512;
    const auto total = static_cast<int>(presetRenderRate * presetRenderSeconds);
    const int release = total - static_cast<int>(presetRenderRate * 0.5);
    OfflineHead head;
    head.tempo = auditionTempo(preset);
    processor.setPlayHead(&head);

    const int note = auditionNote(preset);
    juce::AudioBuffer<float> out(2, total);
    juce::AudioBuffer<float> buffer(2, block);
    for (int done = 0; done < total; done += block)
    {
        const int n = std::min(block, total - done);
        juce::MidiBuffer midi;
        if (done == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(100)), 0);
        if (release >= done && release < done + n)
            midi.addEvent(juce::MidiMessage::noteOff(1, note), release - done);
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), 2, n);
        processor.processBlock(view, midi);
        for (int channel = 0; channel < 2; ++channel)
            out.copyFrom(channel, done, view, channel, 0, n);
        head.position += n * head.tempo / 60.0 / presetRenderRate;
    }
    processor.setPlayHead(nullptr);
    return out;
}

struct RenderLevel
{
    bool finite = true;
    float peak = 0.0f;
    double rmsDb = -200.0; // both channels together
};

inline RenderLevel measureLevel(const juce::AudioBuffer<float>& buffer)
{
    RenderLevel level;
    double sum = 0.0;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample(channel, i);
            level.finite = level.finite && std::isfinite(x);
            level.peak = std::max(level.peak, std::abs(x));
            sum += static_cast<double>(x) * x;
        }
    const double count = std::max(1, buffer.getNumChannels() * buffer.getNumSamples());
    level.rmsDb = 10.0 * std::log10(std::max(sum / count, 1.0e-20));
    return level;
}

// Log-spaced bands from 40 Hz to 16 kHz, each in dB, over eight stretches of time, with the
// whole render's mean level taken out: two renders compare by shape (timbre and how it moves),
// not by loudness.
constexpr int envelopeBands = 24;
constexpr int envelopeStretches = 8;

inline std::vector<float> spectralEnvelope(const juce::AudioBuffer<float>& buffer)
{
    constexpr int order = 11;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft(order);
    juce::dsp::WindowingFunction<float> window(size, juce::dsp::WindowingFunction<float>::hann,
                                               false);
    const int samples = buffer.getNumSamples();
    const int frames = std::max(1, (samples - size) / (size / 2) + 1);

    std::vector<double> energy(envelopeBands * envelopeStretches, 1.0e-12);
    std::vector<float> work(2 * size);
    for (int frame = 0; frame < frames; ++frame)
    {
        const int start = frame * (size / 2);
        std::fill(work.begin(), work.end(), 0.0f);
        for (int i = 0; i < size && start + i < samples; ++i)
            work[static_cast<size_t>(i)] =
                0.5f * (buffer.getSample(0, start + i) + buffer.getSample(1, start + i));
        window.multiplyWithWindowingTable(work.data(), size);
        fft.performFrequencyOnlyForwardTransform(work.data());
        const int stretch = std::min(envelopeStretches - 1, frame * envelopeStretches / frames);
        for (int bin = 1; bin < size / 2; ++bin)
        {
            const double hz = bin * presetRenderRate / size;
            if (hz < 40.0 || hz >= 16000.0)
                continue;
            const auto band =
                static_cast<int>(envelopeBands * std::log(hz / 40.0) / std::log(400.0));
            const double m = work[static_cast<size_t>(bin)];
            energy[static_cast<size_t>(stretch * envelopeBands + band)] += m * m;
        }
    }

    std::vector<float> envelope(energy.size());
    double mean = 0.0;
    for (size_t i = 0; i < energy.size(); ++i)
    {
        // Held at 90 dB under the loudest cell, so silent corners do not dominate.
        envelope[i] = static_cast<float>(10.0 * std::log10(energy[i]));
    }
    const float top = *std::max_element(envelope.begin(), envelope.end());
    for (auto& cell : envelope)
    {
        cell = std::max(cell, top - 90.0f);
        mean += cell;
    }
    mean /= static_cast<double>(envelope.size());
    for (auto& cell : envelope)
        cell -= static_cast<float>(mean);
    return envelope;
}

// The root-mean-square difference of two envelopes, in dB.
inline double envelopeDistance(const std::vector<float>& a, const std::vector<float>& b)
{
    double sum = 0.0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, n)));
}

} // namespace voskar::test
