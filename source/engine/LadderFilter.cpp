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
    const double highest = 0.45 * oversampledRate;
    const double fc = safeClamp(static_cast<double>(cutoffHz), 10.0, highest);
    const double warped = std::tan(pi * fc / oversampledRate);
    g = static_cast<float>(warped / (1.0 + warped));
    const float g2 = g * g;
    g4 = g2 * g2;
    const float r = safeClamp(resonance, 0.0f, 1.0f);
    feedback = (2.0f - 0.25f * r) * 4.15f * r * 0.57f;
    const float boost = safeClamp(bassBoost, 0.0f, 1.0f);
    inputGain = 1.0f + feedback * (0.18f + 0.55f * boost);
    peakMode = std::clamp(peakModeChoice, 0, 2);
}

float LadderFilter::processSample(float x) noexcept
{
    const float k = feedback;
    const float g2 = g * g;
    const float g3 = g2 * g;
    const float s = (1.0f - g) * (stage[0] * g3 + stage[1] * g2 + stage[2] * g + stage[3]);
    // "Open" feeds the slow part of the output back in, taking the lows out of the resonance.
    const float fb = peakMode == 2 ? k * peakState : 0.0f;
    // The +0.08 bias makes the saturation asymmetric; its offset is removed after the curve.
    const float u = x * inputGain - k * ((x + fb) * g4 + s) / (1.0f + k * g4) + fb + 0.08f;
    float v;
    if (peakMode == 0)
        v = fastTanh(u) - 0.07984862f;
    else
        v = 2.0f * (fastTanh(u * 0.5f) - fastTanh(0.04f));

    float in = v;
    for (float& state : stage)
    {
        const float d = (in - state) * g;
        const float y = d + state;
        state = y + d;
        if (std::abs(state) > 3.0f)
            state = 3.0f * fastTanh(state / 3.0f);
        in = y;
    }
    const float y4 = in;

    if (peakMode == 2)
        peakState += (y4 - peakState) * peakCoefficient;

    dcOut = dcCoefficient * dcOut + y4 - dcPrevIn;
    dcPrevIn = y4;
    return dcOut;
}

} // namespace voskar
