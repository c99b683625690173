#pragma once

#include <cstdint>

namespace voskar
{

// Oscillator shapes by number, shared by the main and the sub oscillator.
namespace oscillatorWave
{
constexpr int saw = 0;
constexpr int pulse = 1;
constexpr int square = 2;
constexpr int sine = 3;
constexpr int hazard = 4; // pulse plus a little saw
} // namespace oscillatorWave

// Naive shape value at phase q (cycles) and pulse width w.
float naiveWave(int wave, double q, double w) noexcept;

// A phase-accumulating oscillator whose steps are smoothed with cubic B-spline residuals. Each
// output sample waits two samples in a four-slot ring so that the corrections of steps on both
// sides of it can be added before it leaves.
struct BlepOscillator
{
    void reset() noexcept;

    // One sample; increment in cycles per sample, width used by the pulse and HAZARD shapes.
    float next(double increment, int wave, double width) noexcept;

    // n samples of next() with the same increment, shape and width into out.
    void run(float* out, int n, double increment, int wave, double width) noexcept;

    // Adds the residual of a step of height h that happened t samples before the current sample.
    void addBlepStep(double t, double h) noexcept;

    double phase = 0.0;
    float correction[4] = {};
    int32_t ringIndex = 0;
};

} // namespace voskar
