/*
 * Rebuilds pitch and drift from isotopeBipolar and compares them with what the note and drift
 * functions return, mostly for one code. This pins the salts and weights: changing one of them
 * gives an existing code other deviations and fails here. Neutral amounts and the limits on note
 * numbers are checked as well.
 */
#include "engine/IsotopeDeviations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace voskar
{
namespace
{

constexpr uint64_t code = 0x12345ABCDEull;

TEST(Isotope, AmountZeroIsNeutralWhateverTheCode)
{
    for (uint64_t c : {uint64_t{1}, code, uint64_t{0xFFFFFFFFFFull}})
    {
        const auto u = isotopeUnitOffsets(c, 0.0);
        EXPECT_EQ(u.resonanceOffset, 0.0);
        EXPECT_EQ(u.envModFactor, 1.0);
        EXPECT_EQ(u.driveFactor, 1.0);
        const auto n = isotopeNoteOffsets(c, -0.5, 60, true);
        EXPECT_EQ(n.pitchCents, 0.0);
        EXPECT_EQ(n.cutoffFactor, 1.0);
        EXPECT_EQ(n.onsetDelay, 0.0);
        EXPECT_EQ(isotopeDrift(c, 0.0, 30.0), 0.0);
    }
}

TEST(Isotope, NoteOffsetsAreReproducibleAndOnlyTheirPerNotePartVaries)
{
    const auto a = isotopeNoteOffsets(code, 1.0, 60, true);
    const auto b = isotopeNoteOffsets(code, 1.0, 60, true);
    EXPECT_EQ(a.pitchCents, b.pitchCents);
    EXPECT_EQ(a.onsetDelay, b.onsetDelay);
    EXPECT_NE(a.pitchCents, isotopeNoteOffsets(code, 1.0, 61, true).pitchCents);
    EXPECT_EQ(isotopeNoteOffsets(code, 1.0, 60, false).onsetDelay, 0.0);

    // The instance-wide part (salt 11) is what every note shares.
    const double shared = 10.0 * isotopeBipolar(code, 11);
    // Pitch is 10 cents times the shared value plus 15 cents times the note's own value (salt 1).
    // Taking the note's part away must leave the shared one.
    EXPECT_NEAR(a.pitchCents - 15.0 * isotopeBipolar(code, 1, 60), shared, 1e-12);

    for (int note = -5; note < 140; ++note)
    {
        const auto o = isotopeNoteOffsets(code, 1.0, note, true);
        // ASSERT ends the test at the first bad note instead of reporting each one.
        ASSERT_GE(o.onsetDelay, 0.0);
        ASSERT_LT(o.onsetDelay, 0.004);
        ASSERT_LE(std::abs(std::log2(o.cutoffFactor)), 0.4);
    }
    EXPECT_EQ(isotopeNoteOffsets(code, 1.0, 200, true).pitchCents,
              isotopeNoteOffsets(code, 1.0, 127, true).pitchCents);
}

TEST(Isotope, DriftHitsItsPointsAndStaysBetweenThem)
{
    // An amount below 1 shows that the drift scales with it: the weight becomes 5 * 0.7 = 3.5
    // cents.
    const double a = 0.7;
    for (int k = 0; k < 4; ++k)
    {
        const double atPoint = isotopeDrift(code, a, 12.0 * k);
        // Point k lies at time 12 * k and takes its value from salt 5 and k, so the drift at any
        // time needs only the two points around it.
        EXPECT_DOUBLE_EQ(atPoint, 5.0 * a * isotopeBipolar(code, 5, static_cast<uint64_t>(k)));
        const double next = 5.0 * a * isotopeBipolar(code, 5, static_cast<uint64_t>(k + 1));
        for (double f = 0.0; f < 1.0; f += 0.05)
        {
            const double d = isotopeDrift(code, a, 12.0 * (k + f));
            EXPECT_GE(d, std::min(atPoint, next) - 1e-12);
            EXPECT_LE(d, std::max(atPoint, next) + 1e-12);
        }
    }
    EXPECT_EQ(isotopeDrift(code, a, -3.0), isotopeDrift(code, a, 0.0));
}

} // namespace
} // namespace voskar
