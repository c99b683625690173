// The core sounds: basses, leads, drums, pads and effects, played from the keys.

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addCorePresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::core,
        {
            {"FX-05",
             "A drawn two-bar shape lifts the filter in a slow plume that falls back in steps.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Нарисованная форма длиной в два такта медленным шлейфом "
                                    "поднимает фильтр и ступенями опускает его обратно.")
                     .setDescriptionEs("Una forma dibujada de dos compases eleva el filtro en un "
                                       "penacho lento que vuelve a caer por escalones.")
                     .setRange("C2-C3")
                     .addCharacter({"Drawn Shape", "Swell", "Flanger"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "flanger mix")
                     .filter(260, 68, 15, 2500, 0)
                     .tweaks(50, 0, 0, 250)
                     .modulator(0, 6, 0.0214f, {{1, 60}}, 2, 0, false, true, 0)
                     .drawnShape({0, 0.1f, 0.25f, 0.45f, 0.65f, 0.82f, 0.95f, 1, 0.75f, 0.75f, 0.5f,
                                  0.5f, 0.3f, 0.3f, 0.1f, 0})
                     .fxSlot(0, 2, 30, {15})
                     .fxSlot(1, 5, 25, {70})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4f, 0);
             }},
        });
}

} // namespace voskar
