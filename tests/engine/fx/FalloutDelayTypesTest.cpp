#include "engine/SignalMeasure.h"
#include "engine/fx/FalloutRun.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

using FalloutDelayTypes = FalloutTypeTest;

TEST_F(FalloutDelayTypes, RelayDelaysBySyncedOrFreeTimeAndRepeatsOnceWithoutFeedback)
{
    struct Case
    {
        const char* what;
        float time, free, freeMs;
        double tempo;
        size_t delay;
    };
    const Case cases[] = {
        {"one beat at 120 BPM", 0.7f, 0.0f, 0.0f, 120.0, 24000},
        {"free 10 ms", 0.7f, 1.0f, 0.0f, 120.0, 480},
        {"1/32 at a tempo held to 20 BPM", 0.0f, 0.0f, 0.0f, 10.0, 18000},
        {"one bar at 20 BPM, cut to the line", 1.0f, 0.0f, 0.0f, 20.0, 96006},
    };
    for (const auto& c : cases)
    {
        rack.prepare(48000.0);
        Stereo x = impulse(100000, 1.0f, 0.5f);
        runSlot(rack, x, fxSlot(fxRelay, 1.0f, {c.time, 0.0f, 1.0f, 0.0f, c.free, c.freeMs}),
                c.tempo);
        EXPECT_EQ(nonZeroAt(x.left), std::vector<size_t>{c.delay}) << c.what;
        EXPECT_EQ(nonZeroAt(x.right), std::vector<size_t>{c.delay}) << c.what;
        EXPECT_FLOAT_EQ(x.left[c.delay], 1.0f) << c.what;
        EXPECT_FLOAT_EQ(x.right[c.delay], 0.5f) << c.what;
    }

    // A quiet 1 kHz burst returns at full FEEDBACK scaled to 0.95 per pass (the tone filter
    // fully open and the saturation nearly linear at this level).
    rack.prepare(48000.0);
    Stereo burst(1500);
    const auto tone = sine(240, 1000.0, 48000.0, 0.1f);
    std::copy(tone.begin(), tone.end(), burst.left.begin());
    std::copy(tone.begin(), tone.end(), burst.right.begin());
    runSlot(rack, burst, fxSlot(fxRelay, 1.0f, {0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f}));
    const double firstPass = rms(burst.left, 480, 720); // free, 10 ms
    const double secondPass = rms(burst.left, 960, 1200);
    EXPECT_NEAR(firstPass, rms(tone, 0, 240), 1e-6);
    EXPECT_NEAR(secondPass / firstPass, 0.95, 0.01);
}

TEST_F(FalloutDelayTypes, PingPongRepeatsAlternateBetweenTheChannels)
{
    const size_t d = 6000; // 1/16 at 120 BPM
    Stereo x = impulse(4 * d + 100, 1.0f, 0.0f);
    runSlot(rack, x, fxSlot(fxRelay, 1.0f, {0.3f, 0.8f, 1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(x.left[d], 0.5f) << "the mono sum enters the left line";
    const auto energy = [&](const std::vector<float>& v, size_t from) {
        return rms(v, from, from + d);
    };
    // The tone filter's own tail rings on far below any repeat.
    EXPECT_GT(energy(x.left, d), 1e-3);
    EXPECT_EQ(energy(x.right, d), 0.0);
    EXPECT_LT(energy(x.left, 2 * d), 1e-9);
    EXPECT_GT(energy(x.right, 2 * d), 1e-3);
    EXPECT_GT(energy(x.left, 3 * d), 1e-3);
    EXPECT_LT(energy(x.right, 3 * d), 1e-9);
}

TEST_F(FalloutDelayTypes, WidthKeepsTheInputAtUnityFoldsToMonoAndDelaysTheRight)
{
    const Stereo input(whiteNoise(4000, 3u), whiteNoise(4000, 4u));
    Stereo unity = input;
    runSlot(rack, unity, fxSlot(fxWidth, 1.0f, {0.5f, 0.0f}));
    Stereo mono = input;
    runSlot(rack, mono, fxSlot(fxWidth, 1.0f, {0.0f, 0.0f}));
    rack.prepare(48000.0);
    Stereo haas = input;
    runSlot(rack, haas, fxSlot(fxWidth, 1.0f, {0.5f, 0.5f})); // 10 ms: a read 480 back
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_NEAR(unity.left[i], input.left[i], 1e-6f) << i;
        ASSERT_NEAR(unity.right[i], input.right[i], 1e-6f) << i;
        ASSERT_EQ(mono.left[i], mono.right[i]) << i;
        ASSERT_NEAR(mono.left[i], (input.left[i] + input.right[i]) * 0.5f, 1e-6f) << i;
        ASSERT_NEAR(haas.left[i], input.left[i], 1e-6f) << i;
        ASSERT_NEAR(haas.right[i], i >= 479 ? input.right[i - 479] : 0.0f, 1e-6f) << i;
    }
}

// The delay of each impulse of a train, taken at the output's largest sample after it.
std::vector<double> impulseDelays(const std::vector<float>& out, size_t spacing)
{
    std::vector<double> delays;
    for (size_t start = 0; start + spacing <= out.size(); start += spacing)
    {
        size_t best = start;
        for (size_t i = start; i < start + spacing; ++i)
            if (std::abs(out[i]) > std::abs(out[best]))
                best = i;
        delays.push_back(static_cast<double>(best - start));
    }
    return delays;
}

TEST_F(FalloutDelayTypes, VaporIsAFixedDelayWithoutDepthAndSweepsInOppositePhaseWithSpread)
{
    const size_t spacing = 2400;
    Stereo train(96000);
    for (size_t i = 0; i < train.size(); i += spacing)
        train.left[i] = train.right[i] = 1.0f;

    // DELAY spans 5 to 25 ms, read after the write.
    for (const auto& [delay, samples] : {std::pair{0.0f, 239.0}, {0.5f, 719.0}, {1.0f, 1199.0}})
    {
        rack.prepare(48000.0);
        Stereo fixed = train;
        runSlot(rack, fixed, fxSlot(fxVapor, 1.0f, {0.5f, 0.0f, 1.0f, delay}));
        for (double d : impulseDelays(fixed.left, spacing))
            ASSERT_EQ(d, samples) << delay;
    }

    rack.prepare(48000.0);
    Stereo swept = train; // 0.5 Hz over 8 ms
    runSlot(rack, swept, fxSlot(fxVapor, 1.0f, {0.5f, 1.0f, 1.0f, 0.0f}));
    const auto left = impulseDelays(swept.left, spacing);
    const auto right = impulseDelays(swept.right, spacing);
    const auto [lo, hi] = std::minmax_element(left.begin(), left.end());
    EXPECT_GT(*hi - *lo, 300.0) << "an 8 ms sweep is 384 samples";
    EXPECT_GE(*lo, 239.0);
    EXPECT_LE(*hi, 624.0);
    for (size_t k = 0; k < left.size(); ++k)
        EXPECT_NEAR(left[k] + right[k], 862.0, 8.0) << k;
}

TEST_F(FalloutDelayTypes, VaporSweepsAtUpTo5Hz)
{
    // RATE at its top with a 2 ms sweep over the 5 ms base: every impulse comes back after the
    // delay the LFO held when it was read.
    const size_t spacing = 400;
    Stereo train(48000);
    for (size_t i = 0; i < train.size(); i += spacing)
        train.left[i] = train.right[i] = 1.0f;
    runSlot(rack, train, fxSlot(fxVapor, 1.0f, {1.0f, 0.25f, 0.0f, 0.0f}));
    const auto measured = impulseDelays(train.left, spacing);
    const double sweep = 0.25 * 8.0 * 48.0;
    const auto delayAt = [&](double sample) {
        const double phase = (sample + 1.0) * 5.0 / 48000.0;
        return (std::sin(6.283185307179586 * phase) * 0.5 + 0.5) * sweep + 240.0;
    };
    double lo = 1e9, hi = 0.0;
    for (size_t k = 0; k < measured.size(); ++k)
    {
        double d = 240.0;
        for (int round = 0; round < 4; ++round)
            d = delayAt(static_cast<double>(k * spacing) + d);
        EXPECT_NEAR(measured[k], d - 1.0, 2.0) << k;
        lo = std::min(lo, measured[k]);
        hi = std::max(hi, measured[k]);
    }
    EXPECT_GT(hi - lo, 0.9 * sweep);
}

TEST_F(FalloutDelayTypes, FluxCombsTheSignalAndItsFeedbackSpansPlusMinus0_95)
{
    // 0.5 ms is 24 samples, read after the write: 23 samples of delay. Mixed half and half,
    // notches fall at odd multiples of 48000 / 46 Hz.
    const auto comb = [&](double f) {
        rack.prepare(48000.0);
        Stereo x(sine(9600, f, 48000.0, 0.5f), sine(9600, f, 48000.0, 0.5f));
        runRack(rack, x, onlyFirst(fxSlot(fxFlux, 0.5f, {0.5f, 0.0f, 0.5f, 0.0f})), 512);
        return amplitudeAt(x.left, f, 48000.0, 4800) / 0.5;
    };
    EXPECT_LT(comb(48000.0 / 46.0), 0.01);
    EXPECT_LT(comb(3.0 * 48000.0 / 46.0), 0.01);
    EXPECT_NEAR(comb(48000.0 / 23.0), 1.0, 0.01);

    // The second pass of an impulse: fastTanh(1) times the feedback, one loop later.
    for (const auto& [p3, expected] :
         {std::pair{0.0f, -0.95f * 28.0f / 36.0f}, {0.5f, 0.0f}, {1.0f, 0.95f * 28.0f / 36.0f}})
    {
        rack.prepare(48000.0);
        Stereo x = impulse(200);
        runSlot(rack, x, fxSlot(fxFlux, 1.0f, {0.5f, 0.0f, p3, 0.0f}));
        EXPECT_FLOAT_EQ(x.left[23], 1.0f);
        EXPECT_NEAR(x.left[47], expected, 1e-6f) << p3;
    }
}

TEST_F(FalloutDelayTypes, SpinNotchesSitAtTheCentreAndMoveAtTheLfoRate)
{
    // Static, DEPTH 0 and CENTRE 0: six stages give 540 degrees at 200 Hz, a notch when mixed.
    const auto mixed = [&](double f, const FalloutSlotSettings& s, size_t n) {
        rack.prepare(48000.0);
        Stereo x(sine(n, f, 48000.0, 0.5f), sine(n, f, 48000.0, 0.5f));
        runRack(rack, x, onlyFirst(s), 512);
        return x;
    };
    const auto staticPhaser = fxSlot(fxSpin, 0.5f, {0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_LT(amplitudeAt(mixed(200.0, staticPhaser, 48000).left, 200.0, 48000.0, 24000), 0.005);
    EXPECT_GT(amplitudeAt(mixed(2000.0, staticPhaser, 48000).left, 2000.0, 48000.0, 24000), 0.3);

    // Swept around 1 kHz: a 1 kHz tone is cancelled each time the sweep passes the centre,
    // twice per cycle of the LFO.
    const float p1 = 0.6f;
    const double rate = 0.03 * std::pow(400.0 / 3.0, p1);
    const float centre = static_cast<float>(std::log(5.0) / std::log(20.0));
    const auto swept = mixed(1000.0, fxSlot(fxSpin, 0.5f, {p1, 0.5f, 0.0f, centre}), 4 * 48000);
    const auto dipsOf = [](const std::vector<float>& x) {
        std::vector<double> at;
        bool inDip = false;
        for (size_t start = 4800; start + 48 <= x.size(); start += 48)
        {
            const double r = rms(x, start, start + 48);
            if (!inDip && r < 0.02)
                at.push_back(static_cast<double>(start) / 48000.0);
            inDip = r < 0.05 ? (inDip || r < 0.02) : false;
        }
        return at;
    };
    const auto dips = dipsOf(swept.left);
    ASSERT_GE(dips.size(), 4u);
    for (size_t k = 1; k < dips.size(); ++k)
        EXPECT_NEAR(dips[k] - dips[k - 1], 0.5 / rate, 0.02) << k;
    // The right channel's LFO runs a quarter cycle apart: its dips fall midway between the
    // left's.
    const auto rightDips = dipsOf(swept.right);
    ASSERT_GE(rightDips.size(), 4u);
    for (double t : rightDips)
    {
        double nearest = 1e9;
        for (double d : dips)
            nearest = std::min(nearest, std::abs(t - d));
        EXPECT_NEAR(nearest, 0.25 / rate, 0.03) << t;
    }

    // The sweep stops at 0.45 of the sample rate: at 8 kHz the top CENTRE (4 kHz) is held to
    // 3.6 kHz, where the six stages cancel the tone.
    rack.prepare(8000.0);
    Stereo high(sine(8000, 3600.0, 8000.0, 0.5f), sine(8000, 3600.0, 8000.0, 0.5f));
    runRack(rack, high, onlyFirst(fxSlot(fxSpin, 0.5f, {0.5f, 0.0f, 0.0f, 1.0f})), 512);
    EXPECT_LT(amplitudeAt(high.left, 3600.0, 8000.0, 4000), 0.005);
}

} // namespace
} // namespace voskar::test
