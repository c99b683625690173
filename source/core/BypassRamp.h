#pragma once

#include <cstdint>

namespace voskar
{

// A linear fade between the processed output (0) and silence (1) when the host toggles bypass.
struct BypassRamp
{
    float current = 0.0f;
    float target = 0.0f;
    int32_t countdown = 0;
    float step = 0.0f;
    int32_t steps = 0;

    // A new target starts a linear move over `steps` samples; the same target changes nothing.
    void setTarget(float t) noexcept
    {
        if (t == target)
            return;
        target = t;
        if (steps <= 0)
        {
            current = t;
            countdown = 0;
            return;
        }
        countdown = steps;
        step = (t - current) / static_cast<float>(steps);
    }

    float next() noexcept
    {
        if (countdown > 0 && --countdown == 0)
            current = target;
        else if (countdown > 0)
            current += step;
        return current;
    }
};

} // namespace voskar
