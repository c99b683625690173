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
    Vst3HostNotices() = default;
    Vst3HostNotices(const Vst3HostNotices&) = delete;
    Vst3HostNotices& operator=(const Vst3HostNotices&) = delete;
    ~Vst3HostNotices() { setHandler(nullptr); }

    // The wrapper's handler (null when it has none). A reference is held, so that a handler the
    // host replaces later is never called after it is gone.
    void setHandler(Steinberg::FUnknown* handler) noexcept;

    // Message thread: asks the host to re-read every parameter value. False without a handler
    // or when the host declines.
    bool tellParameterValuesChanged() const;

private:
    std::atomic<Steinberg::FUnknown*> componentHandler{nullptr};
};

} // namespace voskar::platform
