#include "core/OutputStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace voskar
{

namespace
{

float decibelsToGain(float db) noexcept
{
    return db > -100.0f ? std::pow(10.0f, db * 0.05f) : 0.0f;
}

inline float interSamplePeak(float* h, float a) noexcept
{
    const float d = peakBetween(h[0], h[1], a);
    h[0] = h[1];
    h[1] = a;
    h[2] = a;
    return d;
}

// No estimate exceeds three times the largest of the three samples it is made from: the
// prediction 2a - b is the largest term, the cubic's weights add up to less than 1.15. With a
// margin for rounding, a run whose samples all stay at or below this share of the ceiling cannot
// bring the limiter in.
constexpr float estimateBound = 3.001f;

inline bool sameBits(const float* a, const float* b, int n) noexcept
{
    uint32_t differ = 0;
    for (int i = 0; i < n; ++i)
    {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        differ |= x ^ y;
    }
    return differ == 0;
}

// The largest magnitude of x and `from`, by the bit patterns, which order like the magnitudes
// and so let the compiler take several samples at once; a NaN anywhere gives a NaN.
inline float largestMagnitude(const float* x, int n, float from) noexcept
{
    uint32_t largest = 0;
    std::memcpy(&largest, &from, sizeof largest);
    largest &= 0x7fffffffu;
    for (int i = 0; i < n; ++i)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, x + i, sizeof bits);
        largest = std::max(largest, bits & 0x7fffffffu);
    }
    float m = 0.0f;
    std::memcpy(&m, &largest, sizeof m);
    return m;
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

    // Gains whose smoothing step no longer moves them stay where they are for the whole block;
    // with the compressor off as well, each sample's gains are known before the block starts.
    const bool settled = trimGain + (t - trimGain) * s == trimGain &&
                         volumeGain + (v - volumeGain) * s == volumeGain &&
                         density + (densityTarget - density) * s == density &&
                         !(density > 0.0001f);
    if (settled)
    {
        processSettled(left, right, n, ceiling);
        return;
    }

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
            if (!std::isfinite(envelope))
                envelope = 0.0f; // a non-finite sample must not leave the follower stuck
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

// The per-sample steps with every gain fixed, in passes the compiler can run several samples
// at once: trim, the peak estimates (skipped where no estimate can reach the ceiling), the
// limiter's own recurrence, then the volume. Sample for sample the same arithmetic as the loop
// above.
void OutputStage::processSettled(float* __restrict left, float* __restrict right, int n,
                                 float ceiling) noexcept
{
    constexpr int run = 64;
    // Per channel the two samples before the run, then the run's trimmed samples.
    float trimmed[2][run + 2];
    float peaks[2][run];
    const float trim = trimGain;
    const float volume = volumeGain;
    const float recovery = 1.0f - limiterRelease;
    float gain = limiterGain;
    float* const channels[2] = {left, right};

    for (int start = 0; start < n; start += run)
    {
        const int m = std::min(run, n - start);
        const bool same = sameBits(history[0], history[1], 3) &&
                          sameBits(left + start, right + start, m);
        const int count = same ? 1 : 2;
        float largest = 0.0f;
        for (int c = 0; c < count; ++c)
        {
            float* const x = trimmed[c];
            const float* const in = channels[c] + start;
            x[0] = history[c][0];
            x[1] = history[c][1];
            for (int i = 0; i < m; ++i)
                x[i + 2] = trim * in[i];
            largest = largestMagnitude(x, m + 2, largest);
        }

        // NaN in `largest` fails the test, and the estimates are worked out.
        const bool belowCeiling = estimateBound * largest <= ceiling;
        if (belowCeiling && gain == 1.0f)
        {
            // The limiter rests at 1 (1 + 0 x recovery, min 1) and the output is the volume only.
            for (int c = 0; c < count; ++c)
            {
                const float* const x = trimmed[c] + 2;
                float* const out = channels[c] + start;
                for (int i = 0; i < m; ++i)
                    out[i] = x[i] * volume;
            }
        }
        else
        {
            if (!belowCeiling)
                for (int c = 0; c < count; ++c)
                {
                    const float* const x = trimmed[c];
                    for (int i = 0; i < m; ++i)
                        peaks[c][i] = peakBetween(x[i], x[i + 1], x[i + 2]);
                }
            const float* const rightPeaks = peaks[count - 1];
            const float* const l = trimmed[0] + 2;
            const float* const r = trimmed[count - 1] + 2;
            for (int i = 0; i < m; ++i)
            {
                float q = 1.0f;
                if (!belowCeiling)
                {
                    const float peak = std::max({peaks[0][i], rightPeaks[i], 0.0f});
                    q = gain * peak > ceiling ? ceiling / std::max(peak, 1e-9f) : 1.0f;
                }
                gain = std::min(gain + (1.0f - gain) * recovery, q);
                left[start + i] = gain * l[i] * volume;
                if (count == 2)
                    right[start + i] = gain * r[i] * volume;
            }
        }
        if (same)
            std::copy(left + start, left + start + m, right + start);

        for (int c = 0; c < 2; ++c)
        {
            const float* const x = trimmed[same ? 0 : c];
            history[c][0] = x[m];
            history[c][1] = x[m + 1];
            history[c][2] = x[m + 1];
        }
    }
    limiterGain = gain;
}

} // namespace voskar
