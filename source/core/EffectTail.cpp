// The tail a host is told. A host that renders offline or stops processing by it must keep
// what the reverbs and echoes still ring, so it follows the effect slots' settings.

#include "core/VoskarAudioProcessor.h"
#include "engine/fx/FalloutTail.h"

namespace voskar
{

void VoskarAudioProcessor::updateReportedTail()
{
    FalloutRack::Settings slots{};
    for (size_t k = 0; k < slots.size(); ++k)
    {
        const auto& slotValues = values.fx[k];
        slots[k].type = std::clamp(choiceIndex(slotValues.type), 0, fxTypeCount - 1);
        slots[k].on = isOn(slotValues.on);
        for (size_t v = 0; v < slotValues.values.size(); ++v)
            slots[k].values[v] = valueOr(slotValues.values[v], 0.0f) * 0.01f;
    }
    reportedTail.store(voiceTailSeconds + falloutTailSeconds(slots, currentTempo.load()));
}

} // namespace voskar
