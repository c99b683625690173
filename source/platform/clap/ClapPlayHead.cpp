/*
 * Keeps a copy of the host's transport and works out from it the position at the start of the
 * current sub-block. A block starts with beginBlock; updateTransport replaces the copy when an
 * event arrives, and setBlockOffset has to be set before the processor asks through getPosition.
 * The sample rate turns the distance between the two samples into time.
 */
#include "platform/clap/ClapPlayHead.h"

namespace voskar::clap
{

namespace
{

// CLAP times are fixed-point integers; converting before the division keeps the fraction, so one
// and a half times the factor gives 1.5 beats.
double beats(clap_beattime t)
{
    return static_cast<double>(t) / static_cast<double>(CLAP_BEATTIME_FACTOR);
}

double seconds(clap_sectime t)
{
    return static_cast<double>(t) / static_cast<double>(CLAP_SECTIME_FACTOR);
}

} // namespace

void ClapPlayHead::beginBlock(const clap_event_transport_t* t) noexcept
{
    hasTransport = t != nullptr;
    // With no transport the old copy stays in place, but hasTransport keeps getPosition from
    // reading it.
    if (hasTransport)
        transport = *t;
    transportSample = 0;
    offset = 0;
}

void ClapPlayHead::updateTransport(const clap_event_transport_t& t, uint32_t sample) noexcept
{
    transport = t;
    // An event can supply a position even when the block began without one.
    hasTransport = true;
    transportSample = sample;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    if (!hasTransport)
        return {};

    const auto flags = transport.flags;
    const bool playing = (flags & CLAP_TRANSPORT_IS_PLAYING) != 0;
    const bool hasTempo = (flags & CLAP_TRANSPORT_HAS_TEMPO) != 0;
    // The transport holds for its first sample; a later sub-block is that far ahead.
    const double elapsed =
        playing && offset > transportSample ? (offset - transportSample) / sampleRate : 0.0;

    PositionInfo info;
    info.setIsPlaying(playing);
    info.setIsRecording((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);
    if (hasTempo)
        info.setBpm(transport.tempo);
    if ((flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        // At 48000 Hz and 120 BPM, a sub-block 480 samples after the transport is 0.01 seconds and
        // so 0.02 beats ahead. Without a tempo the beats stay put, while the seconds below still
        // advance.
        const double advance = hasTempo ? elapsed * transport.tempo / 60.0 : 0.0;
        info.setPpqPosition(beats(transport.song_pos_beats) + advance);
        info.setPpqPositionOfLastBarStart(beats(transport.bar_start));
        info.setBarCount(transport.bar_number);
        if ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints(juce::AudioPlayHead::LoopPoints{beats(transport.loop_start_beats),
                                                               beats(transport.loop_end_beats)});
    }
    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        const double time = seconds(transport.song_pos_seconds) + elapsed;
        info.setTimeInSeconds(time);
        // Rounded, since a product a hair under a whole sample would otherwise lose one.
        info.setTimeInSamples(static_cast<int64_t>(std::llround(time * sampleRate)));
    }
    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && transport.tsig_num > 0 &&
        transport.tsig_denom > 0)
        info.setTimeSignature(
            juce::AudioPlayHead::TimeSignature{transport.tsig_num, transport.tsig_denom});
    return info;
}

} // namespace voskar::clap
