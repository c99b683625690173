// The low-pass response the filter pictures plot.

#include "ui/toolkit/MetalPainters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar
{
namespace
{

float feedback(float resonance)
{
    return 0.57f * (2.0f - 0.25f * resonance) * 4.15f * resonance;
}

TEST(FilterCurve, ReferencePoints)
{
    EXPECT_FLOAT_EQ(filterCurveGain(0.0f, 1000.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(filterCurveGain(0.0f, 1000.0f, 0.0f, 1.0f), 1.0f);

    const auto k = 0.57f * 1.75f * 4.15f;
    EXPECT_NEAR(filterCurveGain(1000.0f, 1000.0f, 1.0f, 1.0f),
                (1.0f + k * 0.73f) / std::abs(k - 4.0f), 1e-3f);
    // At x = 0 the feedback takes level away and the numerator gives part of it back.
    EXPECT_NEAR(filterCurveGain(0.0f, 500.0f, 1.0f, 0.0f), (1.0f + k * 0.18f) / (1.0f + k), 1e-6f);
    // Without resonance: |(1 + jx)^4| at the cutoff is 4, and an octave up it falls 24 dB.
    EXPECT_NEAR(filterCurveGain(1000.0f, 1000.0f, 0.0f, 0.0f), 0.25f, 1e-6f);
    EXPECT_NEAR(filterCurveGain(2000.0f, 1000.0f, 0.0f, 0.0f), 1.0f / 25.0f, 1e-6f);
    // Out-of-range settings are clamped; a cutoff below 1 Hz counts as 1 Hz.
    EXPECT_FLOAT_EQ(filterCurveGain(300.0f, 800.0f, 3.0f, -2.0f),
                    filterCurveGain(300.0f, 800.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(filterCurveGain(2.0f, 0.0f, 0.0f, 0.0f),
                    filterCurveGain(2.0f, 1.0f, 0.0f, 0.0f));
}

TEST(FilterCurve, StaysFiniteWhereTheFeedbackMeetsItsPole)
{
    // Find a resonance whose feedback is exactly 4 in single precision: at the cutoff the
    // response's denominator is then exactly zero.
    float exact = -1.0f;
    for (float r = 0.95f; r < 0.97f && exact < 0.0f; r = std::nextafter(r, 1.0f))
        if (feedback(r) == 4.0f)
            exact = r;
    ASSERT_GE(exact, 0.0f) << "no resonance gives a feedback of exactly 4";

    for (const auto amount : {0.0f, 1.0f})
    {
        const auto gain = filterCurveGain(1000.0f, 1000.0f, exact, amount);
        EXPECT_TRUE(std::isfinite(gain)) << amount;
        EXPECT_GT(gain, 1.0e5f) << amount; // still the peak of the curve
    }
}

} // namespace
} // namespace voskar
