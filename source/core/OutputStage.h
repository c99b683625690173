#pragma once

#include <algorithm>
#include <cmath>

namespace voskar
{

// Largest magnitude expected between the previous sample b and the current sample a, from a
// cubic through w, b, a and a linear prediction of the next sample: the limiter's estimate. A
// plain sample peak misses the overshoot that a DAC's reconstruction shows between samples.
inline float peakBetween(float w, float b, float a) noexcept
{
    const float p = 2.0f * a - b;
    float d = std::max(std::abs(p), std::abs(a));
    for (const float x : {0.25f, 0.5f, 0.75f})
    {
        const float y =
            0.5f * (2.0f * b + (a - w) * x + (2.0f * w - 5.0f * b + 4.0f * a - p) * x * x +
                    (3.0f * b - w - 3.0f * a + p) * x * x * x);
        d = std::max(d, std::abs(y));
    }
    return d;
}

// The last processing of the instrument's signal: trim, a one-knob density compressor,
// a limiter that watches the peaks between samples, and the output volume.
struct OutputStage
{
    double sampleRate = 48000.0;
    float limiterGain = 1.0f;
    float limiterRelease = 0.999f;
    float envelope = 0.0f;
    float attack = 0.99f;
    float release = 0.999f;
    float history[2][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    float trimGain = -1.0f; // below 0: not set since prepare
    float density = -1.0f;
    float volumeGain = -1.0f;

    void prepare(double rate) noexcept;

    // In place over n samples of both channels. trimDb and volumeDb in dB (-100 or lower is
    // silence); density 0..1.
    void process(float* left, float* right, int n, float trimDb, float densityTarget,
                 float volumeDb) noexcept;

private:
    void processSettled(float* left, float* right, int n, float ceiling) noexcept;
};

} // namespace voskar
