#include "core/OutputStage.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace voskar
{

namespace
{

float decibelsToGain(float db) noexcept
{
    return db > -100.0f ? std::pow(10.0f, db * 0.05f) : 0.0f;
}

// Largest magnitude expected between the previous and the current sample, from a cubic
// through the last three samples and a linear prediction of the next one. A plain sample
// peak misses the overshoot that a DAC's reconstruction shows between samples.
inline float interSamplePeak(float* h, float a) noexcept
{
    const float w = h[0];
    const float b = h[1];
    const float p = 2.0f * a - b;
    float d = std::max(std::abs(p), std::abs(a));
    for (const float x : {0.25f, 0.5f, 0.75f})
    {
        const float y =
            0.5f * (2.0f * b + (a - w) * x + (2.0f * w - 5.0f * b + 4.0f * a - p) * x * x +
                    (3.0f * b - w - 3.0f * a + p) * x * x * x);
        d = std::max(d, std::abs(y));
    }
    h[0] = b;
    h[1] = a;
    h[2] = a;
    return d;
}

} // namespace

void OutputStage::prepare(double rate) noexcept
{
    sampleRate = rate;
    limiterRelease = static_cast<float>(std::exp(-1.0 / (0.08 * rate)));
    attack = static_cast<float>(std::exp(-1.0 / (0.005 * rate)));
    release = static_cast<float>(std::exp(-1.0 / (0.12 * rate)));
    limiterGain = 1.0f;
    envelope = 0.0f;
    for (auto& channel : history)
        std::fill(std::begin(channel), std::end(channel), 0.0f);
    trimGain = density = volumeGain = -1.0f;
}

// The channels never overlap the stage's own fields, so its gains can stay in registers.
void OutputStage::process(float* __restrict left, float* __restrict right, int n, float trimDb,
                          float densityTarget, float volumeDb) noexcept
{
    const float t = decibelsToGain(trimDb);
    const float v = decibelsToGain(volumeDb);
    if (trimGain < 0.0f)
    {
        trimGain = t;
        volumeGain = v;
        density = densityTarget;
    }

    const float s = static_cast<float>(1.0 - std::exp(-1.0 / (sampleRate * 0.01)));
    const float ceiling = std::pow(10.0f, -0.075f);

    // Until an effect makes stereo the right channel is a copy of the left: with the same samples
    // and the same history its peak estimate is the left one's, so it is worked out once.
    const bool sameChannels =
        std::equal(std::begin(history[0]), std::end(history[0]), std::begin(history[1])) &&
        std::equal(left, left + n, right);

    for (int i = 0; i < n; ++i)
    {
        trimGain += (t - trimGain) * s;
        density += (densityTarget - density) * s;
        volumeGain += (v - volumeGain) * s;

        float l = trimGain * left[i];
        float r = trimGain * right[i];

        if (density > 0.0001f)
        {
            const float w = std::max(std::abs(l), std::abs(r));
            const float a = w > envelope ? attack : release;
            envelope = (1.0f - a) * w + a * envelope;
            const float ratio = 1.0f + 5.0f * density;
            const float threshold = -6.0f - 18.0f * density;
            const float level =
                envelope > 0.0f ? std::max(20.0f * std::log10(envelope), -100.0f) : -100.0f;
            const float over = std::max(level - threshold, 0.0f);
            // Half of what a 0 dB signal would lose comes back as make-up gain.
            const float gainDb =
                (1.0f - 1.0f / ratio) * (-threshold) * 0.5f - (over - over / ratio);
            const float g = decibelsToGain(gainDb);
            l *= g;
            r *= g;
        }

        const float leftPeak = interSamplePeak(history[0], l);
        const float rightPeak = sameChannels ? leftPeak : interSamplePeak(history[1], r);
        const float peak = std::max({leftPeak, rightPeak, 0.0f});
        const float q = limiterGain * peak > ceiling ? ceiling / std::max(peak, 1e-9f) : 1.0f;
        limiterGain = std::min(limiterGain + (1.0f - limiterGain) * (1.0f - limiterRelease), q);

        left[i] = limiterGain * l * volumeGain;
        right[i] = limiterGain * r * volumeGain;
    }
    if (sameChannels)
        std::copy(std::begin(history[0]), std::end(history[0]), std::begin(history[1]));
}

} // namespace voskar
