// The arpeggios: held chords played by the arpeggiator.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Adds six entries to the caller's list under the arp category. Each pairs a catalogue code and an
// English description with a function that fills in the recipe it is handed. The functions capture
// nothing, so each entry can be changed without touching the others. Settings are plain positional
// numbers or string ids, which the compiler cannot check for meaning: a swapped pair or a mistyped
// id still compiles.
void addArpPresets(std::vector<Preset>& list)
{
    addCataloguePresets(
        list, FactoryBuilder::arp,
        {
            {"AR-01", "A steady rising arpeggio over two octaves, round and squelchy.",
             [](FactoryPresetRecipe& r) {
                 // The English text sits in the table entry, while the Russian and Spanish ones
                 // are set here, so a change to the sound may need all three reworded. Across
                 // these entries the first number given to arpeggiator goes with the direction
                 // described: 0 rising, 1 falling, 2 up and down, 4 random. The second goes with
                 // the octaves, 2 here and 4 in AR-04. This is the one entry that sets no output
                 // volume of its own.
                 r.setDescriptionRu(
                      "Ровное восходящее арпеджио на две октавы, округлое и хлюпающее.")
                     .setDescriptionEs("Un arpegio ascendente y constante sobre dos octavas, "
                                       "redondo y chapoteante.")
                     .setRange("C2-C4")
                     .setTempo(128)
                     .addGenres({"House"})
                     .addCharacter({"Arp", "Up", "Squelchy"})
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
            {"AR-02", "A falling arpeggio whose notes decay shorter and darker as they descend.",
             [](FactoryPresetRecipe& r) {
                 // The modulator takes a list of pairs, and this entry is the only one to give
                 // two, with amounts of opposite sign: 40 and -20. The volume is set by its string
                 // id, as it has no call of its own in the chain; each entry that sets it has its
                 // own figure, so a change to filter, drive or effects may call for a new one.
                 r.setDescriptionRu(
                      "Нисходящее арпеджио, ноты которого по мере спуска затухают короче и темнее.")
                     .setDescriptionEs(
                         "Un arpegio descendente cuyas notas decaen más cortas y oscuras al bajar.")
                     .setRange("C2-C4")
                     .setTempo(124)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Arp", "Down", "Dark"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(700, 70, 75, 150, 30)
                     .accent(60, 2)
                     .fxSlot(0, 5, 22, {55, 60, 70})
                     .modulator(0, 3, 0.5, {{1, 40}, {4, -20}}, 0, 0, true, false, 0)
                     .arpeggiator(1, 3, 1, 40, 50)
                     .setValue("snd.out.volume", -2.1f);
             }},
            {"AR-03",
             "A spin state: the arpeggio turns up and down through a slowly spinning phaser.",
             [](FactoryPresetRecipe& r) {
                 // The only entry that fills two effect slots, 0 and 1, each with its own
                 // settings; the setting lists differ in length between entries, so one cannot be
                 // copied to another slot type without checking what it expects. It also has the
                 // lowest volume here, -9.5.
                 r.setDescriptionRu("Спиновое состояние: арпеджио ходит вверх и вниз сквозь "
                                    "медленно вращающийся фейзер.")
                     .setDescriptionEs("Un estado de espín: el arpegio sube y baja a través de un "
                                       "phaser que gira despacio.")
                     .setRange("A2-A4")
                     .setTempo(130)
                     .addGenres({"Trance"})
                     .addCharacter({"Arp", "Hypnotic"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 35, 0, 0)
                     .filter(900, 65, 55, 260, 40)
                     .drive(1, 25, 80, 0, 0)
                     .fxSlot(0, 3, 45, {20, 70, 55, 50})
                     .fxSlot(1, 4, 18, {55, 40, 55, 1})
                     .modulator(0, 0, 0.2, {{10, 30}}, 2, 0, true, false, 0)
                     .arpeggiator(2, 2, 1, 50, 50)
                     .setValue("snd.out.volume", -9.5f);
             }},
            {"AR-04", "A valence ladder: a fast climb over four octaves in thirty-second notes.",
             [](FactoryPresetRecipe& r) {
                 // The third number given to arpeggiator goes with the note length: 0 for the
                 // thirty-second notes here, 5 for the triplets of AR-06, and 1 in the other four.
                 // At 126 beats a minute a quarter note lasts about 476 ms, so a thirty-second is
                 // an eighth of that, about 60 ms, and little of a slow attack or long decay would
                 // be heard within a step. No genre is given, which is allowed: AR-06 has none
                 // either.
                 r.setDescriptionRu("Валентная лестница: быстрый подъём на четыре октавы тридцать "
                                    "вторыми нотами.")
                     .setDescriptionEs(
                         "Una escalera de valencia: una subida rápida de cuatro octavas en fusas.")
                     .setRange("A1-A4")
                     .setTempo(126)
                     .addCharacter({"Arp", "Fast"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1200, 60, 50, 180, 50)
                     .drive(3, 35, 70, 10, 0)
                     .tweaks(60, 0, 0, 10)
                     .modulator(2, 2, 0.5, {{1, 35}}, 2, 3, false, false, 0)
                     .arpeggiator(0, 4, 0, 40, 50)
                     .setValue("snd.out.volume", -4.0f);
             }},
            {"AR-05", "A quantum hop: the arpeggio jumps between octaves in random order.",
             [](FactoryPresetRecipe& r) {
                 // The only entry that rewires a macro. Macro 3 is cleared before its two new
                 // targets are added, and that order must stay, or the clearing would take the new
                 // targets away too. The other entries give hint texts but no targets, so their
                 // hints hold only as long as the macros' starting targets do what the texts say.
                 // The keepScale setting also appears in this entry alone.
                 r.setDescriptionRu(
                      "Квантовый скачок: арпеджио прыгает между октавами в случайном порядке.")
                     .setDescriptionEs(
                         "Un salto cuántico: el arpegio brinca entre octavas en orden aleatorio.")
                     .setRange("A1-A4")
                     .setTempo(132)
                     .addGenres({"Electro"})
                     .addCharacter({"Arp", "Random", "Bouncy"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, 0, 0)
                     .filter(600, 78, 70, 200, 20)
                     .drive(2, 30, 100, 0, 0)
                     .fxSlot(0, 4, 25, {45, 45, 50, 100})
                     .modulator(0, 5, 4, {{1, 30}}, 2, 0, true, false, 0)
                     .setValue("seq.mut.keepScale", 1)
                     .arpeggiator(4, 3, 1, 45, 50)
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.5f, 0)
                     .macroTarget(3, 1, 20, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -4.6f);
             }},
            {"AR-06", "A reaction wheel: triplet arpeggios turning up and down under a long echo.",
             [](FactoryPresetRecipe& r) {
                 // Shares its direction and octave numbers, 2 and 2, with AR-03; what sets its
                 // rhythm apart is the third number, 5 instead of 1. Keep it in step with the
                 // triplets named in all three descriptions and in the character tags.
                 r.setDescriptionRu(
                      "Реактивное колесо: триольные арпеджио ходят вверх и вниз под долгим эхом.")
                     .setDescriptionEs("Una rueda de reacción: arpegios en tresillos que suben y "
                                       "bajan bajo un eco largo.")
                     .setRange("A2-A4")
                     .setTempo(122)
                     .addCharacter({"Arp", "Triplets"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(500, 80, 65, 260, 20)
                     .fxSlot(0, 4, 30, {55, 55, 45, 1})
                     .modulator(0, 1, 0.1, {{1, 30}}, 2, 3, false, false, 0)
                     .arpeggiator(2, 2, 5, 50, 50)
                     .setValue("snd.out.volume", -6.8f);
             }},
        });
}

} // namespace voskar
