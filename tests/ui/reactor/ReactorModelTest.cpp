// The REACTOR picture's pure rules: the filament per character, the filter curve rows, the step
// page, the readout texts, which ring lights are lit, and where the character rows lie.

#include "ui/reactor/MiniReactor.h"
#include "ui/reactor/ReactorModel.h"
#include "ui/reactor/ReactorSources.h"

#include "engine/PatternBank.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace voskar
{
namespace
{

// Three whole cycles over the 512 samples, the same wave the fixture's fillScope() pushes by
// default, but as a plain array because buildFilament() needs no processor.
std::array<float, 512> sineScope(float amplitude)
{
    std::array<float, 512> scope{};
    for (size_t k = 0; k < scope.size(); ++k)
        scope[k] = amplitude * std::sin(2.0f * juce::MathConstants<float>::pi *
                                        static_cast<float>(k) * 3.0f / 512.0f);
    return scope;
}

TEST(ReactorFilament, SegmentCountsAndLineWidthsPerCharacter)
{
    const auto layout = ReactorLayout::of(450.0f, 198.0f);
    const auto scope = sineScope(0.3f);
    struct Case
    {
        int character;
        int segments; // at least, for PLASMA
        bool exact;
        float coreWidth, glow;
    };
    // A trace of 40 points makes 39 segments, and 78 is twice that. PLASMA, character 2, adds
    // sparks that depend on the signal, so its 39 is only a lower bound.
    const Case cases[] = {
        {0, 78, true, 2.2f, 0.75f}, {1, 39, true, 1.2f, 0.25f}, {2, 39, false, 2.0f, 0.9f},
        {3, 78, true, 1.8f, 0.6f},  {4, 45, true, 1.6f, 0.5f},  {5, 96, true, 1.6f, 1.0f},
        {9, 96, true, 1.6f, 1.0f}, // anything past CORRODE draws as MELTDOWN
    };
    for (const auto& c : cases)
    {
        ReactorSnapshot s;
        s.segmentCount = 50; // a previous frame's count is replaced, not added to
        buildFilament(s, scope.data(), c.character, 0.8f, 1.25f, layout);
        if (c.exact)
            EXPECT_EQ(s.segmentCount, c.segments) << c.character;
        else
            EXPECT_GE(s.segmentCount, c.segments) << c.character;
        EXPECT_FLOAT_EQ(s.coreWidth, c.coreWidth) << c.character;
        EXPECT_FLOAT_EQ(s.glow, c.glow) << c.character;
        // Only the first segmentCount entries belong to the frame, so only those are checked.
        for (int i = 0; i < s.segmentCount; ++i)
            for (const float v : s.segments[static_cast<size_t>(i)])
                EXPECT_TRUE(std::isfinite(v)) << c.character << " segment " << i;
    }
}

TEST(ReactorFilament, PlasmaSparksFlyOutwardFromLoudPeaksOnly)
{
    const auto layout = ReactorLayout::of(450.0f, 198.0f);
    // Point i reads sample 511 i / 39: points 10 and 20 peak, every other point is silent.
    std::array<float, 512> scope{};
    scope[131] = 0.5f;
    scope[262] = -0.5f;
    // The threshold here is 0.6 x 0.5 = 0.3, so 0.2 throws no sparks and the count below stays at
    // 43 instead of 45.
    scope[393] = 0.2f; // point 30, below 0.6 of the peak
    ReactorSnapshot s;
    buildFilament(s, scope.data(), 2, 1.0f, 0.0f, layout);
    // The sparks follow the 39 trace segments in the order of their points: 39 and 40 come from
    // point 10, 41 and 42 from point 20. This is an ASSERT because the loops below index up to 42.
    ASSERT_EQ(s.segmentCount, 39 + 2 + 2);
    for (int k = 39; k < 41; ++k)
    {
        // A segment holds x and y of its start, then x and y of its end. Since y grows downwards,
        // a smaller value lies higher.
        const auto& spark = s.segments[static_cast<size_t>(k)];
        EXPECT_LT(spark[1], layout.cy) << "the positive peak lies above the centre";
        EXPECT_LT(spark[3], spark[1]) << "and its sparks fly further up";
    }
    for (int k = 41; k < 43; ++k)
    {
        const auto& spark = s.segments[static_cast<size_t>(k)];
        EXPECT_GT(spark[3], spark[1]) << "the negative peak's sparks fly down";
    }
}

TEST(ReactorFilament, FollowsTheNormalisedScopeInsideItsBoxAndLiesFlatWhenSilent)
{
    const auto l = ReactorLayout::of(450.0f, 198.0f);
    EXPECT_FLOAT_EQ(l.side, 198.0f);
    EXPECT_FLOAT_EQ(l.cx, 108.0f + 216.0f / 2.0f);
    EXPECT_FLOAT_EQ(l.cy, 99.0f);
    EXPECT_FLOAT_EQ(l.radius, 0.325f * 198.0f);
    // With a radius of 64.35, A is about 31.1 and L about 109.4, so the trace must stay within x
    // 161.3 to 270.7 around the centre at 216.
    const float A = 0.42f * 1.15f * l.radius, L = 1.7f * l.radius;

    // However quiet the voice, the trace fills the amplitude it is given.
    for (const float level : {0.001f, 0.3f, 4.0f})
    {
        const auto scope = sineScope(level);
        ReactorSnapshot s;
        buildFilament(s, scope.data(), 1, 1.0f, 0.0f, l);
        float highest = 0.0f;
        for (int i = 0; i < s.segmentCount; ++i)
        {
            const auto& seg = s.segments[static_cast<size_t>(i)];
            highest = juce::jmax(highest, std::abs(seg[1] - l.cy), std::abs(seg[3] - l.cy));
            EXPECT_GE(seg[0], l.cx - L / 2.0f - 0.01f);
            EXPECT_LE(seg[2], l.cx + L / 2.0f + 0.01f);
        }
        EXPECT_LE(highest, A + 0.01f) << level;
        // Three cycles over 40 points leave about 13 points per cycle, so the nearest point can
        // miss a crest by up to 14 degrees and reach only 0.97 of it. The bound leaves room for
        // that.
        EXPECT_GT(highest, 0.95f * A) << level;
    }

    // Silence has no peak to normalise by; a plain division would give 0/0. The trace must come
    // out as a line at the centre height instead.
    std::array<float, 512> silent{};
    for (const int character : {1, 3})
    {
        ReactorSnapshot s;
        buildFilament(s, silent.data(), character, 0.6f, 2.0f, l);
        // Without this the loop below would pass on an empty filament.
        ASSERT_GT(s.segmentCount, 0);
        for (int i = 0; i < s.segmentCount; ++i)
        {
            EXPECT_FLOAT_EQ(s.segments[static_cast<size_t>(i)][1], l.cy) << character;
            EXPECT_FLOAT_EQ(s.segments[static_cast<size_t>(i)][3], l.cy) << character;
        }
    }
}

TEST(ReactorCurves, FollowTheFilterAndStayFiniteAtTheEdges)
{
    std::array<float, ReactorSnapshot::curvePoints> row{}, same{};
    fillCurveRow(row, 3000.0f, 0.0f, 0.0f);
    // The row is in decibels, with point 0 at 30 Hz and point 63 at 16000 Hz.
    EXPECT_NEAR(row[0], 20.0f * std::log10(filterCurveGain(30.0f, 3000.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_NEAR(row[63], 20.0f * std::log10(filterCurveGain(16000.0f, 3000.0f, 0.0f, 0.0f)),
                1e-2f);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_LT(row[i], row[i - 1]) << "without resonance the low-pass only falls";

    // A cutoff of 0 reads as 1 Hz, and far above it the curve floors at -100 dB.
    fillCurveRow(row, 0.0f, 0.5f, 0.5f);
    fillCurveRow(same, 1.0f, 0.5f, 0.5f);
    EXPECT_EQ(row, same);
    // 16000 Hz lies almost 14 octaves above a cutoff of 1 Hz, deep enough for the last point to
    // rest on the floor.
    EXPECT_FLOAT_EQ(row[63], -100.0f);
    for (const float v : row)
        EXPECT_GE(v, -100.0f);

    // At full resonance the peak sits near the cutoff and every point is a number.
    fillCurveRow(row, 1000.0f, 1.0f, 1.0f);
    const auto peakAt = std::max_element(row.begin(), row.end()) - row.begin();
    // Turns a point's index back into its frequency: the points are spaced evenly in pitch over a
    // ratio of 16000 / 30 = 533.33, about 10.5 % from one to the next. Index 35, for example, is
    // 982 Hz.
    const float peakHz = 30.0f * std::pow(533.3333f, static_cast<float>(peakAt) / 63.0f);
    EXPECT_GT(peakHz, 700.0f);
    EXPECT_LT(peakHz, 1400.0f);
    for (const float v : row)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(ReactorPage, StartsOnAMultipleOfSixteenAndReadsTheClampedPattern)
{
    // The start is the step rounded down to a multiple of 16, so 37 gives 32; -1, which stands for
    // no step, gives the first page.
    const std::pair<int, int> pages[] = {{-1, 0}, {0, 0}, {15, 0}, {16, 16}, {37, 32}, {63, 48}};
    for (const auto& [step, start] : pages)
        EXPECT_EQ(reactorPageStart(step), start) << step;

    auto bank = std::make_unique<PatternBankData>();
    auto& last = bank->patterns[15];
    // The length ends inside the page of steps 32 to 47. All sixteen steps are still read, and the
    // length is returned so that reactorStepLight() can leave out those beyond it.
    last.length = 40;
    for (int k = 0; k < 16; ++k)
    {
        last.steps[32 + k].flags = static_cast<uint8_t>(k % 2 == 0 ? stepGate | stepDose : 0);
        // A note is octave x 12 + semitone, so k = 13 is stored as octave 1, semitone 1 and reads
        // back as 13. Odd steps have no gate, yet their notes are read all the same.
        last.steps[32 + k].semitone = static_cast<uint8_t>(k % 12);
        last.steps[32 + k].octave = static_cast<int8_t>(k / 12);
    }
    bank->patterns[0].length = 9;

    std::array<uint8_t, 16> flags{};
    std::array<int8_t, 16> notes{};
    EXPECT_EQ(readPageSteps(*bank, 20, 32, flags, &notes), 40) << "pattern 20 reads as 15";
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(flags[static_cast<size_t>(k)], k % 2 == 0 ? stepGate | stepDose : 0) << k;
        EXPECT_EQ(notes[static_cast<size_t>(k)], (k / 12) * 12 + k % 12) << k;
    }
    // Patterns are indexed from 0 here, so -3 is clamped to patterns[0] and its length of 9 comes
    // back. The notes may be left out with a null pointer.
    EXPECT_EQ(readPageSteps(*bank, -3, 0, flags, nullptr), 9) << "a negative pattern reads as 1";
}

TEST(ReactorReadouts, CutoffAndLevelTexts)
{
    // The unit follows the unrounded value: 999.6 is below 1000, so it stays in Hz although it
    // prints as 1000, while exactly 1000 switches to kHz.
    const std::pair<float, const char*> cutoffs[] = {
        {800.0f, "800 Hz"},       {999.4f, "999 Hz"},       {999.6f, "1000 Hz"},
        {1000.0f, "1.00 kHz"},    {12500.0f, "12.50 kHz"}, {0.0f, "0 Hz"}};
    for (const auto& [hz, text] : cutoffs)
        EXPECT_EQ(reactorCutoffText(hz), text) << hz;

    // 20 log10(0.001) is -60 dB, the floor, which prints as "-inf"; 0.0011 is about -59.2 and
    // still prints as a number. 0.95 is -0.4 and must round to a zero without a minus sign.
    const std::pair<float, const char*> levels[] = {
        {0.0f, "-inf"}, {0.001f, "-inf"}, {0.95f, "0 dB"}, {0.5f, "-6 dB"}, {1.0f, "0 dB"},
        {0.0011f, "-59 dB"}};
    for (const auto& [level, text] : levels)
        EXPECT_EQ(reactorLevelText(level), text) << level;
    // Zero has no finite logarithm, so silence has to land on the -60 dB floor.
    EXPECT_FLOAT_EQ(reactorLevelDb(0.0f), -60.0f);
    EXPECT_FLOAT_EQ(reactorLevelDb(1.0e-6f), -60.0f);
}

TEST(ReactorReadouts, StripStatusNamesTheCutoffAndThePlayingStep)
{
    test::onMessageThread([] {
        setLanguage("en");
        EXPECT_EQ(miniReactorStatusText(800.0f, -1), "ACIDITY 800 Hz");
        EXPECT_EQ(miniReactorStatusText(800.0f, 0), "ACIDITY 800 Hz, step 1");
        // Steps count from 0 inside and from 1 in the text, so 36 reads as 37; -1 leaves the step
        // out.
        EXPECT_EQ(miniReactorStatusText(1500.0f, 36), "ACIDITY 1.50 kHz, step 37");
        setLanguage("es");
        EXPECT_EQ(miniReactorStatusText(1500.0f, 4), "ACIDITY 1.50 kHz, paso 5")
            << "only the step is translated";
        // The language outlives this test, so it goes back to English for the tests that follow.
        setLanguage("en");
    });
}

TEST(ReactorRing, LightsOnlyGatedStepsWithinThePatternLength)
{
    ReactorSnapshot s;
    s.stepFlags.fill(stepGate);
    s.stepFlags[2] = stepGate | stepDose;
    s.stepFlags[3] = stepDose; // DOSE without a note shows nothing
    s.stepFlags[6] = stepGate | stepDose; // beyond the length
    s.pageStart = 16;
    // Light k stands for step pageStart + k. With the page at 16 and a length of 22, lights 0 to 5
    // lie inside the pattern and light 6, step 22, is the first one out. The current step 17 is
    // light 1.
    s.patternLength = 22;
    s.currentStep = 17;
    s.running = true;
    for (int k = 0; k < 16; ++k)
    {
        const auto light = reactorStepLight(s, k);
        EXPECT_EQ(light.lit, k < 6 && k != 3) << k;
        EXPECT_EQ(light.dose, k == 2) << k;
        EXPECT_EQ(light.current, k == 1) << k;
    }
    s.running = false;
    EXPECT_FALSE(reactorStepLight(s, 1).current) << "a stopped sequencer marks no step";
}

TEST(ReactorRows, ClicksMapToTheSixCharacterRows)
{
    // 450 x 198: the rows span x 4..104 and y 22..194, six rows of 28.67.
    struct Case
    {
        float x, y;
        int row;
    };
    // Left and top edges belong to the rows, right and bottom edges do not: x 4 and y 22 hit row
    // 0, x 104 and y 194 miss. The first border is at y 50.67, so 50 is row 0 and 50.7 is row 1.
    const Case cases[] = {
        {50, 21.9f, -1}, {3.9f, 100, -1}, {104.0f, 100, -1}, {50, 194.0f, -1},
        {4, 22, 0},      {103.9f, 50, 0}, {50, 22 + 28.7f, 1}, {50, 22 + 2.5f * 28.67f, 2},
        {50, 193.9f, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reactorCharacterRowAt({c.x, c.y}, 450.0f, 198.0f), c.row) << c.x << ", " << c.y;
    // In the tall display this point would hit row 0; at a height of 20 the picture ends above y
    // 22, where the rows begin.
    EXPECT_EQ(reactorCharacterRowAt({5, 23}, 450.0f, 20.0f), -1) << "no rows in a short display";
}

} // namespace
} // namespace voskar
