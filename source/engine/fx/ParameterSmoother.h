#pragma once

#include <cstdint>

namespace kdv::fx
{

// Per-parameter glide state, stepped once per 32-sample grid point. Logarithmic parameters
// glide in the log2 domain so frequencies and times move by a constant ratio per step.
struct ParameterSmoother
{
    float current = 0.0f;
    float target = 0.0f;
    float coefficient = 1.0f;
    int32_t scaleKind = 0;
    float minimum = -1e30f;
    float maximum = 1e30f;
    float output = 0.0f;
    float lastRaw = 0.0f;
    bool instant = true;
    bool settled = false;

    // Moves one grid step toward raw and returns the smoothed, clamped value.
    float step(float raw, bool jump) noexcept;
};

} // namespace kdv::fx
