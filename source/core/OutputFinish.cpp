#include "core/OutputFinish.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

namespace
{

// Both channels finite and at or below the soft clip's knee: nothing for the finish to change.
// Compared by bit patterns, which order like the magnitudes (a NaN or infinity lies above), so
// the compiler can take several samples at once.
bool withinKnee(const float* a, const float* b, int n) noexcept
{
    constexpr float knee = 0.9f;
    uint32_t kneeBits = 0;
    std::memcpy(&kneeBits, &knee, sizeof kneeBits);
    uint32_t largest = 0;
    for (int i = 0; i < n; ++i)
    {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        largest = std::max(largest, std::max(x & 0x7fffffffu, y & 0x7fffffffu));
    }
    return largest <= kneeBits;
}

} // namespace

FinishResult finishOutput(float* left, const float* processedRight, float* outRight, int n,
                          BypassRamp& bypass) noexcept
{
    FinishResult result;
    constexpr int run = 256;
    for (int start = 0; start < n; start += run)
    {
        const int m = std::min(run, n - start);
        float* const l0 = left + start;
        const float* const r0 = processedRight + start;
        // Not bypassed and no fade running: each frame passes at 1 x its value, and within the
        // knee the soft clip leaves it as it is.
        if (bypass.countdown == 0 && bypass.current == 0.0f && withinKnee(l0, r0, m))
        {
            if (outRight != nullptr && outRight != processedRight)
                std::copy(r0, r0 + m, outRight + start);
            else
                for (int i = 0; i < m; ++i)
                    l0[i] = (l0[i] + r0[i]) * 0.5f;
            continue;
        }
        for (int i = start; i < start + m; ++i)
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
    }
    return result;
}

} // namespace voskar
