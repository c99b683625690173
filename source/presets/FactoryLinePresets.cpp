// The sequenced lines: house, techno, rising, fierce, murky and electro acid patterns.

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addLinePresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::line,
        {
            {"LN-H01",
             "A bouncy A-minor line that jumps the octave on its accents, with a dotted echo.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Упругая линия в ля миноре, прыгающая на октаву на "
                                    "акцентах, с пунктирным эхом.")
                     .setDescriptionEs("Una línea saltarina en la menor que salta de octava en "
                                       "sus acentos, con un eco con puntillo.")
                     .setRange("A1-A2")
                     .setTempo(122)
                     .addGenres({"Acid House"})
                     .addCharacter({"Bouncy", "Octave jumps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "rounder notes")
                     .setMacroHint(3, "vibrato")
                     .filter(300, 84, 66, 340, 0)
                     .drive(0, 30, 100, 0, 0)
                     .accent(62, 3)
                     .slide(80)
                     .fxSlot(0, 4, 16, {65, 35, 50, 60})
                     .modulator(0, 1, 0.0635f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 56, 50, 2, 9, 0)
                     .pattern("A1 A1 A2^ A1~ A1 C2~ D2 . A1 A1 E2^ A1 A1~ G2~ A2^ .");
             }},
        });
}

} // namespace voskar
