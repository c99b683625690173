#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ParameterLayout.h"
#include "support/MessageThread.h"
#include "support/TestPlayHead.h"

namespace
{

using voskar::test::onMessageThread;

// The library sits in VOSKAR.vst3/Contents/<architecture>/; hosts are given the bundle.
juce::String bundlePath()
{
    return juce::File(VOSKAR_VST3_BINARY_DIR)
        .getParentDirectory()
        .getParentDirectory()
        .getFullPathName();
}

std::unique_ptr<juce::AudioPluginInstance> loadBundle(juce::PluginDescription& found)
{
    return onMessageThread([&found]() -> std::unique_ptr<juce::AudioPluginInstance> {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile(descriptions, bundlePath());
        if (descriptions.size() != 1)
            return nullptr;
        found = *descriptions[0];
        juce::String error;
        auto instance = format.createInstanceFromDescription(found, 48000.0, 512, error);
        return instance;
    });
}

TEST(Vst3Bundle, DescribesOneInstrumentAndRendersThroughTheHost)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr) << "bundle did not load: " << bundlePath();

    EXPECT_EQ(description.name, "VOSKAR");
    EXPECT_EQ(description.manufacturerName, "KELDORANVISTRUM");
    EXPECT_EQ(description.version, "1.2.0");
    EXPECT_TRUE(description.isInstrument);

    // The wrapper adds hidden parameters that carry MIDI controllers; the product's own are
    // the visible ones, in their fixed order.
    juce::StringArray names;
    for (auto* parameter : instance->getParameters())
        if (!parameter->getName(64).startsWith("MIDI CC "))
            names.add(parameter->getName(64));
    const auto& table = voskar::parameterTable();
    ASSERT_EQ(names.size(), static_cast<int>(table.size()));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], table[static_cast<size_t>(i)].name) << "parameter " << i;

    onMessageThread([&] {
        instance->setPlayConfigDetails(0, 2, 48000.0, 512);
        instance->prepareToPlay(48000.0, 512);
    });
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
        instance->processBlock(buffer, midi);
    // No note was played and the sequencer is off: the host hears silence.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(buffer.getMagnitude(channel, 0, buffer.getNumSamples()), 0.0f) << channel;
    onMessageThread([&] {
        instance->releaseResources();
        instance.reset();
    });
}

juce::AudioProcessorParameter* parameterNamed(juce::AudioPluginInstance& instance,
                                              const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName(64) == name)
            return parameter;
    return nullptr;
}

// The framework's VST3 hosting asks for the time in samples too.
struct LoopingHead : voskar::test::TestPlayHead
{
    int64_t sample = 0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        auto info = TestPlayHead::getPosition();
        info->setTimeInSamples(sample);
        return info;
    }
};

// A host looping over the first steps of the start-up line at 120 BPM, cutting its blocks at
// the loop's end: the sequencer's MIDI out shows one note-on per gated step on every pass.
TEST(Vst3Bundle, ShortHostLoopsPlayEveryPass)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr) << "bundle did not load: " << bundlePath();
    LoopingHead head;
    head.playing = true;
    instance->setPlayHead(&head);
    for (const char* name : {"Sequencer On", "MIDI Out"})
    {
        auto* parameter = parameterNamed(*instance, name);
        ASSERT_NE(parameter, nullptr) << name;
        parameter->setValueNotifyingHost(1.0f);
    }

    for (const int blockLength : {64, 512, 8192})
    {
        onMessageThread([&] {
            instance->setPlayConfigDetails(0, 2, 48000.0, blockLength);
            instance->prepareToPlay(48000.0, blockLength);
        });
        juce::AudioBuffer<float> buffer(2, blockLength);
        for (const int loopSteps : {2, 3, 4})
        {
            const int loopSamples = loopSteps * 6000; // sixteenths at 120 BPM
            std::vector<int> onsPerPass;
            for (int pass = 0; pass < 6; ++pass)
            {
                int ons = 0;
                for (int done = 0; done < loopSamples;)
                {
                    const int length = std::min(blockLength, loopSamples - done);
                    juce::AudioBuffer<float> block(buffer.getArrayOfWritePointers(), 2, length);
                    juce::MidiBuffer midi;
                    head.ppq = done / 24000.0;
                    head.sample = done;
                    instance->processBlock(block, midi);
                    for (const auto m : midi)
                        ons += m.getMessage().isNoteOn() ? 1 : 0;
                    done += length;
                }
                onsPerPass.push_back(ons);
            }
            EXPECT_EQ(onsPerPass, std::vector<int>(6, loopSteps))
                << loopSteps << " steps, blocks of " << blockLength;
        }
        onMessageThread([&] { instance->releaseResources(); });
    }
    onMessageThread([&] { instance.reset(); });
}

// A host sending a NaN for one block, parameter after parameter: the instrument sounds as an
// untouched one does within a block after the value is back.
TEST(Vst3Bundle, ANaNForOneBlockOfAnyParameterLeavesTheSoundNormal)
{
    juce::PluginDescription description;
    auto reference = loadBundle(description);
    auto hit = loadBundle(description);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(hit, nullptr);
    for (auto* instance : {reference.get(), hit.get()})
        onMessageThread([&] {
            instance->setPlayConfigDetails(0, 2, 48000.0, 512);
            instance->prepareToPlay(48000.0, 512);
        });
    juce::AudioBuffer<float> a(2, 512), b(2, 512);
    const auto both = [&](const juce::MidiBuffer& midi) {
        juce::MidiBuffer m1(midi), m2(midi);
        reference->processBlock(a, m1);
        hit->processBlock(b, m2);
    };
    const auto level = [](const juce::AudioBuffer<float>& x) {
        return 20.0 * std::log10(x.getRMSLevel(0, 0, x.getNumSamples()) + 1e-12);
    };

    int tried = 0;
    const auto& list = hit->getParameters();
    for (int i = 0; i < list.size(); ++i)
    {
        auto* parameter = list[i];
        const auto name = parameter->getName(64);
        if (name.startsWith("MIDI CC ") || !parameter->isAutomatable())
            continue;
        ++tried;
        const float value = parameter->getValue();
        juce::MidiBuffer change;
        change.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        change.addEvent(juce::MidiMessage::noteOn(1, 36 + i % 24, static_cast<juce::uint8>(127)),
                        256);
        parameter->setValue(std::numeric_limits<float>::quiet_NaN());
        both(change);
        parameter->setValue(value);
        both({});
        both({});
        EXPECT_GT(level(a), -40.0) << name;
        EXPECT_NEAR(level(b), level(a), 1.0) << name;
    }
    EXPECT_GT(tried, 200);
    onMessageThread([&] {
        reference->releaseResources();
        hit->releaseResources();
        reference.reset();
        hit.reset();
    });
}

} // namespace
