#include "platform/clap/ParameterOutbox.h"

namespace voskar::clap
{

ParameterOutbox::ParameterOutbox(uint32_t parameterCount)
    : size(parameterCount)
    , slots(std::make_unique<Slot[]>(parameterCount))
{
}

void ParameterOutbox::postValue(uint32_t index, float normalised) noexcept
{
    if (index >= size)
        return;
    slots[index].value.store(normalised, std::memory_order_relaxed);
    post(index, valueFlag);
}

void ParameterOutbox::postGesture(uint32_t index, bool begins) noexcept
{
    post(index, begins ? beginFlag : endFlag);
}

void ParameterOutbox::post(uint32_t index, uint8_t flag) noexcept
{
    if (index >= size)
        return;
    slots[index].flags.fetch_or(flag, std::memory_order_acq_rel);
    anyWaiting.store(true, std::memory_order_release);
}

} // namespace voskar::clap
