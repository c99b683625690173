#include "presets/FactoryPresets.h"

#include "core/ExtraStateXml.h"

namespace voskar
{

namespace
{

// Every parameter at its default (an empty value list loads the defaults), the default
// bank, three sine shapes and the usual macro routes; no ISOTOPE code of its own.
Preset initPreset()
{
    Preset preset;
    preset.name = "Init";
    preset.category = "Init";
    preset.isFactory = true;
    preset.meta.code = "INIT";
    preset.meta.subcategory = "Bass";
    preset.meta.description =
        "The starting point: every parameter at its default, the macros on their usual jobs.";
    preset.meta.synthesis = "Mono acid";
    preset.meta.voicing = "Mono";
    preset.meta.author = "KELDORANVISTRUM factory";

    ModShape shapes[modulatorSlots];
    resetModShapes(shapes);
    MacroMap macros;
    setDefaultMacroMap(macros);
    preset.extra = writeExtraXml(defaultPatternBank(), shapes, macros, std::nullopt);
    return preset;
}

} // namespace

std::vector<Preset> buildFactoryPresets()
{
    std::vector<Preset> list;
    list.push_back(initPreset());
    return list;
}

} // namespace voskar
