#pragma once

// Parameter values crossing between host and processor: the host's value events applied to
// the processor (without being echoed back), and the processor's own changes sent to the host
// as output events.

#include "platform/clap/ClapParameters.h"
#include "platform/clap/ParameterOutbox.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace voskar::clap
{

class ParameterExchange
{
public:
    // Sets the processor's parameter (its index in the processor) to a normalised value.
    using AudioThreadSetter = std::function<void(juce::AudioProcessor&, int, float)>;

    explicit ParameterExchange(juce::AudioProcessor& processor, AudioThreadSetter setter = {});

    const ParameterMap& map() const noexcept { return parameters; }

    // Applies a CLAP_EVENT_PARAM_VALUE; false for an unknown parameter or a value that is
    // not a number. Any thread that may write parameters (audio thread, or main thread while
    // inactive).
    bool applyFromHost(const clap_event_header_t& event) noexcept;

    // True while this thread is applying a host value: the processor's notification of that
    // change is the host's own and is not sent back.
    bool isApplyingHostValue() const noexcept;

    // True, once, when the processor tells of the value the host itself set for this
    // parameter (a change the processor announces later, from the message thread).
    bool isEchoOfHostValue(uint32_t index, float normalised) noexcept;

    void postValue(uint32_t index, float normalised) noexcept
    {
        outbox.postValue(index, normalised);
    }
    void postGesture(uint32_t index, bool begins) noexcept { outbox.postGesture(index, begins); }

    // Sends every waiting change of the processor's own as output events at the given time.
    void sendToHost(const clap_output_events_t* out, uint32_t time) noexcept;

private:
    juce::AudioProcessor& processor;
    ParameterMap parameters;
    ParameterOutbox outbox;
    std::atomic<std::thread::id> hostWriter{};
    AudioThreadSetter setter;
    // The last value the host set through the setter, per parameter; NaN when none waits.
    std::unique_ptr<std::atomic<float>[]> hostValues;
};

} // namespace voskar::clap
