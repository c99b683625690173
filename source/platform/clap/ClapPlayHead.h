#pragma once

// The host's transport, as CLAP hands it to each process call, seen by the processor through
// the framework's play head. Used on the audio thread only; nothing allocates.

#include "platform/clap/ClapApi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace voskar::clap
{

class ClapPlayHead final : public juce::AudioPlayHead
{
public:
    void setSampleRate(double rate) noexcept { sampleRate = rate > 0.0 ? rate : 44100.0; }

    // The transport at sample 0 of a block; null for a free-running host (no position).
    void beginBlock(const clap_event_transport_t* transport) noexcept;
    // A transport event inside the block, valid from the given sample on.
    void updateTransport(const clap_event_transport_t& transport, uint32_t sample) noexcept;
    // The sample of the block at which the processor's next sub-block starts.
    void setBlockOffset(uint32_t sample) noexcept { offset = sample; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    clap_event_transport_t transport{};
    bool hasTransport = false;
    uint32_t transportSample = 0;
    uint32_t offset = 0;
    double sampleRate = 44100.0;
};

} // namespace voskar::clap
