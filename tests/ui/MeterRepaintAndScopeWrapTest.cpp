// The output meter asks for a repaint only when what it shows changes (a level, a hold line or
// the clip light), and the loop scope's ring wraps at its size, keeping the newest samples.

#include "ui/toolkit/LevelMeter.h"

#include "core/LoopScopeFifo.h"
#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar
{
namespace
{

TEST(LevelMeterRepaints, ALevelOrClipChangeRepaintsAndASteadySignalDoesNot)
{
    test::onMessageThread([] {
        std::array<std::atomic<float>, 2> peaks{};
        std::atomic<bool> clip{false};
        LevelMeter meter(peaks, clip);
        meter.setBounds(0, 0, 58, 236);
        struct Tick
        {
            const char* what;
            float left;
            bool clipped;
            int repaints;
        };
        const Tick ticks[] = {
            {"a signal arrives", 0.5f, false, 1},
            {"steady", 0.5f, false, 1},
            {"still steady", 0.5f, false, 1},
            {"the clip light alone", 0.5f, true, 2},
            {"the light stays on", 0.5f, true, 2},
            {"a rise of 0.34 dB", 0.52f, true, 3},
            {"a rise of 0.002 dB", 0.52005f, true, 3},
        };
        for (const auto& t : ticks)
        {
            peaks[0] = t.left;
            peaks[1] = 0.5f;
            clip = t.clipped;
            meter.tick();
            EXPECT_EQ(meter.repaintsAsked, t.repaints) << t.what;
        }
    });
}

TEST(ScopeHistoryPull, TheRingWrapsAt4096KeepingTheNewestSamples)
{
    auto fifo = std::make_unique<LoopScopeFifo>();
    auto scope = std::make_unique<ScopeHistory>();
    std::vector<float> samples(5000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i + 1);
    fifo->push(samples.data(), 5000);
    EXPECT_EQ(scope->pull(*fifo), 5);
    EXPECT_EQ(scope->writePos, 5000 - 4096);
    EXPECT_EQ(scope->ring[903], 5000.0f) << "the newest";
    EXPECT_EQ(scope->ring[904], 905.0f) << "the oldest still held";
    EXPECT_EQ(scope->ring[4095], 4096.0f);
}

} // namespace
} // namespace voskar
