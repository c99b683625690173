#include "core/OutputFinish.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

float softClip(float x) noexcept
{
    const float a = std::abs(x);
    if (a <= 0.9f)
        return x;
    // In single precision the curve rounds up to exactly 1.0 for loud input; the largest
    // float below 1.0 keeps the promise that full scale is never reached.
    const float y = std::min(0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f), 0.99999994f);
    return x < 0.0f ? -y : y;
}

FinishResult finishOutput(float* left, const float* processedRight, float* outRight, int n,
                          BypassRamp& bypass) noexcept
{
    FinishResult result;
    for (int i = 0; i < n; ++i)
    {
        const float b = bypass.next();
        float l = (1.0f - b) * left[i];
        float r = (1.0f - b) * processedRight[i];
        if (!std::isfinite(l) || !std::isfinite(r))
        {
            l = r = 0.0f;
            ++result.nonFiniteFrames;
        }
        if (std::abs(l) > 1.0f || std::abs(r) > 1.0f)
            result.clipped = true;
        if (outRight != nullptr)
        {
            left[i] = softClip(l);
            outRight[i] = softClip(r);
        }
        else
        {
            left[i] = softClip((l + r) * 0.5f);
        }
    }
    return result;
}

} // namespace voskar
