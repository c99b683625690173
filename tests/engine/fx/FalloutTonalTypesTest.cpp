/*
 * Feeds known signals to the crusher, distortion, equaliser, gate and the two reverbs, and
 * compares the output with figures worked out in the tests. The fixture prepares its rack at 48
 * kHz, and tests prepare it again wherever a case must start without the state of the one before.
 * Most checks call runSlot to see a type's own output. Those that use runRack also pass the
 * crossfade and side limiter, so they skip or allow for the ramp of the first chunk. The reverb
 * tests also read the parameters that a run leaves in the first slot.
 */
#include "engine/SignalMeasure.h"
#include "engine/fx/FalloutRun.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

using FalloutTonalTypes = FalloutTypeTest;

TEST_F(FalloutTonalTypes, CrushQuantisesToItsStepsAndHoldsForItsRateDivision)
{
    struct Case
    {
        float bits, rateDiv, levels;
        size_t period;
    };
    // The first value moves the exponent of the step count from 16 down to 2: 0 gives 65,536 steps
    // per unit, 0.5 gives 2^9 = 512 and 1 gives 4. The second stretches the hold from 1 sample to
    // 32.
    const Case cases[] = {{0.0f, 0.0f, 65536.0f, 1},
                          {1.0f, 0.0f, 4.0f, 1},
                          {0.5f, 1.0f, 512.0f, 32},
                          {0.0f, 0.5f, 65536.0f, 16}};
    const Stereo input(sine(3000, 321.0, 48000.0, 0.9f), whiteNoise(3000, 5u));
    for (const auto& c : cases)
    {
        rack.prepare(48000.0);
        Stereo x = input;
        runSlot(rack, x, fxSlot(fxCrush, 1.0f, {c.bits, c.rateDiv}));
        for (size_t i = 0; i < x.size(); ++i)
        {
            // Holds are counted from sample 0, which is why each case prepares the rack anew. With
            // a period of 32, sample 70 repeats the input taken at 64.
            const size_t taken = i - i % c.period;
            // The comparison is exact, so the effect must round in the same way: with 4 steps, 0.3
            // becomes round(1.2) / 4 = 0.25.
            ASSERT_EQ(x.left[i], std::round(c.levels * input.left[taken]) / c.levels)
                << c.bits << " " << c.rateDiv << " " << i;
            ASSERT_EQ(x.right[i], std::round(c.levels * input.right[taken]) / c.levels)
                << c.bits << " " << c.rateDiv << " " << i;
        }
    }
}

TEST_F(FalloutTonalTypes, ScorchBlocksDcAndStaysNearlyLinearAtUnityDrive)
{
    for (const float asymmetry : {0.0f, 1.0f})
    {
        rack.prepare(48000.0);
        Stereo x(48000, 0.5f);
        runSlot(rack, x, fxSlot(fxScorch, 1.0f, {0.0f, 1.0f, asymmetry}));
        // Sample 100 is about 2 ms in, roughly a fiftieth of a 10 Hz cycle, so the constant input
        // must still come through. The last sample, a second in, must have lost it, also when the
        // asymmetry adds an offset of its own.
        const float early = std::abs(x.left[100]);
        EXPECT_GT(early, 0.2f) << asymmetry;
        EXPECT_LT(std::abs(x.left.back()), early * 1e-3f) << "the 10 Hz blocker, " << asymmetry;
    }

    rack.prepare(48000.0);
    // At an amplitude of 0.01 the curve is almost straight, so the ratio measures the plain gain
    // of the path, expected at 0.7.
    Stereo quiet(sine(24000, 1000.0, 48000.0, 0.01f), sine(24000, 1000.0, 48000.0, 0.01f));
    runSlot(rack, quiet, fxSlot(fxScorch, 1.0f, {0.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(amplitudeAt(quiet.left, 1000.0, 48000.0, 4800) / 0.01, 0.7, 0.01);
}

TEST_F(FalloutTonalTypes, SpectraIsFlatAtTheMiddleAndReaches12DbAtItsBands)
{
    struct Case
    {
        float low, mid, midFreq, high;
        double hz, gainDb, tolerance;
    };
    // This comes to 0.5, since 25 is 5 squared: 1 kHz lies a factor of 5 above the bottom of a
    // range that spans a factor of 25.
    const float at1k = static_cast<float>(std::log(5.0) / std::log(25.0));
    // A shelf gives half its gain at its own frequency: the low shelf sits at 120 Hz.
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, 60.0, 0.0, 0.01},
        {0.5f, 0.5f, 0.5f, 0.5f, 1000.0, 0.0, 0.01},
        {0.5f, 0.5f, 0.5f, 0.5f, 12000.0, 0.0, 0.01},
        {1.0f, 0.5f, 0.5f, 0.5f, 30.0, 12.0, 0.6},
        {0.0f, 0.5f, 0.5f, 0.5f, 30.0, -12.0, 0.6},
        {1.0f, 0.5f, 0.5f, 0.5f, 120.0, 6.0, 0.2},
        {0.5f, 1.0f, at1k, 0.5f, 1000.0, 12.0, 0.6},
        {0.5f, 0.0f, at1k, 0.5f, 1000.0, -12.0, 0.6},
        {0.5f, 0.5f, 0.5f, 0.0f, 18000.0, -12.0, 0.6},
    };
    for (const auto& c : cases)
    {
        rack.prepare(48000.0);
        Stereo x(sine(48000, c.hz, 48000.0, 0.1f), sine(48000, c.hz, 48000.0, 0.1f));
        runSlot(rack, x, fxSlot(fxSpectra, 1.0f, {c.low, c.mid, c.midFreq, c.high}));
        const double db = decibels(amplitudeAt(x.right, c.hz, 48000.0, 12000) / 0.1);
        EXPECT_NEAR(db, c.gainDb, c.tolerance) << c.hz << " Hz";
    }
}

TEST_F(FalloutTonalTypes, GateFollowsTheBeatReproduciblyWithItsDuty)
{
    // 1/16 at 123 BPM (edges between samples); DEPTH 1 closes fully, DUTY 0 opens for 10 %.
    const double period = 0.25 * 60.0 / 123.0 * 48000.0;
    const auto gate = fxSlot(fxGate, 1.0f, {0.25f, 1.0f, 0.0f, 0.0f});
    // The rack is deliberately not prepared here: each pass inherits the envelope and wet share of
    // the one before, so the order of the calls matters.
    const auto pass = [&](double beat, int32_t block) {
        Stereo x(96000, 1.0f);
        runRack(rack, x, onlyFirst(gate), block, 123.0, beat);
        return x.left;
    };
    const auto first = pass(0.0, 512);
    const auto second = pass(0.0, 512); // the same bar again, from the envelope it ended on
    const auto third = pass(0.0, 77);   // other blocks: an edge may move by a rounding
    // The first 1,000 samples are skipped because the first pass ramps the slot in over 512 and
    // the second starts from a different envelope.
    for (size_t i = 1000; i < first.size(); ++i)
        ASSERT_NEAR(first[i], second[i], 1e-6f) << i;
    // Period 0 holds the ramp, and the bound keeps the whole window inside the signal: 96,000
    // samples hold 16.4 periods, so k runs from 1 to 15.
    for (int k = 1; (k + 1) * period < static_cast<double>(first.size()); ++k)
    {
        // Turns a position within period k into a sample index: k = 1 with a share of 0.5 gives
        // 1.5 * 5,853.66, cut to 8,780.
        const auto at = [&](double share) {
            return static_cast<std::ptrdiff_t>((k + share) * period);
        };
        const auto openIn = [&](const std::vector<float>& x) {
            return std::count_if(x.begin() + at(0.0), x.begin() + at(1.0),
                                 [](float v) { return v > 0.5f; });
        };
        const auto open = openIn(first);
        // A tenth of the period is about 585 samples. Smoothing delays the crossing of 0.5 at both
        // edges, so the counted width stays close to that.
        EXPECT_NEAR(static_cast<double>(open), 0.1 * period, 30.0) << k;
        EXPECT_NEAR(static_cast<double>(openIn(third)), static_cast<double>(open), 1.0) << k;
        // A share of 0.05 is the middle of the open tenth, and 0.5 is far past its end, so the
        // envelope has settled at both points.
        EXPECT_GT(first[static_cast<size_t>(at(0.05))], 0.99f) << k;
        EXPECT_LT(first[static_cast<size_t>(at(0.5))], 1e-6f) << k;
    }
    // A bar later in the song gates alike; half a period later is the other way round.
    const auto shifted = pass(4.0, 512);
    const auto half = pass(0.125, 512);
    // Sample 6,146, the middle of the opening in period 1 and clear of the ramp.
    const auto open = static_cast<size_t>(1.05 * period);
    EXPECT_NEAR(shifted[open], first[open], 1e-5f);
    EXPECT_LT(half[open], 1e-6f);

    // Without a host position the gate runs free at the same rate: one opening per period.
    const auto free = pass(-1.0, 512);
    int openings = 0;
    for (size_t i = 1; i < free.size(); ++i)
        openings += free[i] > 0.5f && free[i - 1] <= 0.5f ? 1 : 0;
    // Counts upward crossings of 0.5. With 16.4 periods in the signal the free phase decides
    // whether 16 or 17 openings fit, and both pass.
    EXPECT_NEAR(openings, static_cast<double>(free.size()) / period, 1.0);

    // DEPTH 0 never changes the level.
    rack.prepare(48000.0);
    Stereo x(sine(20000, 440.0, 48000.0, 0.7f), sine(20000, 440.0, 48000.0, 0.7f));
    const Stereo input = x;
    runSlot(rack, x, fxSlot(fxGate, 1.0f, {0.25f, 0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(x.left, input.left);
}

TEST_F(FalloutTonalTypes, GateSmoothingGlidesWithItsTimeConstant)
{
    // One bar at 120 BPM open for its first tenth: the gate closes at sample 9,600 and the
    // level then falls by 1/e per time constant, SMOOTHING spanning 0.5 to 20.5 ms.
    for (const auto& [smoothing, seconds] : {std::pair{0.0f, 0.0005}, {1.0f, 0.0205}})
    {
        rack.prepare(48000.0);
        Stereo x(20000, 1.0f);
        runSlot(rack, x, fxSlot(fxGate, 1.0f, {1.0f, 1.0f, smoothing, 0.0f}), 120.0, 0.0);
        // The time constants come to 24 and 984 samples.
        const auto k = static_cast<size_t>(std::lround(seconds * 48000.0));
        // Finding the edge this way needs the gate to start fully open, as any earlier level below
        // 1 would be taken for the closing.
        const auto closing = static_cast<size_t>(
            std::find_if(x.left.begin(), x.left.end(), [](float v) { return v < 1.0f; }) -
            x.left.begin());
        EXPECT_NEAR(static_cast<double>(closing), 9600.0, 1.0) << smoothing;
        // If the gate never closed, the search would return the signal's length. This stops the
        // test before the reads below run past the end.
        ASSERT_LT(closing + k, x.size());
        // An exponential falls by the same ratio over k samples from any starting point, so the
        // level at the edge need not be exactly 1.
        EXPECT_NEAR(x.left[closing + k] / x.left[closing], std::exp(-1.0), 0.01) << smoothing;
    }
}

TEST_F(FalloutTonalTypes, ChamberIsTheRoomAloneItsSizeLengthensTheTailAndWidthZeroIsMono)
{
    const auto tail = [&](float size, float width) {
        rack.prepare(48000.0);
        Stereo x = impulse(48000);
        runSlot(rack, x, fxSlot(fxChamber, 1.0f, {size, 0.2f, width}));
        return x;
    };
    const auto small = tail(0.0f, 1.0f);
    const auto large = tail(1.0f, 1.0f);
    EXPECT_EQ(small.left[0], 0.0f) << "no dry signal";
    // The second half of the render, from 0.5 s on, is compared, where the size shows in how much
    // is left.
    EXPECT_GT(rms(large.left, 24000, 48000), 10.0 * rms(small.left, 24000, 48000));
    EXPECT_NE(large.left, large.right);
    const auto mono = tail(1.0f, 0.0f);
    EXPECT_EQ(mono.left, mono.right);
    EXPECT_GT(rms(mono.left, 0, 48000), 1e-3);
    // SIZE spans the room from 0.3 to 0.99: a size of 1 would never die away.
    for (const auto& [size, room] : {std::pair{0.0f, 0.3f}, {1.0f, 0.99f}})
    {
        // Run for its side effect only: processing sets the room's parameters, which are then read
        // from the slot.
        tail(size, 0.5f);
        EXPECT_FLOAT_EQ(rack.slots[0].room.getParameters().roomSize, room) << size;
    }
}

TEST_F(FalloutTonalTypes, PlateTakesItsFiguresAndShiftsItsOnsetByThePreDelay)
{
    const auto run = [&](std::initializer_list<float> p, double rate = 48000.0) {
        rack.prepare(rate);
        Stereo x = impulse(static_cast<size_t>(rate * 1.5));
        runRack(rack, x, onlyFirst(fxSlot(fxPlate, 1.0f, p)), 4096);
        return x;
    };
    using Plate = kdv::fx::PlateReverb;
    struct Figures
    {
        float p, decay, damping, width, preDelay;
    };
    for (const auto& f :
         {Figures{0.0f, 0.5f, 2450.0f, 0.0f, 0.0f}, Figures{1.0f, 8.0f, 20000.0f, 2.0f, 40.0f}})
    {
        // One number drives all four values to the same end of their ranges. The output is
        // dropped, since the run is needed only to hand the figures to the plate.
        run({f.p, f.p, f.p, f.p});
        const auto& plate = *rack.slots[0].plate;
        EXPECT_NEAR(plate.getParameter(Plate::decayTimeSec), f.decay, 1e-4f);
        EXPECT_NEAR(plate.getParameter(Plate::dampingHz), f.damping, 0.05f);
        EXPECT_FLOAT_EQ(plate.getParameter(Plate::width), f.width);
        EXPECT_FLOAT_EQ(plate.getParameter(Plate::preDelayMs), f.preDelay);
    }

    const auto shortPlate = run({0.0f, 0.5f, 0.5f, 0.0f});
    const auto longPlate = run({1.0f, 0.5f, 0.5f, 0.0f});
    const auto delayed = run({1.0f, 0.5f, 0.5f, 1.0f});
    // The window runs from 1 s to 1.5 s, well after the short plate's decay time of 0.5 s.
    EXPECT_GT(rms(longPlate.left, 48000, 72000), 30.0 * rms(shortPlate.left, 48000, 72000));
    // Sample 0 holds the impulse itself, still fading into the wet signal.
    const auto onset = [](const Stereo& x) { return nonZeroAt(x.left, 1e-4f).at(1); };
    EXPECT_EQ(onset(delayed) - onset(longPlate), 1920u) << "40 ms";
    // The rack does the mixing: the plate's own output holds no dry signal.
    rack.prepare(48000.0);
    Stereo wet = impulse(4096);
    // Running the slot alone leaves out the ramp, so sample 0 shows the plate's own output.
    runSlot(rack, wet, fxSlot(fxPlate, 1.0f, {1.0f, 0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(wet.left[0], 0.0f);
    EXPECT_GT(rms(wet.left, 0, 4096), 1e-4);

    // Outside the plate's rates the slot passes its input; the other types still work there.
    const auto unprepared = run({0.5f, 0.5f, 0.5f, 0.5f}, 32000.0);
    EXPECT_EQ(nonZeroAt(unprepared.left), std::vector<size_t>{0});
    // The ramp mixes the input with an identical copy, so the impulse keeps its exact level.
    EXPECT_EQ(unprepared.left[0], 1.0f);
    Stereo crushed(std::vector<float>(100, 0.3f), std::vector<float>(100, 0.3f));
    // The rack is still prepared at 32 kHz here. The last sample of the 100 is checked because a
    // ramp over this chunk has ended there; 0.3 in steps of a quarter becomes 0.25.
    runRack(rack, crushed, onlyFirst(fxSlot(fxCrush, 1.0f, {1.0f, 0.0f})), 100);
    EXPECT_FLOAT_EQ(crushed.left[99], 0.25f);
}

} // namespace
} // namespace voskar::test
