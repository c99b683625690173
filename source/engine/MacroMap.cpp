/*
 * Clears, fills, compares and stores the table of macro routes. Target 0 marks an empty slot
 * throughout: clearing sets it, writing leaves such slots out, and reading starts from a cleared
 * table so that omitted slots come back empty. Reading builds a separate table and replaces the
 * caller's only at the end.
 */
#include "engine/MacroMap.h"

#include "engine/XmlReading.h"

namespace voskar
{

void clearMacroMap(MacroMap& map) noexcept
{
    for (auto& macro : map.slots)
        for (auto& slot : macro)
            slot = MacroTarget{};
}

MacroMap& setDefaultMacroMap(MacroMap& map) noexcept
{
    // The defaults fill only nine of the 32 slots, so earlier routes would otherwise survive in
    // the rest.
    clearMacroMap(map);
    struct Route
    {
        int macro, slot;
        MacroTarget route;
    };
    static constexpr Route defaults[] = {
        {0, 0, {1, 0.0f, 0.45f, 0.0f}}, // FLARE: ACIDITY
        {0, 1, {3, 0.0f, 0.3f, 0.0f}},  // FLARE: REACTION RATE
        {0, 2, {2, 0.0f, 0.2f, 0.3f}},  // FLARE: TOXICITY
        {1, 0, {6, 0.0f, 0.6f, 0.0f}},  // BURN: DRIVE
        {1, 1, {8, 0.0f, 0.4f, 0.0f}},  // BURN: TONE
        {2, 0, {4, 0.0f, 0.8f, 0.0f}},  // LINGER: HALF-LIFE
        {2, 1, {14, 0.0f, 0.6f, 0.0f}}, // LINGER: Slide
        {3, 0, {20, 0.0f, 0.4f, 0.5f}}, // SWIRL: Vibrato Depth
        {3, 1, {10, 0.0f, 0.5f, 0.0f}}, // SWIRL: Pulse Width
    };
    for (const auto& d : defaults)
        map.slots[d.macro][d.slot] = d.route;
    return map;
}

bool macroMapsEqual(const MacroMap& a, const MacroMap& b) noexcept
{
    for (int m = 0; m < macroCount; ++m)
        for (int s = 0; s < macroSlotCount; ++s)
        {
            const auto& x = a.slots[m][s];
            const auto& y = b.slots[m][s];
            // The negated equality counts a NaN as a difference even when both maps hold it.
            if (x.target != y.target || !(x.min == y.min) || !(x.max == y.max) ||
                !(x.curve == y.curve))
                return false;
        }
    return true;
}

std::unique_ptr<juce::XmlElement> writeMacroMapXml(const MacroMap& map)
{
    auto element = std::make_unique<juce::XmlElement>("MACROMAP");
    element->setAttribute("format", 1);
    for (int m = 0; m < macroCount; ++m)
        for (int s = 0; s < macroSlotCount; ++s)
        {
            const auto& slot = map.slots[m][s];
            if (slot.target == 0)
                continue;
            auto* target = element->createNewChildElement("TARGET");
            target->setAttribute("macro", m);
            // The slot position is stored because skipped slots leave gaps that child order alone
            // could not restore.
            target->setAttribute("slot", s);
            target->setAttribute("target", slot.target);
            target->setAttribute("min", static_cast<double>(slot.min));
            target->setAttribute("max", static_cast<double>(slot.max));
            target->setAttribute("curve", static_cast<double>(slot.curve));
        }
    return element;
}

bool readMacroMapXml(MacroMap& map, const juce::XmlElement& element)
{
    if (!element.hasTagName("MACROMAP"))
        return false;

    MacroMap scratch;
    clearMacroMap(scratch);
    // A missing attribute reads as 0, and values are limited to -1..1 before narrowing to float;
    // 1.7 becomes 1.
    const auto amount = [](const juce::XmlElement& e, const char* name) {
        return static_cast<float>(juce::jlimit(-1.0, 1.0, finiteDoubleAttribute(e, name, 0.0)));
    };
    for (const auto* target : element.getChildWithTagNameIterator("TARGET"))
    {
        // A missing macro or slot defaults to -1, which the range check below rejects, so the
        // entry is skipped rather than landing in slot 0.
        const int macro = target->getIntAttribute("macro", -1);
        const int slot = target->getIntAttribute("slot", -1);
        const int number = target->getIntAttribute("target", 0);
        if (macro < 0 || macro >= macroCount || slot < 0 || slot >= macroSlotCount || number < 0 ||
            number > macroTargetCount)
            continue;
        // If two entries name the same macro and slot, the later one replaces the earlier.
        scratch.slots[macro][slot] = {number, amount(*target, "min"), amount(*target, "max"),
                                      amount(*target, "curve")};
    }
    map = scratch;
    return true;
}

} // namespace voskar
