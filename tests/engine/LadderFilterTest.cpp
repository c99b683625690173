/*
 * Measures a ladder filter from the outside: it is fed a kick, noise or a sine, and frequency,
 * level or gain is read from the output. A filter needs its oversampled rate, a cleared state and
 * then its controls before it processes anything. The modes appear as numbers: 0 is Classic, 1 is
 * Clean and 2 is Open. Only the coefficient and cutoff tests look at the filter's fields.
 */
#include "engine/LadderFilter.h"

#include "SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voskar
{
namespace
{

// Gives a filter that starts from silence at the given rate. The controls are still unset, so the
// caller has to call setControl before processing.
LadderFilter preparedFilter(double rate)
{
    LadderFilter filter;
    setOversampledRate(filter, rate);
    filter.clearState();
    return filter;
}

TEST(LadderFilter, OversampledRateSetsTheDcAndPeakCoefficients)
{
    LadderFilter filter;
    setOversampledRate(filter, 96000.0);
    EXPECT_EQ(filter.oversampledRate, 96000.0);
    // Both tolerances are half a unit in the last digit written, so the values must round to these
    // numbers.
    EXPECT_NEAR(filter.dcCoefficient, 0.99967, 5e-6);
    EXPECT_NEAR(filter.peakCoefficient, 0.009769, 5e-7);
}

TEST(LadderFilter, CutoffIsLimitedTo10HzAndJustBelowNyquist)
{
    const double rate = 88200.0;
    const struct
    {
        float asked;
        float limit;
    } cases[] = {
        {1.0f, 10.0f},
        {-100.0f, 10.0f},
        {std::numeric_limits<float>::quiet_NaN(), 10.0f},
        {1.0e6f, static_cast<float>(0.45 * rate)},
    };
    for (const auto& c : cases)
    {
        // The limits are checked by comparison: a filter asked for too much must get the same g as
        // one asked for the limit itself. At 88200 Hz the upper limit is 0.45 * 88200 = 39690 Hz,
        // below the Nyquist frequency of 44100 Hz. NaN takes the lower limit.
        LadderFilter asked = preparedFilter(rate);
        LadderFilter limit = preparedFilter(rate);
        asked.setControl(c.asked, 0.5f, 0.0f, 0);
        limit.setControl(c.limit, 0.5f, 0.0f, 0);
        EXPECT_EQ(asked.g, limit.g) << c.asked;
    }
}

// "Open" takes its slow part out of the feedback, which also damps the loop; it is left out here.
TEST(LadderFilter, FullResonanceSelfOscillatesNearTheCutoff)
{
    for (const double rate : {96000.0, 192000.0})
        for (const int mode : {0, 1})
            for (const float cutoff : {250.0f, 1000.0f, 4000.0f})
            {
                LadderFilter filter = preparedFilter(rate);
                filter.setControl(cutoff, 1.0f, 0.0f, mode);
                std::vector<float> input(static_cast<size_t>(rate), 0.0f);
                // A single kick, as a filter at rest with silent input would have nothing to build
                // an oscillation from.
                input[0] = 0.1f;
                const auto out = test::processAll(filter, input);
                // Only the last quarter of the second is measured, when the start has settled. At
                // 250 Hz that still leaves about 62 cycles.
                const size_t tail = out.size() * 3 / 4;
                const double f = test::zeroCrossingFrequency(out, rate, tail);
                EXPECT_NEAR(f / cutoff, 1.0, 0.02)
                    << "mode " << mode << " cutoff " << cutoff << " at " << rate << ": " << f;
                // The level is checked too, since a frequency could also be read from a remainder
                // that is dying away.
                EXPECT_GT(test::rms(out, tail, out.size()), 0.03) << mode << " " << cutoff;

                // Below full resonance the same kick dies away.
                LadderFilter damped = preparedFilter(rate);
                damped.setControl(cutoff, 0.5f, 0.0f, mode);
                const auto quiet = test::processAll(damped, input);
                EXPECT_LT(test::rms(quiet, tail, quiet.size()), 1e-5) << mode << " " << cutoff;
            }
}

TEST(LadderFilter, ResonantPeakFollowsTheCutoff)
{
    const double rate = 96000.0;
    const auto noise = test::whiteNoise(static_cast<size_t>(rate), 99u);
    double previous = 0.0;
    for (const float cutoff : {300.0f, 600.0f, 1200.0f, 2400.0f, 4800.0f})
    {
        LadderFilter filter = preparedFilter(rate);
        filter.setControl(cutoff, 0.85f, 0.0f, 0);
        // Each cutoff gets the same noise, copied and turned down to a tenth, so the peaks differ
        // through the filter alone.
        std::vector<float> input(noise);
        for (float& x : input)
            x *= 0.1f;
        const double peak = test::spectralPeak(test::processAll(filter, input), rate, 13, 50.0);
        EXPECT_NEAR(peak / cutoff, 1.0, 0.1) << cutoff << ": peak at " << peak;
        // The 10 % tolerance is far narrower than the octave between cutoffs, and the peak must
        // also rise at each step.
        EXPECT_GT(peak, previous);
        previous = peak;
    }
}

// Gain at the frequency f alone, so harmonics added by the filter do not count. Input and output
// are measured over the same second half, which leaves out the start.
double gainAt(int mode, float resonance, float cutoff, double f, float amplitude)
{
    const double rate = 96000.0;
    LadderFilter filter = preparedFilter(rate);
    filter.setControl(cutoff, resonance, 0.0f, mode);
    const auto input = test::sine(static_cast<size_t>(rate), f, rate, amplitude);
    const auto out = test::processAll(filter, input);
    const size_t settled = out.size() / 2;
    return test::amplitudeAt(out, f, rate, settled) / test::amplitudeAt(input, f, rate, settled);
}

TEST(LadderFilterPeakModes, ClassicAndCleanAgreeOnSmallSignalsButCleanHasMoreHeadroom)
{
    const double smallClassic = gainAt(0, 0.4f, 1000.0f, 200.0, 0.01f);
    const double smallClean = gainAt(1, 0.4f, 1000.0f, 200.0, 0.01f);
    EXPECT_NEAR(test::decibels(smallClean / smallClassic), 0.0, 0.5);

    // 400 times the small amplitude, enough to drive the modes apart: Clean must keep at least 1.4
    // times the gain of Classic.
    const double loudClassic = gainAt(0, 0.4f, 1000.0f, 200.0, 4.0f);
    const double loudClean = gainAt(1, 0.4f, 1000.0f, 200.0, 4.0f);
    EXPECT_GT(loudClean, 1.4 * loudClassic);
}

TEST(LadderFilterPeakModes, OpenKeepsTheLowsOutOfTheResonance)
{
    for (const float resonance : {0.6f, 0.9f})
    {
        // 50 Hz is 40 times below the cutoff, so the gain shows what resonance does to the lows.
        // The small amplitude keeps saturation out of the comparison.
        const double classic = gainAt(0, resonance, 2000.0f, 50.0, 0.05f);
        const double clean = gainAt(1, resonance, 2000.0f, 50.0, 0.05f);
        const double open = gainAt(2, resonance, 2000.0f, 50.0, 0.05f);
        EXPECT_GT(open, 2.0 * classic) << resonance;
        EXPECT_GT(open, 2.0 * clean) << resonance;
        // Without resonance the modes hardly differ.
        EXPECT_NEAR(gainAt(2, 0.0f, 2000.0f, 50.0, 0.05f), gainAt(1, 0.0f, 2000.0f, 50.0, 0.05f),
                    0.01);
    }
}

} // namespace
} // namespace voskar
