#pragma once

#include "core/BypassRamp.h"

namespace voskar
{

// Above 0.9 the output bends smoothly towards, and never reaches, full scale.
float softClip(float x) noexcept;

struct FinishResult
{
    int nonFiniteFrames = 0;
    bool clipped = false;
};

// The last touch on every sample frame: the bypass fade, the repair of non-finite samples
// (both channels of the frame become 0, counted once), the clip flag and the soft clip.
// `left` and `processedRight` hold the two processed channels; the result goes to `left`
// and `outRight`, or, for a mono output (`outRight` null), the average goes to `left`.
FinishResult finishOutput(float* left, const float* processedRight, float* outRight, int n,
                          BypassRamp& bypass) noexcept;

} // namespace voskar
