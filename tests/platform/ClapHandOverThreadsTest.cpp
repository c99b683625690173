// The CLAP parameter exchange used from the audio and the main thread at once, as a host
// does: value events and the plug-in's own changes on the audio thread while the main thread
// reads values and texts and serves the plug-in's callbacks. Meant for the CI's TSan stage.

#include "ClapTestHost.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace voskar::test
{
namespace
{

TEST_F(LoadedClapModule, ParameterValuesCrossBetweenTheAudioAndTheMainThread)
{
    auto host = newInstance();
    ASSERT_TRUE(host->activate(48000.0, 256));
    const auto infos = host->parameters();
    ASSERT_FALSE(infos.empty());

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread feeder([&] {
        int n = 0;
        while (!stop.load() || n < 40)
        {
            EventList in;
            const auto& info = infos[static_cast<size_t>(n) % infos.size()];
            if ((info.flags & CLAP_PARAM_IS_BYPASS) == 0)
                in.add(parameterEvent(0, info.id,
                                      info.min_value +
                                          (info.max_value - info.min_value) * ((n % 7) / 6.0)));
            // A controller the default map turns into a parameter change of the plug-in's own.
            clap_event_midi_t cc{};
            cc.header = {sizeof(cc), 1, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
            cc.data[0] = 0xb0;
            cc.data[1] = static_cast<uint8_t>(21 + n % 4);
            cc.data[2] = static_cast<uint8_t>(n % 128);
            in.add(cc);
            host->process(256, in);
            blocks = ++n;
        }
    });
    double sum = 0.0;
    for (int round = 0; round < 300; ++round)
    {
        const auto& info = infos[static_cast<size_t>(round * 13) % infos.size()];
        const double v = host->parameterValue(info.id);
        sum += std::isfinite(v) ? v : 0.0;
        host->valueToText(info.id, v);
        host->runMainLoop(std::chrono::milliseconds(1));
    }
    stop = true;
    feeder.join();
    EXPECT_GE(blocks.load(), 40);
    EXPECT_TRUE(std::isfinite(sum));
    host->deactivate();
}

} // namespace
} // namespace voskar::test
