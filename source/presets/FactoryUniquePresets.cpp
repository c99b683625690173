// The unique sounds: one idea each, across every category.

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addUniquePresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::unique,
        {
            {"UN-21", "A locked hook with answers that EVOLVE rewrites every bar.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Закреплённый хук с ответами, которые EVOLVE переписывает "
                                    "каждый такт.")
                     .setDescriptionEs("Un gancho fijo con respuestas que EVOLVE reescribe en "
                                       "cada compás.")
                     .setRange("A1-E3")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Unique", "Generative", "Evolving", "EVOLVE"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(380, 84, 60, 280, 0)
                     .accent(65, 3)
                     .slide(65)
                     .drive(2, 30, 100, 0, 0)
                     .fxSlot(0, 4, 20, {50, 40, 50, 100})
                     .setValue("seq.mut.mode", 2)
                     .evolve(0, 12)
                     .setValue("seq.mut.range", 7)
                     .setValue("seq.mut.doseChance", 30)
                     .setValue("seq.mut.slideChance", 20)
                     .setValue("seq.mut.tgt.rhythm", 0)
                     .setValue("seq.mut.tgt.vibrato", 0)
                     .modulator(2, 1, 0.0667f, {{1, 38}, {2, 5}, {6, 12}}, 2, 3, false, false, 0)
                     .sequencer(1, 55, 50, 10, 4, 0)
                     .pattern("E2^ E2 G2 E2 . A2 B2~ D3 E2 . G2 E3~ D3 . B1 A1^");
             },
             [](Preset& p) {
                 setStepLocks(p, {0, 1, 2, 3});
             }},
        });
}

} // namespace voskar
