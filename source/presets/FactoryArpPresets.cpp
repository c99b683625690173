// The arpeggios: held chords played by the arpeggiator.

#include "presets/FactoryBuilders.h"

namespace voskar
{

void addArpPresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::arp,
        {
            {"AR-01", "A steady rising arpeggio over two octaves, round and squelchy.",
             [](FactoryPresetRecipe& r) {
                 r.setDescriptionRu("Ровное восходящее арпеджио на две октавы, округлое и "
                                    "хлюпающее.")
                     .setDescriptionEs("Un arpegio ascendente y constante sobre dos octavas, "
                                       "redondo y chapoteante.")
                     .setRange("C2-C4")
                     .setTempo(128)
                     .addGenres({"House"})
                     .addCharacter({"Arp", "Up"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(400, 82, 64, 240, 0)
                     .drive(0, 22, 100, 0, 0)
                     .fxSlot(0, 4, 16, {65, 35})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .arpeggiator(0, 2, 1, 45, 54);
             }},
        });
}

} // namespace voskar
