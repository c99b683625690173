// The N11 family: sequenced lines with longer and odd-length patterns, one lead and three
// experiments.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Builds the N11 bank by handing the caller's preset list, the bank's builder tag and one table to
// a shared catalogue helper. A table entry pairs an id and an English description with a
// captureless lambda that fills a recipe passed by reference, so a sound depends on nothing but
// its own chain of calls. Each chain sets the translated texts first, then range, tempo, tags and
// macro hints, then sound settings, and gives the step pattern near the end. The entries share no
// state, so one can be edited without touching its neighbours.
void addN11Presets(std::vector<Preset>& list)
{
    // Each entry is an id, an English description and a recipe function, and the ids run from
    // N11-01 to N11-23 without a gap or repeat. The four macro hints are the same text at indexes
    // 0 to 3 in each entry, so a change of macro meaning has to be made in all of them. Apart from
    // N11-10, the fifth sequencer value equals the pattern's lowest pitch counted in semitones
    // above C, so transposing a line means changing the pattern, that value and the range text
    // together.
    addCataloguePresets(
        list, FactoryBuilder::n11,
        {
            {"N11-01", "A mercury tread: a heavy, even step that rolls forward like liquid metal.",
             [](FactoryPresetRecipe& r) {
                 // Pattern text is one token per step, split by spaces: a note name with its
                 // octave, with marks such as ^ and ~ attached directly, or a lone dot for a step
                 // without a note. This line has 16 tokens. Its even tread comes from repetition
                 // eight steps apart: steps 9 to 12 repeat steps 1 to 4, and the F#2~ of step 6
                 // returns at step 14. The range E1-F#2 is the lowest and highest note written,
                 // and E lies four semitones above C, matching the 4 in the sequencer call.
                 r.setDescriptionRu(
                      "Ртутная поступь: тяжёлый ровный шаг, катящийся вперёд, как жидкий металл.")
                     .setDescriptionEs("Una pisada de mercurio: un paso pesado y parejo que rueda "
                                       "como metal líquido.")
                     .setRange("E1-F#2")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Treading"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(200, 80, 80, 300, 0)
                     .drive(1, 40, 100, 0, 60)
                     .accent(65, 2)
                     .slide(70)
                     .tweaks(55, 20, 0, 20)
                     .sequencer(2, 50, 55, 2, 4, 0)
                     .pattern("E1^ E1 G1 F#1 . F#2~ E1 F#1 E1^ E1 G1 F#1 E1 F#2~ B1 .")
                     .setValue("snd.out.volume", -4.7f);
             }},
            {"N11-02", "A basalt seep: a slow two-bar line oozing through a dark, damped room.",
             [](FactoryPresetRecipe& r) {
                 // The pattern is two adjacent string literals that the compiler joins into one.
                 // The space that ends the first is needed: without it, step 19 and step 20 would
                 // fuse into G1~A1 and the line would lose a step. The split falls after step 19,
                 // not at the bar line, so count tokens and not source rows when editing. The
                 // total is 32, as the tag says. The bars are close variants: D3^ stands at step 6
                 // and again at step 22, and steps 24 to 30 repeat steps 8 to 14.
                 r.setDescriptionRu("Просачивание базальта: медленная двухтактовая линия, "
                                    "сочащаяся через тёмную глухую комнату.")
                     .setDescriptionEs("Una filtración de basalto: una línea lenta de dos compases "
                                       "que rezuma por una sala oscura y apagada.")
                     .setRange("G1-D3")
                     .setTempo(118)
                     .addGenres({"Dub Acid"})
                     .addCharacter({"Seeping", "32 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .sub(35, false, true)
                     .filter(240, 72, 55, 450, 0)
                     .drive(1, 30, 100, -30, 0)
                     .accent(50, 4)
                     .slide(160)
                     .tweaks(45, 30, 0, 80)
                     .fxSlot(0, 5, 30, {75, 85, 70})
                     .sequencer(2, 54, 60, 2, 7, 0)
                     .pattern("G2 . G1~ A1 A#1 D3^ D2~ A1~ G1 A#1 A#1 D2 G1 G1~ . A#1~ D2 G1~ G1~ "
                              "A1 A#1 D3^ . A1~ G1 A#1 A#1 D2 G1 G1~ . .")
                     .setValue("snd.out.volume", 0.1f);
             }},
            {"N11-03",
             "A cobalt hinge: fifteen steps that swing the accent a sixteenth later every bar.",
             [](FactoryPresetRecipe& r) {
                 // No row length is set here, so the fifteen comes from the token count alone; one
                 // token added or dropped changes the character and makes the "15 steps" tag and
                 // all three descriptions false. Against a bar of 16 steps the loop starts at a
                 // different place each time round, and the two line up again after 240 steps, the
                 // least common multiple of 15 and 16. That is 16 passes of the pattern in 15
                 // bars.
                 r.setDescriptionRu("Кобальтовая петля: пятнадцать шагов, сдвигающих акцент на "
                                    "шестнадцатую позже каждый такт.")
                     .setDescriptionEs("Una bisagra de cobalto: quince pasos que desplazan el "
                                       "acento una semicorchea cada compás.")
                     .setRange("C1-G2")
                     .setTempo(130)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Hinged", "15 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 45, 0, 0)
                     .filter(460, 84, 68, 240, 0)
                     .drive(3, 40, 100, 10, 40)
                     .accent(65, 2)
                     .slide(60)
                     .tweaks(55, 10, 0, 20)
                     .sequencer(1, 50, 50, 2, 0, 0)
                     .pattern("C1^~ G1 F1 C1^ C2~ C1^ C2 D1 C1^~ . F1 C1^ G2^ C1^ C1")
                     .setValue("snd.out.volume", -5.8f);
             }},
            {"N11-04", "A viscous gauge: a thick two-bar line whose long slides drag like syrup.",
             [](FactoryPresetRecipe& r) {
                 // The slide value of 260 is the largest in the bank and carries the dragging feel
                 // the description promises, so lowering it changes the identity of the preset
                 // more than most edits would. The second bar copies the first apart from three
                 // steps: step 21 has B1 where step 5 has A1, and the closing B1~ A1^~ becomes E2
                 // A2. Three dots in a row at steps 12 to 14 and 28 to 30 leave the same hole in
                 // both bars, which makes the changed endings stand out.
                 r.setDescriptionRu("Вязкий манометр: густая двухтактовая линия, длинные слайды "
                                    "которой тянутся, как сироп.")
                     .setDescriptionEs("Un manómetro viscoso: una línea espesa de dos compases "
                                       "cuyos ligados largos se arrastran como almíbar.")
                     .setRange("A1-C3")
                     .setTempo(124)
                     .addGenres({"Acid House"})
                     .addCharacter({"Viscous", "32 steps", "Sliding"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .sub(25, false, true)
                     .filter(220, 80, 72, 380, 0)
                     .drive(0, 30, 100, -10, 0)
                     .accent(55, 3)
                     .slide(260)
                     .tweaks(50, 20, 0, 60)
                     .sequencer(1, 56, 65, 2, 9, 0)
                     .pattern("A1 C3~ C2^~ C2 A1 . C2~ A1 C2~ A1~ A1^ . . . B1~ A1^~ A1 C3~ C2^~ "
                              "C2 B1 . C2~ A1 C2~ A1~ A1^ . . . E2 A2")
                     .setValue("snd.out.volume", -7.5f);
             }},
            {"N11-05", "An arsenic piston: a hard, pumping line that fires on every off-beat.",
             [](FactoryPresetRecipe& r) {
                 // The pumping comes from a four-step cell, F1 F1 . E2, which sits at steps 4 to 7
                 // and again at steps 12 to 15, eight steps apart. The steps around it differ: the
                 // first half opens with three D1 notes in a row, two of them marked ^, while the
                 // second half has dots at steps 9 and 11 around a single D1. Moving one copy of
                 // the cell without the other breaks the repeat.
                 r.setDescriptionRu("Мышьяковый поршень: жёсткая качающая линия, стреляющая на "
                                    "каждой слабой доле.")
                     .setDescriptionEs("Un pistón de arsénico: una línea dura que bombea y dispara "
                                       "en cada contratiempo.")
                     .setRange("D1-E2")
                     .setTempo(134)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Piston", "Mechanical", "Off-beat"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 50, 0, 0)
                     .filter(1100, 80, 60, 180, 0)
                     .drive(5, 55, 100, 0, 100)
                     .accent(75, 1)
                     .slide(50)
                     .tweaks(60, 20, 20, 10)
                     .fxSlot(0, 7, 25, {45, 50, 20})
                     .sequencer(1, 50, 45, 2, 2, 0)
                     .pattern("D1 D1^ D1^~ F1 F1 . E2 A1 . D1 . F1 F1 . E2 D1~")
                     .setValue("snd.out.volume", -8.0f);
             }},
            {"N11-06", "A cadmium rasp: a raspy two-bar line scraped by ARC on a narrow pulse.",
             [](FactoryPresetRecipe& r) {
                 // ARC keeps its Latin spelling in the Russian and Spanish texts, as DOSE and
                 // SMOLDER do in other entries, so it should not be translated. The narrow pulse
                 // in the description belongs to the oscillator call, whose 20 is the lowest
                 // second value any preset in this bank passes there. The 32 steps are two
                 // near-identical bars: bar two drops the opening E1, fills the dots of steps 4
                 // and 13 with E2^ and E2, and puts a plain E1 where step 12 had B1^~.
                 r.setDescriptionRu("Кадмиевый скрежет: хриплая двухтактовая линия, соскобленная "
                                    "ARC на узком импульсе.")
                     .setDescriptionEs("Una escofina de cadmio: una línea rasposa de dos compases "
                                       "raspada por ARC sobre un pulso estrecho.")
                     .setRange("E1-B2")
                     .setTempo(132)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Rasping", "32 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 20, 0, 0)
                     .filter(560, 82, 66, 220, 0)
                     .drive(3, 55, 100, 20, 60)
                     .accent(70, 2)
                     .slide(60)
                     .tweaks(60, 0, 10, 15)
                     .sequencer(1, 50, 50, 4, 4, 0)
                     .pattern("E1 E1 G2^ . E1^ E1 E1 B2 E2~ E1^ E1 B1^~ . E2 F1~ B1 . E1 G2^ E2^ "
                              "E1^ E1 E1 B2 E2~ E1^ E1 E1 E2 E2 F1~ B1")
                     .setValue("snd.out.volume", -4.9f);
             }},
            {"N11-07", "A slag anvil: twelve heavy strikes that hammer across the four-four bar.",
             [](FactoryPresetRecipe& r) {
                 // Twelve tokens make the loop three quarters of a 16-step bar, so it meets the
                 // bar line again after 48 steps: four passes, three bars. That drift is the
                 // hammering across the bar the description speaks of, and padding the pattern to
                 // 16 would remove it. The single dot at step 7 is the only gap. No note here
                 // carries the ~ mark, although a slide value is set like elsewhere.
                 r.setDescriptionRu("Шлаковая наковальня: двенадцать тяжёлых ударов, бьющих "
                                    "поперёк четырёхдольного такта.")
                     .setDescriptionEs("Un yunque de escoria: doce golpes pesados que martillean "
                                       "sobre el compás de cuatro por cuatro.")
                     .setRange("A1-D3")
                     .setTempo(136)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Anvil", "12 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .sub(30, false, false)
                     .filter(400, 84, 72, 220, 0)
                     .drive(5, 60, 100, -20, 150)
                     .accent(80, 1)
                     .slide(60)
                     .tweaks(50, 40, 20, 20)
                     .sequencer(1, 50, 50, 2, 9, 0)
                     .pattern("A1 A2^ D3 A1 E2 C2 . B1 E2^ A2^ D3 C2")
                     .setValue("snd.out.volume", -7.9f);
             }},
            {"N11-08", "A selenium spiral: a four-bar phrase that spirals up through its scale.",
             [](FactoryPresetRecipe& r) {
                 // The 64 steps are four bars built on one frame: each starts with B2~ B2^ and has
                 // B1^ at its ninth step. Variety sits mostly in steps 5 to 7 of the bar, which
                 // hold three dots in bars one and four, ". B2 B1" in bar two and ". . C#2" in bar
                 // three. Bar four also breaks the climb: it reaches F#2 instead of E2 at its
                 // eighth step and never gets to the E3 peak of the first three. The literals do
                 // not end on bar lines, so count from each B2~ B2^ pair.
                 r.setDescriptionRu("Селеновая спираль: четырёхтактовая фраза, спиралью "
                                    "поднимающаяся по своей гамме.")
                     .setDescriptionEs("Una espiral de selenio: una frase de cuatro compases que "
                                       "sube en espiral por su escala.")
                     .setRange("B1-E3")
                     .setTempo(138)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Spiral", "64 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 6)
                     .filter(620, 72, 54, 300, 20)
                     .drive(0, 25, 100, 0, 0)
                     .accent(55, 3)
                     .slide(80)
                     .fxSlot(0, 4, 22, {55, 45, 60, 1})
                     .fxSlot(1, 5, 15, {60, 40, 90})
                     .sequencer(1, 50, 55, 7, 11, 0)
                     .pattern(
                         "B2~ B2^ C#2 C#2 . . . E2 B1^ D3^ E3 D3~ B1^ B1 D2 . B2~ B2^ C#2 C#2 . B2 "
                         "B1 E2 B1^ D3^ E3 D3~ B1^ B1 D2 B1 B2~ B2^ C#2 C#2 . . C#2 E2 B1^ D3^ E3 "
                         "C#3 B1^ B1 D2 . B2~ B2^ . C#2 . . . F#2 B1^ B1~ C#2 D3~ B1 B1 B1^ .")
                     .setValue("snd.out.volume", -1.9f);
             }},
            {"N11-09", "A borax lantern: a warm two-bar line glowing under a soft chorus.",
             [](FactoryPresetRecipe& r) {
                 // All 32 steps hold a note. With no dots in the text, the line breathes only
                 // through the gate and the marks, so a single dot added here is far more audible
                 // than in the sparser presets. The second bar follows the first for five steps,
                 // leaves it at steps 22 to 27, then rejoins at step 28 with F2~ A1 F1 C3^ A1^.
                 // The lone effect slot is what the description's soft chorus rests on, and
                 // clearing it leaves the text untrue.
                 r.setDescriptionRu(
                      "Бурный фонарь: тёплая двухтактовая линия, светящаяся под мягким хорусом.")
                     .setDescriptionEs("Un farol de bórax: una línea cálida de dos compases que "
                                       "brilla bajo un chorus suave.")
                     .setRange("F1-C3")
                     .setTempo(122)
                     .addGenres({"Acid House"})
                     .addCharacter({"Lantern"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .filter(360, 74, 58, 380, 10)
                     .drive(0, 30, 100, -10, 0)
                     .accent(50, 3)
                     .slide(110)
                     .tweaks(50, 10, 0, 60)
                     .fxSlot(0, 1, 30, {30, 50, 50, 50})
                     .sequencer(1, 56, 55, 1, 5, 0)
                     .pattern("F1~ C2 C2^~ F1 F1^~ C2 F1 C3~ A1^ A#2 F1^ F2~ A1 F1 C3^ A1^ F1~ C2 "
                              "C2^~ F1 F1^~ F1~ F1 C2 A1^ A1 C2~ F2~ A1 F1 C3^ A1^")
                     .setValue("snd.out.volume", -7.7f);
             }},
            {"N11-10",
             "A falling harmonic-minor phrase with the leading tone; the widest filter sweep, full "
             "DOSE on the low landings, a deep phaser, a slow opening.",
             [](FactoryPresetRecipe& r) {
                 // The pattern uses only C, D#, G, G# and B; sharps stand in for the flats of C
                 // minor, and B is the leading tone a semitone below C. The widest sweep is a
                 // claim about the whole bank and holds in the numbers: the filter call has the
                 // lowest first value, 110, and the highest second and third values, 90 and 85.
                 // Raising another preset past these makes all three descriptions wrong. This is
                 // also the one entry that sets no output volume, so the level it gets is not
                 // decided here.
                 r.setDescriptionRu(
                      "Нисходящая фраза в гармоническом миноре с вводным тоном; самый широкий ход "
                      "фильтра, полный DOSE на низких нотах, глубокий фейзер, медленное раскрытие.")
                     .setDescriptionEs(
                         "Una frase descendente en menor armónica con la sensible; el barrido de "
                         "filtro más amplio, DOSE pleno en los aterrizajes graves, un phaser "
                         "profundo, una apertura lenta.")
                     .setRange("G#1-B3")
                     .setTempo(120)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Harmonic minor", "Phaser", "Falling"})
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
                     .pattern("C2~ B2 G#3 G2 C3 D#2~ B2 G#1~ C3 G2^ D#2^ . C2 B2 G#2^ . G2^ D#3 "
                              "G#3 G#3 G2^ D#2^~ B3 G#1^ C3~ G#1^ D#2 C3 C3 . C3~ C2^");
             }},
            {"N11-11",
             "A tungsten filament: a twenty-four-step line that glows white-hot through a narrow "
             "pulse.",
             [](FactoryPresetRecipe& r) {
                 // Twenty-four steps are a bar and a half of 16, so the loop and the bar meet
                 // again after 48 steps: two passes, three bars. Inside, the pattern falls into
                 // halves of twelve. D1^~ opens both, at steps 1 and 13, and both close with D1~ .
                 // F2 D1, at steps 9 to 12 and 21 to 24. The second literal holds just the last
                 // two steps, so the space before its join is what keeps the dot of step 22 apart
                 // from F2.
                 r.setDescriptionRu("Вольфрамовая нить: линия из двадцати четырёх шагов, "
                                    "раскалённая добела через узкий импульс.")
                     .setDescriptionEs("Un filamento de tungsteno: una línea de veinticuatro pasos "
                                       "al rojo blanco por un pulso estrecho.")
                     .setRange("D1-F2")
                     .setTempo(126)
                     .addGenres({"Electro"})
                     .addCharacter({"Filament", "24 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 28, 0, 0)
                     .filter(650, 78, 60, 240, 30)
                     .drive(2, 35, 100, 20, 0)
                     .accent(60, 2)
                     .slide(70)
                     .tweaks(55, 0, 0, 20)
                     .fxSlot(0, 4, 15, {45, 35, 60, 0})
                     .sequencer(1, 50, 50, 2, 2, 0)
                     .pattern("D1^~ . F1 . . G1~ D1 E2~ D1~ . F2 D1 D1^~ E1~ E2 . D1 E2 D1 . D1~ . "
                              "F2 D1")
                     .setValue("snd.out.volume", -5.5f);
             }},
            {"N11-12",
             "A halide carousel: a two-bar line turning round the stereo field on a ping-pong "
             "echo.",
             [](FactoryPresetRecipe& r) {
                 // One effect slot is filled, and it is the ping-pong echo that the description
                 // and the tag depend on. The dots matter for it, since they leave room in which
                 // repeats can be heard: steps 9, 11, 15 and 16 are empty in bar one, and bar two
                 // leaves steps 25, 27, 30 and 31 open. Filling them would crowd the echo. Bar two
                 // repeats bar one for six steps, then changes C2 to A2 at step 23 and gets a new
                 // ending, with A#1~ on the last step.
                 r.setDescriptionRu("Галогенная карусель: двухтактовая линия, кружащая по "
                                    "стереополю на пинг-понг-эхе.")
                     .setDescriptionEs("Un carrusel de haluro: una línea de dos compases que gira "
                                       "por el campo estéreo en un eco ping-pong.")
                     .setRange("G1-D3")
                     .setTempo(126)
                     .addGenres({"Acid House"})
                     .addCharacter({"Carousel", "Ping-pong"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .filter(380, 82, 64, 280, 0)
                     .drive(0, 25, 100, 0, 0)
                     .accent(60, 3)
                     .slide(80)
                     .fxSlot(0, 4, 35, {50, 50, 55, 100})
                     .modulator(0, 1, 0.1f, {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(6, 50, 50, 2, 7, 2)
                     .pattern("G1~ A#2^ G2 G2 A#1^ A2 C2 C2 . D3~ . G2~ A1 A1 . . G1~ A#2^ G2 G2 "
                              "A#1^ A2 A2 C2 . D3~ . C2 G2^ . . A#1~")
                     .setValue("snd.out.volume", -4.5f);
             }},
            {"N11-13",
             "A quench code: short staccato bursts like Morse, cooled by a dry, tight filter.",
             [](FactoryPresetRecipe& r) {
                 // The staccato depends on the third sequencer value: 25 is the lowest in the
                 // bank, where most entries use 45 to 65. It matters because the pattern repeats
                 // pitches heavily. Steps 12 to 16 are five E1 notes in a row, and only short
                 // notes keep them apart as separate pulses. The melody uses just E and B, so the
                 // code-like effect comes from rhythm and accents, and lengthening the notes would
                 // blur it.
                 r.setDescriptionRu("Код закалки: короткие отрывистые посылки, как морзянка, "
                                    "охлаждённые сухим плотным фильтром.")
                     .setDescriptionEs("Un código de temple: ráfagas cortas y picadas como Morse, "
                                       "enfriadas por un filtro seco y cerrado.")
                     .setRange("E1-B2")
                     .setTempo(130)
                     .addGenres({"Electro"})
                     .addCharacter({"Code", "Staccato", "Morse"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 50, 0, 0)
                     .filter(600, 76, 70, 140, 0)
                     .drive(0, 30, 100, 10, 0)
                     .accent(65, 1)
                     .slide(40)
                     .tweaks(60, 0, 0, 5)
                     .sequencer(1, 50, 25, 2, 4, 0)
                     .pattern("E1 E2 B2 B2 E1^ B1 E1~ . E1 . B2 E1^ E1^ E1 E1 E1")
                     .setValue("snd.out.volume", -3.3f);
             }},
            {"N11-14", "A bitumen crawl: a dark two-bar line crawling low and slow under SMOLDER.",
             [](FactoryPresetRecipe& r) {
                 // At 112 this is the slowest entry in the bank, and it is the only one to call
                 // density. The pattern also has the bank's only _ marks, on E2~_ at step 14 and
                 // B2^~_ at step 19. Marks stack on one note without spaces, since a space would
                 // start a new step. The second literal begins with a dot, so the space closing
                 // the first keeps that dot a separate token; joined as "E1." it would leave 31
                 // steps instead of 32.
                 r.setDescriptionRu("Битумное ползание: тёмная двухтактовая линия, ползущая низко "
                                    "и медленно под SMOLDER.")
                     .setDescriptionEs("Un arrastre de betún: una línea oscura de dos compases que "
                                       "se arrastra grave y lenta bajo SMOLDER.")
                     .setRange("E1-B2")
                     .setTempo(112)
                     .addGenres({"Minimal Acid"})
                     .addCharacter({"Crawling"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .sub(40, true, true)
                     .filter(220, 76, 55, 450, 0)
                     .drive(1, 50, 100, -40, 150)
                     .accent(50, 4)
                     .slide(200)
                     .tweaks(40, 40, 0, 100)
                     .density(30)
                     .sequencer(2, 54, 65, 4, 4, 0)
                     .pattern("E1 . E1 E1^~ . E1^ E1^~ . . A1 E1 E1~ B1 E2~_ B1^ G1 E1 . B2^~_ E1 "
                              ". E1^ E1^~ . . A1~ . E1 G1 . B1^ G1")
                     .setValue("snd.out.volume", -5.9f);
             }},
            {"N11-15",
             "A permafrost bore: a four-bar line that drills deeper in every bar, cold and "
             "relentless.",
             [](FactoryPresetRecipe& r) {
                 // The relentless feel has a fixed anchor: each of the four bars ends with A1 A1^
                 // A1, at steps 14 to 16, 30 to 32, 46 to 48 and 62 to 64. Between the anchors the
                 // top note moves, from C3 in bar one to D3 in bar two, down to E2 in bar three
                 // and back to C3 in bar four. The D3 at step 25 is the only one, and it alone
                 // sets the upper end of the range text. Bar lines fall inside the literals, so
                 // locate bars by the anchors.
                 r.setDescriptionRu("Бур вечной мерзлоты: четырёхтактовая линия, которая с каждым "
                                    "тактом бурит глубже, холодно и неумолимо.")
                     .setDescriptionEs(
                         "Una perforación de permafrost: una línea de cuatro compases que taladra "
                         "más hondo cada compás, fría e implacable.")
                     .setRange("A1-D3")
                     .setTempo(136)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Boring", "64 steps", "Relentless"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(480, 86, 70, 220, 0)
                     .drive(1, 45, 100, 10, 60)
                     .accent(70, 2)
                     .slide(60)
                     .tweaks(55, 10, 0, 15)
                     .fxSlot(0, 4, 15, {55, 30, 35, 0})
                     .sequencer(1, 50, 50, 2, 9, 0)
                     .pattern(
                         "A1 B1 D2^~ B1^ C2 B1 . C2 C3 A1^ D2^ C3 D2 A1 A1^ A1 A1 B1 D2^~ B1^ C2 "
                         "B1 . C2 D3 D2 D2^ C3 . A1 A1^ A1 A1 B1 B1 B1^ A1 A1^ E2 C2 A1 A1 D2^ . "
                         "D2 A1 A1^ A1 D2 B1 D2^~ B1^ A1^ . . A1^ C3 D2^ D2^ C2^ C2 A1 A1^ A1")
                     .setValue("snd.out.volume", -4.1f);
             }},
            {"N11-16",
             "A phosphine ribbon: a sequenced lead line that ribbons up high with vibrato and long "
             "slides.",
             [](FactoryPresetRecipe& r) {
                 // The pattern spans exactly one octave, A3 to A4, and A4 is the highest note in
                 // the bank. Nine of its twelve notes carry ~, all but steps 6, 10 and 14, and
                 // together with the slide value of 180 this makes the ribbon. The vibrato call is
                 // separate from the macro hint at index 3: the hint only labels a control, while
                 // the call gives the preset vibrato of its own. Keep both if one is edited.
                 r.setDescriptionRu("Фосфиновая лента: секвенсорная лид-линия, лентой вьющаяся "
                                    "вверху с вибрато и длинными слайдами.")
                     .setDescriptionEs("Una cinta de fosfina: una línea de lead secuenciada que "
                                       "ondea en lo alto con vibrato y ligados largos.")
                     .setRange("A3-A4")
                     .setTempo(126)
                     .addGenres({"Electro"})
                     .addCharacter({"Ribbon"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 30, 0, 0)
                     .vibrato(20, 5.5)
                     .filter(1400, 60, 40, 600, 60)
                     .drive(1, 30, 70, 0, 0)
                     .accent(50, 3)
                     .slide(180)
                     .tweaks(50, 0, 0, 150)
                     .fxSlot(0, 4, 30, {55, 45, 70, 100})
                     .fxSlot(1, 5, 20, {60, 50, 90})
                     .modulator(2, 0, 5, {{10, 20}}, 2, 0, false, false, 0)
                     .sequencer(1, 50, 60, 2, 9, 0)
                     .pattern("A4^~ A3~ . C4~ . A3 C4~ D4^~ A4^~ D4 . A3~ C4~ A3 C4~ .")
                     .setValue("snd.out.volume", -3.0f);
             }},
            {"N11-17",
             "A resin swagger: a heavy-swung two-bar line that struts with sticky slides.",
             [](FactoryPresetRecipe& r) {
                 // The swagger is in the second sequencer value: 66 is the highest in the bank,
                 // where straight entries use 50 and the lightly swung ones 54 or 56. The pattern
                 // supports it by leaving steps 5, 8 and 13 empty in both bars, so the gaps land
                 // alike each time round. Bar two swaps the opening G1^~ for a B2^, the highest
                 // note of the line. The last step, G1~, stands next to the opening G1^~ when the
                 // loop turns.
                 r.setDescriptionRu("Смоляная развязность: двухтактовая линия с тяжёлым свингом, "
                                    "шагающая вразвалку с липкими слайдами.")
                     .setDescriptionEs("Un contoneo de resina: una línea de dos compases con swing "
                                       "pesado que se pavonea con ligados pegajosos.")
                     .setRange("G1-B2")
                     .setTempo(118)
                     .addGenres({"Acid House"})
                     .addCharacter({"Swagger", "Shuffle", "Swung"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .filter(400, 80, 64, 300, 0)
                     .drive(0, 30, 100, 0, 0)
                     .accent(60, 3)
                     .slide(120)
                     .tweaks(50, 20, 0, 40)
                     .fxSlot(0, 4, 15, {60, 35, 45, 0})
                     .sequencer(1, 66, 55, 6, 7, 0)
                     .pattern("G1^~ G1~ G1 D2 . A1^ G2^ . G1 B1 G1^ A1~ . A1 B1 G1~ B2^ G1~ G1~ "
                              "G2~ . A1^ D2 . G1 A1 G1^ A1~ . A1 B1 G1~")
                     .setValue("snd.out.volume", -2.9f);
             }},
            {"N11-18",
             "A heptane clockwork: pitch, octave, slide and DOSE lanes of 7, 5, 9 and 11 steps "
             "turn like gears.",
             [](FactoryPresetRecipe& r) {
                 // The row lengths let parts of one 16-step pattern loop separately. Matched with
                 // the description, pitch wraps after 7 steps, octave after 5, slide after 9 and
                 // DOSE after 11; two rows stay at 16. So step 8 does not play as written: pitch
                 // is back at step 1, a D, while octave is at step 3, octave 1, giving D1 instead
                 // of A1. The four short lengths share no factor, so they line up again only after
                 // 7 x 5 x 9 x 11 = 3465 steps. Reading the pattern as a plain melody is therefore
                 // misleading.
                 r.setDescriptionRu("Гептановый часовой механизм: дорожки высоты, октавы, слайда и "
                                    "DOSE из 7, 5, 9 и 11 шагов вращаются, как шестерни.")
                     .setDescriptionEs("Un mecanismo de heptano: carriles de tono, octava, ligado "
                                       "y DOSE de 7, 5, 9 y 11 pasos giran como engranajes.")
                     .setRange("D1-F2")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Polymetric", "Clockwork"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 45, 0, 0)
                     .filter(420, 84, 66, 250, 0)
                     .drive(1, 35, 100, 0, 40)
                     .accent(65, 2)
                     .slide(70)
                     .tweaks(55, 0, 0, 20)
                     .sequencer(1, 50, 50, 2, 2, 0)
                     .pattern("D1 . D1^ F2 D1 D2 F1 A1^ D2 . D1^ F2 A1 D1~ F1 A1^")
                     .rowLengths(7, 5, 16, 9, 11, 16)
                     .setValue("snd.out.volume", -7.1f);
             }},
            {"N11-19",
             "A graphite halo: twelve bright steps circling over a darker bar, with a soft plate.",
             [](FactoryPresetRecipe& r) {
                 // Steps 9 to 12 are the same as steps 1 to 4, E2 E2 E1^ B2^, so at the loop point
                 // the figure sounds twice in a row, which gives the circling effect. Changing one
                 // copy alone breaks that. With twelve steps against a 16-step bar, loop and bar
                 // agree again after 48 steps. The single effect slot is the soft plate named in
                 // the description; its first value, 11, is used nowhere else in the bank.
                 r.setDescriptionRu("Графитовый ореол: двенадцать ярких шагов, кружащих над более "
                                    "тёмным тактом, с мягким плейтом.")
                     .setDescriptionEs("Un halo de grafito: doce pasos brillantes que giran sobre "
                                       "un compás más oscuro, con una placa suave.")
                     .setRange("E1-B2")
                     .setTempo(132)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Halo", "12 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .sub(20, false, true)
                     .filter(1100, 64, 46, 280, 20)
                     .drive(0, 25, 100, 10, 0)
                     .accent(55, 3)
                     .slide(70)
                     .fxSlot(0, 11, 30, {60, 50, 80, 20})
                     .sequencer(1, 50, 55, 2, 4, 0)
                     .pattern("E2 E2 E1^ B2^ E2 . B2 F#1^ E2 E2 E1^ B2^")
                     .setValue("snd.out.volume", -2.7f);
             }},
            {"N11-20",
             "A backdraft bloom: two bars that smoulder low, then burst open into a bright second "
             "bar.",
             [](FactoryPresetRecipe& r) {
                 // Both bars of the pattern run from A1 to C3, so the burst into a bright second
                 // bar is not written in the notes' register; what moves over time is the
                 // modulator. Its rate of 0.0625 is one sixteenth, half of the 0.125 used in
                 // N11-10. The output volume of -12.7 is the lowest in the bank, so changes to the
                 // drive, the effect slot or the modulator call for a fresh check of the level
                 // against the other presets.
                 r.setDescriptionRu("Цветок обратной тяги: два такта, которые тлеют внизу, а затем "
                                    "вспыхивают ярким вторым тактом.")
                     .setDescriptionEs("Una floración de contracorriente: dos compases que arden "
                                       "bajos y luego estallan en un segundo compás brillante.")
                     .setRange("A1-C3")
                     .setTempo(134)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Bloom"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(350, 86, 72, 260, 0)
                     .drive(2, 55, 100, 10, 80)
                     .accent(70, 2)
                     .slide(70)
                     .tweaks(55, 10, 10, 20)
                     .fxSlot(0, 7, 25, {50, 50, 20})
                     .modulator(0, 2, 0.0625f, {{1, 40}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 9, 0)
                     .pattern("A1^ E2 B1 A2^ C2~ A1^ C3~ A1^ B2 . . C3~ . C2 A1^ A1 A1^ D2^~ B1 "
                              "A2^ C2~ D2~ C3~ A1^ A1 C2^ A2 C3~ . C2 A1 A1")
                     .setValue("snd.out.volume", -12.7f);
             }},
            {"N11-21",
             "A krypton stair: a chromatic fifteen-step staircase that climbs and never lands.",
             [](FactoryPresetRecipe& r) {
                 // The fifteen tokens climb one semitone at a time from C2 to D3, fourteen
                 // semitones in all, with no note skipped and no dots. The staircase never lands
                 // because the pattern stops on D3 and the next pass drops straight back to C2.
                 // The ~ marks fall at regular distance, on steps 3, 8 and 13, while ^ marks steps
                 // 6, 11 and 15. A sixteenth token would align the loop with a 16-step bar and
                 // undo the drift.
                 r.setDescriptionRu("Криптоновая лестница: хроматическая лестница из пятнадцати "
                                    "шагов, которая поднимается и не приземляется.")
                     .setDescriptionEs("Una escalera de kriptón: una escalera cromática de quince "
                                       "pasos que sube y nunca aterriza.")
                     .setRange("C2-D3")
                     .setTempo(120)
                     .addGenres({"Glitch"})
                     .addCharacter({"Experimental", "Stair", "15 steps", "Chromatic"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 40, 0, 0)
                     .noise(10)
                     .filter(700, 72, 55, 260, 60)
                     .drive(2, 30, 100, 0, 0)
                     .accent(55, 3)
                     .slide(90)
                     .tweaks(60, 0, 0, 30)
                     .fxSlot(0, 3, 40, {30, 60, 60, 50})
                     .sequencer(6, 50, 50, 0, 0, 0)
                     .pattern("C2 C#2 D2~ D#2 E2 F2^ F#2 G2~ G#2 A2 A#2^ B2 C3~ C#3 D3^")
                     .setValue("snd.out.volume", -6.2f);
             }},
            {"N11-22",
             "A scintillator tick: tiny, sparse ticks of light caught by a gate and a crushed "
             "tail.",
             [](FactoryPresetRecipe& r) {
                 // Ten of the sixteen steps hold notes, drawn from only four neighbouring pitches,
                 // C, C#, D and D#, across two octaves. The tiny ticks show in the filter call,
                 // which has the bank's highest first value, 1500, and its lowest fourth value,
                 // 60. The two effect slots carry the gate and the crushed tail of the
                 // description, and the number of values in a slot's list differs with the effect,
                 // two in one and four in the other. This is the one entry with two genres.
                 r.setDescriptionRu("Тиканье сцинтиллятора: крошечные редкие вспышки, пойманные "
                                    "гейтом и дроблёным хвостом.")
                     .setDescriptionEs("Un tic de centelleador: pequeños destellos escasos "
                                       "atrapados por una puerta y una cola triturada.")
                     .setRange("C3-D#4")
                     .setTempo(128)
                     .addGenres({"Glitch", "IDM"})
                     .addCharacter({"Experimental", "Ticking", "Sparse", "Gated"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .noise(20)
                     .vibrato(10, 8)
                     .filter(1500, 70, 80, 60, 50)
                     .drive(0, 20, 100, 30, 0)
                     .accent(60, 1)
                     .slide(30)
                     .tweaks(60, 0, 0, 5)
                     .fxSlot(0, 6, 40, {40, 60})
                     .fxSlot(1, 9, 50, {20, 80, 5, 30})
                     .sequencer(1, 50, 35, 0, 0, 0)
                     .pattern("C3 . . C#3^ . . D4 D#4 C3 . C#3 C#3^ . D#4 D#4 D#4")
                     .setValue("snd.out.volume", 1.4f);
             }},
            {"N11-23",
             "A flint spatter: a two-bar burst of sparks, random in order and scorched on the way "
             "out.",
             [](FactoryPresetRecipe& r) {
                 // The text is a fixed list of 32 steps, so the random order in the description
                 // has to come from the sequencer call, whose last value, 3, appears in no other
                 // entry. The written order still matters as the material to draw on, and its
                 // notes set the range E1-B2. Besides the output volume, this entry sets
                 // seq.swingGate through setValue, which takes the parameter's name as a string:
                 // the compiler can't catch a misspelling there, so copy such ids exactly.
                 r.setDescriptionRu("Кремнёвые брызги: двухтактовая вспышка искр, в случайном "
                                    "порядке и обожжённая на выходе.")
                     .setDescriptionEs("Una salpicadura de pedernal: una ráfaga de chispas de dos "
                                       "compases, en orden aleatorio y chamuscada al salir.")
                     .setRange("E1-B2")
                     .setTempo(126)
                     .addGenres({"Glitch"})
                     .addCharacter({"Experimental", "Spatter"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 35, 0, 0)
                     .filter(800, 80, 75, 150, 40)
                     .drive(4, 45, 100, 10, 0)
                     .accent(70, 1)
                     .slide(40)
                     .tweaks(60, 0, 10, 10)
                     .fxSlot(0, 7, 35, {55, 60, 30})
                     .fxSlot(1, 4, 20, {30, 45, 60, 100})
                     .setValue("seq.swingGate", 1)
                     .sequencer(0, 50, 40, 2, 4, 3)
                     .pattern("E2 E2 B1 G2 E1~ A2^ . A2 E1^ E2 F#1^ . A1^~ E1 . B1 E2 . B2~ G1 E1~ "
                              "A2^ E2 A2 . E2 F#1^ . A1^~ E1 E1 F#1")
                     .setValue("snd.out.volume", -6.2f);
             }},
        });
}

} // namespace voskar
