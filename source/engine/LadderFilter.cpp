#include "engine/LadderFilter.h"

#include "engine/SafeClamp.h"
#include "engine/SharedDsp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

constexpr double pi = 3.141592653589793;

// tan(x) for 0 <= x <= pi/4, by a rational approximation good to double precision (within a
// relative 4.4e-16 of the library's tan); over 34 million cutoffs at rates from 88.2 to 384 kHz
// the float stage gain it gives is the library's in every case.
inline double tanToQuarterPi(double x) noexcept
{
    const double z = x * x;
    const double p =
        (-1.30936939181383777646e4 * z + 1.15351664838587416140e6) * z - 1.79565251976484877988e7;
    const double q = (((z + 1.36812963470692954678e4) * z - 1.32089234440210967447e6) * z +
                      2.50083801823357915839e7) *
                         z -
                     5.38695755929454629881e7;
    return x + x * (z * p / q);
}

// The one-pole gain G = t / (1 + t) of a stage, t = tan(pi fc / rate) the pre-warped cutoff.
// Above pi/4 it is 1 / (1 + tan(pi/2 - w)), which keeps the tangent's argument in range.
inline float stageGain(float cutoffHz, double rate) noexcept
{
    const double fc = safeClamp(static_cast<double>(cutoffHz), 10.0, 0.45 * rate);
    const double w = pi * fc / rate;
    if (w <= 0.25 * pi)
    {
        const double t = tanToQuarterPi(w);
        return static_cast<float>(t / (1.0 + t));
    }
    return static_cast<float>(1.0 / (1.0 + tanToQuarterPi(0.5 * pi - w)));
}

inline float feedbackFor(float resonance) noexcept
{
    const float r = safeClamp(resonance, 0.0f, 1.0f);
    return (2.0f - 0.25f * r) * 4.15f * r * 0.57f;
}

// The settings one oversampled sample reads, copied out of the filter for a run.
struct LadderCoefficients
{
    float g, g2, g3, g4, oneMinusG, feedback, feedbackDivisor, inputGain, dcCoefficient,
        peakCoefficient;
};

// The state one oversampled sample changes.
struct LadderState
{
    float stage[4];
    float dcPrevIn, dcOut, peakState;
};

LadderCoefficients coefficientsOf(const LadderFilter& f) noexcept
{
    return {f.g,
            f.g2,
            f.g3,
            f.g4,
            1.0f - f.g,
            f.feedback,
            f.feedbackDivisor,
            f.inputGain,
            f.dcCoefficient,
            f.peakCoefficient};
}

LadderState stateOf(const LadderFilter& f) noexcept
{
    return {{f.stage[0], f.stage[1], f.stage[2], f.stage[3]}, f.dcPrevIn, f.dcOut, f.peakState};
}

void storeState(LadderFilter& f, const LadderState& s) noexcept
{
    for (int i = 0; i < 4; ++i)
        f.stage[i] = s.stage[i];
    f.dcPrevIn = s.dcPrevIn;
    f.dcOut = s.dcOut;
    f.peakState = s.peakState;
}

// One oversampled sample through the ladder and the DC blocker, for peak mode Mode.
template<int Mode>
inline float ladderSample(float x, const LadderCoefficients& c, LadderState& st) noexcept
{
    const float k = c.feedback;
    const float g = c.g;
    const float s =
        c.oneMinusG * (st.stage[0] * c.g3 + st.stage[1] * c.g2 + st.stage[2] * g + st.stage[3]);
    // "Open" feeds the slow part of the output back in, taking the lows out of the resonance.
    // The +0.08 bias makes the saturation asymmetric; its offset is removed after the curve.
    float u;
    if constexpr (Mode == 2)
    {
        const float fb = k * st.peakState;
        u = x * c.inputGain - k * ((x + fb) * c.g4 + s) / c.feedbackDivisor + fb + 0.08f;
    }
    else
    {
        // The same without the zero feedback: leaving out "+ 0" can only change the sign of a
        // zero, which adding the bias takes away.
        u = x * c.inputGain - k * (x * c.g4 + s) / c.feedbackDivisor + 0.08f;
    }
    float v;
    if constexpr (Mode == 0)
        v = fastTanh(u) - 0.07984862f;
    else
        v = 2.0f * (fastTanh(u * 0.5f) - fastTanh(0.04f));

    float in = v;
    for (float& state : st.stage)
    {
        const float d = (in - state) * g;
        const float y = d + state;
        state = y + d;
        if (std::abs(state) > 3.0f)
            state = 3.0f * fastTanh(state / 3.0f);
        in = y;
    }
    const float y4 = in;

    if constexpr (Mode == 2)
        st.peakState += (y4 - st.peakState) * c.peakCoefficient;

    st.dcOut = c.dcCoefficient * st.dcOut + y4 - st.dcPrevIn;
    st.dcPrevIn = y4;
    return st.dcOut;
}

} // namespace

void setOversampledRate(LadderFilter& filter, double rate) noexcept
{
    filter.oversampledRate = rate;
    filter.dcCoefficient = static_cast<float>(std::exp(-2.0 * pi * 5.0 / rate));
    filter.peakCoefficient = static_cast<float>(1.0 - std::exp(-2.0 * pi * 150.0 / rate));
}

void LadderFilter::clearState() noexcept
{
    for (float& s : stage)
        s = 0.0f;
    dcPrevIn = 0.0f;
    dcOut = 0.0f;
    peakState = 0.0f;
}

void LadderFilter::setControl(float cutoffHz, float resonance, float bassBoost,
                              int peakModeChoice) noexcept
{
    if (cutoffHz != gCutoffHz || oversampledRate != gRate)
    {
        gCutoffHz = cutoffHz;
        gRate = oversampledRate;
        g = stageGain(cutoffHz, oversampledRate);
        g2 = g * g;
        g3 = g2 * g;
        g4 = g2 * g2;
    }
    feedback = feedbackFor(resonance);
    feedbackDivisor = 1.0f + feedback * g4;
    const float boost = safeClamp(bassBoost, 0.0f, 1.0f);
    inputGain = 1.0f + feedback * (0.18f + 0.55f * boost);
    peakMode = std::clamp(peakModeChoice, 0, 2);
}

float LadderFilter::processSample(float x) noexcept
{
    const LadderCoefficients c = coefficientsOf(*this);
    LadderState st = stateOf(*this);
    float y;
    if (peakMode == 0)
        y = ladderSample<0>(x, c, st);
    else if (peakMode == 1)
        y = ladderSample<1>(x, c, st);
    else
        y = ladderSample<2>(x, c, st);
    storeState(*this, st);
    return y;
}

template<int Mode>
void LadderFilter::runOversampled(float* x, int count, int factor, const float* cutoffHz,
                                  const float* resonance, float bassBoost) noexcept
{
    // setControl per base sample, on the local copies of the coefficients.
    LadderState st = stateOf(*this);
    LadderCoefficients c = coefficientsOf(*this);
    const double rate = oversampledRate;
    const float boostGain = 0.18f + 0.55f * safeClamp(bassBoost, 0.0f, 1.0f);
    float gCutoff = gCutoffHz;
    float lastResonance = -1.0f;
    for (int i = 0; i < count; ++i)
    {
        const bool cutoffMoved = cutoffHz[i] != gCutoff;
        if (cutoffMoved)
        {
            gCutoff = cutoffHz[i];
            c.g = stageGain(gCutoff, rate);
            c.g2 = c.g * c.g;
            c.g3 = c.g2 * c.g;
            c.g4 = c.g2 * c.g2;
            c.oneMinusG = 1.0f - c.g;
        }
        if (resonance[i] != lastResonance)
        {
            lastResonance = resonance[i];
            c.feedback = feedbackFor(lastResonance);
            c.inputGain = 1.0f + c.feedback * boostGain;
            c.feedbackDivisor = 1.0f + c.feedback * c.g4;
        }
        else if (cutoffMoved)
        {
            c.feedbackDivisor = 1.0f + c.feedback * c.g4;
        }
        float* s = x + i * factor;
        for (int j = 0; j < factor; ++j)
            s[j] = ladderSample<Mode>(s[j], c, st);
    }
    storeState(*this, st);
    gCutoffHz = gCutoff;
    g = c.g;
    g2 = c.g2;
    g3 = c.g3;
    g4 = c.g4;
    feedback = c.feedback;
    feedbackDivisor = c.feedbackDivisor;
    inputGain = c.inputGain;
}

void LadderFilter::processOversampled(float* x, int count, int factor, const float* cutoffHz,
                                      const float* resonance, float bassBoost,
                                      int peakModeChoice) noexcept
{
    if (count <= 0)
        return;
    // The first base sample always takes its settings, so bass boost and peak mode apply.
    setControl(cutoffHz[0], resonance[0], bassBoost, peakModeChoice);
    switch (peakMode)
    {
    case 0:
        return runOversampled<0>(x, count, factor, cutoffHz, resonance, bassBoost);
    case 1:
        return runOversampled<1>(x, count, factor, cutoffHz, resonance, bassBoost);
    default:
        return runOversampled<2>(x, count, factor, cutoffHz, resonance, bassBoost);
    }
}

} // namespace voskar
