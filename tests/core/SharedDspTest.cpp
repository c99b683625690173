/*
 * Checks the shared DSP maths against fixed reference values first, then against general
 * properties: symmetry and bounds for the tanh curve, bit spread and range for the hash.
 */
#include "engine/SharedDsp.h"

#include <gtest/gtest.h>

#include <bitset>

namespace voskar
{
namespace
{

TEST(FastTanh, MatchesReferencePointsAndIsOddAndBounded)
{
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},   {0.04f, 0.0399810f}, {0.08f, 0.0798486f}, {3.0f, 1.0f},
        {-3.0f, -1.0f}, {3.0001f, 1.0f},     {50.0f, 1.0f},       {-50.0f, -1.0f},
    };
    for (const auto& [x, y] : cases)
        EXPECT_NEAR(fastTanh(x), y, 1e-6) << x;

    // The sweep runs past 3 on both sides, covering the curve and its flat ends.
    for (float x = -4.0f; x <= 4.0f; x += 0.01f)
    {
        EXPECT_FLOAT_EQ(fastTanh(-x), -fastTanh(x));
        EXPECT_LE(std::abs(fastTanh(x)), 1.0f);
    }
}

TEST(MixHash, ReproducesReferenceValuesAndSpreadsBits)
{
    EXPECT_EQ(splitMix64(0), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(mixHash(0, 0, 0), 0x238275BC38FCBE91ull);
    EXPECT_EQ(mixHash(1, 2, 3), 0xD0734750FDE362B3ull);
    EXPECT_NEAR(hashToUnit(mixHash(0, 0, 0)), 0.138709, 1e-6);
    EXPECT_NEAR(hashToUnit(mixHash(1, 2, 3)), 0.814259, 1e-6);

    // Neighbouring indices differ in about half their bits.
    int total = 0;
    for (uint64_t seed = 0; seed < 64; ++seed)
        total +=
            static_cast<int>(std::bitset<64>(mixHash(seed, 7, 0) ^ mixHash(seed, 7, 1)).count());
    // The average over 64 seeds should be near 32 of 64 bits.
    EXPECT_NEAR(total / 64.0, 32.0, 3.0);

    // The largest input must still map below 1.0, though 2^64 - 1 rounds up to 2^64 as a double.
    EXPECT_LT(hashToUnit(~0ull), 1.0);
}

} // namespace
} // namespace voskar
