#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

// The product's own parameters as the host sees them, without the wrapper's MIDI controllers.
juce::Array<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> list;
    for (auto* parameter : instance.getParameters())
        if (!parameter->getName(64).startsWith("MIDI CC "))
            list.add(parameter);
    return list;
}

TEST(Vst3Bundle, TheStateOfOneInstanceRestoresASecondThroughTheHost)
{
    juce::PluginDescription description;
    auto first = loadBundle(description);
    auto second = loadBundle(description);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    const auto firstParameters = ownParameters(*first);
    const auto secondParameters = ownParameters(*second);
    ASSERT_EQ(firstParameters.size(), secondParameters.size());
    juce::MemoryBlock state, restored;
    onMessageThread([&] {
        for (auto* instance : {first.get(), second.get()})
        {
            instance->setPlayConfigDetails(0, 2, 48000.0, 512);
            instance->prepareToPlay(48000.0, 512);
        }
        // Every seventh parameter to the end of its range away from its default (an end is
        // a legal value of every parameter; the bypass stays off).
        for (int i = 0; i < firstParameters.size(); i += 7)
        {
            auto* parameter = firstParameters[i];
            if (parameter != first->getBypassParameter())
                parameter->setValueNotifyingHost(parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        }
    });
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    first->processBlock(buffer, midi); // the host hands its parameter changes over

    onMessageThread([&] {
        first->getStateInformation(state);
        second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        second->getStateInformation(restored);
    });
    ASSERT_GT(state.getSize(), 0u);
    int changed = 0;
    for (int i = 0; i < firstParameters.size(); ++i)
    {
        const float value = firstParameters[i]->getValue();
        changed += std::abs(value - firstParameters[i]->getDefaultValue()) > 1.0e-4f ? 1 : 0;
        EXPECT_NEAR(secondParameters[i]->getValue(), value, 1.0e-4f)
            << firstParameters[i]->getName(64);
    }
    EXPECT_GT(changed, 20) << "the first instance's values did not leave their defaults";
    // The rest of the state too: patterns, shapes, macro map, and the ISOTOPE code and MUTATE
    // seed, which differ between two fresh instances.
    EXPECT_TRUE(restored == state)
        << state.getSize() << " bytes saved, " << restored.getSize() << " bytes after the restore";

    onMessageThread([&] {
        first->releaseResources();
        second->releaseResources();
        first.reset();
        second.reset();
    });
}

// The component's state inside the host's state block is the plug-in's own VOSKAR_STATE.
std::unique_ptr<juce::XmlElement> hostStateXml(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    onMessageThread([&] { instance.getStateInformation(block); });
    return juce::AudioProcessor::getXmlFromBinary(block.getData(),
                                                  static_cast<int>(block.getSize()));
}

std::unique_ptr<juce::XmlElement> pluginStateXml(juce::XmlElement& hostState)
{
    auto* component = hostState.getChildByName("IComponent");
    if (component == nullptr)
        return {};
    juce::MemoryBlock bytes;
    if (!bytes.fromBase64Encoding(component->getAllSubText()))
        return {};
    return juce::AudioProcessor::getXmlFromBinary(bytes.getData(),
                                                  static_cast<int>(bytes.getSize()));
}

TEST(Vst3Bundle, ALearntControllerSurvivesTheSavedStateAndKeepsWorking)
{
    juce::PluginDescription description;
    auto first = loadBundle(description);
    ASSERT_NE(first, nullptr);

    // Give the first instance a learnt, reversed controller through its state.
    auto hostState = hostStateXml(*first);
    ASSERT_NE(hostState, nullptr);
    auto state = pluginStateXml(*hostState);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->hasTagName("VOSKAR_STATE"));
    auto* learn = state->getChildByName("MIDILEARN");
    ASSERT_NE(learn, nullptr);
    learn->addChildElement(
        juce::parseXML(R"(<MAP cc="20" id="snd.flt.reso" min="0.8" max="0.2"/>)").release());
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary(*state, edited);
    auto* component = hostState->getChildByName("IComponent");
    component->deleteAllTextElements();
    component->addTextElement(edited.toBase64Encoding());
    juce::MemoryBlock editedHostState;
    juce::AudioProcessor::copyXmlToBinary(*hostState, editedHostState);
    onMessageThread([&] {
        first->setStateInformation(editedHostState.getData(),
                                   static_cast<int>(editedHostState.getSize()));
    });

    // What the first instance saves carries the map into a second one.
    auto saved = hostStateXml(*first);
    ASSERT_NE(saved, nullptr);
    auto savedState = pluginStateXml(*saved);
    ASSERT_NE(savedState, nullptr);
    const auto* map = savedState->getChildByName("MIDILEARN") != nullptr
                          ? savedState->getChildByName("MIDILEARN")->getChildByName("MAP")
                          : nullptr;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getIntAttribute("cc"), 20);
    EXPECT_EQ(map->getStringAttribute("id"), "snd.flt.reso");

    auto second = loadBundle(description);
    ASSERT_NE(second, nullptr);
    juce::MemoryBlock savedBlock;
    juce::AudioProcessor::copyXmlToBinary(*saved, savedBlock);
    onMessageThread([&] {
        second->setStateInformation(savedBlock.getData(), static_cast<int>(savedBlock.getSize()));
        second->setPlayConfigDetails(0, 2, 48000.0, 512);
        second->prepareToPlay(48000.0, 512);
    });

    // The controller reaches the plug-in the way the host sends it (through the wrapper's
    // controller parameters) and moves the parameter, as the instance's next state shows.
    struct Case
    {
        int value;
        float expected;
    };
    for (const auto c : {Case{0, 0.8f}, Case{127, 0.2f}})
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(3, 20, c.value), 10);
        second->processBlock(buffer, midi);
        EXPECT_NEAR(pluginStateXml(*hostStateXml(*second))
                        ->getChildByName("VOSKAR_PRESET")
                        ->getChildByAttribute("id", "snd.flt.reso")
                        ->getDoubleAttribute("value"),
                    c.expected * 100.0, 0.1)
            << c.value;
    }

    onMessageThread([&] {
        second->releaseResources();
        second.reset();
        first.reset();
    });
}

} // namespace

namespace
{

// The editor through the host's view: opened at its design size (or 90 % on a low screen) and
// closed again, many times, while another thread renders audio through the plug-in.
TEST(Vst3Bundle, TheEditorOpensAndClosesWhileAudioRuns)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(onMessageThread([&] { return instance->hasEditor(); }));
    onMessageThread([&] {
        instance->setPlayConfigDetails(0, 2, 48000.0, 256);
        instance->prepareToPlay(48000.0, 256);
    });
    std::atomic<bool> running{true};
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        while (running)
        {
            juce::MidiBuffer midi;
            instance->processBlock(buffer, midi);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (int i = 0; i < 10; ++i)
    {
        const auto size = onMessageThread([&] {
            std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditor());
            const auto bounds = editor != nullptr ? editor->getBounds() : juce::Rectangle<int>();
            editor.reset();
            return bounds;
        });
        EXPECT_TRUE(size == juce::Rectangle<int>(0, 0, 1440, 900) ||
                    size == juce::Rectangle<int>(0, 0, 1296, 810))
            << size.toString();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    running = false;
    audio.join();
    onMessageThread([&] {
        instance->releaseResources();
        instance.reset();
    });
}

} // namespace
