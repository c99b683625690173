// The effect slots in the processor's callback: their settings from the parameters, the slot
// mixes moved by modulation, and stereo that only the effects make.

#include "support/ProcessorFixture.h"

#include <algorithm>
#include <vector>

namespace voskar::test
{
namespace
{

class FalloutThroughProcessor : public ProcessorTest
{
protected:
    struct Render
    {
        std::vector<float> left, right;
        std::vector<float> offsets; // target 16 after each block
    };

    // A fresh instance with the fixture's settings so far and its ISOTOPE code, so every
    // render starts from the same voice.
    void restart()
    {
        auto fresh = makeProcessor();
        fresh->isotopeCode = processor->isotopeCode.load();
        for (auto* parameter : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
                fresh->parameters.getParameter(ranged->getParameterID())
                    ->setValueNotifyingHost(ranged->getValue());
        destroyOnMessageThread(processor);
        processor = std::move(fresh);
    }

    Render render(int blocks, int block = 480, int outputs = 2)
    {
        restart();
        prepare(*processor, 48000.0, block, outputs);
        Render r;
        juce::AudioBuffer<float> buffer(outputs, block);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(90)), 0);
            processor->processBlock(buffer, midi);
            r.left.insert(r.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + block);
            if (outputs > 1)
                r.right.insert(r.right.end(), buffer.getReadPointer(1),
                               buffer.getReadPointer(1) + block);
            r.offsets.push_back(processor->modOffsets[16]);
        }
        return r;
    }

    // Slot 1 as a one-beat echo: its wet is silent for the first half second, so the output
    // is the voice times one minus the slot's wet share.
    void silentEchoInSlotOne(float mixPercent)
    {
        setParameter(*processor, "snd.fx1.type", static_cast<float>(fxRelay));
        setParameter(*processor, "snd.fx1.on", 1.0f);
        setParameter(*processor, "snd.fx1.mix", mixPercent);
        setParameter(*processor, "snd.fx1.p1", 70.0f);
        setParameter(*processor, "snd.fx1.p2", 0.0f);
    }
};

TEST_F(FalloutThroughProcessor, TheSlotMixFollowsItsModulationTarget)
{
    setParameter(*processor, "seq.on", 0.0f);
    setParameter(*processor, "snd.mod1.t1.target", 16.0f); // FALLOUT 1 mix
    setParameter(*processor, "snd.mod1.t1.amount", 50.0f);
    setParameter(*processor, "snd.mod1.rate", 2.0f);
    const auto dry = render(48);
    ASSERT_EQ(dry.left, render(48).left) << "every render starts from the same voice";
    ASSERT_EQ(dry.left, dry.right) << "no effect: the right channel is the voice's";

    silentEchoInSlotOne(50.0f);
    const auto wet = render(48);
    float lowest = 1.0f, highest = 0.0f;
    for (size_t b = 1; b < wet.offsets.size(); ++b)
    {
        // The share each block's ramp ends on, read from its last sounding samples.
        const size_t end = (b + 1) * 480;
        size_t i = end - 1;
        while (i > end - 40 && std::abs(dry.left[i]) < 1e-3f)
            --i;
        ASSERT_GT(std::abs(dry.left[i]), 1e-3f) << b;
        const float share = 1.0f - wet.left[i] / dry.left[i];
        const float expected = std::clamp(0.5f + wet.offsets[b], 0.0f, 1.0f);
        EXPECT_NEAR(share, expected, 0.005f + 0.5f / 480.0f) << "block " << b;
        lowest = std::min(lowest, share);
        highest = std::max(highest, share);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f) << "a full sweep of the mix";
}

TEST_F(FalloutThroughProcessor, AWideningSlotMakesStereoAndAMonoOutputAveragesIt)
{
    setParameter(*processor, "snd.fx2.type", static_cast<float>(fxWidth));
    setParameter(*processor, "snd.fx2.on", 1.0f);
    setParameter(*processor, "snd.fx2.mix", 100.0f);
    setParameter(*processor, "snd.fx2.p1", 100.0f); // full width
    setParameter(*processor, "snd.fx2.p2", 50.0f);  // 10 ms Haas delay
    const auto stereo = render(40);
    EXPECT_NE(stereo.left, stereo.right);

    // Types above the list clamp to the last one, PLATE.
    setParameter(*processor, "snd.fx2.type", 31.0f);
    render(1);
    EXPECT_EQ(processor->falloutSettings[1].type, fxPlate);

    setParameter(*processor, "snd.fx2.type", static_cast<float>(fxWidth));
    const auto out = render(40, 480, 1).left;
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], (stereo.left[i] + stereo.right[i]) * 0.5f, 1e-5f) << i;
}

} // namespace
} // namespace voskar::test
