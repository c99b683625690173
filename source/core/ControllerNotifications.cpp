// Parameters set from the audio thread. Telling the host takes the framework's locks (the
// processor's listener list, the wrapper's), so the audio thread only stores the value where it
// and the parameter read it, and the timer tells the host a few milliseconds later.

#include "core/VoskarAudioProcessor.h"

#include <cmath>

namespace voskar
{

void VoskarAudioProcessor::setParameterFromAudioThread(juce::AudioProcessorParameter* parameter,
                                                       float normalised) noexcept
{
    if (parameter == nullptr || !std::isfinite(normalised))
        return;
    const float v = juce::jlimit(0.0f, 1.0f, normalised);
    parameter->setValue(v); // the parameter's own atomic, no listener
    const int index = parameter->getParameterIndex();
    if (index >= 0 && index < static_cast<int>(rawValueByIndex.size()))
        if (auto* raw = rawValueByIndex[static_cast<size_t>(index)])
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
                raw->store(ranged->convertFrom0to1(v), std::memory_order_relaxed);
    controllerNotifications.push(index);
}

void VoskarAudioProcessor::sendControllerNotifications()
{
    const auto& list = getParameters();
    controllerNotifications.drain([&](int index) {
        if (index < 0 || index >= list.size())
            return;
        auto* parameter = list[index];
        const float v = parameter->getValue();
        // The tree forwards only a value it has not seen yet, and the audio thread already
        // stored this one: move it by the smallest step first, so the tree, the undo manager
        // and the listeners all learn of the change.
        if (auto* raw = rawValueByIndex[static_cast<size_t>(index)])
        {
            const float x = raw->load();
            raw->store(std::nextafter(x, x < 1.0e30f ? 1.0e30f : 0.0f));
        }
        // Only the listeners and the host are told: storing v again would undo a newer value
        // the audio thread stored after it was read (that change has queued the parameter anew).
        parameter->sendValueChangedMessageToListeners(v);
    });
}

void VoskarAudioProcessor::sendProgramValuesToHost()
{
    // The values are unchanged for the tree, which therefore records no undo step and tells the
    // preset manager nothing: only the wrapper and the host hear them.
    // A value that is not a number came from the host itself; telling it back helps nobody.
    for (auto* parameter : getParameters())
        if (const float v = parameter->getValue(); std::isfinite(v))
            parameter->sendValueChangedMessageToListeners(v);
    vst3HostNotices.tellParameterValuesChanged();
}

void VoskarAudioProcessor::setIComponentHandler(Steinberg::FUnknown* handler)
{
    vst3HostNotices.setHandler(handler);
}

} // namespace voskar
