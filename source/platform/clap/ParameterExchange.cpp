/*
 * Translates between host events in real parameter values and the processor's normalised ones.
 * Incoming values go through the setter if there is one, else through the framework's notifying
 * call, and each path leaves its own trace by which the change can be told from the processor's
 * own: a stored value or a thread id. Outgoing changes collect in the outbox until sendToHost
 * turns them into events.
 */
#include "platform/clap/ParameterExchange.h"

#include <limits>

namespace voskar::clap
{

ParameterExchange::ParameterExchange(juce::AudioProcessor& owner, AudioThreadSetter audioSetter)
    : processor(owner)
    , parameters(owner)
    , outbox(parameters.count())
    , setter(std::move(audioSetter))
    , hostValues(std::make_unique<std::atomic<float>[]>(parameters.count()))
{
    // NaN equals no parameter value; a zero here would make a first move to 0 look like the host's
    // own.
    for (uint32_t i = 0; i < parameters.count(); ++i)
        hostValues[i].store(std::numeric_limits<float>::quiet_NaN());
}

bool ParameterExchange::applyFromHost(const clap_event_header_t& event) noexcept
{
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE ||
        event.size < sizeof(clap_event_param_value_t))
        return false;

    const auto& e = reinterpret_cast<const clap_event_param_value_t&>(event);
    const auto index = parameters.indexOf(e.param_id);
    if (!index)
        return false;
    const auto normalised = parameters.normalisedFromReal(*index, e.value);
    if (!normalised)
        return false;

    auto& parameter = parameters.parameterAt(*index);
    // Returns before a value is stored, since no change will be announced that could use it up.
    if (parameter.getValue() == *normalised)
        return true;
    if (setter)
    {
        // Stored before the setter runs, because the announcement may come from another thread at
        // once.
        hostValues[*index].store(*normalised);
        setter(processor, parameter.getParameterIndex(), *normalised);
        return true;
    }
    // The notification runs inside the next call on this same thread, so comparing thread ids
    // singles it out while other threads' changes still count as their own.
    hostWriter.store(std::this_thread::get_id());
    parameter.setValueNotifyingHost(*normalised);
    hostWriter.store(std::thread::id{});
    return true;
}

// After the host sets 0.5, the first announcement of 0.5 swaps in NaN and returns true; a second
// returns false. An announcement of 0.6 does not match, so it returns false and the 0.5 keeps
// waiting.
bool ParameterExchange::isEchoOfHostValue(uint32_t index, float normalised) noexcept
{
    if (index >= parameters.count())
        return false;
    float expected = normalised;
    return hostValues[index].compare_exchange_strong(expected,
                                                     std::numeric_limits<float>::quiet_NaN());
}

bool ParameterExchange::isApplyingHostValue() const noexcept
{
    return hostWriter.load() == std::this_thread::get_id();
}

void ParameterExchange::sendToHost(const clap_output_events_t* out, uint32_t time) noexcept
{
    // Leaves before draining, so the changes stay in the outbox for a later call.
    if (out == nullptr || out->try_push == nullptr)
        return;

    outbox.drain([&](uint32_t index, ParameterOutbox::Kind kind, float normalised) {
        const auto id = parameters.idAt(index);
        if (kind == ParameterOutbox::Kind::value)
        {
            clap_event_param_value_t e{};
            e.header = {sizeof(e), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
            e.param_id = id;
            e.cookie = nullptr;
            // In CLAP, -1 is the wildcard: the value applies to the whole parameter, not to one
            // note, port, channel or key.
            e.note_id = -1;
            e.port_index = -1;
            e.channel = -1;
            e.key = -1;
            e.value = parameters.realFromNormalised(index, normalised);
            out->try_push(out, &e.header);
            return;
        }
        clap_event_param_gesture_t g{};
        g.header = {sizeof(g), time, CLAP_CORE_EVENT_SPACE_ID,
                    static_cast<uint16_t>(kind == ParameterOutbox::Kind::gestureBegin
                                              ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                              : CLAP_EVENT_PARAM_GESTURE_END),
                    0};
        g.param_id = id;
        out->try_push(out, &g.header);
    });
}

} // namespace voskar::clap
