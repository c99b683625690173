// Controllers and pattern notes set parameters from the audio thread: the sound follows at once,
// and the host hears of it from the message thread, never from inside the audio callback.

#include "support/ProcessorFixture.h"

#include <mutex>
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

} // namespace
} // namespace voskar::test
