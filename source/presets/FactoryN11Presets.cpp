// The N11 family: sequenced lines with longer and odd-length patterns, one lead and three
// experiments.

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addN11Presets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::n11,
        {
            {"N11-10",
             "A falling harmonic-minor phrase with the leading tone; the widest filter sweep, "
             "full DOSE on the low landings, a deep phaser, a slow opening.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Нисходящая фраза в гармоническом миноре с вводным тоном; "
                                    "самый широкий ход фильтра, полный DOSE на низких нотах, "
                                    "глубокий фейзер, медленное раскрытие.")
                     .setDescriptionEs("Una frase descendente en menor armónica con la "
                                       "sensible; el barrido de filtro más amplio, DOSE pleno "
                                       "en los aterrizajes graves, un phaser profundo, una "
                                       "apertura lenta.")
                     .setRange("G#1-B3")
                     .setTempo(120)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Harmonic minor", "Phaser"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .filter(110, 90, 85, 260, 0)
                     .accent(100, 1)
                     .slide(65)
                     .drive(1, 28, 80, 0, 0)
                     .tweaks(100, 0, 0, 8)
                     .fxSlot(0, 3, 70, {12, 80, 60, 50})
                     .fxSlot(1, 4, 16, {42, 35, 60, 50})
                     .modulator(0, 1, 0.125f, {{1, 100}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 0, 0, 0)
                     .pattern("C2~ B2 G#3 G2 C3 D#2~ B2 G#1~ C3 G2^ D#2^ . C2 B2 G#2^ . G2^ "
                              "D#3 G#3 G#3 G2^ D#2^~ B3 G#1^ C3~ G#1^ D#2 C3 C3 . C3~ C2^");
             }},
        });
}

} // namespace voskar
