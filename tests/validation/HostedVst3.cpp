// The VST3 bundle through the framework's own VST3 hosting, as a host loads it.

#include "HostedPlugin.h"
#include "WatchReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/MessageThread.h"

#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include <atomic>
#include <cmath>
#include <mutex>

namespace voskar::validation
{
namespace
{

using voskar::test::onMessageThread;

#ifdef _WIN32
constexpr const char* moduleName = "VOSKAR.vst3";
#else
constexpr const char* moduleName = "VOSKAR.so";
#endif

#ifdef _WIN32
void allowXErrors() {}
#else
// Bare Xvfb has no window manager; some of the framework's requests fail there harmlessly.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}
void allowXErrors()
{
    // The handler is one per process and the last one set wins, which is why this is called again
    // and again instead of once.
    XSetErrorHandler(ignoreXErrors);
}
#endif

// Answers the plug-in's position queries during a block. The transport is set just before
// processBlock() and read without a lock, so both must happen on one thread.
class PlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying(now.playing);
        info.setIsLooping(now.looping);
        info.setBpm(now.tempo);
        info.setPpqPosition(now.beat);
        info.setTimeInSamples(now.sample);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setLoopPoints(LoopPoints{now.loopStart, now.loopEnd});
        // The last bar line in 4/4: beat 9.5 gives 8.
        info.setPpqPositionOfLastBarStart(std::floor(now.beat / 4.0) * 4.0);
        return info;
    }
    Transport now;
};

// Lifecycle, state and editor calls are passed to the message thread, while parameter changes and
// process() run on the caller's thread.
class HostedVst3 final : public HostedPlugin
{
public:
    explicit HostedVst3(std::unique_ptr<juce::AudioPluginInstance> p)
        : instance(std::move(p))
    {
        for (auto* parameter : instance->getParameters())
        {
            const auto name = parameter->getName(64);
            // The wrapper's stand-ins for MIDI controllers are not the product's parameters.
            if (name.startsWith("MIDI CC "))
                continue;
            // Both lists skip the same entries, so an index into parameters() fits own but may not
            // fit the instance's full parameter list.
            own.push_back(parameter);
            ParameterInfo info;
            info.name = name.toStdString();
            // Only hosted parameters offer an id; for another kind the text stays empty.
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
                info.id = hosted->getParameterID().toStdString();
            info.automatable = parameter->isAutomatable();
            infos.push_back(info);
        }
        // The instance keeps this pointer. The play head is declared after the instance and so
        // would be destroyed first, but the destructor resets the instance by hand before that
        // happens.
        instance->setPlayHead(&playHead);
    }

    ~HostedVst3() override
    {
        onMessageThread([this] {
            // The editor refers to its processor, so it has to go before the instance does.
            editor.reset();
            instance->releaseResources();
            instance.reset();
        });
    }

    const char* format() const override { return "VST3"; }
    std::string moduleFile() const override
    {
        return juce::File(VOSKAR_VST3_BINARY_DIR)
            .getChildFile(moduleName)
            .getFullPathName()
            .toStdString();
    }

    bool prepare(double rate, int maxBlock) override
    {
        onMessageThread([&] {
            instance->releaseResources();
            // No inputs and a stereo output, set while the instance is released and before it
            // prepares for the new rate.
            instance->setPlayConfigDetails(0, 2, rate, maxBlock);
            instance->prepareToPlay(rate, maxBlock);
        });
        // Allocating for the largest block here lets process() reuse the memory for blocks up to
        // that size.
        buffer.setSize(2, maxBlock);
        midiBuffer.ensureSize(4096);
        return true;
    }
    void release() override
    {
        onMessageThread([&] { instance->releaseResources(); });
    }
    const std::vector<ParameterInfo>& parameters() const override { return infos; }
    double normalisedValue(int index) override
    {
        return own[static_cast<size_t>(index)]->getValue();
    }

    std::vector<uint8_t> saveState() override
    {
        juce::MemoryBlock block;
        onMessageThread([&] { instance->getStateInformation(block); });
        const auto* b = static_cast<const uint8_t*>(block.getData());
        return {b, b + block.getSize()};
    }
    bool loadState(const std::vector<uint8_t>& bytes) override
    {
        onMessageThread(
            [&] { instance->setStateInformation(bytes.data(), static_cast<int>(bytes.size())); });
        // The framework's call reports no result, so true means only that the bytes were handed
        // over.
        return true;
    }
    // The framework's VST3 host keeps the component's state base64-encoded in its own XML.
    bool loadProcessorState(const std::vector<uint8_t>& bytes) override
    {
        juce::XmlElement host("VST3PluginState");
        host.createNewChildElement("IComponent")
            ->addTextElement(juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding());
        juce::MemoryBlock wrapped;
        // Puts the XML into the framework's binary form, which is what setStateInformation() reads
        // back, so the block can take the same path as a full saved state.
        juce::AudioProcessor::copyXmlToBinary(host, wrapped);
        const auto* b = static_cast<const uint8_t*>(wrapped.getData());
        return loadState({b, b + wrapped.getSize()});
    }
    void idle() override
    {
        voskar::test::letMessageLoopRun(1);
        // The plug-in's copy of the framework sets its own X error handler when it opens its
        // connection, which ends the process on the errors bare Xvfb gives.
        if (editor != nullptr)
            onMessageThread([] { allowXErrors(); });
    }

    bool openEditor() override
    {
        return onMessageThread([this] {
            allowXErrors();
            editor.reset(instance->createEditorIfNeeded());
            if (editor == nullptr)
                return false;
            editor->setOpaque(true);
            editor->addToDesktop(0);
            // Creating the editor and putting it on the desktop can each bring in the other
            // handler, so ours is set again after each step.
            allowXErrors();
            editor->setVisible(true);
            allowXErrors();
            return true;
        });
    }
    void closeEditor() override
    {
        onMessageThread([this] {
            // The processor remembers its active editor. It is told before the deletion, or it
            // would keep a pointer to a destroyed object.
            if (editor != nullptr)
                instance->editorBeingDeleted(editor.get());
            editor.reset();
        });
    }

    void setParameter(int index, double normalised) override
    {
        // The value is passed on without clamping, so a test can send one outside 0 to 1.
        own[static_cast<size_t>(index)]->setValue(static_cast<float>(normalised));
    }

    bool process(int frames, const std::vector<MidiEvent>& midi, const Transport& transport,
                 std::vector<float>& left, std::vector<float>& right,
                 std::vector<MidiEvent>& midiOut) override
    {
        playHead.now = transport;
        // The last argument keeps the existing memory when the block fits. Old samples may remain
        // in it, hence the clear that follows.
        buffer.setSize(2, frames, false, false, true);
        buffer.clear();
        midiBuffer.clear();
        for (const auto& e : midi)
            midiBuffer.addEvent(
                e.bytes, juce::MidiMessage::getMessageLengthFromFirstByte(e.bytes[0]), e.offset);
        // The marks enclose processBlock() alone, because the copies and vector growth around it
        // belong to the test and may allocate.
        watchMark(1);
        instance->processBlock(buffer, midiBuffer);
        watchMark(0);
        left.assign(buffer.getReadPointer(0), buffer.getReadPointer(0) + frames);
        right.assign(buffer.getReadPointer(1), buffer.getReadPointer(1) + frames);
        midiOut.clear();
        // The call works in place, so this buffer now holds what the plug-in sent instead of the
        // input.
        for (const auto m : midiBuffer)
        {
            MidiEvent e;
            e.offset = m.samplePosition;
            // Longer messages are cut to three bytes, and shorter ones leave the remaining bytes
            // at zero.
            for (int i = 0; i < std::min(3, m.numBytes); ++i)
                e.bytes[i] = m.data[i];
            midiOut.push_back(e);
        }
        return true;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::vector<juce::AudioProcessorParameter*> own;
    std::vector<ParameterInfo> infos;
    PlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midiBuffer;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

} // namespace

std::unique_ptr<HostedPlugin> loadVst3()
{
    // Scanning and creation run on the message thread, and a null result carries a failure of
    // either out to the caller.
    auto instance = onMessageThread([]() -> std::unique_ptr<juce::AudioPluginInstance> {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        // The framework's hosting takes the bundle on Linux, the module inside it on Windows.
        const juce::File binaries(VOSKAR_VST3_BINARY_DIR);
#ifdef _WIN32
        const auto path = binaries.getChildFile(moduleName);
#else
        // On Linux the binary lies in Contents and an architecture folder inside the bundle, so
        // two steps up lead to the bundle itself.
        const auto path = binaries.getParentDirectory().getParentDirectory();
#endif
        format.findAllTypesForFile(descriptions, path.getFullPathName());
        // Exactly one plug-in is expected. None or several count as a failed load, so no case runs
        // against the wrong one.
        if (descriptions.size() != 1)
            return nullptr;
        juce::String error;
        // Rate and block size are only starting values here; prepare() sets those a case really
        // uses.
        return format.createInstanceFromDescription(*descriptions[0], 48000.0, 512, error);
    });
    if (instance == nullptr)
        return nullptr;
    return std::make_unique<HostedVst3>(std::move(instance));
}

} // namespace voskar::validation
