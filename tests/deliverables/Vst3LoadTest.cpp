/*
 * Loads the built VST3 bundle through JUCE's own VST3 hosting and checks the plug-in from the
 * host's side: description, parameters, programs, saved state, sound, MIDI output and editor. The
 * tests get their instances from loadBundle, prepare and release them on the message thread, and
 * call processBlock from the test's own thread or, in the editor test, from a separate audio
 * thread. State checks peel two layers, the host's XML and the plug-in's XML inside it, with
 * hostStateXml and pluginStateXml, and setPluginState goes the opposite way. Tests that need a
 * running transport attach a play head and must move it themselves between blocks, since nothing
 * else advances time.
 */
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <atomic>
#include <thread>

#include "core/ParameterLayout.h"
#include "presets/FactoryCatalogue.h"
#include "support/BlockLevel.h"
#include "support/MessageThread.h"
#include "support/TestPlayHead.h"

#include <functional>
#include <map>

namespace
{

using voskar::test::BlockLevel;
using voskar::test::onMessageThread;

// The library sits in VOSKAR.vst3/Contents/<architecture>/; hosts are given the bundle.
juce::String bundlePath()
{
    // Two steps up from the binary directory: from VOSKAR.vst3/Contents/<architecture> to
    // Contents, then to VOSKAR.vst3 itself.
    return juce::File(VOSKAR_VST3_BINARY_DIR)
        .getParentDirectory()
        .getParentDirectory()
        .getFullPathName();
}

// Returns null unless the scan finds exactly one plug-in type and the instance can be created, so
// callers assert on the result before using it. The description is written to the argument only
// once the scan has succeeded. The 48000 Hz and 512 samples used here are just starting values;
// tests set their own before they render.
std::unique_ptr<juce::AudioPluginInstance> loadBundle(juce::PluginDescription& found)
{
    // The return type is spelled out because the lambda returns both nullptr and a unique_ptr,
    // from which no single type could be deduced.
    return onMessageThread([&found]() -> std::unique_ptr<juce::AudioPluginInstance> {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile(descriptions, bundlePath());
        if (descriptions.size() != 1)
            return nullptr;
        // A copy, because the array owns the description objects and deletes them when the lambda
        // ends.
        found = *descriptions[0];
        juce::String error;
        auto instance = format.createInstanceFromDescription(found, 48000.0, 512, error);
        return instance;
    });
}

// The wrapper adds hidden parameters that carry MIDI controllers and, with more than one
// preset, the program parameter; the product's own are the others, in their fixed order.
bool isWrapperParameter(juce::AudioProcessorParameter& parameter)
{
    // The match is by name alone. A product parameter called "Program", or one starting with "MIDI
    // CC ", would be dropped here as well, and every later index into the parameter table would
    // shift by one.
    const auto name = parameter.getName(64);
    return name.startsWith("MIDI CC ") || name == "Program";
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

    // Names are compared by position, so a parameter that was moved fails just as a renamed one
    // does. The size is asserted first because the loop indexes the table with the host's count.
    juce::StringArray names;
    for (auto* parameter : instance->getParameters())
        if (!isWrapperParameter(*parameter))
            names.add(parameter->getName(64));
    const auto& table = voskar::parameterTable();
    ASSERT_EQ(names.size(), static_cast<int>(table.size()));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], table[static_cast<size_t>(i)].name) << "parameter " << i;

    onMessageThread([&] {
        instance->setPlayConfigDetails(0, 2, 48000.0, 512);
        instance->prepareToPlay(48000.0, 512);
    });
    // The buffer is reused for all eight blocks, so the check below measures the last one. It asks
    // for exact zeros, not merely a low level.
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

// Every effect type at the ends of its values, at every supported rate, in blocks of one to
// 4096 samples (odd sizes too): the output stays finite, below full scale and inside the side
// limiter's bound.
TEST(Vst3Bundle, EveryEffectTypeStaysFiniteAndBoundedAtItsExtremes)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr) << "bundle did not load: " << bundlePath();
    // Looks parameters up by the name the host shows. Wrapper parameters are in the map too, which
    // does no harm because the names set below all begin with "FALLOUT ".
    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* parameter : instance->getParameters())
        byName[parameter->getName(64)] = parameter;
    // A name that does not exist makes operator[] insert a null pointer, which the assertion
    // reports. The assertion leaves only this lambda, so the test records the failure and carries
    // on with the next value.
    const auto set = [&](const juce::String& name, float normalised) {
        auto* parameter = byName[name];
        ASSERT_NE(parameter, nullptr) << name;
        parameter->setValue(normalised);
    };

    // Types by slot (0 leaves a slot empty); the type parameter runs 0..31.
    const int groups[][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 4}};
    // One pass through the list is 12157 samples. At 44100 Hz a case needs 17640, so the list
    // starts again and the case ends after 16 blocks with 19219 samples. The largest entry must
    // not exceed the 4096 given to prepareToPlay.
    const int blocks[] = {1, 7, 64, 513, 4096, 333, 2048, 4095, 1000};
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        // The largest side to mid ratio over all groups and extremes at this rate. It is checked
        // once per rate, because not every group has to widen the sound.
        double widest = 0.0;
        for (const auto& group : groups)
            for (const int extreme : {0, 1, 2}) // all values 0, all 1, alternating
            {
                for (int slot = 0; slot < 4; ++slot)
                {
                    // Slots are numbered from 1 in the names, so slot 0 sets "FALLOUT 1 Type" and
                    // so on. A type is normalised by the top of its range: type 3 becomes 3/31,
                    // about 0.097.
                    const auto prefix = "FALLOUT " + juce::String(slot + 1) + " ";
                    set(prefix + "Type", static_cast<float>(group[slot]) / 31.0f);
                    set(prefix + "On", 1.0f);
                    set(prefix + "Mix", 1.0f);
                    // In the alternating case slot 0 gets 0, 1, 0, 1, 0, 1 and slot 1 gets 1, 0,
                    // 1, 0, 1, 0, so neighbouring slots have opposite settings.
                    for (int v = 0; v < 6; ++v)
                        set(prefix + "P" + juce::String(v + 1),
                            extreme == 2 ? static_cast<float>((v + slot) % 2)
                                         : static_cast<float>(extreme));
                }
                // Prepared anew for each combination, after its values are set and with the rate
                // under test, and released again at the end of the combination.
                onMessageThread([&] {
                    instance->setPlayConfigDetails(0, 2, rate, 4096);
                    instance->prepareToPlay(rate, 4096);
                });
                juce::AudioBuffer<float> buffer(2, 4096);
                std::vector<float> left, right;
                // 0.4 seconds of sound: 17640 samples at 44100 Hz, 76800 at 192000 Hz. Whole
                // blocks are rendered, so a case usually runs somewhat past this.
                const auto total = static_cast<size_t>(rate * 0.4);
                for (size_t k = 0; left.size() < total; ++k)
                {
                    const int n = blocks[k % std::size(blocks)];
                    juce::MidiBuffer midi;
                    // A single loud note in the first block and no note-off, so the key stays down
                    // for the whole case.
                    if (k == 0)
                        midi.addEvent(
                            juce::MidiMessage::noteOn(1, 40, static_cast<juce::uint8>(127)), 0);
                    // The last argument avoids reallocation: the buffer was made with 4096 samples
                    // and only changes its visible length here. The old contents are neither kept
                    // in order nor cleared.
                    buffer.setSize(2, n, false, false, true);
                    instance->processBlock(buffer, midi);
                    left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
                    right.insert(right.end(), buffer.getReadPointer(1),
                                 buffer.getReadPointer(1) + n);
                }
                const auto what = juce::String(rate) + " Hz, types " + juce::String(group[0]) +
                                  ".." + juce::String(group[3]) + ", extreme " +
                                  juce::String(extreme);
                // Energies of the sum and the difference of the channels. The usual factor of one
                // half is left out because it cancels in the ratio. With left 0.5 and right 0.1 a
                // sample adds 0.36 to mid and 0.16 to side, a ratio of about 0.44.
                double mid = 0.0, side = 0.0;
                for (size_t i = 0; i < left.size(); ++i)
                {
                    ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]))
                        << what << " " << i;
                    // An assertion rather than an expectation: the first bad sample ends the test
                    // instead of printing thousands of failures.
                    ASSERT_LT(std::max(std::abs(left[i]), std::abs(right[i])), 1.0f) << what;
                    // The first quarter, about 0.1 s, is left out of the energies. That is twice
                    // the limiter's 50 ms follower time, so its settling does not count against
                    // the bound.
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
                // The floor of 1e-30 keeps the division defined when the mid is zero.
                widest = std::max(widest, side / std::max(mid, 1e-30));
                onMessageThread([&] { instance->releaseResources(); });
            }
        // Guards against an empty pass: a chain whose output stayed mono would have no side at all
        // and meet the bound above without the limiter ever being tried.
        EXPECT_GT(widest, 0.5) << "the widening types reached the host's output at " << rate;
    }
    onMessageThread([&] { instance.reset(); });
}

// The product's own parameters as the host sees them.
juce::Array<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& instance)
{
    // Keeps the host's order, so entry i belongs to row i of the parameter table; hostedParameter
    // relies on this. The pointers belong to the instance and end with it.
    juce::Array<juce::AudioProcessorParameter*> list;
    for (auto* parameter : instance.getParameters())
        if (!isWrapperParameter(*parameter))
            list.add(parameter);
    return list;
}

// A host that automates the program parameter sets it in its audio call, and a host's program
// call reaches the plug-in on another thread than the plug-in's message thread: in both the
// wrapper tells the host of none of the values the preset brings. The plug-in tells it
// afterwards, so the host shows what a second instance restored from the first's state shows.
TEST(Vst3Bundle, AProgramTheHostChoosesReachesEveryValueTheHostShows)
{
    constexpr int program = 12; // far from "Init" in many values
    // Both routes run the same checks on fresh instances. The second instance is never told of the
    // program; it knows it only through the first one's state.
    for (const bool fromAudioThread : {true, false})
    {
        const char* how = fromAudioThread ? "program parameter" : "program call";
        juce::PluginDescription description;
        auto instance = loadBundle(description);
        auto restored = loadBundle(description);
        ASSERT_NE(instance, nullptr);
        ASSERT_NE(restored, nullptr);
        // Makes the program index valid and also keeps the divisor below, the number of programs
        // less one, above zero.
        ASSERT_GT(instance->getNumPrograms(), program);
        juce::AudioProcessorParameter* programParameter = nullptr;
        for (auto* parameter : instance->getParameters())
            if (parameter->getName(64) == "Program")
                programParameter = parameter;
        ASSERT_NE(programParameter, nullptr);

        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        for (auto* p : {instance.get(), restored.get()})
            onMessageThread([&] {
                p->setPlayConfigDetails(0, 2, 48000.0, 512);
                p->prepareToPlay(48000.0, 512);
            });
        // A program index is normalised over the last index: with 25 programs, 12 would become
        // 12/24 = 0.5. This call is made on the thread that also calls processBlock, as a host
        // automating the parameter would do it.
        if (fromAudioThread)
            programParameter->setValue(static_cast<float>(program) /
                                       static_cast<float>(instance->getNumPrograms() - 1));
        else
            onMessageThread([&] { instance->setCurrentProgram(program); });
        instance->processBlock(buffer, midi);
        // The plug-in reports the new values some time after the change. Each round waits in real
        // time and then renders a block, so reports that need an audio call to get through have
        // one before the values are read.
        for (int round = 0; round < 2; ++round)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            instance->processBlock(buffer, midi);
        }
        voskar::test::letMessageLoopRun(100);

        juce::MemoryBlock state;
        onMessageThread([&] { instance->getStateInformation(state); });
        onMessageThread(
            [&] { restored->setStateInformation(state.getData(), static_cast<int>(state.getSize())); });
        restored->processBlock(buffer, midi);
        voskar::test::letMessageLoopRun(300);

        const auto shown = ownParameters(*instance);
        const auto expected = ownParameters(*restored);
        ASSERT_EQ(shown.size(), expected.size());
        // Counts the values the program moved off their defaults. Two instances still at their
        // defaults would agree everywhere, so the comparison proves something only if this count
        // is high enough.
        int fromPreset = 0;
        for (int i = 0; i < expected.size(); ++i)
        {
            if (std::abs(expected[i]->getValue() - expected[i]->getDefaultValue()) > 1.0e-4f)
                ++fromPreset;
            EXPECT_NEAR(shown[i]->getValue(), expected[i]->getValue(), 1.0e-4f)
                << how << ": " << expected[i]->getName(64);
        }
        EXPECT_GT(fromPreset, 10) << how << ": the program did not load";

        // p points at the unique_ptr itself, so p->reset() destroys the instance on the message
        // thread. The parameter lists collected above must not be used after this.
        for (auto* p : {&instance, &restored})
            onMessageThread([&] {
                (*p)->releaseResources();
                p->reset();
            });
    }
}

// Checks the restore twice: value by value through the host's parameters, and byte by byte by
// saving the second instance again and comparing the two blocks.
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
            // A default of 0.3 goes to 1 and a default of 0.5 or more goes to 0, so the value
            // moves by at least half of the range, far beyond the 1.0e-4 used to count changes.
            auto* parameter = firstParameters[i];
            if (parameter != first->getBypassParameter())
                parameter->setValueNotifyingHost(parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        }
    });
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    first->processBlock(buffer, midi); // the host hands its parameter changes over

    // Saving, restoring and saving again happen in one message-thread call, one directly after the
    // other, so the two blocks describe the same moment.
    onMessageThread([&] {
        first->getStateInformation(state);
        second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        second->getStateInformation(restored);
    });
    // Two empty blocks would compare as equal below, so an empty state has to fail here.
    ASSERT_GT(state.getSize(), 0u);
    // With one parameter in seven touched, 21 changes from the loop above need indices 0 to 140,
    // that is at least 141 parameters.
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
    // The result is null when the block does not hold XML in JUCE's binary wrapping, so callers
    // check it before they go on.
    juce::MemoryBlock block;
    onMessageThread([&] { instance.getStateInformation(block); });
    return juce::AudioProcessor::getXmlFromBinary(block.getData(),
                                                  static_cast<int>(block.getSize()));
}

// Opens the inner layer: the text of the IComponent element is base64, and the decoded bytes are
// again XML in JUCE's binary wrapping. A missing element, bad base64 or foreign bytes all give
// null.
std::unique_ptr<juce::XmlElement> pluginStateXml(juce::XmlElement& hostState)
{
    auto* component = hostState.getChildByName("IComponent");
    if (component == nullptr)
        return {};
    juce::MemoryBlock bytes;
    // MemoryBlock's base64 is JUCE's own form with the byte count in front, not the common one.
    // Whatever is put back into this element must therefore come from toBase64Encoding.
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
    // addChildElement takes ownership, hence the release(). Here min is larger than max: that is
    // what reverses the controller, so its lowest position gives 0.8 and its highest 0.2.
    learn->addChildElement(
        juce::parseXML(R"(<MAP cc="20" id="snd.flt.reso" min="0.8" max="0.2"/>)").release());
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary(*state, edited);
    auto* component = hostState->getChildByName("IComponent");
    // The old text has to go first. pluginStateXml reads all the text below the element, so
    // leaving it would join the old and the new encoding into one string.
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
    // Null if either the MIDILEARN element or a MAP inside it is absent, so that one assertion
    // covers both. The range is not read here; the controller test below proves it by its effect.
    const auto* map = savedState->getChildByName("MIDILEARN") != nullptr
                          ? savedState->getChildByName("MIDILEARN")->getChildByName("MAP")
                          : nullptr;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getIntAttribute("cc"), 20);
    EXPECT_EQ(map->getStringAttribute("id"), "snd.flt.reso");

    // Created only now, so the map can have reached it by no way other than the saved block.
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
        // The controller position sent, 0 to 127, and the normalised value it should lead to.
        int value;
        float expected;
    };
    for (const auto c : {Case{0, 0.8f}, Case{127, 0.2f}})
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        // Sent on channel 3 and ten samples into the block; the MAP element names a controller
        // number but no channel.
        midi.addEvent(juce::MidiMessage::controllerEvent(3, 20, c.value), 10);
        second->processBlock(buffer, midi);
        // The state stores this parameter as 100 times its normalised value, so 80 is expected for
        // position 0 and 20 for position 127. Both XML trees are temporaries that live just long
        // enough for the number to be read out.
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

// One of the product's parameters of the hosted instance, found by its ID in the table.
juce::AudioProcessorParameter* hostedParameter(juce::AudioPluginInstance& instance,
                                               const juce::String& id)
{
    // Translates an ID to a position in the table and takes the host parameter at that position,
    // which holds only while both lists have the same order. An unknown ID gives null.
    const auto& table = voskar::parameterTable();
    const auto list = ownParameters(instance);
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id)
            return list[static_cast<int>(i)];
    return nullptr;
}

// Puts the plug-in's own state into the host's state block and restores the instance from it.
void setPluginState(juce::AudioPluginInstance& instance, const juce::XmlElement& state)
{
    // The instance's present host state serves as the frame, so everything outside the IComponent
    // text stays as it was. The restore at the end runs on the calling thread, so call this from
    // the message thread.
    auto host = hostStateXml(instance);
    ASSERT_NE(host, nullptr);
    auto* component = host->getChildByName("IComponent");
    ASSERT_NE(component, nullptr);
    juce::MemoryBlock own, block;
    juce::AudioProcessor::copyXmlToBinary(state, own);
    component->deleteAllTextElements();
    component->addTextElement(own.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary(*host, block);
    instance.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

// The text of the first PATTERNS element found, used as a fingerprint to tell whether the patterns
// changed. It is empty if the state or the element is missing, so a caller should check one result
// for content before comparing.
juce::String savedPatterns(juce::AudioPluginInstance& instance)
{
    auto host = hostStateXml(instance);
    const auto xml = host != nullptr ? pluginStateXml(*host) : nullptr;
    // A std::function, because a lambda cannot call itself by name while it is being defined. The
    // search goes depth first. It returns a pointer into the tree held by xml, so the text is
    // copied out before that tree goes.
    std::function<const juce::XmlElement*(const juce::XmlElement&)> find;
    find = [&find](const juce::XmlElement& e) -> const juce::XmlElement* {
        if (e.hasTagName("PATTERNS"))
            return &e;
        for (const auto* child : e.getChildIterator())
            if (const auto* found = find(*child))
                return found;
        return nullptr;
    };
    const auto* patterns = xml != nullptr ? find(*xml) : nullptr;
    return patterns != nullptr ? patterns->getAllSubText() : juce::String();
}

// The host's transport, with the sample position a VST3 host always gives.
struct HostPlayHead : voskar::test::TestPlayHead
{
    // Moved by the test after every block together with ppq; the two must describe the same
    // instant. ppq needs a starting value before it can be advanced.
    int64_t samples = 0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        auto info = TestPlayHead::getPosition();
        if (info.hasValue())
            info->setTimeInSamples(samples);
        return info;
    }
};

// Searches the wrapper's parameters as well as the product's own and returns the first match by
// displayed name, or null.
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
    // Set by the test before every block. Unlike the running count in HostPlayHead it jumps back
    // to 0 at the start of each pass.
    int64_t sample = 0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        auto info = TestPlayHead::getPosition();
        info->setTimeInSamples(sample);
        return info;
    }
};

// The sequencer's note-ons (note and velocity) of each bar at the host's MIDI output.
using Bars = std::map<int64_t, std::vector<std::pair<int, int>>>;

TEST(Vst3Bundle, AMidiNoteAndTheTriggerParameterStartMutate)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr);
    constexpr int mutateNote = 100;
    // Divides the bar evenly: 96000 / 500 = 192 blocks. Bar lines therefore fall on block edges,
    // and each target given to runTo below is reached exactly rather than overshot.
    constexpr int block = 500;
    constexpr int64_t bar = 96000; // at 120 BPM and 48 kHz
    HostPlayHead head;
    head.playing = true;
    head.ppq = 0.0;

    onMessageThread([&] {
        instance->setPlayConfigDetails(0, 2, 48000.0, block);
        instance->prepareToPlay(48000.0, block);
        instance->setPlayHead(&head);
        // The MUTATE note is part of the saved session.
        auto host = hostStateXml(*instance);
        ASSERT_NE(host, nullptr);
        auto xml = pluginStateXml(*host);
        ASSERT_NE(xml, nullptr);
        auto* session = xml->getChildByName("SESSION");
        ASSERT_NE(session, nullptr);
        session->setAttribute("mutateNote", mutateNote);
        setPluginState(*instance, *xml);
    });
    voskar::test::letMessageLoopRun(200); // the host takes the restored values over
    onMessageThread([&] {
        for (const auto& [id, value] : {std::pair{"seq.on", 1.0f}, std::pair{"main.midiOut", 1.0f},
                                        std::pair{"seq.mut.amount", 1.0f}})
            hostedParameter(*instance, id)->setValueNotifyingHost(value);
    });
    auto* trigger = hostedParameter(*instance, "seq.mut.trigger");
    ASSERT_NE(trigger, nullptr);

    Bars bars;
    int64_t rendered = 0;
    juce::AudioBuffer<float> buffer(2, block);
    // Renders up to an absolute sample position, not for a length. The input goes into the first
    // block only. After each call the buffer holds the plug-in's output, whose note-ons are filed
    // by bar: sample 95999 belongs to bar 0, sample 96000 to bar 1. The play head moves after the
    // block, so during the call it shows the block's start.
    const auto runTo = [&](int64_t sample, const juce::MidiBuffer& input = {}) {
        juce::MidiBuffer midi(input);
        while (rendered < sample)
        {
            instance->processBlock(buffer, midi);
            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    bars[(rendered + m.samplePosition) / bar].emplace_back(
                        m.getMessage().getNoteNumber(), m.getMessage().getVelocity());
            midi.clear();
            rendered += block;
            *head.ppq += block / 24000.0;
            head.samples = rendered;
        }
    };

    runTo(bar / 2);
    // The fingerprint before any MUTATE. It must not be empty, or the later comparisons would say
    // nothing.
    const auto before = savedPatterns(*instance);
    ASSERT_TRUE(before.isNotEmpty());
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, mutateNote, static_cast<juce::uint8>(100)), 0);
    // One block only, from 48000 to 48500. The transport then stands still while the message loop
    // runs, so the new line is ready well before the bar line at 96000.
    runTo(bar / 2 + block, note);
    voskar::test::letMessageLoopRun(400); // the instance's timer runs MUTATE
    runTo(bar + 4 * block);
    voskar::test::letMessageLoopRun(400); // and records the result swapped in at the bar line
    // Stops in the middle of bar 3, so bars 0 to 2 are complete and can be compared, and the
    // trigger below also arrives in mid-bar.
    runTo(3 * bar + bar / 2);
    const auto afterNote = savedPatterns(*instance);
    EXPECT_TRUE(afterNote != before);
    EXPECT_NE(bars[1], bars[0]) << "the next bar plays the new line";
    EXPECT_EQ(bars[2], bars[1]);

    // Up for one block and down for the next, so the plug-in sees a full press and release and not
    // a value that changed twice between two blocks.
    onMessageThread([&] { trigger->setValueNotifyingHost(1.0f); });
    runTo(rendered + block);
    onMessageThread([&] { trigger->setValueNotifyingHost(0.0f); });
    runTo(rendered + block);
    voskar::test::letMessageLoopRun(400);
    runTo(4 * bar + 4 * block);
    voskar::test::letMessageLoopRun(400);
    runTo(6 * bar);
    EXPECT_TRUE(savedPatterns(*instance) != afterNote);
    // The trigger came halfway through bar 3, yet that bar still has to match bar 2: the new line
    // may start at the bar line only.
    EXPECT_EQ(bars[3], bars[2]);
    EXPECT_NE(bars[4], bars[3]) << "the trigger's line from the next bar on";
    EXPECT_EQ(bars[5], bars[4]);

    // The play head is a local of this test, so it is taken off before the instance is released.
    onMessageThread([&] {
        instance->setPlayHead(nullptr);
        instance->releaseResources();
        instance.reset();
    });
}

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

    // Each length cuts the loop differently. Two steps are 12000 samples: 187 blocks of 64 and a
    // rest of 32, or one block of 8192 and a rest of 3808. The longest block covers more than one
    // step at once.
    for (const int blockLength : {64, 512, 8192})
    {
        onMessageThread([&] {
            instance->setPlayConfigDetails(0, 2, 48000.0, blockLength);
            instance->prepareToPlay(48000.0, blockLength);
        });
        juce::AudioBuffer<float> buffer(2, blockLength);
        for (const int loopSteps : {2, 3, 4})
        {
            // A quarter note is 24000 samples at 120 BPM and 48 kHz, so a sixteenth is 6000 and
            // the loops are 12000, 18000 and 24000 samples long.
            const int loopSamples = loopSteps * 6000; // sixteenths at 120 BPM
            std::vector<int> onsPerPass;
            for (int pass = 0; pass < 6; ++pass)
            {
                int ons = 0;
                for (int done = 0; done < loopSamples;)
                {
                    const int length = std::min(blockLength, loopSamples - done);
                    // Refers to the memory of the larger buffer and allocates nothing; only the
                    // length differs for the shortened last block.
                    juce::AudioBuffer<float> block(buffer.getArrayOfWritePointers(), 2, length);
                    juce::MidiBuffer midi;
                    // Counts from zero on every pass, so the jump back from the loop's end to 0 is
                    // how the plug-in learns of the repeat. Step two, at sample 6000, is ppq 0.25.
                    head.ppq = done / 24000.0;
                    head.sample = done;
                    instance->processBlock(block, midi);
                    for (const auto m : midi)
                        ons += m.getMessage().isNoteOn() ? 1 : 0;
                    done += length;
                }
                onsPerPass.push_back(ons);
            }
            // Compares all six passes together, so a note missing or doubled on just one pass
            // shows up: three steps must give 3, 3, 3, 3, 3, 3.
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
    // Each instance gets its own copy of the events, because processBlock replaces the contents of
    // the MIDI buffer with the plug-in's output.
    const auto both = [&](const juce::MidiBuffer& midi) {
        juce::MidiBuffer m1(midi), m2(midi);
        reference->processBlock(a, m1);
        hit->processBlock(b, m2);
    };
    // Level of the left channel in decibels. The added 1e-12 keeps the logarithm finite: pure
    // silence reads as -240 dB.
    const auto level = [](const juce::AudioBuffer<float>& x) {
        return 20.0 * std::log10(x.getRMSLevel(0, 0, x.getNumSamples()) + 1e-12);
    };

    int tried = 0;
    const auto& list = hit->getParameters();
    // The same two instances serve for all parameters, so harm that outlasts one round would also
    // show in the rounds after it. "Program" is not filtered out by name here, unlike in
    // ownParameters.
    for (int i = 0; i < list.size(); ++i)
    {
        auto* parameter = list[i];
        const auto name = parameter->getName(64);
        if (name.startsWith("MIDI CC ") || !parameter->isAutomatable())
            continue;
        ++tried;
        const float value = parameter->getValue();
        juce::MidiBuffer change;
        // The old note ends and a new one starts half a block later, inside the very block that
        // carries the NaN. Pitches run from 36 to 59: parameter 30 plays note 36 + 6 = 42.
        change.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        change.addEvent(juce::MidiMessage::noteOn(1, 36 + i % 24, static_cast<juce::uint8>(127)),
                        256);
        parameter->setValue(std::numeric_limits<float>::quiet_NaN());
        both(change);
        parameter->setValue(value);
        // The first of these blocks takes the good value over and the second is the one measured,
        // since both buffers are overwritten each time.
        both({});
        both({});
        // The untouched instance must be audible, or two silent outputs would pass the comparison
        // below.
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

// The host's program list is the factory library; every program loads and plays a second of
// clean sound through the host.
TEST(Vst3Bundle, TheProgramListIsTheFactoryLibraryAndEveryProgramPlays)
{
    juce::PluginDescription description;
    auto instance = loadBundle(description);
    ASSERT_NE(instance, nullptr);
    // Asserted before the loop, which uses the host's count to index the catalogue.
    ASSERT_EQ(instance->getNumPrograms(), voskar::factoryPresetCount);
    for (int i = 0; i < instance->getNumPrograms(); ++i)
        EXPECT_EQ(instance->getProgramName(i),
                  voskar::factoryCatalogue[static_cast<size_t>(i)].name)
            << i;

    constexpr double rate = 48000.0;
    constexpr int block = 512;
    onMessageThread([&] {
        instance->setPlayConfigDetails(0, 2, rate, block);
        instance->prepareToPlay(rate, block);
    });
    // The host plays, so that the sequenced presets run their patterns.
    HostPlayHead head;
    head.playing = true;
    head.ppq = 0.0;
    instance->setPlayHead(&head);
    juce::AudioBuffer<float> buffer(2, block);
    // All programs load into one running instance without preparing it again, and the transport
    // runs on across the changes.
    for (int program = 0; program < instance->getNumPrograms(); ++program)
    {
        onMessageThread([&] { instance->setCurrentProgram(program); });
        EXPECT_EQ(onMessageThread([&] { return instance->getCurrentProgram(); }), program);
        BlockLevel level;
        // 48000 is not a multiple of 512, so this makes 94 blocks, or 48128 samples.
        for (int done = 0; done < static_cast<int>(rate); done += block)
        {
            juce::MidiBuffer midi;
            if (done == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(110)), 0);
            instance->processBlock(buffer, midi);
            // Two quarters per second: each block moves ppq by 512 * 2 / 48000, about 0.0213.
            head.samples += block;
            *head.ppq += block * 2.0 / rate;
            level.add(buffer);
        }
        // Releases the note in a block of its own before the next program loads. The block is not
        // measured, but the play head still has to advance for it, or the position would repeat.
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(1, 45), 0);
        instance->processBlock(buffer, off);
        head.samples += block;
        *head.ppq += block * 2.0 / rate;
        EXPECT_TRUE(level.finite) << program;
        // Full scale itself is allowed here, while the lower limit of 1.0e-4, about -80 dB, only
        // rules out silence.
        EXPECT_LE(level.peak, 1.0f) << program;
        EXPECT_GT(level.peak, 1.0e-4f) << program << " is silent";
    }
    // The plug-in's own state names the last program it loaded.
    const auto state = pluginStateXml(*hostStateXml(*instance));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getChildByName("VOSKAR_PRESET")->getStringAttribute("preset"),
              voskar::factoryCatalogue.back().name);

    onMessageThread([&] {
        instance->releaseResources();
        instance->setPlayHead(nullptr);
        instance.reset();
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
    // Uses the instance by reference, so this thread has to be joined before the instance is
    // released. The pause of 2 ms is shorter than the 5.3 ms a block lasts, which keeps calls
    // frequent while the editor opens and closes.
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
        // The editor is created, measured and deleted within one message-thread call, so none is
        // left when the instance goes. If none is created the bounds are empty and the size check
        // fails.
        const auto size = onMessageThread([&] {
            std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditor());
            const auto bounds = editor != nullptr ? editor->getBounds() : juce::Rectangle<int>();
            editor.reset();
            return bounds;
        });
        // The second size is nine tenths of the first: 1440 * 0.9 = 1296 and 900 * 0.9 = 810.
        EXPECT_TRUE(size == juce::Rectangle<int>(0, 0, 1440, 900) ||
                    size == juce::Rectangle<int>(0, 0, 1296, 810))
            << size.toString();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // The flag ends the loop after its current block, and the join makes certain that no
    // processBlock call is under way when the resources are released.
    running = false;
    audio.join();
    onMessageThread([&] {
        instance->releaseResources();
        instance.reset();
    });
}

} // namespace
