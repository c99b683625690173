#pragma once

// One CLAP process call as processor blocks: the call is cut at every parameter value and
// transport event so that each takes effect at its own sample, and at the prepared block
// length; notes and MIDI go in through the framework's MIDI buffer, the processor's MIDI output
// comes back as CLAP events. Audio thread; prepare() is the only part that allocates.

#include "platform/clap/ClapPlayHead.h"
#include "platform/clap/ParameterExchange.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace voskar::clap
{

class BlockRenderer
{
public:
    // Longest block handed to the processor; longer host blocks are cut.
    static constexpr int maxBlockLength = 8192;
    // Notes and MIDI messages taken per processor block; the MIDI buffer is reserved for
    // them and the processor's output.
    static constexpr int maxMidiEventsPerBlock = 2048;

    // midiOutSwitch: when given, the processor's MIDI output reaches the host only while it
    // is on.
    BlockRenderer(juce::AudioProcessor& processor, ParameterExchange& parameters,
                  const juce::AudioProcessorParameter* midiOutSwitch);

    // Main thread, inactive: sizes everything for blocks of up to maxFrames samples.
    void prepare(double sampleRate, uint32_t maxFrames, int outputChannels);
    int preparedBlockLength() const noexcept { return blockLength; }

    ClapPlayHead& playHead() noexcept { return head; }

    void render(const clap_process_t& process) noexcept;

    // Applies the parameter value events of a list, ignoring their times.
    void applyParameterEvents(const clap_input_events_t* events) noexcept;

private:
    struct Target
    {
        float* const* channels = nullptr;
        int channelCount = 0;
        const clap_output_events_t* events = nullptr;
    };

    void renderSpan(uint32_t start, uint32_t length, const Target& target) noexcept;
    void sendMidiOut(uint32_t start, uint32_t length, const clap_output_events_t* out) noexcept;
    bool applyControlEvent(const clap_event_header_t& event, uint32_t sample) noexcept;

    juce::AudioProcessor& processor;
    ParameterExchange& parameters;
    const juce::AudioProcessorParameter* const midiOut;

    ClapPlayHead head;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> scratch; // when the host's buffer does not fit the layout
    juce::AudioBuffer<float> view;    // refers to the host's or the scratch channels
    int blockLength = 0;
    int channels = 2;
};

// True for the events that cut a block: parameter values and transport changes.
bool cutsBlock(const clap_event_header_t& event) noexcept;

} // namespace voskar::clap
