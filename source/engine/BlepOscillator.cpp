/*
 * Generates the basic shapes from a running phase and smooths their jumps. For each sample the
 * phase advances, every jump it crossed spreads a correction over the four-slot ring, and the
 * plain shape value goes in two slots ahead of the one being read. The output therefore lags the
 * phase by two samples, for the sine as well. Phase and ring carry over between calls, so run()
 * and next() can be mixed freely.
 */
#include "engine/BlepOscillator.h"

#include "engine/SafeClamp.h"

#include <cmath>

namespace voskar
{

namespace
{

constexpr double twoPi = 6.283185307179586;

// Residual of a unit step smoothed by the cubic B-spline, at distance x >= 0 from the step.
double splineResidual(double x) noexcept
{
    // The two pieces meet at x = 1, where both give 1/24. At x = 0 the value is one half, so a
    // step is split evenly around its own position, and from x = 2 on nothing is left.
    if (x <= 1.0)
    {
        const double x2 = x * x;
        return (2.75 - 4.0 * x + 2.0 * x2 * x - 0.75 * x2 * x2) / 6.0 + 1.0 / 24.0;
    }
    if (x < 2.0)
    {
        const double r = 2.0 - x;
        const double r2 = r * r;
        return r2 * r2 / 24.0;
    }
    return 0.0;
}

// The jump of each shape when the phase wraps from 1 to 0. It must match naiveWave: the saw falls
// from 1 to -1, the pulse rises by 2, and hazard combines them as 2 - 0.3 * 2 = 1.4.
constexpr double wrapStepHeight(int wave) noexcept
{
    switch (wave)
    {
    case oscillatorWave::saw:
        return -2.0;
    case oscillatorWave::pulse:
    case oscillatorWave::square:
        return 2.0;
    case oscillatorWave::hazard:
        return 1.4;
    default:
        return 0.0;
    }
}

constexpr bool hasFallingEdge(int wave) noexcept
{
    return wave == oscillatorWave::pulse || wave == oscillatorWave::square ||
           wave == oscillatorWave::hazard;
}

} // namespace

float naiveWave(int wave, double q, double w) noexcept
{
    switch (wave)
    {
    case oscillatorWave::saw:
        return static_cast<float>(2.0 * q - 1.0);
    // At w = 0.25 the levels are 1.5 and -0.5, which average to zero over the cycle; the jump
    // between them stays 2 at any width.
    case oscillatorWave::pulse:
        // Centred so that any width is free of DC.
        return static_cast<float>((q < w ? 1.0 : -1.0) - (2.0 * w - 1.0));
    case oscillatorWave::square:
        return q < 0.5 ? 1.0f : -1.0f;
    case oscillatorWave::sine:
        return static_cast<float>(std::sin(twoPi * q));
    case oscillatorWave::hazard:
        return naiveWave(oscillatorWave::pulse, q, w) + 0.3f * naiveWave(oscillatorWave::saw, q, w);
    default:
        return 0.0f;
    }
}

void BlepOscillator::reset() noexcept
{
    phase = 0.0;
    for (float& c : correction)
        c = 0.0f;
    ringIndex = 0;
}

// Slot j holds the sample that lies d = t - 2 + j after the step. For t = 0.25 the distances are
// -1.75, -0.75, 0.25 and 1.25: samples before the step are raised towards it and those after it
// are held back. With t between 0 and 1 the four slots cover the whole reach of the residual.
void BlepOscillator::addBlepStep(double t, double h) noexcept
{
    for (int j = 0; j < 4; ++j)
    {
        const double d = t - 2.0 + j;
        const double r = d >= 0.0 ? -splineResidual(d) : splineResidual(-d);
        correction[(ringIndex + j) & 3] += static_cast<float>(h * r);
    }
}

namespace
{

// next() for a shape known when compiling, so that none of its tests of the shape is left in
// the per-sample code.
template<int Wave>
float nextOf(BlepOscillator& o, double increment, double width) noexcept
{
    // Below half a cycle per sample, the phase wraps at most once per sample and each edge is
    // crossed at most once.
    const double inc = safeClamp(increment, 0.0, 0.49);
    constexpr bool widthShape = Wave == oscillatorWave::pulse || Wave == oscillatorWave::hazard;
    const double w = widthShape ? safeClamp(width, 0.05, 0.95) : 0.5;
    const double p = o.phase;
    double q = p + inc;

    if (Wave != oscillatorWave::sine && inc > 0.0)
    {
        constexpr double wrapHeight = wrapStepHeight(Wave);
        // The division gives the part of the sample left after the wrap: p = 0.9 and inc = 0.4
        // wrap a quarter of the way in, so t = 0.75. The small lower limit keeps rounding from
        // putting the step after the current sample, whose plain value has already jumped.
        if (wrapHeight != 0.0 && q >= 1.0)
            o.addBlepStep(safeClamp(1.0 - (1.0 - p) / inc, 1e-9, 1.0), wrapHeight);
        if constexpr (hasFallingEdge(Wave))
        {
            // The falling edge of this cycle, and that of the next one when the phase wraps past
            // it (written out: a loop over the two kept them in memory on every sample).
            const auto fallingEdge = [&](double e) {
                // Open at p and closed at q, so an edge landing exactly on a sample is counted
                // once, in the same sample where naiveWave's q < w test turns false.
                if (p < e && e <= q)
                    o.addBlepStep(safeClamp(1.0 - (e - p) / inc, 1e-9, 1.0), -2.0);
            };
            fallingEdge(w);
            fallingEdge(w + 1.0);
        }
    }

    if (q >= 1.0)
        q -= std::floor(q);
    o.phase = q;
    const float v = naiveWave(Wave, q, w);

    // The value is added, not stored, because this slot already holds corrections from earlier
    // steps. The slot read out must be cleared before the index moves on, as it becomes the
    // farthest one ahead for the next sample.
    o.correction[(o.ringIndex + 2) & 3] += v;
    const float out = o.correction[o.ringIndex];
    o.correction[o.ringIndex] = 0.0f;
    o.ringIndex = (o.ringIndex + 1) & 3;
    return out;
}

template<int Wave>
void runOf(BlepOscillator& o, float* out, int n, double increment, double width) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = nextOf<Wave>(o, increment, width);
}

} // namespace

// Picks the shape once for the whole run instead of once per sample.
void BlepOscillator::run(float* out, int n, double increment, int wave, double width) noexcept
{
    switch (wave)
    {
    case oscillatorWave::saw:
        return runOf<oscillatorWave::saw>(*this, out, n, increment, width);
    case oscillatorWave::pulse:
        return runOf<oscillatorWave::pulse>(*this, out, n, increment, width);
    case oscillatorWave::square:
        return runOf<oscillatorWave::square>(*this, out, n, increment, width);
    case oscillatorWave::sine:
        return runOf<oscillatorWave::sine>(*this, out, n, increment, width);
    case oscillatorWave::hazard:
        return runOf<oscillatorWave::hazard>(*this, out, n, increment, width);
    default:
        return runOf<-1>(*this, out, n, increment, width);
    }
}

float BlepOscillator::next(double increment, int wave, double width) noexcept
{
    switch (wave)
    {
    case oscillatorWave::saw:
        return nextOf<oscillatorWave::saw>(*this, increment, width);
    case oscillatorWave::pulse:
        return nextOf<oscillatorWave::pulse>(*this, increment, width);
    case oscillatorWave::square:
        return nextOf<oscillatorWave::square>(*this, increment, width);
    case oscillatorWave::sine:
        return nextOf<oscillatorWave::sine>(*this, increment, width);
    case oscillatorWave::hazard:
        return nextOf<oscillatorWave::hazard>(*this, increment, width);
    default:
        // An unknown shape: no steps and silence, as naiveWave gives.
        return nextOf<-1>(*this, increment, width);
    }
}

} // namespace voskar
