#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace voskar
{

constexpr int macroCount = 4;
constexpr int macroSlotCount = 8;
constexpr int macroTargetCount = 20; // modulation targets 1..20; 0 = none

// One route of a macro: the target it moves and by how much between 0 % and 100 %.
struct MacroTarget
{
    int32_t target = 0; // 1..20, 0 = empty slot
    float min = 0.0f;   // change at 0 %, -1..1
    float max = 0.0f;   // change at 100 %, -1..1
    float curve = 0.0f; // -1 starts slowly, 0 straight, +1 starts fast
};

// FLARE, BURN, LINGER, SWIRL, eight routes each. A plain record, so that the audio thread
// takes it over as one copy.
struct MacroMap
{
    MacroTarget slots[macroCount][macroSlotCount];
};

static_assert(std::is_trivially_copyable_v<MacroMap>, "Macro maps are copied as plain records");

void clearMacroMap(MacroMap& map) noexcept;

// The routes a fresh instance and every new sound start from.
MacroMap& setDefaultMacroMap(MacroMap& map) noexcept;

// Field by field; a NaN is never equal, so a damaged map never counts as unchanged.
bool macroMapsEqual(const MacroMap& a, const MacroMap& b) noexcept;

// MACROMAP with one TARGET per used slot.
std::unique_ptr<juce::XmlElement> writeMacroMapXml(const MacroMap& map);

// Replaces map with the routes of a MACROMAP element, skipping entries it cannot place and
// clamping values; an element of another tag gives false and leaves map alone.
bool readMacroMapXml(MacroMap& map, const juce::XmlElement& element);

} // namespace voskar
