// Controllers and pattern notes set parameters from the audio thread: the sound follows at once,
// and the host hears of it from the message thread, never from inside the audio callback.

#include "support/ProcessorFixture.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace voskar::test
{
namespace
{

struct Notification
{
    int index;
    float value;
    bool onMessageThread;
};

// Stands in for a host's wrapper: records every parameter notification and its thread.
struct RecordingHost : juce::AudioProcessorListener
{
    std::mutex lock;
    std::vector<Notification> seen;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        seen.push_back(
            {index, value, juce::MessageManager::getInstance()->isThisTheMessageThread()});
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Notification> take()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(seen, {});
    }
};

TEST_F(ProcessorTest, ControllersApplyAtOnceAndReachTheHostFromTheMessageThread)
{
    prepare(*processor, 48000.0, 256);
    const int envMod = processor->parameterIndexForId("snd.env.mod");
    processor->midiLearn.assign(7, envMod);
    RecordingHost host;
    processor->addListener(&host);

    const struct
    {
        const char* name;
        juce::MidiMessage message;
        const char* id;
        float expected; // the parameter's real value
    } cases[] = {
        {"default map", juce::MidiMessage::controllerEvent(1, 74, 127), "snd.flt.cutoff", 12000.0f},
        {"macro", juce::MidiMessage::controllerEvent(1, 21, 127), "snd.macro1", 100.0f},
        {"learnt", juce::MidiMessage::controllerEvent(1, 7, 0), "snd.env.mod", 0.0f},
        {"pattern note", juce::MidiMessage::noteOn(1, 3, static_cast<juce::uint8>(100)),
         "seq.pattern", 4.0f},
    };
    for (const auto& c : cases)
    {
        auto* parameter = processor->parameters.getParameter(c.id);
        ASSERT_NE(parameter, nullptr) << c.id;
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        midi.addEvent(c.message, 10);
        processor->processBlock(buffer, midi);

        EXPECT_NEAR(processor->parameters.getRawParameterValue(c.id)->load(), c.expected, 1e-3f)
            << c.name << ": the sound follows in the same block";
        auto told = host.take(); // the timer may have run already
        for (const auto& n : told)
            EXPECT_TRUE(n.onMessageThread) << c.name << ": the host was told from the audio thread";

        onMessageThread([&] { processor->timerCallback(); });
        for (const auto& n : host.take())
            told.push_back(n);
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_TRUE(told[0].onMessageThread) << c.name;
        EXPECT_EQ(told[0].index, parameter->getParameterIndex()) << c.name;
        EXPECT_FLOAT_EQ(told[0].value, parameter->getValue()) << c.name;

        // The tree (and so the saved state and the undo history) has the value too.
        const auto tree = onMessageThread([&] { return processor->parameters.copyState(); });
        const auto child = tree.getChildWithProperty("id", c.id);
        EXPECT_NEAR(static_cast<float>(child.getProperty("value")), c.expected, 1e-3f) << c.name;
    }
    processor->removeListener(&host);
}

// Every parameter waits for its notification (a host that set them all in one block) and some
// change again while the timer sends: each of them must be sent again, now and ever after.
TEST(ControllerNotificationQueue, ChangesMadeWhileEveryParameterIsSentAreSentAgain)
{
    constexpr int count = 8;
    ControllerNotifications queue;
    queue.prepare(count);
    const auto drained = [&](auto&& duringSend) {
        std::vector<int> sent;
        queue.drain([&](int index) {
            sent.push_back(index);
            duringSend(index);
        });
        return sent;
    };
    const auto nothing = [](int) {};

    for (int i = 0; i < count; ++i)
        queue.push(i);
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<int> changedAgain{0, 3, 7};
    EXPECT_EQ(drained([&](int index) {
                  if (index == 0 || index == 3 || index == 7)
                      queue.push(index);
              }),
              all);
    EXPECT_EQ(drained(nothing), changedAgain) << "a change made while the host was told was lost";

    for (int round = 0; round < 3; ++round)
    {
        for (int i = count - 1; i >= 0; --i)
            queue.push(i);
        queue.push(5); // already waiting: sent once
        const std::vector<int> reversed{7, 6, 5, 4, 3, 2, 1, 0};
        EXPECT_EQ(drained(nothing), reversed) << "round " << round << ": a parameter stuck";
    }
    EXPECT_TRUE(drained(nothing).empty());
}

// The audio thread stores two values in a row while the timer tells the host of the first: the
// parameter, the sound and the host end on the second.
TEST_F(ProcessorTest, TheLatestControllerValueSurvivesItsHostNotification)
{
    auto* parameter = processor->parameters.getParameter("snd.flt.cutoff");
    auto* raw = processor->parameters.getRawParameterValue("snd.flt.cutoff");
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    juce::WaitableEvent timerDone;
    juce::MessageManager::callAsync([&] {
        while (!stop.load())
        {
            processor->sendControllerNotifications();
            ++passes;
        }
        timerDone.signal();
    });

    int stale = 0;
    constexpr int bursts = 20000;
    juce::Random random(7);
    std::atomic<int> spin{0};
    for (int k = 0; k < bursts; ++k)
    {
        const float older = 0.01f * static_cast<float>(k % 40);
        const float newer = 0.5f + 0.01f * static_cast<float>(k % 40);
        processor->setParameterFromAudioThread(parameter, older);
        // The second value lands anywhere in the timer's handling of the first.
        for (int wait = random.nextInt(400); wait > 0; --wait)
            spin.fetch_add(1, std::memory_order_relaxed);
        processor->setParameterFromAudioThread(parameter, newer);
        // Two whole passes that began after the burst have sent whatever it queued.
        const int seen = passes.load();
        while (passes.load() < seen + 2)
            std::this_thread::yield();
        // The two values lie half the range apart.
        if (std::abs(parameter->getValue() - newer) > 1e-3f ||
            std::abs(parameter->convertTo0to1(raw->load()) - newer) > 1e-3f)
            ++stale;
    }
    stop = true;
    timerDone.wait();
    EXPECT_EQ(stale, 0) << "of " << bursts << " bursts ended on the older value";
}

} // namespace
} // namespace voskar::test
