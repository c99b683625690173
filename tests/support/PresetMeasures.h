#pragma once

// What a musician hears first in a preset's audition render, measured: how loud it is, whether it
// rides the output limiter, how fast a held note dies away, how much of it is low bass and how
// soon it sounds. The factory tests and the console renderer in bench/ share these.

#include "core/OutputStage.h"
#include "support/Loudness.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace voskar::test
{

constexpr double measureRate = 48000.0;

// The output stage's limiter holds its estimate of the peak between samples at -0.75 dBFS, and
// the volume that follows the limiter scales that ceiling. The estimate runs ahead of the
// samples themselves, so a render is on the ceiling where the same estimate of its own samples
// reaches it.
inline float outputCeiling(float volumeDb)
{
    return std::pow(10.0f, -0.075f) * std::pow(10.0f, volumeDb / 20.0f);
}

// How long, in ms, the limiter holds the render at the ceiling its volume gives (within 0.1 dB).
inline double millisecondsOnCeiling(const juce::AudioBuffer<float>& buffer, float volumeDb)
{
    const float threshold = outputCeiling(volumeDb) * std::pow(10.0f, -0.1f / 20.0f);
    int count = 0;
    for (int i = 2; i < buffer.getNumSamples(); ++i)
    {
        float m = 0.0f;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            m = std::max(m, peakBetween(buffer.getSample(channel, i - 2),
                                                buffer.getSample(channel, i - 1),
                                                buffer.getSample(channel, i)));
        count += m >= threshold ? 1 : 0;
    }
    return 1000.0 * count / measureRate;
}

// The level in dB of consecutive 10 ms stretches, both channels together.
inline std::vector<double> shortTermLevels(const juce::AudioBuffer<float>& buffer)
{
    constexpr int window = 480;
    std::vector<double> levels;
    for (int start = 0; start + window <= buffer.getNumSamples(); start += window)
    {
        double sum = 0.0;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = start; i < start + window; ++i)
                sum += static_cast<double>(buffer.getSample(channel, i)) *
                       buffer.getSample(channel, i);
        levels.push_back(10.0 * std::log10(std::max(sum / window, 1.0e-20)));
    }
    return levels;
}

// How far below its loudest 10 ms the render stays from `after` seconds until `until` seconds
// (the key still held), in dB: the loudest stretch of that span counts.
inline double decayBelowPeak(const juce::AudioBuffer<float>& buffer, double after, double until)
{
    const auto levels = shortTermLevels(buffer);
    const auto stretchAt = [&](double seconds) {
        return std::min(levels.size(), static_cast<size_t>(seconds * 100.0));
    };
    const auto end = levels.begin() + static_cast<std::ptrdiff_t>(stretchAt(until));
    const auto from = levels.begin() + static_cast<std::ptrdiff_t>(stretchAt(after));
    if (from >= end)
        return 0.0;
    return *std::max_element(levels.begin(), end) - *std::max_element(from, end);
}

// The share of the render's energy (above 20 Hz) that lies below hz.
inline double energyShareBelow(const juce::AudioBuffer<float>& buffer, double hz)
{
    constexpr int order = 13;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft(order);
    juce::dsp::WindowingFunction<float> window(size, juce::dsp::WindowingFunction<float>::hann,
                                               false);
    std::vector<float> work(2 * size);
    double low = 0.0, all = 0.0;
    for (int start = 0; start + size <= buffer.getNumSamples(); start += size / 2)
    {
        std::fill(work.begin(), work.end(), 0.0f);
        for (int i = 0; i < size; ++i)
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                work[static_cast<size_t>(i)] += buffer.getSample(channel, start + i);
        window.multiplyWithWindowingTable(work.data(), size);
        fft.performFrequencyOnlyForwardTransform(work.data());
        for (int bin = 1; bin < size / 2; ++bin)
        {
            const double f = bin * measureRate / size;
            const double e = static_cast<double>(work[static_cast<size_t>(bin)]) *
                             work[static_cast<size_t>(bin)];
            if (f < 20.0)
                continue;
            all += e;
            low += f < hz ? e : 0.0;
        }
    }
    return all > 0.0 ? low / all : 0.0;
}

// When the render first comes within 40 dB of its own peak, in ms.
inline double firstSoundMilliseconds(const juce::AudioBuffer<float>& buffer)
{
    const float threshold = 0.01f * buffer.getMagnitude(0, buffer.getNumSamples());
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            if (threshold > 0.0f && std::abs(buffer.getSample(channel, i)) >= threshold)
                return 1000.0 * i / measureRate;
    return 1000.0 * buffer.getNumSamples() / measureRate;
}

} // namespace voskar::test
