#include "engine/BlepOscillator.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar
{
namespace
{

// A run of samples is the same as as many single samples, for every shape, with steps inside the
// runs, runs of one sample, and increments and widths out of range.
TEST(BlepOscillator, ARunEqualsItsSamplesOneByOne)
{
    const int waves[] = {oscillatorWave::saw,  oscillatorWave::pulse,  oscillatorWave::square,
                         oscillatorWave::sine, oscillatorWave::hazard, 99};
    const struct
    {
        int length;
        double increment, width;
    } runs[] = {{16, 0.013, 0.3}, {1, 0.21, 0.5}, {7, 0.4, 0.02}, {16, 0.7, 0.98}, {16, -0.1, 0.6},
                {13, 0.0021, 0.5}};
    for (const int wave : waves)
    {
        BlepOscillator byRun, bySample;
        byRun.phase = bySample.phase = 0.37;
        for (int repeat = 0; repeat < 20; ++repeat)
            for (const auto& r : runs)
            {
                std::vector<float> out(static_cast<size_t>(r.length));
                byRun.run(out.data(), r.length, r.increment, wave, r.width);
                for (int i = 0; i < r.length; ++i)
                    ASSERT_EQ(out[static_cast<size_t>(i)], bySample.next(r.increment, wave, r.width))
                        << "wave " << wave << ", run of " << r.length << ", sample " << i;
            }
        EXPECT_EQ(byRun.phase, bySample.phase) << "wave " << wave;
    }
}

} // namespace
} // namespace voskar
