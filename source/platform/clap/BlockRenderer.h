#pragma once

// One CLAP process call as processor blocks: the call is cut at every parameter value and
// transport event so that each takes effect at its own sample, and at the prepared block
// length; notes and MIDI go in through the framework's MIDI buffer, the processor's MIDI output
// comes back as CLAP events. Audio thread; prepare() is the only part that allocates.
//
// A note-off or choke is never lost: what a span cannot take (its processor is busy or
// suspended, or it holds more messages than its MIDI buffer takes) is kept, in order, for the
// next span; only note-ons and controllers give way.

#include "platform/clap/ClapPlayHead.h"
#include "platform/clap/EventTranslation.h"
#include "platform/clap/ParameterExchange.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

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

    // Note-offs and chokes kept for a later span; more than this and they become an all
    // notes off on their channels.
    static constexpr int maxKeptEndings = 512;

    // Silences the processor's sound at once, with no release: a choke that left no note.
    // Called on the audio thread, under the processor's callback lock, before a block. The
    // renderer fades the cut sound out over declickSeconds.
    using Choke = std::function<void(juce::AudioProcessor&)>;
    static constexpr double declickSeconds = 0.0005;

    // midiOutSwitch: when given, the processor's MIDI output reaches the host only while it
    // is on.
    BlockRenderer(juce::AudioProcessor& processor, ParameterExchange& parameters,
                  const juce::AudioProcessorParameter* midiOutSwitch, Choke choke = {});

    // Main thread, inactive: sizes everything for blocks of up to maxFrames samples, and
    // forgets every sounding note.
    void prepare(double sampleRate, uint32_t maxFrames, int outputChannels);
    int preparedBlockLength() const noexcept { return blockLength; }

    // Audio thread: the processor was reset; no note sounds any more.
    void forgetNotes() noexcept;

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

    // Collects a span's messages into the MIDI buffer, keeping endings beyond its room.
    class SpanMidi final : public MidiSink
    {
    public:
        explicit SpanMidi(BlockRenderer& r)
            : renderer(r)
        {
        }
        void begin(int offset) noexcept { sample = offset; }
        void add(const ShortMidi& message) noexcept override;
        void choke() noexcept override { renderer.chokeWaiting = true; }

    private:
        BlockRenderer& renderer;
        int sample = 0;
    };

    void renderSpan(uint32_t start, uint32_t length, const Target& target) noexcept;
    void takeKeptEndings() noexcept;
    void keepEnding(const ShortMidi& message) noexcept;
    void keepEndingsOfSpan() noexcept;
    void fadeChokedSound(int length) noexcept;
    void sendMidiOut(uint32_t start, uint32_t length, const clap_output_events_t* out) noexcept;
    bool applyControlEvent(const clap_event_header_t& event, uint32_t sample) noexcept;

    juce::AudioProcessor& processor;
    ParameterExchange& parameters;
    const juce::AudioProcessorParameter* const midiOut;
    const Choke chokeSound;

    ClapPlayHead head;
    juce::MidiBuffer midi;
    int taken = 0; // messages in the span's MIDI buffer
    SoundingNotes notes;
    std::array<ShortMidi, maxKeptEndings> kept{};
    int keptCount = 0;
    uint16_t channelsToEnd = 0; // kept endings that did not fit, as channel bits
    bool chokeWaiting = false;

    static constexpr int maxDeclickChannels = 2;
    std::array<float, maxDeclickChannels> lastOutput{}, declickFrom{};
    int declickLength = 1;
    int declickLeft = 0;
    juce::AudioBuffer<float> scratch; // when the host's buffer does not fit the layout
    juce::AudioBuffer<float> view;    // refers to the host's or the scratch channels
    int blockLength = 0;
    int channels = 2;
};

// True for the events that cut a block: parameter values and transport changes, which the
// renderer applies itself, and chokes, which take effect at their own sample.
bool cutsBlock(const clap_event_header_t& event) noexcept;

} // namespace voskar::clap
