#include "platform/clap/BlockRenderer.h"

#include "platform/clap/EventTranslation.h"

namespace voskar::clap
{

namespace
{

// Short MIDI messages take a few bytes each in the framework's buffer; this leaves room for
// the taken input and the processor's own output.
constexpr size_t midiBytesPerEvent = 16;
constexpr size_t midiReserve = 2 * BlockRenderer::maxMidiEventsPerBlock * midiBytesPerEvent;

} // namespace

bool cutsBlock(const clap_event_header_t& event) noexcept
{
    return event.space_id == CLAP_CORE_EVENT_SPACE_ID &&
           (event.type == CLAP_EVENT_PARAM_VALUE || event.type == CLAP_EVENT_TRANSPORT);
}

BlockRenderer::BlockRenderer(juce::AudioProcessor& p, ParameterExchange& e,
                             const juce::AudioProcessorParameter* midiOutSwitch)
    : processor(p)
    , parameters(e)
    , midiOut(midiOutSwitch)
{
}

void BlockRenderer::prepare(double sampleRate, uint32_t maxFrames, int outputChannels)
{
    blockLength = static_cast<int>(juce::jlimit<uint32_t>(1, maxBlockLength, maxFrames));
    channels = outputChannels;
    head.setSampleRate(sampleRate);
    midi.ensureSize(midiReserve);
    scratch.setSize(channels, blockLength, false, true, true);
}

bool BlockRenderer::applyControlEvent(const clap_event_header_t& event, uint32_t sample) noexcept
{
    if (event.type == CLAP_EVENT_TRANSPORT)
    {
        if (event.size < sizeof(clap_event_transport_t))
            return false;
        head.updateTransport(reinterpret_cast<const clap_event_transport_t&>(event), sample);
        return true;
    }
    return parameters.applyFromHost(event);
}

void BlockRenderer::applyParameterEvents(const clap_input_events_t* events) noexcept
{
    if (events == nullptr || events->size == nullptr || events->get == nullptr)
        return;
    const auto count = events->size(events);
    for (uint32_t i = 0; i < count; ++i)
        if (const auto* e = events->get(events, i))
            parameters.applyFromHost(*e);
}

void BlockRenderer::render(const clap_process_t& process) noexcept
{
    head.beginBlock(process.transport);
    parameters.sendToHost(process.out_events, 0);

    Target target;
    target.events = process.out_events;
    if (process.audio_outputs_count > 0 && process.audio_outputs != nullptr)
    {
        auto& port = process.audio_outputs[0];
        if (port.data32 != nullptr)
        {
            target.channels = port.data32;
            target.channelCount = static_cast<int>(port.channel_count);
        }
        port.constant_mask = 0;
    }

    const auto* in = process.in_events;
    const uint32_t eventCount =
        in != nullptr && in->size != nullptr && in->get != nullptr ? in->size(in) : 0;
    const uint32_t frames = process.frames_count;
    // Events stamped past the end of the block belong to its last sample.
    const auto timeOf = [frames](const clap_event_header_t& e)
    { return frames == 0 ? 0 : juce::jmin(e.time, frames - 1); };

    uint32_t next = 0;
    uint32_t start = 0;
    do
    {
        // The span ends at the next event that cuts the block, or at the prepared length.
        auto end = juce::jmin(frames, start + static_cast<uint32_t>(blockLength));
        for (uint32_t i = next; i < eventCount; ++i)
        {
            const auto* e = in->get(in, i);
            if (e == nullptr)
                continue;
            const auto t = timeOf(*e);
            if (t >= end)
                break;
            if (t > start && cutsBlock(*e))
            {
                end = t;
                break;
            }
        }

        midi.clear();
        int taken = 0;
        for (; next < eventCount; ++next)
        {
            const auto* e = in->get(in, next);
            if (e == nullptr)
                continue;
            const auto t = timeOf(*e);
            if (t >= end && frames > 0)
                break;
            if (cutsBlock(*e))
                applyControlEvent(*e, t);
            else if (taken < maxMidiEventsPerBlock)
                taken += appendAsMidi(*e, midi, static_cast<int>(t > start ? t - start : 0));
        }
        if (end > start)
            renderSpan(start, end - start, target);
        start = end;
    } while (start < frames);

    parameters.sendToHost(process.out_events, frames > 0 ? frames - 1 : 0);
}

void BlockRenderer::renderSpan(uint32_t start, uint32_t length, const Target& target) noexcept
{
    head.setBlockOffset(start);
    const int n = static_cast<int>(length);
    const bool direct = target.channels != nullptr && target.channelCount == channels;
    if (direct)
        view.setDataToReferTo(target.channels, channels, static_cast<int>(start), n);
    else
        view.setDataToReferTo(scratch.getArrayOfWritePointers(), channels, 0, n);

    // A processor that is being suspended or reconfigured elsewhere is not waited for.
    const juce::ScopedTryLock lock(processor.getCallbackLock());
    if (lock.isLocked() && !processor.isSuspended())
    {
        processor.processBlock(view, midi);
        sendMidiOut(start, length, target.events);
    }
    else
    {
        view.clear();
    }

    if (direct || target.channels == nullptr)
        return;
    for (int c = 0; c < target.channelCount; ++c)
    {
        float* destination = target.channels[c];
        if (destination == nullptr)
            continue;
        // A host that ignored the chosen layout: mono goes to every channel, extra ones
        // are silent.
        if (c < channels || channels == 1)
            juce::FloatVectorOperations::copy(destination + start,
                                              view.getReadPointer(juce::jmin(c, channels - 1)), n);
        else
            juce::FloatVectorOperations::clear(destination + start, n);
    }
}

void BlockRenderer::sendMidiOut(uint32_t start, uint32_t length,
                                const clap_output_events_t* out) noexcept
{
    if (out == nullptr || midi.isEmpty() || (midiOut != nullptr && midiOut->getValue() < 0.5f))
        return;
    for (const auto message : midi)
    {
        const auto offset = static_cast<uint32_t>(
            juce::jlimit(0, static_cast<int>(length) - 1, message.samplePosition));
        sendToHost(message, start + offset, *out);
    }
}

} // namespace voskar::clap
