// Every factory preset loads into a processor with the values it lists and plays a second of
// sound that stays clean.

#include "presets/FactoryPresets.h"
#include "support/BlockLevel.h"
#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"

#include <cmath>

namespace voskar::test
{
namespace
{

using FactoryPresetLoad = ProcessorTest;

TEST_F(FactoryPresetLoad, EveryPresetLoadsTheValuesItLists)
{
    const auto& presets = processor->presetManager->getPresets();
    ASSERT_EQ(processor->presetManager->getFactoryCount(), 184);
    for (int index = 0; index < 184; ++index)
    {
        const auto& preset = presets[static_cast<size_t>(index)];
        ASSERT_TRUE(onMessageThread([&] { return processor->presetManager->loadPreset(index); }));
        for (const auto& [id, value] : preset.values)
        {
            auto* parameter = processor->parameters.getParameter(id);
            ASSERT_NE(parameter, nullptr) << preset.meta.code << " lists " << id;
            // A value the parameter cannot hold (outside its range or between its steps)
            // would load as another one.
            const float loaded = parameter->convertFrom0to1(parameter->getValue());
            EXPECT_NEAR(loaded, value, 1.0e-3f * std::max(1.0f, std::abs(value)))
                << preset.meta.code << " " << id;
        }
        EXPECT_EQ(processor->presetManager->getCurrentName(), preset.name);
    }
}

TEST_F(FactoryPresetLoad, EveryPresetPlaysASecondOfCleanSound)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    prepare(*processor, rate, block);
    TestPlayHead head;
    head.playing = true;
    head.ppq = 0.0;
    processor->setPlayHead(&head);

    juce::AudioBuffer<float> buffer(2, block);
    for (int index = 0; index < processor->presetManager->getFactoryCount(); ++index)
    {
        ASSERT_TRUE(onMessageThread([&] { return processor->presetManager->loadPreset(index); }));
        const auto code =
            processor->presetManager->getPresets()[static_cast<size_t>(index)].meta.code;
        const auto repairsBefore = processor->nonFiniteCount.load();
        BlockLevel level;
        // A held key for the keyboard sounds and the arpeggios, the host playing for the lines.
        for (int done = 0; done < static_cast<int>(rate); done += block)
        {
            juce::MidiBuffer midi;
            if (done == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(110)), 0);
            if (done + block >= static_cast<int>(rate))
                midi.addEvent(juce::MidiMessage::noteOff(1, 45), block - 1);
            processor->processBlock(buffer, midi);
            *head.ppq += block * 2.0 / rate;
            level.add(buffer);
        }
        EXPECT_TRUE(level.finite) << code;
        EXPECT_LE(level.peak, 1.0f) << code;
        EXPECT_GT(level.peak, 1.0e-4f) << code << " is silent";
        EXPECT_EQ(processor->nonFiniteCount.load(), repairsBefore) << code;
    }
    processor->setPlayHead(nullptr);
}

} // namespace
} // namespace voskar::test
