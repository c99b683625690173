/*
 * Glides a parameter toward its newest raw value by a fixed fraction of the remaining distance per
 * call, and settles exactly on it.
 */
#include "engine/fx/ParameterSmoother.h"

#include "engine/fx/Effect.h"

#include <algorithm>
#include <cmath>

namespace kdv::fx
{

float ParameterSmoother::step(float raw, bool jump) noexcept
{
    if (!jump && settled && raw == lastRaw)
        return output;
    const bool logDomain = scaleKind == static_cast<int32_t>(scaleLog);
    const float domain = logDomain ? std::log2(std::max(raw, 1e-9f)) : raw;
    const auto clamped = [this](float v) { return std::clamp(v, minimum, maximum); };
    if (jump)
    {
        current = target = domain;
        output = clamped(raw);
        lastRaw = raw;
        settled = true;
        return output;
    }
    lastRaw = raw;
    if (instant)
    {
        current = target = domain;
        output = clamped(raw);
        settled = true;
        return output;
    }
    target = domain;
    current += (target - current) * coefficient;
    // With coefficient 0.5 a glide from 0 to 1 gives 0.5, 0.75 and so on; closing the last tiny
    // gap ends it and enables the early return above.
    if (std::fabs(target - current) <= std::max(std::fabs(target), 1.0f) * 1e-6f)
        current = target;
    if (current == target)
    {
        settled = true;
        // Taken from raw, so a settled logarithmic value carries no rounding from log2 and exp2.
        output = clamped(raw);
    }
    else
    {
        settled = false;
        output = clamped(logDomain ? std::exp2(current) : current);
    }
    return output;
}

} // namespace kdv::fx
