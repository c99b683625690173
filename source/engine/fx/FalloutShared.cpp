/*
 * Turns control values into the numbers the effect types work with: filter coefficients, names,
 * note lengths and exponential ranges. The functions keep no state of their own, and a filter
 * design writes only coefficients into the filter it is given. Control values are held to their
 * range before they serve as an index or an exponent.
 */
#include "engine/fx/FalloutShared.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{
constexpr double twoPi = 6.283185307179586476925;
} // namespace

void designBiquad(FxBiquad& filter, int32_t kind, double sampleRate, double frequencyHz,
                  double gainDb, double q) noexcept
{
    // Keeps the corner below half the sample rate, at most 21600 Hz at 48 kHz.
    const double f0 = std::min(std::max(frequencyHz, 10.0), 0.45 * sampleRate);
    // The divisor is 40 because the gain enters twice: at 12 dB a is about 2, and a peaking filter
    // reaches a squared, about 4, at its centre.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = twoPi * f0 / sampleRate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double rootA = 2.0 * std::sqrt(a) * alpha;

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (kind)
    {
    case biquadLowShelf:
        b0 = a * ((a + 1.0) - (a - 1.0) * cosW + rootA);
        b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW);
        b2 = a * ((a + 1.0) - (a - 1.0) * cosW - rootA);
        a0 = (a + 1.0) + (a - 1.0) * cosW + rootA;
        a1 = -2.0 * ((a - 1.0) + (a + 1.0) * cosW);
        a2 = (a + 1.0) + (a - 1.0) * cosW - rootA;
        break;
    case biquadPeaking:
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cosW;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha / a;
        break;
    case biquadHighShelf:
        b0 = a * ((a + 1.0) + (a - 1.0) * cosW + rootA);
        b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW);
        b2 = a * ((a + 1.0) + (a - 1.0) * cosW - rootA);
        a0 = (a + 1.0) - (a - 1.0) * cosW + rootA;
        a1 = 2.0 * ((a - 1.0) - (a + 1.0) * cosW);
        a2 = (a + 1.0) - (a - 1.0) * cosW - rootA;
        break;
    // An unknown kind also becomes a low-pass. It ignores the gain and passes a constant signal at
    // level 1.
    case biquadLowPass:
    default:
        b0 = b2 = (1.0 - cosW) / 2.0;
        b1 = 1.0 - cosW;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    }
    // The division is done in double precision before narrowing, and process can then do without
    // a0.
    filter.b0 = static_cast<float>(b0 / a0);
    filter.b1 = static_cast<float>(b1 / a0);
    filter.b2 = static_cast<float>(b2 / a0);
    filter.a1 = static_cast<float>(a1 / a0);
    filter.a2 = static_cast<float>(a2 / a0);
}

const char* fxTypeName(int32_t type) noexcept
{
    static constexpr const char* names[fxTypeCount] = {"Empty",   "VAPOR",   "FLUX",  "SPIN",
                                                       "RELAY",   "CHAMBER", "CRUSH", "SCORCH",
                                                       "SPECTRA", "GATE",    "WIDTH", "PLATE"};
    return names[std::clamp<int32_t>(type, 0, fxTypeCount - 1)];
}

double syncNoteBeats(float x) noexcept
{
    // Ascending, with triplet and dotted lengths between the straight ones. An x of 0.5 scales to
    // 6.4995 and so picks index 6, half a beat.
    static constexpr double beats[13] = {0.125,     1.0 / 6.0, 0.1875, 0.25, 1.0 / 3.0, 0.375, 0.5,
                                         2.0 / 3.0, 0.75,      1.0,    1.5,  2.0,       4.0};
    // Written so that a value that is not a number also takes the first length.
    const int index = x >= 0.0f ? static_cast<int>(std::min(x, 1.0f) * 12.999) : 0;
    return beats[std::clamp(index, 0, 12)];
}

int64_t syncedDelaySamples(float x, double tempo, double sampleRate) noexcept
{
    const double bpm = std::clamp(tempo, 20.0, 400.0);
    // Half a beat at 120 BPM and 48 kHz lasts 0.25 s, which is 12000 samples.
    return static_cast<int64_t>(std::nearbyint(syncNoteBeats(x) * 60.0 / bpm * sampleRate));
}

double expRange(float x, double lo, double hi) noexcept
{
    // Equal steps of x multiply the result by equal ratios: halfway between 0.05 and 5 lies 0.5.
    // Neither bound may be zero.
    return lo * std::pow(hi / lo, static_cast<double>(std::clamp(x, 0.0f, 1.0f)));
}

} // namespace voskar
