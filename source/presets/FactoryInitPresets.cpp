// The four starting points: the plain voice, and the voice set up for arpeggios, drums and
// pads.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Fills the caller's preset list with four starting voices by passing addCataloguePresets a
// builder and a table of rows. A row pairs a name and an English text with a lambda that edits the
// recipe it receives by reference, so anything the lambda leaves alone stays as the recipe
// arrived. The setters chain on one recipe, mixing texts and tags with sound settings. Macro hints
// are plain words, separate from macro routing, so a change to one has to be matched by hand in
// the other.
void addInitPresets(std::vector<Preset>& list)
{
    // Fields in a row go by position: name, English description, then lambda. Two string literals
    // stand next to each other, so the compiler is no help if they are swapped. The lambdas
    // capture nothing and work only on the recipe they are handed.
    addCataloguePresets(
        list, FactoryBuilder::init,
        {
            {"INIT",
             "The starting point: every parameter at its default, the macros on their usual "
             "jobs.",
             [](FactoryPresetRecipe& r) {
                 // Only texts, tags and macro hints are set here. Adding one sound setter would
                 // break the promise that every parameter sits at its default.
                 r.setDescriptionRu("Отправная точка: все параметры по умолчанию, макросы "
                                    "заняты своим обычным делом.")
                     .setDescriptionEs("El punto de partida: todos los parámetros en su valor "
                                       "por defecto, las macros en sus tareas habituales.")
                     .setRange("Bass")
                     .addCharacter({"Init"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width");
             }},
            {"INIT-ARP",
             "The arpeggiator ready: hold a chord, it plays up in 16ths over two octaves.",
             [](FactoryPresetRecipe& r) {
                 // Macro 2 is the one rerouted. Clearing comes before the two new routes, which
                 // pull in opposite directions: target 4 by 0.7 and target 13 by -0.15. The hint
                 // changes with them.
                 r.setDescriptionRu("Арпеджиатор наготове: зажмите аккорд, и он сыграет его "
                                    "вверх шестнадцатыми на две октавы.")
                     .setDescriptionEs("El arpegiador listo: mantén un acorde y lo toca hacia "
                                       "arriba en semicorcheas a lo largo de dos octavas.")
                     .setRange("Mid")
                     .addCharacter({"Init"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer, softer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1400, 45, 40, 220, 0)
                     .arpeggiator(0, 2, 1, 45, 50)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.7f, 0)
                     .macroTarget(2, 1, 13, 0, -0.15f, 0);
             }},
            {"INIT-DRUM",
             "The voice as a drum: a short pitched thump from a sine sub and a fast closing "
             "filter.",
             [](FactoryPresetRecipe& r) {
                 // Macros 0 and 2 are both cleared and rerouted. Macro 0 splits over targets 1 and
                 // 3, at 0.5 and 0.4, while macro 2 has a single strong route of 0.9 to target 4,
                 // the tail in its hint. Macros 1 and 3 get no new routes.
                 r.setDescriptionRu("Голос как барабан: короткий тональный удар из синусного "
                                    "суб-осциллятора и быстро закрывающегося фильтра.")
                     .setDescriptionEs("La voz como tambor: un golpe corto y afinado de un sub "
                                       "sinusoidal y un filtro que se cierra rápido.")
                     .setRange("Low")
                     .addCharacter({"Init", "Punchy"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, 0, 0)
                     .sub(90, false, true)
                     .filter(260, 55, 85, 60, 0)
                     .accent(80, 0.5f)
                     .tweaks(50, 30, 0, 30)
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.5f, 0)
                     .macroTarget(0, 1, 3, 0, 0.4f, 0)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.9f, 0);
             }},
            {"INIT-PAD",
             "A slow, soft voice to build pads on: long decay, slow slides and a gentle "
             "vibrato.",
             [](FactoryPresetRecipe& r) {
                 // The long decay is the 2200 in the filter call, against 220 in INIT-ARP and 60
                 // in INIT-DRUM. Only macro 3 is rebuilt, and its hint names both effects because
                 // the macro drives two targets, 20 and 1.
                 r.setDescriptionRu("Медленный мягкий голос для пэдов: долгое затухание, "
                                    "медленные глиссандо и лёгкое вибрато.")
                     .setDescriptionEs("Una voz lenta y suave para construir pads: caída larga, "
                                       "ligados lentos y un vibrato suave.")
                     .setRange("Mid")
                     .addCharacter({"Init", "Soft"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "a wider vibrato and a brighter shimmer")
                     .filter(900, 25, 20, 2200, 40)
                     .slide(250)
                     .vibrato(12, 4.5f)
                     .tweaks(50, 0, 0, 400)
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.6f, 0.5f)
                     .macroTarget(3, 1, 1, 0, 0.2f, 0);
             }},
        });
}

} // namespace voskar
