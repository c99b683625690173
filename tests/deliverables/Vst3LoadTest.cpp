#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/ParameterLayout.h"
#include "support/MessageThread.h"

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
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(channel, i)));
    onMessageThread([&] {
        instance->releaseResources();
        instance.reset();
    });
}

// Every effect type at the ends of its values, at every supported rate, in blocks of one to
// 4096 samples (odd sizes too): the output stays finite, below full scale and inside the side
// limiter's bound.
TEST(Vst3Bundle, EveryEffectTypeStaysFiniteAndBoundedAtItsExtremes)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr) << "bundle did not load: " << bundlePath();
    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* parameter : instance->getParameters())
        byName[parameter->getName(64)] = parameter;
    const auto set = [&](const juce::String& name, float normalised) {
        auto* parameter = byName[name];
        ASSERT_NE(parameter, nullptr) << name;
        parameter->setValue(normalised);
    };

    // Types by slot (0 leaves a slot empty); the type parameter runs 0..31.
    const int groups[][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 4}};
    const int blocks[] = {1, 7, 64, 513, 4096, 333, 2048, 4095, 1000};
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        double widest = 0.0;
        for (const auto& group : groups)
            for (const int extreme : {0, 1, 2}) // all values 0, all 1, alternating
            {
                for (int slot = 0; slot < 4; ++slot)
                {
                    const auto prefix = "FALLOUT " + juce::String(slot + 1) + " ";
                    set(prefix + "Type", static_cast<float>(group[slot]) / 31.0f);
                    set(prefix + "On", 1.0f);
                    set(prefix + "Mix", 1.0f);
                    for (int v = 0; v < 6; ++v)
                        set(prefix + "P" + juce::String(v + 1),
                            extreme == 2 ? static_cast<float>((v + slot) % 2)
                                         : static_cast<float>(extreme));
                }
                onMessageThread([&] {
                    instance->setPlayConfigDetails(0, 2, rate, 4096);
                    instance->prepareToPlay(rate, 4096);
                });
                juce::AudioBuffer<float> buffer(2, 4096);
                std::vector<float> left, right;
                const auto total = static_cast<size_t>(rate * 0.4);
                for (size_t k = 0; left.size() < total; ++k)
                {
                    const int n = blocks[k % std::size(blocks)];
                    juce::MidiBuffer midi;
                    if (k == 0)
                        midi.addEvent(
                            juce::MidiMessage::noteOn(1, 40, static_cast<juce::uint8>(127)), 0);
                    buffer.setSize(2, n, false, false, true);
                    instance->processBlock(buffer, midi);
                    left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
                    right.insert(right.end(), buffer.getReadPointer(1),
                                 buffer.getReadPointer(1) + n);
                }
                const auto what = juce::String(rate) + " Hz, types " + juce::String(group[0]) +
                                  ".." + juce::String(group[3]) + ", extreme " +
                                  juce::String(extreme);
                double mid = 0.0, side = 0.0;
                for (size_t i = 0; i < left.size(); ++i)
                {
                    ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]))
                        << what << " " << i;
                    ASSERT_LT(std::max(std::abs(left[i]), std::abs(right[i])), 1.0f) << what;
                    if (i >= left.size() / 4)
                    {
                        mid += (static_cast<double>(left[i]) + right[i]) *
                               (static_cast<double>(left[i]) + right[i]);
                        side += (static_cast<double>(left[i]) - right[i]) *
                                (static_cast<double>(left[i]) - right[i]);
                    }
                }
                // The limiter holds the side at 0.8 of the mid through a 50 ms follower; its
                // lag and the output stage's clipping leave a little above that (unlimited,
                // these chains reach 1.3 and more).
                EXPECT_LE(side, 0.9 * mid + 1e-9) << what;
                widest = std::max(widest, side / std::max(mid, 1e-30));
                onMessageThread([&] { instance->releaseResources(); });
            }
        EXPECT_GT(widest, 0.5) << "the widening types reached the host's output at " << rate;
    }
    onMessageThread([&] { instance.reset(); });
}

} // namespace
