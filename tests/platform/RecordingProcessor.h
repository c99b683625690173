/*
 * Stands in for a real plug-in: each call to processBlock first notes the parameters, incoming
 * MIDI and transport it sees, then replaces the buffers with output that is easy to recognise. A
 * test drives it from outside, reads the notes back from blocks, and sets emitAt and silent
 * beforehand to choose what comes out. Nothing empties blocks, so entries pile up in call order
 * over the object's life. Saving and restoring state covers the gain alone.
 */
#pragma once

// A processor that records what it is given, block by block, for the adapter's tests.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace voskar::test
{

class RecordingProcessor final : public juce::AudioProcessor
{
public:
    struct Block
    {
        int length = 0;
        float gain = 0.0f;
        int steps = 0;
        std::vector<std::pair<int, std::vector<uint8_t>>> midi; // sample, bytes
        // Empty when there is no play head, no position, or the position lacks that value, so a
        // test can tell "not given" from 0.
        std::optional<double> ppq, bpm;
        bool playing = false;
    };

    RecordingProcessor()
        : juce::AudioProcessor(
              BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
        // addParameter hands ownership to the base class. The members are plain pointers for quick
        // access and must not be deleted here.
        addParameter(gain = new juce::AudioParameterFloat({"gain", 1}, "Gain", 0.0f, 1.0f, 0.5f));
        addParameter(steps = new juce::AudioParameterInt({"steps", 1}, "Steps", 0, 10, 2));
        addParameter(midiOut =
                         new juce::AudioParameterBool({"main.midiOut", 1}, "MIDI Out", false));
        // Keeps the list itself from growing during the first 64 blocks. Later growth moves the
        // entries, so references to them do not last.
        blocks.reserve(64);
    }

    const juce::String getName() const override { return "Recording"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override
    {
        return layouts.getMainInputChannels() == 0 &&
               (layouts.getMainOutputChannelSet() == juce::AudioChannelSet::mono() ||
                layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo());
    }

    // Channel c is filled with the value channelValue(c), or with silence; a note-on goes out
    // at emitAt.
    static float channelValue(int c) { return c == 0 ? 0.5f : -0.5f; }
    // A sample position within the block; a negative value sends nothing. It is not reset after
    // use, so each block long enough to contain it emits again.
    int emitAt = -1;
    bool silent = false;

    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        Block b;
        b.length = buffer.getNumSamples();
        b.gain = gain->get();
        b.steps = steps->get();
        // The bytes are copied because the buffer is cleared further down.
        for (const auto m : midi)
            b.midi.push_back({m.samplePosition, {m.data, m.data + m.numBytes}});
        if (auto* head = getPlayHead())
            if (const auto position = head->getPosition())
            {
                b.ppq = position->getPpqPosition()
                            ? std::optional<double>(*position->getPpqPosition())
                            : std::nullopt;
                b.bpm =
                    position->getBpm() ? std::optional<double>(*position->getBpm()) : std::nullopt;
                b.playing = position->getIsPlaying();
            }
        blocks.push_back(std::move(b));

        // The first channel gets 0.5 and the others -0.5, so swapped or missing channels show in
        // the output.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c),
                                              silent ? 0.0f : channelValue(c),
                                              buffer.getNumSamples());
        // The same buffer carries MIDI in and out; without this, the incoming events would go back
        // out as the processor's own.
        midi.clear();
        if (emitAt >= 0 && emitAt < buffer.getNumSamples())
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), emitAt);
    }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

    // The state is the gain's value as text.
    void getStateInformation(juce::MemoryBlock& data) override
    {
        const auto text = juce::String(gain->get());
        // The terminator is not stored, so reading the text back depends on the size passed to
        // setStateInformation.
        data.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    void setStateInformation(const void* data, int size) override
    {
        *gain = juce::String::fromUTF8(static_cast<const char*>(data), size).getFloatValue();
    }

    juce::AudioParameterFloat* gain = nullptr;
    juce::AudioParameterInt* steps = nullptr;
    juce::AudioParameterBool* midiOut = nullptr;
    std::vector<Block> blocks;
};

} // namespace voskar::test
