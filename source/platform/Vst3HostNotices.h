#pragma once

// What a VST3 host is told directly, through the component handler its wrapper hands over:
// the framework's own wrapper only asks the host to re-read the parameter values when the
// plug-in's program differs from the one its controller holds, which is never the case when the
// host chose the program itself.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace voskar::platform
{

class Vst3HostNotices
{
public:
    // The wrapper's handler (null when it has none or forgets it). Not owned.
    void setHandler(Steinberg::FUnknown* handler) noexcept { componentHandler = handler; }

    // Message thread: asks the host to re-read every parameter value. False without a handler
    // or when the host declines.
    bool tellParameterValuesChanged() const;

private:
    std::atomic<Steinberg::FUnknown*> componentHandler{nullptr};
};

} // namespace voskar::platform
