/*
 * Turns one host process call into a run of shorter processor blocks. For each span, render()
 * first looks ahead for the cut, then fills the MIDI buffer with kept endings and the span's own
 * events, and finally has renderSpan() run the processor and copy or send its output. Endings and
 * chokes that cannot be delivered stay in members that outlive the span, so the order of these
 * steps decides what the processor hears first. prepare() must come before render(), since a block
 * length of 0 would keep the loop from advancing.
 */
#include "platform/clap/BlockRenderer.h"

#include "platform/clap/EventTranslation.h"

#include <utility>

namespace voskar::clap
{

namespace
{

// Short MIDI messages take a few bytes each in the framework's buffer; this leaves room for
// the taken input and the processor's own output.
constexpr size_t midiBytesPerEvent = 16;
// Comes to 2 * 2048 * 16 = 65536 bytes, reserved up front so that adding messages on the audio
// thread need not allocate.
constexpr size_t midiReserve = 2 * BlockRenderer::maxMidiEventsPerBlock * midiBytesPerEvent;

} // namespace

namespace
{

// Type numbers have this meaning only in the core event space, so the space is tested too.
bool isControlEvent(const clap_event_header_t& event) noexcept
{
    return event.space_id == CLAP_CORE_EVENT_SPACE_ID &&
           (event.type == CLAP_EVENT_PARAM_VALUE || event.type == CLAP_EVENT_TRANSPORT);
}

} // namespace

// A choke cuts the block but is no control event: it still goes through translateEvent(), which
// reports it to the span's sink.
bool cutsBlock(const clap_event_header_t& event) noexcept
{
    return isControlEvent(event) ||
           (event.space_id == CLAP_CORE_EVENT_SPACE_ID && event.type == CLAP_EVENT_NOTE_CHOKE);
}

// The processor, the parameters and the switch are not owned and must outlive the renderer.
BlockRenderer::BlockRenderer(juce::AudioProcessor& p, ParameterExchange& e,
                             const juce::AudioProcessorParameter* midiOutSwitch, Choke choke)
    : processor(p)
    , parameters(e)
    , midiOut(midiOutSwitch)
    , chokeSound(std::move(choke))
{
}

// Kept endings and a waiting choke go too, as they belong to notes that no longer sound.
void BlockRenderer::forgetNotes() noexcept
{
    notes.clear();
    keptCount = 0;
    channelsToEnd = 0;
    chokeWaiting = false;
}

void BlockRenderer::prepare(double sampleRate, uint32_t maxFrames, int outputChannels)
{
    // At least 1 even for a maxFrames of 0, so that every span moves forward.
    blockLength = static_cast<int>(juce::jlimit<uint32_t>(1, maxBlockLength, maxFrames));
    channels = outputChannels;
    head.setSampleRate(sampleRate);
    midi.ensureSize(midiReserve);
    scratch.setSize(channels, blockLength, false, true, true);
    // At 48000 Hz this gives 24 samples. The minimum of 1 keeps the fade's division valid at very
    // low rates.
    declickLength = juce::jmax(1, static_cast<int>(sampleRate * declickSeconds));
    lastOutput = {};
    declickLeft = 0;
    forgetNotes();
}

bool BlockRenderer::applyControlEvent(const clap_event_header_t& event, uint32_t sample) noexcept
{
    if (event.type == CLAP_EVENT_TRANSPORT)
    {
        // The event is read as the larger transport type below, so a shorter one is refused first.
        if (event.size < sizeof(clap_event_transport_t))
            return false;
        head.updateTransport(reinterpret_cast<const clap_event_transport_t&>(event), sample);
        return true;
    }
    return parameters.applyFromHost(event);
}

// Events go to the parameters unfiltered, with no block rendered and the play head and notes left
// alone.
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
        // No channel is promised to be constant, so the host reads all the samples.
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
    // Runs once even for a call without frames, so that its parameter and transport events still
    // take effect.
    do
    {
        // The span ends at the next event that cuts the block, or at the prepared length.
        auto end = juce::jmin(frames, start + static_cast<uint32_t>(blockLength));
        // Only looks ahead: next stays put, and the loop further down consumes the events.
        for (uint32_t i = next; i < eventCount; ++i)
        {
            const auto* e = in->get(in, i);
            if (e == nullptr)
                continue;
            const auto t = timeOf(*e);
            if (t >= end)
                break;
            // An event at the span's own start does not cut, or the span would be empty. With 512
            // frames, a block length of 256 and a parameter value at 100, the spans are 0 to 100,
            // 100 to 356 and 356 to 512.
            if (t > start && cutsBlock(*e))
            {
                end = t;
                break;
            }
        }

        midi.clear();
        taken = 0;
        // Before the span's own events, so that older endings come first in the buffer.
        takeKeptEndings();
        SpanMidi sink(*this);
        for (; next < eventCount; ++next)
        {
            const auto* e = in->get(in, next);
            if (e == nullptr)
                continue;
            const auto t = timeOf(*e);
            // Without frames both times are 0, and the second test lets the events through all the
            // same.
            if (t >= end && frames > 0)
                break;
            if (isControlEvent(*e))
            {
                applyControlEvent(*e, t);
                continue;
            }
            sink.begin(static_cast<int>(t > start ? t - start : 0));
            translateEvent(*e, notes, sink);
        }
        if (end > start)
            renderSpan(start, end - start, target);
        start = end;
    } while (start < frames);

    // Sent last and at the last sample, because the host expects output events in time order.
    parameters.sendToHost(process.out_events, frames > 0 ? frames - 1 : 0);
}

void BlockRenderer::renderSpan(uint32_t start, uint32_t length, const Target& target) noexcept
{
    head.setBlockOffset(start);
    const int n = static_cast<int>(length);
    // The processor writes straight into the host's buffer only if the channel counts agree;
    // otherwise it renders to scratch and the result is copied below.
    const bool direct = target.channels != nullptr && target.channelCount == channels;
    if (direct)
        view.setDataToReferTo(target.channels, channels, static_cast<int>(start), n);
    else
        view.setDataToReferTo(scratch.getArrayOfWritePointers(), channels, 0, n);

    // A processor that is being suspended or reconfigured elsewhere is not waited for; the
    // endings it could not hear now wait for the next span.
    const juce::ScopedTryLock lock(processor.getCallbackLock());
    if (lock.isLocked() && !processor.isSuspended())
    {
        // Cleared only once the lock is held, so a choke that meets a busy processor waits for a
        // later span. The choke comes before processBlock(), so notes starting in this span are
        // not cut with it.
        if (std::exchange(chokeWaiting, false) && chokeSound)
        {
            chokeSound(processor);
            // The cut sound fades from where it stood, so that the choke does not click.
            declickLeft = declickLength;
            declickFrom = lastOutput;
        }
        processor.processBlock(view, midi);
        // processBlock() replaces the buffer's input with the processor's own output, which is
        // what gets sent.
        sendMidiOut(start, length, target.events);
    }
    else
    {
        keepEndingsOfSpan();
        view.clear();
    }
    // Also runs over a silent span, so that a fade in progress goes on and lastOutput stays true
    // to what was heard.
    fadeChokedSound(n);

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

// Adds a falling remainder of the cut sound to the new one. With a length of 24 the first sample
// gets 23/24 of the old level and the last gets 0. A fade longer than the span goes on in the
// next, and each channel starts from the same declickLeft, which is lowered only at the end.
void BlockRenderer::fadeChokedSound(int n) noexcept
{
    const int channelCount = juce::jmin(view.getNumChannels(), maxDeclickChannels);
    for (int c = 0; c < channelCount; ++c)
    {
        auto* samples = view.getWritePointer(c);
        for (int i = 0, left = declickLeft; i < n && left > 0; ++i, --left)
            samples[i] += declickFrom[static_cast<size_t>(c)] * static_cast<float>(left - 1) /
                          static_cast<float>(declickLength);
        // Taken after the fade is added, so a second choke during a fade starts from the level
        // really reached.
        if (n > 0)
            lastOutput[static_cast<size_t>(c)] = samples[n - 1];
    }
    declickLeft = juce::jmax(0, declickLeft - n);
}

void BlockRenderer::SpanMidi::add(const ShortMidi& message) noexcept
{
    auto& r = renderer;
    // An ending that follows kept ones waits behind them, so that the order holds.
    const bool behindKept = r.keptCount > 0 || r.channelsToEnd != 0;
    // With the buffer full, or older endings still waiting, an ending is kept; other messages are
    // dropped only when the buffer is full.
    if (r.taken < maxMidiEventsPerBlock && !(behindKept && message.endsNotes()))
    {
        r.midi.addEvent(message.bytes.data(), message.size, sample);
        ++r.taken;
        return;
    }
    if (message.endsNotes())
        r.keepEnding(message);
}

void BlockRenderer::keepEnding(const ShortMidi& message) noexcept
{
    if (keptCount < maxKeptEndings)
    {
        kept[static_cast<size_t>(keptCount++)] = message;
        return;
    }
    // The low four bits of the status byte are the channel: 0x83 sets bit 3. The single note is
    // forgotten, and the whole channel is ended later.
    channelsToEnd = static_cast<uint16_t>(channelsToEnd | (1u << (message.bytes[0] & 0x0f)));
}

void BlockRenderer::takeKeptEndings() noexcept
{
    int moved = 0;
    while (moved < keptCount && taken < maxMidiEventsPerBlock)
    {
        const auto& m = kept[static_cast<size_t>(moved++)];
        midi.addEvent(m.bytes.data(), m.size, 0);
        ++taken;
    }
    // Moves what is left to the front. As taken starts at 0 and maxKeptEndings is below the
    // block's limit, the list empties in one go with the present constants.
    std::copy(kept.begin() + moved, kept.begin() + keptCount, kept.begin());
    keptCount -= moved;
    if (keptCount > 0)
        return;

    // Follows the single endings, which are older. Channel bit 3 becomes the message 0xb3, 123, 0;
    // a bit is cleared only once its message is in the buffer.
    for (int c = 0; c < 16 && channelsToEnd != 0 && taken < maxMidiEventsPerBlock; ++c)
        if ((channelsToEnd & (1u << c)) != 0)
        {
            const uint8_t allNotesOff[] = {static_cast<uint8_t>(0xb0 | c), 123, 0};
            midi.addEvent(allNotesOff, 3, 0);
            ++taken;
            channelsToEnd = static_cast<uint16_t>(channelsToEnd & ~(1u << c));
        }
}

void BlockRenderer::keepEndingsOfSpan() noexcept
{
    // Only the endings wait; the rest of the span is dropped. What the buffer holds came before
    // what was kept during the span.
    std::array<ShortMidi, maxKeptEndings> later{};
    // Copied aside because keepEnding() refills the same array from its start. The copy is on the
    // stack, so nothing is allocated.
    const int laterCount = keptCount;
    std::copy(kept.begin(), kept.begin() + keptCount, later.begin());
    keptCount = 0;
    for (const auto m : midi)
    {
        ShortMidi message;
        message.size = juce::jmin(m.numBytes, 3);
        for (int i = 0; i < message.size; ++i)
            message.bytes[static_cast<size_t>(i)] = m.data[i];
        if (message.endsNotes())
            keepEnding(message);
    }
    // Endings that no longer fit behind the buffer's own turn into channel bits.
    for (int i = 0; i < laterCount; ++i)
        keepEnding(later[static_cast<size_t>(i)]);
    midi.clear();
    taken = 0;
}

void BlockRenderer::sendMidiOut(uint32_t start, uint32_t length,
                                const clap_output_events_t* out) noexcept
{
    if (out == nullptr || midi.isEmpty() || (midiOut != nullptr && midiOut->getValue() < 0.5f))
        return;
    for (const auto message : midi)
    {
        // Kept within the span, then moved to the host's time: sample 20 of a span starting at 100
        // is sent at 120. The length must be at least 1, which render() ensures.
        const auto offset = static_cast<uint32_t>(
            juce::jlimit(0, static_cast<int>(length) - 1, message.samplePosition));
        sendToHost(message, start + offset, *out);
    }
}

} // namespace voskar::clap
