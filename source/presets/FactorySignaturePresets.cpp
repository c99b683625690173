// The signature sounds: lines that show what the instrument does beyond the classic voice
// (ISOTOPE, EVOLVE, polymetric rows, drawn motion).

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Appends the presets whose catalogue entry names the signature builder, in catalogue order rather
// than in the order written here. Each entry holds a code, the English description, a fill that
// sets up the recipe before it is committed and, for SIG-11 and SIG-15, a patch that runs on the
// committed preset. Name and category come from the catalogue by code, so an entry whose code has
// no match there adds nothing.
void addSignaturePresets(std::vector<Preset>& list)
{
    // What a chain leaves out stays as the recipe's constructor set it. Range, tempo and macro
    // hints are metadata and do not follow the pattern, the sequencer or the macro map, so new
    // notes need a new range text too. snd.out.volume is the recipe's own level; snd.out.trim is a
    // separate ID, which makeFactoryPresets later writes from its table over any value a recipe
    // gave it.
    addCataloguePresets(
        list, FactoryBuilder::signature,
        {
            {"SIG-01",
             "An isotope drift: ISOTOPE VK-D7FT-2KQM gives every note its own slight pitch and "
             "filter drift.",
             [](FactoryPresetRecipe& r) {
                 // The code given to isotope also stands in the three descriptions, so a new code
                 // has to be changed in all four places; one that does not read would leave the
                 // preset with age 45 but no isotope. clearMacro comes before macroTarget, since
                 // emptying macro 3 afterwards would drop the target just placed in its slot 0.
                 // With sync off, the modulator's 0.0667 Hz is one cycle in about 15 seconds,
                 // nearly eight bars at 124 BPM. Root 9 counts semitones from C and gives A, the
                 // pattern's first note.
                 r.setDescriptionRu("Изотопный дрейф: ISOTOPE VK-D7FT-2KQM даёт каждой ноте свой "
                                    "лёгкий дрейф высоты и фильтра.")
                     .setDescriptionEs("Una deriva de isótopo: ISOTOPE VK-D7FT-2KQM da a cada nota "
                                       "su propia leve deriva de tono y filtro.")
                     .setRange("A1-D3")
                     .setTempo(124)
                     .addGenres({"Acid House"})
                     .addCharacter({"Signature", "ISOTOPE", "EXPOSURE", "Drifting"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .isotope("VK-D7FT-2KQM", 45)
                     .filter(360, 82, 64, 320, 0)
                     .drive(0, 25, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 18, {60, 40, 50, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 50, 2, 9, 0)
                     .pattern("A1^ A2 C2^ A1^ D2 B1~ D3^ E2 B2~ A2 C2^ D2~ D2 B1~ D3^ A1")
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.5, 0)
                     .setValue("snd.out.volume", -7.5f);
             }},
            {"SIG-02",
             "A half-life drip: notes fall away in halving echoes, each drop shorter than the "
             "last.",
             [](FactoryPresetRecipe& r) {
                 // Only six of the 16 steps hold notes, and steps 9 to 14 are all rests, which
                 // leaves the echoes from FX slot 0 room to fall away before the A1 on step 15.
                 // Filling those rests would cover the drip. clearMacro empties macro 2 once, then
                 // the two macroTarget calls use slots 0 and 1; giving both the same slot would
                 // let the second replace the first.
                 r.setDescriptionRu("Капель полураспада: ноты уходят в убывающих вдвое отзвуках, "
                                    "каждая капля короче предыдущей.")
                     .setDescriptionEs("Un goteo de semivida: las notas se pierden en ecos que se "
                                       "reducen a la mitad, cada gota más corta.")
                     .setRange("E1-E2")
                     .setTempo(120)
                     .addGenres({"Minimal Acid"})
                     .addCharacter({"Signature", "Dripping"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(320, 86, 70, 200, 0)
                     .drive(0, 20, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 22, {55, 40, 45, 100})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 52, 40, 10, 4, 0)
                     .pattern("E1 . E2^ . . . B1^ E1^ . . . . . . A1 E1^")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.4, 0)
                     .macroTarget(2, 1, 17, 0, 0.3, 0)
                     .setValue("snd.out.volume", -0.3f);
             }},
            {"SIG-03",
             "A meltdown siren: a line whose filter wails up and down like an alarm, through "
             "MELTDOWN.",
             [](FactoryPresetRecipe& r) {
                 // The siren is the modulator's single route, with amount 60 where the slow sweeps
                 // of other recipes use 35. At 0.5 Hz a full wail takes two seconds, a little
                 // longer than the 1.74 seconds of a bar at 138 BPM. The pattern has no rests, so
                 // there is always a note for the filter to act on. The two targets of macro 0
                 // have separate ranges, 0 to 0.5 and 0 to 0.1, so one turn moves the first much
                 // further than the second.
                 r.setDescriptionRu("Сирена расплава: линия, фильтр которой воет вверх и вниз, как "
                                    "тревога, через MELTDOWN.")
                     .setDescriptionEs("Una sirena de fusión: una línea cuyo filtro aúlla arriba y "
                                       "abajo como una alarma, por MELTDOWN.")
                     .setRange("D1-A2")
                     .setTempo(138)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Signature", "Siren", "MELTDOWN"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(500, 90, 60, 300, 0)
                     .drive(5, 50, 80, 0, 100)
                     .accent(70, 2)
                     .modulator(0, 1, 0.5f, {{1, 60}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 2, 0)
                     .pattern("D1 A2 E1 D2^ D2 A1 F2 A2 D1 A2 G1 F1^ D2 D2 F2 A2")
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.5, 0)
                     .macroTarget(0, 1, 2, 0, 0.1, 0)
                     .setValue("snd.out.volume", -6.9f);
             }},
            {"SIG-04",
             "A corrode pump: a pumping line where CORRODE and the sub push on every beat.",
             [](FactoryPresetRecipe& r) {
                 // The pump rate is matched to the tempo by hand: 128 BPM is 128 / 60 = 2.13 beats
                 // a second, and the modulator runs at 2.1 Hz, close to one cycle a beat. Because
                 // sync is off, changing the tempo alone would pull the two apart. The routes have
                 // opposite signs, -25 on target 13 and 20 on target 1, so one falls while the
                 // other rises. A step may carry both marks, as in D2^~ on step 7.
                 r.setDescriptionRu(
                      "Насос коррозии: качающая линия, где CORRODE и саб давят на каждую долю.")
                     .setDescriptionEs("Una bomba corrosiva: una línea que bombea, donde CORRODE y "
                                       "el sub empujan en cada tiempo.")
                     .setRange("G1-D3")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Signature", "Pumping"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .sub(35, false, true)
                     .filter(200, 80, 80, 260, 0)
                     .drive(4, 50, 90, -10, 120)
                     .accent(65, 2)
                     .modulator(0, 2, 2.1f, {{13, -25}, {1, 20}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 7, 0)
                     .pattern("G1 G1 D3 A#1^ A1~ G1 D2^~ . G1 G1 D3 A#1^ C3^ G1 G1 .")
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.4, 0)
                     .setValue("snd.out.volume", -5.4f);
             }},
            {"SIG-05",
             "A plasma ignition: two bars that start cold and catch fire through PLASMA in the "
             "second bar.",
             [](FactoryPresetRecipe& r) {
                 // The two bars are one pattern of 32 steps, written as two adjacent string
                 // literals that the compiler joins. The blank at the end of the first literal is
                 // needed: without it the A1 of step 21 and the A1~ of step 22 would run together
                 // into one token. At 0.125 Hz the modulator needs eight seconds for a cycle,
                 // which is four and a half bars at 135 BPM, so its rise spans more than one pass
                 // of the pattern.
                 r.setDescriptionRu("Плазменное зажигание: два такта, которые начинаются холодными "
                                    "и вспыхивают через PLASMA во втором.")
                     .setDescriptionEs("Una ignición de plasma: dos compases que empiezan fríos y "
                                       "prenden fuego por PLASMA en el segundo.")
                     .setRange("A1-E3")
                     .setTempo(135)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Signature", "PLASMA", "Ignition"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(300, 88, 72, 240, 0)
                     .drive(2, 70, 100, 20, 60)
                     .accent(80, 2)
                     .modulator(0, 2, 0.125f, {{1, 45}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 9, 0)
                     .pattern("A1 A2~ A1^ A1^ A1 E3 E2 A1 A2 D2~ . E3^ A1 B1^ . D2 A1 D2 C2 C2 A1 "
                              "A1~ C3^ A1 C2 D2~ A1^ E3^ A1 B1^ . D2")
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.3, 0)
                     .macroTarget(1, 1, 16, 0, 0.3, 0)
                     .setValue("snd.out.volume", -6.4f);
             }},
            {"SIG-06",
             "An arc flash core: a bass with an ARC crack on every attack and a deep sub core.",
             [](FactoryPresetRecipe& r) {
                 // This chain sets no tempo, sequencer or pattern, so those keep what the
                 // constructor gave them, and the range text is not tied to any notes written
                 // here. The modulator runs at 8 Hz, one cycle in 125 milliseconds, far quicker
                 // than the sweeps of the line presets. With the sub at 80 and density at 25 the
                 // output volume is set to -11.8, well below the recipes that use neither.
                 r.setDescriptionRu("Ядро дуговой вспышки: бас с треском ARC на каждой атаке и "
                                    "глубоким суб-ядром.")
                     .setDescriptionEs("Un núcleo de destello de arco: un bajo con un chasquido "
                                       "ARC en cada ataque y un núcleo sub profundo.")
                     .setRange("A1-A2")
                     .addGenres({"Techno"})
                     .addCharacter({"Signature", "ARC", "Sub"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .sub(80, false, true)
                     .filter(450, 70, 75, 180, 0)
                     .drive(3, 40, 90, 20, 150)
                     .accent(70, 2)
                     .modulator(0, 4, 8, {{6, 20}}, 0, 0, false, false, 0)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.35, 0)
                     .macroTarget(1, 1, 11, 0, 0.2, 0)
                     .density(25)
                     .setValue("snd.out.volume", -11.8f);
             }},
            {"SIG-07",
             "A breathing vessel: a drawn shape opens and closes the filter like slow breath.",
             [](FactoryPresetRecipe& r) {
                 // drawnShape follows modulator because it makes the first modulator's shape
                 // Drawn; a later modulator call with another shape number would switch away from
                 // it, though the points would stay. The eleven values are spread over 40 points.
                 // They start and end at 0, so a repeat joins without a jump, and they reach 1 at
                 // the fifth value: four intervals up and six down, a breath drawn faster than it
                 // is let out. At 0.25 Hz it lasts four seconds, about two bars at 122 BPM.
                 r.setDescriptionRu("Дышащий сосуд: нарисованная форма открывает и закрывает "
                                    "фильтр, как медленное дыхание.")
                     .setDescriptionEs("Un recipiente que respira: una forma dibujada abre y "
                                       "cierra el filtro como un aliento lento.")
                     .setRange("E1-A2")
                     .setTempo(122)
                     .addCharacter({"Signature", "Drawn MOTION", "Breathing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(180, 78, 62, 400, 0)
                     .drive(0, 20, 100, 0, 0)
                     .slide(120)
                     .modulator(0, 6, 0.25f, {{1, 60}, {13, -10}}, 0, 3, false, false, 0)
                     .drawnShape({0, 0.2f, 0.5f, 0.8f, 1, 0.9f, 0.7f, 0.45f, 0.25f, 0.1f, 0})
                     .sequencer(1, 52, 60, 2, 4, 0)
                     .pattern("E1^ . G1^ E1 A1^ A1~ . A1^~ F#1 . G1^ E1 A1^ A2~ . A1^~")
                     .setValue("snd.out.volume", -4.2f);
             }},
            {"SIG-08",
             "A stepped reactor: a drawn staircase steps the filter up four times every bar.",
             [](FactoryPresetRecipe& r) {
                 // Each level is written twice so that it holds for a stretch before the next one:
                 // eight values make the four steps 0, 0.33, 0.66 and 1, each covering roughly ten
                 // of the 40 points. A bar at 126 BPM lasts 240 / 126 = 1.9 seconds and the
                 // modulator's cycle at 0.5 Hz lasts two, so the staircase takes about one bar.
                 // The sequencer uses rate choice 5, where the other recipes that set it use 1.
                 // Both halves of the pattern match except that C2^ on step 1 becomes D#2^ on step
                 // 9.
                 r.setDescriptionRu("Ступенчатый реактор: нарисованная лестница четыре раза за "
                                    "такт поднимает фильтр ступенями.")
                     .setDescriptionEs("Un reactor escalonado: una escalera dibujada sube el "
                                       "filtro en cuatro escalones cada compás.")
                     .setRange("C2-C3")
                     .setTempo(126)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Signature", "Drawn MOTION", "Stepped"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(1500, 50, 55, 320, 30)
                     .drive(1, 35, 100, 0, 0)
                     .accent(60, 3)
                     .modulator(0, 6, 0.5f, {{1, 55}}, 0, 3, false, false, 0)
                     .drawnShape({0, 0, 0.33f, 0.33f, 0.66f, 0.66f, 1, 1})
                     .sequencer(5, 50, 50, 3, 0, 0)
                     .pattern("C2^ C3 D#2 G2 D2~ C2 . D2^ D#2^ C3 D#2 G2 D2~ C2 . D2^")
                     .setValue("snd.out.volume", -8.4f);
             }},
            {"SIG-09",
             "A branching reaction: EVOLVE grows new branches on the line every two bars.",
             [](FactoryPresetRecipe& r) {
                 // evolve takes only the bars and the amount, so the mode is set by its ID through
                 // setValue, which stores the whole number 2 as a float. Neither call touches the
                 // pattern: the written steps are the starting point of the evolving line. The
                 // second half of the 16 steps repeats the first except for step 15, a rest where
                 // step 7 plays D2.
                 r.setDescriptionRu("Разветвлённая реакция: EVOLVE каждые два такта выращивает на "
                                    "линии новые ветви.")
                     .setDescriptionEs("Una reacción ramificada: EVOLVE hace crecer ramas nuevas "
                                       "en la línea cada dos compases.")
                     .setRange("A1-A2")
                     .setTempo(138)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Signature", "EVOLVE", "Branching", "Evolving"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(340, 82, 66, 280, 10)
                     .drive(0, 25, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 22, {55, 45, 55, 1})
                     .setValue("seq.mut.mode", 2)
                     .evolve(1, 25)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 9, 0)
                     .pattern("A1^ A1 A2 D2 B1^ D2 D2 . A1^ A1 A2 D2 B1^ D2 . .")
                     .setValue("snd.out.volume", -7.1f);
             }},
            {"SIG-10",
             "Soft to caustic: FLARE travels from a soft line to a caustic one while EVOLVE keeps "
             "it moving.",
             [](FactoryPresetRecipe& r) {
                 // The journey is made by macro 0 alone, which drives four targets from slots 0 to
                 // 3. All four ranges start at 0 and end at their own maximum, 0.6, 0.35, 0.5 and
                 // 0.3, so the caustic end is tuned per target. The filter and drive values in the
                 // chain are the soft end: resonance 60, envelope amount 40 and drive 20. Raising
                 // them brings the start closer to the caustic end. clearMacro goes first so that
                 // the macro holds no targets but these four.
                 r.setDescriptionRu("От мягкого к едкому: FLARE ведёт от мягкой линии к едкой, а "
                                    "EVOLVE не даёт ей стоять.")
                     .setDescriptionEs("De suave a cáustico: FLARE viaja de una línea suave a una "
                                       "cáustica mientras EVOLVE la mantiene en marcha.")
                     .setRange("E1-E2")
                     .setTempo(130)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Signature", "EVOLVE", "Macro Journey"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(250, 60, 40, 400, 0)
                     .drive(2, 20, 100, 0, 0)
                     .accent(55, 3)
                     .setValue("seq.mut.mode", 2)
                     .evolve(2, 15)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 4, 0)
                     .pattern("E1~ E2 E1 E1~ G1^~ E2 E1 . E1~ E2 G1^ E1~ G1^~ E2 E1 E1")
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.6, 0)
                     .macroTarget(0, 1, 2, 0, 0.35, 0)
                     .macroTarget(0, 2, 6, 0, 0.5, 0)
                     .macroTarget(0, 3, 3, 0, 0.3, 0)
                     .setValue("snd.out.volume", -7.5f);
             }},
            {"SIG-11",
             "A polymer phase: lanes of different lengths drift in and out of phase, so the line "
             "is never quite the same.",
             [](FactoryPresetRecipe& r) {
                 // rowLengths has to follow pattern, which would set all six rows back to 16. The
                 // rows of 12, 5, 16, 7, 10 and 16 steps line up again only after their least
                 // common multiple, 1680 steps or 105 passes of 16. The notes and flags written
                 // here do not last: the patch below rewrites them after the commit, while the row
                 // lengths stay. To change the melody, edit the patch.
                 r.setDescriptionRu("Фаза полимера: дорожки разной длины расходятся и сходятся по "
                                    "фазе, и линия никогда не повторяется точно.")
                     .setDescriptionEs("Una fase de polímero: carriles de distinta longitud entran "
                                       "y salen de fase, y la línea nunca es igual.")
                     .setRange("D1-D2")
                     .setTempo(126)
                     .addGenres({"Acid House"})
                     .addCharacter({"Signature", "Polymetric", "Living line"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(320, 84, 64, 300, 0)
                     .drive(0, 25, 100, 0, 0)
                     .accent(60, 3)
                     .slide(90)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 50, 3, 2, 0)
                     .pattern("D1 G1 D1 D1 D2 A1 . F1~ D1 D1 D1 D1 D2 A1 A1~ F1~")
                     .rowLengths(12, 5, 16, 7, 10, 16)
                     .setValue("snd.out.volume", -6.7f);
             },
             [](Preset& p) {
                 // The octave, gate, slide and DOSE lists have 5, 16, 7 and 10 tokens, the same as
                 // their rows, so each list ends where its row wraps. The five notes cycle inside
                 // a pitch row of 12, which therefore ends D F and starts again at D. Pitch and
                 // octave then drift apart: step 1 plays D with octave 0, while step 13 is back at
                 // the first pitch but at the third octave token, so that D sounds with octave 1.
                 // Changing a list's length without its row would break this fit.
                 setLivingLine(p, "D F G A C", "0 0 1 0 -1", "x x . x x . x x x . x . x x . x",
                               "- ~ - - - ~ -", "^ - - - ^ - - - - -");
             }},
            {"SIG-12",
             "A twin isotope: two-bar line with ISOTOPE VK-7WN3-HB5C, a twin that never plays a "
             "note the same way.",
             [](FactoryPresetRecipe& r) {
                 // As in SIG-01, the isotope code is repeated in the three descriptions and has to
                 // change with them. The pattern is 32 steps in two literals, and the blank
                 // closing the first keeps the B1 of step 20 apart from the E2~ of step 21. The
                 // second bar returns to the first from step 22, apart from steps 25 and 32. Two
                 // FX slots are switched on, with four values for slot 0 and three for slot 1.
                 // Root 11 is B.
                 r.setDescriptionRu("Изотоп-близнец: двухтактовая линия с ISOTOPE VK-7WN3-HB5C, "
                                    "близнец, что не играет ноту одинаково.")
                     .setDescriptionEs("Un isótopo gemelo: línea de dos compases con ISOTOPE "
                                       "VK-7WN3-HB5C, un gemelo que nunca toca igual una nota.")
                     .setRange("B1-F#3")
                     .setTempo(140)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Signature", "ISOTOPE", "Twin"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .isotope("VK-7WN3-HB5C", 55)
                     .sub(20, false, true)
                     .filter(640, 72, 52, 300, 10)
                     .drive(0, 28, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 4, 25, {55, 45, 55, 100})
                     .fxSlot(1, 5, 15, {65, 40, 90})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 11, 0)
                     .pattern("B1 . B1 F#3 D2 B1 D2^ . B1^ . F#3 B2 B1^ B2^ B2^~ C#2~ E2 B2 B2 B1 "
                              "E2~ B1 D2^ . B2 . F#3 B2 B1^ B2^ B2^~ B2")
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.4, 0)
                     .macroTarget(3, 1, 20, 0, 0.3, 0)
                     .setValue("snd.out.volume", -7.0f);
             }},
            {"SIG-13",
             "A fission echo: each accent splits into a ping-pong echo that keeps dividing.",
             [](FactoryPresetRecipe& r) {
                 // The echo needs gaps to be heard, so seven of the 16 steps are rests, three of
                 // them in a row on steps 12 to 14. Its slot has mix 40, the highest of the FX
                 // slots in these recipes. The sweep uses modulator slot 2 instead of 0, which
                 // leaves the first modulator as the constructor set it. At 0.08 Hz a cycle takes
                 // 12.5 seconds, about seven bars at 134 BPM.
                 r.setDescriptionRu("Эхо деления: каждый акцент раскалывается на пинг-понг-эхо, "
                                    "которое всё продолжает делиться.")
                     .setDescriptionEs("Un eco de fisión: cada acento se parte en un eco ping-pong "
                                       "que sigue dividiéndose.")
                     .setRange("G1-A#2")
                     .setTempo(134)
                     .addGenres({"Dub Techno"})
                     .addCharacter({"Signature", "Ping-pong"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(360, 84, 68, 240, 0)
                     .drive(1, 30, 100, 0, 0)
                     .fxSlot(0, 4, 40, {50, 65, 50, 100})
                     .modulator(2, 1, 0.08f, {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 45, 2, 7, 0)
                     .pattern("G2^ . A#1^ . D2^~ A#2^ G1 A#1^ G2^ . A#1^ . . . A1^ .")
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4, 0)
                     .setValue("snd.out.volume", -5.6f);
             }},
            {"SIG-14",
             "A smolder veil: a bass wrapped in SMOLDER haze, dark and thick under a soft sway.",
             [](FactoryPresetRecipe& r) {
                 // Like SIG-06 this is a sound without a tempo, sequencer or pattern of its own.
                 // It is the one recipe here that sets the oscillator and the one that passes true
                 // for the modulator's polarity. The sway comes from modulator slot 2 at 0.3 Hz,
                 // about 3.3 seconds a cycle, with a small amount of 20. The whole numbers inside
                 // the route braces compile because they are constants that a float holds exactly;
                 // an int variable there would be a narrowing error.
                 r.setDescriptionRu("Тлеющая вуаль: бас, окутанный дымкой SMOLDER, тёмный и "
                                    "плотный, под мягким покачиванием.")
                     .setDescriptionEs("Un velo humeante: un bajo envuelto en la bruma de SMOLDER, "
                                       "oscuro y espeso bajo un vaivén suave.")
                     .setRange("E1-E2")
                     .addCharacter({"Signature", "Dark", "Smoky", "Swaying"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .oscillator(1, 40, 0, 0)
                     .filter(280, 55, 40, 700, 0)
                     .drive(1, 55, 90, -40, 140)
                     .density(25)
                     .modulator(2, 0, 0.3, {{1, 20}}, 2, 0, true, false, 0)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.35, 0)
                     .setValue("snd.out.volume", -11.9f);
             }},
            {"SIG-15",
             "A garden of lanes that grows on its own: polymetric, slowly evolving, ISOTOPE "
             "VK-R4YL-6UJF.",
             [](FactoryPresetRecipe& r) {
                 // The braces {65, 40} make a vector of two values, for p1 and p2, not 65 copies
                 // of 40, because list initialisation prefers the element list. The modulator's
                 // 0.0646 Hz is a cycle of 15.5 seconds, eight bars at 124 BPM, so the two numbers
                 // belong together. rowLengths again follows pattern; rows of 5, 3, 16, 9, 6 and
                 // 16 steps meet after 720 steps, or 45 passes of 16. The isotope code is repeated
                 // in all three descriptions. No output volume is set, so the constructor's stays.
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
                 // All five lists are as long as their rows: 5 notes, 3 octaves, 16 gates, 9
                 // slides and 6 DOSE tokens, so a list and its row wrap together. Notes and
                 // octaves pair up anew until 15 steps have passed: E falls on steps 1, 6 and 11
                 // with octaves -1, -1 and 0, so the third E is an octave higher. These lists
                 // replace the notes and flags of the step text in the chain above.
                 setLivingLine(p, "E G A B D", "-1 0 -1", "x x . x . x x . x . x x . x . .",
                               "- - ~ - - - - ~ -", "^ - - ^ - -");
             }},
            {"SIG-16",
             "A glow reservoir: a warm, slow-glowing line that fills up with GLOW as LINGER rises.",
             [](FactoryPresetRecipe& r) {
                 // The only movement set here comes from the line itself and the player's hand on
                 // macro 2, since the chain has no modulator call. The pattern has no rests, which
                 // together with slide time 140, the longest in these recipes, keeps the line
                 // connected. Macro 2 is emptied and then given two targets, with ranges up to 0.5
                 // and 0.4. FX slot 0 starts at a mix of only 15, which leaves room for the glow
                 // to grow. Root 5 is F, the first and last note.
                 r.setDescriptionRu("Резервуар свечения: тёплая, медленно тлеющая линия, которая "
                                    "наполняется GLOW, когда растёт LINGER.")
                     .setDescriptionEs("Un depósito de brillo: una línea cálida de brillo lento "
                                       "que se llena de GLOW al subir LINGER.")
                     .setRange("F1-G2")
                     .setTempo(122)
                     .addCharacter({"Signature", "Glowing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "more EXPOSURE")
                     .filter(300, 70, 55, 500, 0)
                     .drive(0, 35, 100, -10, 0)
                     .slide(140)
                     .fxSlot(0, 5, 15, {55, 60, 60})
                     .sequencer(1, 54, 60, 2, 5, 0)
                     .pattern("F2 A#1 F1 F1 C2^ G#1 F1 C2~ F2 A#1 G2 F1 C2^ G#1 C2 F2")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5, 0)
                     .macroTarget(2, 1, 6, 0, 0.4, 0)
                     .setValue("snd.out.volume", -6.4f);
             }},
        });
}

} // namespace voskar
