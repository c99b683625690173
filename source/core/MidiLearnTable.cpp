/*
 * Maps controllers to parameters through fixed slots of separate atomics, without a lock. An edit
 * writes its slots and then bumps changeCounter; a lookup scans the slots from 0 upward, with -1
 * marking an empty one.
 */
#include "core/MidiLearnTable.h"

namespace voskar
{

void MidiLearnTable::clear() noexcept
{
    for (int c = 0; c < numControllers; ++c)
    {
        parameterIndex[static_cast<std::size_t>(c)] = -1;
        min[static_cast<std::size_t>(c)] = 0.0f;
        max[static_cast<std::size_t>(c)] = 1.0f;
    }
    armedParameter = -1;
    ++changeCounter;
}

void MidiLearnTable::removeEverywhere(int parameter) noexcept
{
    // Compare-and-exchange per slot: a slot that meanwhile took another parameter stays.
    for (auto& slot : parameterIndex)
    {
        int32_t expected = parameter;
        slot.compare_exchange_strong(expected, -1);
    }
}

void MidiLearnTable::assign(int controller, int parameter) noexcept
{
    if (controller < 0 || controller >= numControllers)
        return;
    if (parameter >= 0)
    {
        // Moving parameter 5 from controller 7 to 20 empties slot 7 and bumps the counter, then
        // fills slot 20 and bumps it again.
        removeEverywhere(parameter);
        ++changeCounter;
    }
    const auto c = static_cast<std::size_t>(controller);
    parameterIndex[c] = parameter;
    min[c] = 0.0f;
    max[c] = 1.0f;
    ++changeCounter;
}

void MidiLearnTable::forget(int parameter) noexcept
{
    if (parameter < 0)
        return;
    removeEverywhere(parameter);
    ++changeCounter;
}

int MidiLearnTable::lowestControllerFor(int parameter) const noexcept
{
    // Without this guard, -1 would match the first empty slot and return its controller.
    if (parameter < 0)
        return -1;
    for (int c = 0; c < numControllers; ++c)
        if (parameterIndex[static_cast<std::size_t>(c)].load() == parameter)
            return c;
    return -1;
}

} // namespace voskar
