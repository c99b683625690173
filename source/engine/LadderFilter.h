#pragma once

#include <cstdint>

namespace voskar
{

// The four-stage resonant low-pass filter of the voice, run at the oversampled rate, with the DC
// blocker behind it. Its coefficients follow the cutoff and resonance streams once per base-rate
// sample (setControl); processSample runs once per oversampled sample.
struct LadderFilter
{
    // Clears the stage, DC and peak states; the coefficients stay.
    void clearState() noexcept;

    // cutoffHz and resonance (0..1) of the base-rate sample, bassBoost 0..1, peakMode 0 "Classic",
    // 1 "Clean", 2 "Open".
    void setControl(float cutoffHz, float resonance, float bassBoost, int peakModeChoice) noexcept;

    // One oversampled sample through the ladder and the DC blocker.
    float processSample(float x) noexcept;

    // count base-rate samples of factor oversampled samples each, in place: before base sample i
    // the coefficients follow cutoffHz[i] and resonance[i] as setControl does.
    void processOversampled(float* x, int count, int factor, const float* cutoffHz,
                            const float* resonance, float bassBoost, int peakModeChoice) noexcept;

    double oversampledRate = 96000.0;
    float g = 0.5f; // one-pole gain G of each stage
    float g2 = 0.25f;
    float g3 = 0.125f;
    float g4 = 0.0625f;
    float feedback = 0.0f;
    float feedbackDivisor = 1.0f; // 1 + feedback * g4
    float inputGain = 1.0f;
    float dcCoefficient = 0.9997f;
    float dcPrevIn = 0.0f;
    float dcOut = 0.0f;
    float stage[4] = {};
    int32_t peakMode = 0;
    float peakCoefficient = 0.01f;
    float peakState = 0.0f;
    // What g was last worked out for; the tangent is skipped while the cutoff stays.
    float gCutoffHz = -1.0f;
    double gRate = 0.0;

private:
    template<int Mode>
    void runOversampled(float* x, int count, int factor, const float* cutoffHz,
                        const float* resonance, float bassBoost) noexcept;
};

// The DC blocker's 5 Hz pole and the "Open" peak follower's 150 Hz one-pole at a new rate.
void setOversampledRate(LadderFilter& filter, double rate) noexcept;

} // namespace voskar
