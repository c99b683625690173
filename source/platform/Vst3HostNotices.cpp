#include "platform/Vst3HostNotices.h"

#if defined(__GNUC__)
    #pragma GCC diagnostic push
    #pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <pluginterfaces/vst/ivsteditcontroller.h>
#if defined(__GNUC__)
    #pragma GCC diagnostic pop
#endif

namespace voskar::platform
{

void Vst3HostNotices::setHandler(Steinberg::FUnknown* handler) noexcept
{
    if (handler != nullptr)
        handler->addRef();
    if (auto* previous = componentHandler.exchange(handler))
        previous->release();
}

bool Vst3HostNotices::tellParameterValuesChanged() const
{
    auto* handler = componentHandler.load();
    if (handler == nullptr)
        return false;
    // The interface's identity is spelt out here: its identity object is defined only in the
    // VST3 wrapper, which the standalone program and the CLAP plug-in do not contain.
    const Steinberg::TUID componentHandlerId =
        INLINE_UID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
    void* found = nullptr;
    if (handler->queryInterface(componentHandlerId, &found) != Steinberg::kResultOk ||
        found == nullptr)
        return false;
    auto* componentHandlerInterface = static_cast<Steinberg::Vst::IComponentHandler*>(found);
    const bool told = componentHandlerInterface->restartComponent(
                          Steinberg::Vst::kParamValuesChanged) == Steinberg::kResultOk;
    componentHandlerInterface->release();
    return told;
}

} // namespace voskar::platform
