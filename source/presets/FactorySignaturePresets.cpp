// The signature sounds: lines that show what the instrument does beyond the classic voice
// (ISOTOPE, EVOLVE, polymetric rows, drawn motion).

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addSignaturePresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::signature,
        {
            {"SIG-15",
             "A garden of lanes that grows on its own: polymetric, slowly evolving, ISOTOPE "
             "VK-R4YL-6UJF.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Сад дорожек, который растёт сам по себе: полиметрия, "
                                    "медленная эволюция, ISOTOPE VK-R4YL-6UJF.")
                     .setDescriptionEs("Un jardín de carriles que crece solo: polimétrico, en "
                                       "lenta evolución, ISOTOPE VK-R4YL-6UJF.")
                     .setRange("E1-D2")
                     .setTempo(124)
                     .addCharacter({"Signature", "EVOLVE", "Polymetric", "ISOTOPE"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .isotope("VK-R4YL-6UJF", 35)
                     .filter(280, 84, 64, 420, 0)
                     .drive(0, 22, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 16, {65, 40})
                     .setValue("seq.mut.mode", 2)
                     .evolve(3, 20)
                     .setValue("seq.mut.range", 7)
                     .modulator(0, 1, 0.0646f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 50, 10, 4, 0)
                     .pattern("E1^ G2 . B1^ . E1 G1^ . B1 . E2 G1~ . B2 . .")
                     .rowLengths(5, 3, 16, 9, 6, 16)
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.5f, 0);
             },
             [](Preset& p) {
                 setLivingLine(p, "E G A B D", "-1 0 -1", "x x . x . x x . x . x x . x . .",
                               "- - ~ - - - - ~ -", "^ - - ^ - -");
             }},
        });
}

} // namespace voskar
