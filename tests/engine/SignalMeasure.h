#pragma once

// Small measurements on rendered test signals: frequency by zero crossings, the amplitude of one
// frequency, the strongest spectral peak.

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace voskar::test
{

inline double centsBetween(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

// Mean frequency from the rising zero crossings of x[from..], interpolated between samples.
inline double zeroCrossingFrequency(const std::vector<float>& x, double sampleRate, size_t from = 0)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t n = from + 1; n < x.size(); ++n)
    {
        if (x[n - 1] < 0.0f && x[n] >= 0.0f)
        {
            const double t = static_cast<double>(n - 1) + x[n - 1] / (x[n - 1] - x[n]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return sampleRate * (crossings - 1) / (last - first);
}

// Amplitude of the component at frequency f in x[from..] (a single DFT bin over whole cycles).
inline double amplitudeAt(const std::vector<float>& x, double f, double sampleRate, size_t from = 0)
{
    const double cycles = std::floor((x.size() - from) * f / sampleRate);
    const auto length =
        f > 0.0 ? static_cast<size_t>(std::round(cycles * sampleRate / f)) : x.size() - from;
    double re = 0.0;
    double im = 0.0;
    for (size_t n = 0; n < length; ++n)
    {
        const double w = 2.0 * juce::MathConstants<double>::pi * f * n / sampleRate;
        re += x[from + n] * std::cos(w);
        im += x[from + n] * std::sin(w);
    }
    const double scale = f > 0.0 ? 2.0 : 1.0;
    return scale * std::sqrt(re * re + im * im) / static_cast<double>(length);
}

inline double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

inline double rms(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t n = from; n < to; ++n)
        sum += static_cast<double>(x[n]) * x[n];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Frequency of the strongest bin of the Hann-windowed power spectrum averaged over 2^order
// segments of x, ignoring everything below minHz.
inline double spectralPeak(const std::vector<float>& x, double sampleRate, int order,
                           double minHz = 20.0)
{
    juce::dsp::FFT fft(order);
    const size_t size = static_cast<size_t>(fft.getSize());
    std::vector<double> power(size / 2, 0.0);
    std::vector<float> work(2 * size);
    for (size_t start = 0; start + size <= x.size(); start += size / 2)
    {
        for (size_t n = 0; n < size; ++n)
        {
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * juce::MathConstants<double>::pi * n / size);
            work[n] = static_cast<float>(x[start + n] * hann);
        }
        std::fill(work.begin() + static_cast<std::ptrdiff_t>(size), work.end(), 0.0f);
        fft.performFrequencyOnlyForwardTransform(work.data());
        for (size_t k = 0; k < size / 2; ++k)
            power[k] += static_cast<double>(work[k]) * work[k];
    }
    const double binHz = sampleRate / static_cast<double>(size);
    size_t best = 0;
    for (size_t k = static_cast<size_t>(std::ceil(minHz / binHz)); k < size / 2; ++k)
        if (power[k] > power[best])
            best = k;
    return static_cast<double>(best) * binHz;
}

// Reproducible white noise in [-1, 1).
inline std::vector<float> whiteNoise(size_t length, uint32_t seed = 12345u)
{
    std::vector<float> x(length);
    uint32_t s = seed;
    for (float& v : x)
    {
        s = s * 1664525u + 1013904223u;
        v = static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}

// Runs every sample of input through anything with processSample(float).
template<typename Processor>
std::vector<float> processAll(Processor& processor, const std::vector<float>& input)
{
    std::vector<float> out(input.size());
    for (size_t n = 0; n < input.size(); ++n)
        out[n] = processor.processSample(input[n]);
    return out;
}

inline std::vector<float> sine(size_t length, double f, double sampleRate, float amplitude)
{
    std::vector<float> x(length);
    for (size_t n = 0; n < length; ++n)
        x[n] = amplitude * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * f *
                                                       n / sampleRate));
    return x;
}

} // namespace voskar::test
