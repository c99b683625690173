/*
 * Drives a plate reverb with an impulse and checks its output and the gains it reports. WetPlate
 * sets the parameters, prepares the plate and returns its response as a Stereo pair, and rms
 * measures a stretch of one channel. Some tests hold a response against fixed bounds, while others
 * compare two plates sample by sample, so that one serves as the expected result for the other.
 * Exact comparisons rest on runs repeating bit for bit, which has its own test. The pre-delay
 * tests turn modulation off, since they predict output by shifting a reference response.
 */
#include "engine/fx/PlateReverb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kdv::fx
{
namespace
{

struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
};

ProcessSetup setupAt(double sampleRate, int32_t channels = 2)
{
    ProcessSetup setup;
    setup.sampleRate = sampleRate;
    setup.numChannels = channels;
    // Not the longest call made here: some tests hand process far more at once, up to 7520 samples
    // after a change at sample 480.
    setup.maxBlockSize = 512;
    return setup;
}

// A plate prepared fully wet, as the rack drives it, with the given parameter values.
struct WetPlate
{
    PlateReverb plate;

    WetPlate(double sampleRate, std::initializer_list<std::pair<int32_t, float>> values,
             int32_t channels = 2)
    {
        // The values go in before prepare, so the first sample already runs with them and no
        // pre-delay fade is pending. The pre-delay tests count on that when they expect exact
        // silence up to the delay.
        for (const auto& [index, value] : values)
            plate.setParameter(index, value);
        plate.setWetOnly(true);
        prepared = plate.prepare(setupAt(sampleRate, channels));
    }

    // Feeds an impulse on both channels, then silence, in blocks of an odd size so calls
    // straddle the update grid.
    Stereo impulse(int32_t samples)
    {
        // At least one sample is needed, because the impulse is written at index 0 without a
        // check.
        Stereo out{std::vector<float>(static_cast<size_t>(samples), 0.0f),
                   std::vector<float>(static_cast<size_t>(samples), 0.0f)};
        out.left[0] = 1.0f;
        out.right[0] = 1.0f;
        for (int32_t offset = 0; offset < samples; offset += 333)
        {
            // process works in place: each block still holds the input when it is handed over and
            // the response afterwards. 9000 samples make 27 blocks of 333 and a last one of 9.
            float* channels[] = {out.left.data() + offset, out.right.data() + offset};
            plate.process(channels, 2, std::min(333, samples - offset), {});
        }
        return out;
    }

    // What prepare returned. After a refused rate process leaves the buffers alone, so impulse
    // would hand back the bare impulse instead of a reverb tail.
    bool prepared = false;
};

// Root mean square over the half-open range from..to, summed in double so that long ranges of
// small squares keep their precision. The range must not be empty, as its length is the divisor,
// and to may equal the size.
double rms(const std::vector<float>& v, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(v[i]) * v[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(PlateReverb, TankGainAtTheDefaultsFollowsTheDecayTime)
{
    WetPlate w(48000.0, {});
    ASSERT_TRUE(w.prepared);
    // One sample is processed before the readings, so they show the values a running plate uses
    // and not just those left by prepare.
    w.impulse(1);
    // At 48 kHz and the default size the nominal length 4453 grows by a factor of about 1.613 to
    // 7182 samples.
    EXPECT_EQ(w.plate.scaledLength(4453), 7182);
    EXPECT_NEAR(w.plate.decayGain(), 0.5763, 1e-4);
    EXPECT_DOUBLE_EQ(w.plate.decayDiffusion(), 0.5);
    EXPECT_DOUBLE_EQ(w.plate.tailSeconds(), 4.02);
}

TEST(PlateReverb, GainAndDiffusionCapsStayInBounds)
{
    struct Case
    {
        double sampleRate;
        float decay;
        float size;
    };
    // The longest decay at the smallest size presses the gain towards its upper cap; the shortest
    // decay at larger sizes presses the allpass coefficients down. The last row is a moderate
    // setting between them.
    const Case cases[] = {{44100.0, 30.0f, 0.5f},
                          {192000.0, 30.0f, 0.5f},
                          {48000.0, 0.2f, 2.0f},
                          {96000.0, 0.2f, 1.0f},
                          {48000.0, 2.5f, 1.0f}};
    const float bases[] = {0.75f, 0.75f, 0.625f, 0.625f, 0.7f};
    for (const auto& c : cases)
    {
        WetPlate w(c.sampleRate,
                   {{PlateReverb::decayTimeSec, c.decay}, {PlateReverb::sizeScale, c.size}});
        ASSERT_TRUE(w.prepared);
        w.impulse(1);
        EXPECT_LE(w.plate.decayGain(), 0.9995);
        EXPECT_GE(w.plate.decayDiffusion(), 0.25);
        EXPECT_LE(w.plate.decayDiffusion(), 0.5);
        for (int32_t line = 0; line < 5; ++line)
        {
            const float coefficient = w.plate.allpassCoefficient(line);
            EXPECT_LE(coefficient, bases[line]);
            EXPECT_GT(coefficient, 0.0f);
            // The short first diffuser keeps its base at size 1; the longer lines are capped.
            if (c.decay <= 0.2f && line >= 2)
            {
                EXPECT_LT(coefficient, bases[line]) << c.sampleRate << " line " << line;
            }
        }
        EXPECT_LE(w.plate.allpassCoefficient(6), w.plate.decayDiffusion());
    }
}

TEST(PlateReverb, TailsStayFiniteAndDecayAtEveryRate)
{
    struct Case
    {
        double sampleRate;
        float decay;
        float size;
        float modDepth;
        float highCut;
        float damping;
        bool longTail;
    };
    // The rows pair low and high rates with extremes of size, modulation and filtering. longTail
    // picks which decay check applies at the end: the 30 s rows must still ring, the others must
    // have died away.
    const Case cases[] = {
        {44100.0, 0.5f, 1.0f, 0.3f, 12000.0f, 7000.0f, false},
        {192000.0, 0.5f, 2.0f, 1.0f, 20000.0f, 20000.0f, false},
        {96000.0, 0.2f, 0.5f, 0.0f, 1000.0f, 500.0f, false},
        {44100.0, 30.0f, 2.0f, 1.0f, 20000.0f, 20000.0f, true},
        {192000.0, 30.0f, 0.5f, 1.0f, 20000.0f, 20000.0f, true},
    };
    for (const auto& c : cases)
    {
        WetPlate w(c.sampleRate, {{PlateReverb::decayTimeSec, c.decay},
                                  {PlateReverb::sizeScale, c.size},
                                  {PlateReverb::modDepthMs, c.modDepth},
                                  {PlateReverb::highCutHz, c.highCut},
                                  {PlateReverb::dampingHz, c.damping},
                                  {PlateReverb::preDelayMs, 0.0f}});
        ASSERT_TRUE(w.prepared);
        // One and a half seconds, so the late window below ends exactly at the last sample: 66150
        // at 44.1 kHz.
        const auto n = static_cast<int32_t>(c.sampleRate * 1.5);
        const Stereo out = w.impulse(n);
        for (size_t i = 0; i < out.left.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
                << c.sampleRate << " at " << i;
            ASSERT_LT(std::fabs(out.left[i]), 4.0f);
        }
        const auto at = [&c](double seconds) {
            return static_cast<size_t>(seconds * c.sampleRate);
        };
        // The early window starts at 0.1 s, after the onset, and the late one more than a second
        // later. A long tail may lose at most about 10 dB between them (factor 0.3), a short one
        // must lose more than 60 dB (factor 1e-3).
        const double early = rms(out.left, at(0.1), at(0.3));
        const double late = rms(out.left, at(1.2), at(1.5));
        // Without this a silent plate would get past the short-tail rows' other bounds up to here,
        // and the ratio would say nothing.
        EXPECT_GT(early, 0.0);
        if (c.longTail)
            EXPECT_GT(late, 0.3 * early) << c.sampleRate;
        else
            EXPECT_LT(late, 1e-3 * early) << c.sampleRate << " decay " << c.decay;
    }
}

TEST(PlateReverb, RunsRepeatExactlyAndResetClearsTheTail)
{
    WetPlate a(48000.0, {});
    WetPlate b(48000.0, {});
    const Stereo first = a.impulse(9000);
    const Stereo second = b.impulse(9000);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.right, second.right);

    // 9000 samples leave the tank ringing, so any line that reset missed would show up in the
    // silent run. The comparison is with exact zero, not with a small threshold.
    a.plate.reset();
    Stereo silence{std::vector<float>(4000, 0.0f), std::vector<float>(4000, 0.0f)};
    float* channels[] = {silence.left.data(), silence.right.data()};
    a.plate.process(channels, 2, 4000, {});
    EXPECT_TRUE(
        std::all_of(silence.left.begin(), silence.left.end(), [](float v) { return v == 0.0f; }));

    // The silent run has moved the plate's running state on by 4000 samples; a second reset takes
    // it back to the start, so the response must equal the first one bit for bit.
    a.plate.reset();
    const Stereo again = a.impulse(9000);
    EXPECT_EQ(again.left, first.left);
}

TEST(PlateReverb, WidthZeroAndMonoGiveTheMidSignal)
{
    WetPlate stereo(48000.0, {{PlateReverb::width, 0.0f}});
    WetPlate mono(48000.0, {{PlateReverb::width, 0.0f}}, 1);
    WetPlate wide(48000.0, {{PlateReverb::width, 2.0f}});
    ASSERT_TRUE(mono.prepared);
    const Stereo s = stereo.impulse(6000);
    const Stereo wideOut = wide.impulse(6000);
    std::vector<float> m(6000, 0.0f);
    m[0] = 1.0f;
    float* channels[] = {m.data()};
    // The mono plate gets all 6000 samples in one call while the stereo one got blocks of 333, so
    // the comparison below also shows that block size does not change the result.
    mono.plate.process(channels, 1, 6000, {});
    EXPECT_EQ(s.left, s.right);
    for (size_t i = 0; i < m.size(); ++i)
    {
        ASSERT_FLOAT_EQ(m[i], s.left[i]) << i;
        // Half the sum of left and right is the mid signal. Width may only change the difference
        // between the channels, so even at width 2 the mid must match the width 0 output.
        ASSERT_NEAR((wideOut.left[i] + wideOut.right[i]) * 0.5f, s.left[i], 1e-6) << i;
    }
    EXPECT_NE(wideOut.left, wideOut.right);
}

TEST(PlateReverb, PreDelayShiftsTheWholeResponse)
{
    struct Case
    {
        double sampleRate;
        float preDelayMs;
    };
    const Case cases[] = {{48000.0, 100.0f}, {44100.0, 250.0f}, {192000.0, 7.5f}};
    for (const auto& c : cases)
    {
        // With modulation on, the delayed impulse could meet the tank at another point of the
        // modulation cycle, and a plain shift would no longer describe the response.
        WetPlate none(c.sampleRate,
                      {{PlateReverb::preDelayMs, 0.0f}, {PlateReverb::modDepthMs, 0.0f}});
        WetPlate delayed(c.sampleRate, {{PlateReverb::preDelayMs, c.preDelayMs},
                                        {PlateReverb::modDepthMs, 0.0f}});
        // The delay rounded to whole samples: 4800, 11025 and 1440 for the three cases.
        const auto shift = static_cast<size_t>(std::lround(c.preDelayMs * 0.001 * c.sampleRate));
        const auto n = static_cast<int32_t>(shift) + 8000;
        const Stereo a = none.impulse(n);
        const Stereo b = delayed.impulse(n);
        for (size_t i = 0; i < shift; ++i)
            ASSERT_EQ(b.left[i], 0.0f) << i;
        for (size_t i = 0; i + shift < b.left.size(); ++i)
            ASSERT_NEAR(b.left[i + shift], a.left[i], 1e-6) << c.sampleRate << " at " << i;
    }
}

// Setting a new pre-delay while audio runs fades from the old tap to the new one, and a change
// made during a fade waits for its end. The tank is linear and unmodulated here, so the output
// must be a weighted sum of shifted copies of the response without pre-delay, one Term for each
// tap the impulse leaves.
TEST(PlateReverb, PreDelayChangesCrossfadeAndQueueOne)
{
    struct Change
    {
        int32_t atSample;
        float preDelayMs;
    };
    struct Term
    {
        float weight;
        size_t shift;
    };
    struct Case
    {
        double sampleRate;
        std::vector<Change> changes;
        std::vector<Term> expected;
    };
    // At 48 kHz 20 ms is 960 samples: a change at sample 480 fades the old tap out by sample 1440,
    // so the impulse leaves the old tap at half weight and the new one at full weight. At 44.1 kHz
    // the fade ends between grid points and the queued change starts on the next sample; its
    // position sums steps of 1/882 and reaches 1 only on the 883rd.
    const float share = 1.0f - 402.0f / 882.0f;
    // The first fade starts at sample 480 and takes 883 steps, so the queued one starts at 1363.
    // The impulse leaves the 40 ms tap at sample 1764, 401 steps into that fade, at a weight of
    // about 0.545.
    const float queuedShare = 1.0f - 401.0f / 882.0f;
    // In the 48 kHz case with a queued change the second fade runs from sample 1440 to 2400, so
    // the impulse at the 40 ms tap (1920) is halfway through it. In the last case the second
    // change asks for the delay already being faded to, so nothing more is queued.
    const Case cases[] = {
        {44100.0, {{480, 40.0f}, {800, 60.0f}}, {{share, 882}, {queuedShare, 1764}, {1.0f, 2646}}},
        {48000.0, {{480, 40.0f}}, {{0.5f, 960}, {1.0f, 1920}}},
        {48000.0, {{480, 40.0f}, {800, 60.0f}}, {{0.5f, 960}, {0.5f, 1920}, {1.0f, 2880}}},
        {48000.0, {{480, 40.0f}, {800, 40.0f}}, {{0.5f, 960}, {1.0f, 1920}}},
    };
    for (const auto& c : cases)
    {
        WetPlate reference(c.sampleRate,
                           {{PlateReverb::preDelayMs, 0.0f}, {PlateReverb::modDepthMs, 0.0f}});
        const Stereo a = reference.impulse(8000);
        WetPlate w(c.sampleRate,
                   {{PlateReverb::preDelayMs, 20.0f}, {PlateReverb::modDepthMs, 0.0f}});
        std::vector<float> left(8000, 0.0f);
        std::vector<float> right(8000, 0.0f);
        left[0] = right[0] = 1.0f;
        int32_t done = 0;
        for (size_t k = 0; k <= c.changes.size(); ++k)
        {
            // Each pass runs up to the next change and then sets it, so the change falls on an
            // exact sample. The extra pass after the last change runs out the remaining samples.
            const int32_t until = k < c.changes.size() ? c.changes[k].atSample : 8000;
            float* channels[] = {left.data() + done, right.data() + done};
            w.plate.process(channels, 2, until - done, {});
            done = until;
            if (k < c.changes.size())
                w.plate.setParameter(PlateReverb::preDelayMs, c.changes[k].preDelayMs);
        }
        for (size_t n = 0; n < left.size(); ++n)
        {
            float expected = 0.0f;
            for (const auto& term : c.expected)
                if (n >= term.shift)
                    expected += term.weight * a.left[n - term.shift];
            ASSERT_NEAR(left[n], expected, 2e-5)
                << c.sampleRate << ", " << c.changes.size() << " changes, at " << n;
        }
    }
}

TEST(PlateReverb, CutoffsNearTheTopSwitchTheirFilterOff)
{
    struct Case
    {
        double sampleRate;
        int32_t parameter;
        float frequency;
        bool filtered;
    };
    // Off at or above 19998 Hz or 0.45 of the rate (19845 Hz at 44.1 kHz).
    const Case cases[] = {
        {192000.0, PlateReverb::highCutHz, 19999.0f, false},
        {192000.0, PlateReverb::highCutHz, 19990.0f, true},
        {44100.0, PlateReverb::highCutHz, 19900.0f, false},
        {44100.0, PlateReverb::highCutHz, 19800.0f, true},
        {96000.0, PlateReverb::dampingHz, 19998.0f, false},
        {96000.0, PlateReverb::dampingHz, 19000.0f, true},
        {44100.0, PlateReverb::dampingHz, 19850.0f, false},
    };
    for (const auto& c : cases)
    {
        // At 20000 Hz the filter is off at every rate used here. A probe whose filter is off too
        // must match bit for bit, since its cutoff then has no effect; one just below the limit
        // must differ.
        WetPlate off(c.sampleRate, {{c.parameter, 20000.0f}});
        WetPlate probe(c.sampleRate, {{c.parameter, c.frequency}});
        // Long enough for the damped tank to reach the taps.
        const auto n = static_cast<int32_t>(c.sampleRate * 0.5);
        const Stereo a = off.impulse(n);
        const Stereo b = probe.impulse(n);
        EXPECT_EQ(a.left != b.left, c.filtered)
            << c.sampleRate << " " << c.parameter << " " << c.frequency;
    }
}

TEST(PlateReverb, RefusedRateLeavesAudioUntouched)
{
    // 32 kHz is a rate prepare refuses. Calling process afterwards must still be possible and must
    // pass the audio through.
    PlateReverb plate;
    EXPECT_FALSE(plate.prepare(setupAt(32000.0)));
    std::vector<float> left(100, 0.5f);
    std::vector<float> right(100, -0.5f);
    float* channels[] = {left.data(), right.data()};
    plate.process(channels, 2, 100, {});
    EXPECT_EQ(left[99], 0.5f);
    EXPECT_EQ(right[99], -0.5f);
}

TEST(PlateReverb, LineMemoryGrowsWithTheSampleRate)
{
    PlateReverb low;
    PlateReverb high;
    ASSERT_TRUE(low.prepare(setupAt(44100.0)));
    ASSERT_TRUE(high.prepare(setupAt(192000.0)));
    EXPECT_GT(low.memoryBytes(), 0u);
    // The rates differ by a factor of 4.35, so a factor of 4 leaves a little room for memory that
    // does not grow with the rate.
    EXPECT_GT(high.memoryBytes(), 4 * low.memoryBytes());
}

} // namespace
} // namespace kdv::fx
