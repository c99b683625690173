// The sequenced lines: house, techno, rising, fierce, murky and electro acid patterns.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Fills the caller's list with sequenced bass-line presets, handing addCataloguePresets the line
// builder and a table of rows. A row's lambda takes a recipe by reference and chains texts, tempo,
// tone, effects, modulation and a note pattern onto it; what it leaves out stays as the recipe
// arrived. The pattern is a string of steps split by spaces, and several other values repeat facts
// about it by hand: the range text, the step-count tags and the sequencer's root. Editing notes
// therefore means checking those too. Rows that reroute a macro clear it first and add the new
// targets afterwards.
void addLinePresets(std::vector<Preset>& list)
{
    // In a pattern, a dot is a rest, ^ marks an accent and ~ a slide, and the marks can be
    // combined, as in D1^~. The range text holds the lowest and highest notes of the pattern. The
    // fifth sequencer argument is the pitch class of that lowest note in semitones above C, so A
    // gives 9, D gives 2 and B gives 11. Transposing a line by two semitones thus touches three
    // places: pattern, range and root. Both descriptions and tags may name notes or modes as well.
    addCataloguePresets(
        list, FactoryBuilder::line,
        {
            {"LN-H01",
             "A bouncy A-minor line that jumps the octave on its accents, with a dotted echo.",
             [](FactoryPresetRecipe& r) {
                 // The octave jump sits on steps 3 and 15, both A2 with an accent, over a line
                 // rooted on A1. The third accent, step 11, reaches only E2. The one effect is
                 // type 4 in slot 0, which supplies the echo; across this table that type is given
                 // four values, while type 5 gets three and type 6 gets two, so changing the type
                 // means rewriting the value list. No volume is set here, so the level stays as
                 // the recipe arrived.
                 r.setDescriptionRu("Упругая линия в ля миноре, прыгающая на октаву на акцентах, с "
                                    "пунктирным эхом.")
                     .setDescriptionEs("Una línea saltarina en la menor que salta de octava en sus "
                                       "acentos, con un eco con puntillo.")
                     .setRange("A1-A2")
                     .setTempo(122)
                     .addGenres({"Acid House"})
                     .addCharacter({"Bouncy", "Octave jumps", "Dotted echo"})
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
            {"LN-H02", "A shuffled house line in D minor that rolls in triplets, round and warm.",
             [](FactoryPresetRecipe& r) {
                 // Two sequencer values set this line apart from the other house lines: the first
                 // argument is 5 where they pass 1, and the second is exactly 50 where they use 52
                 // to 60. Macro 3 is cleared and then given targets 20 and 16, at 0.4 and 0.3;
                 // with the order reversed, the clear would come after the new routes. The output
                 // volume is addressed by a text id, so the compiler can't catch a misspelling
                 // there.
                 r.setDescriptionRu("Шаффл-хаусовая линия в ре миноре, которая катится триолями, "
                                    "круглая и тёплая.")
                     .setDescriptionEs("Una línea house con shuffle en re menor que rueda en "
                                       "tresillos, redonda y cálida.")
                     .setRange("D1-D2")
                     .setTempo(124)
                     .addGenres({"Acid House"})
                     .addCharacter({"Shuffle", "Round", "Swung"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(420, 60, 58, 300, 0)
                     .slide(100)
                     .drive(0, 25, 100, 0, 0)
                     .fxSlot(0, 4, 18, {60, 35, 50, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(5, 50, 55, 2, 2, 0)
                     .pattern("D1^ D2 D1^ G1 G1~ . E1 . D1^ D2 F1^~ G1 G1~ . . .")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -3.6f);
             }},
            {"LN-H03",
             "A buffered, even line: soft resonance and a steady pulse that never boils over.",
             [](FactoryPresetRecipe& r) {
                 // The two halves of the pattern differ in one place only: step 6 is G1 and step
                 // 14 is A1. Both accents fall on C3, at steps 5 and 13, which keeps the pulse
                 // even. The resonance of 45, second in the filter call, is the lowest of the
                 // house lines and goes with the soft sound in the description. No effect slot is
                 // filled, so the line's calm comes from the filter, the sub and the light drive.
                 r.setDescriptionRu("Буферная ровная линия: мягкий резонанс и устойчивый пульс, "
                                    "который никогда не закипает.")
                     .setDescriptionEs("Una línea amortiguada y pareja: resonancia suave y un "
                                       "pulso firme que nunca rebosa.")
                     .setRange("G1-C3")
                     .setTempo(123)
                     .addGenres({"Acid House"})
                     .addCharacter({"Warm", "Buffered", "Hypnotic"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(25, false, true)
                     .filter(900, 45, 35, 420, 30)
                     .slide(110)
                     .drive(0, 20, 100, -10, 0)
                     .modulator(1, 0, 0.05f, {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 60, 2, 7, 0)
                     .pattern("G1 . A#1 C2 C3^ G1 . A#1 G1 . A#1 C2 C3^ A1 . A#1")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -6.0f);
             }},
            {"LN-H04", "A walking line that steps through the scale with slides between the steps.",
             [](FactoryPresetRecipe& r) {
                 // Seven of the sixteen steps carry a slide mark: 2, 3, 6, 7, 10, 11 and 15. That
                 // is why slide gets its own time of 110 here. The fourth sequencer argument is 1,
                 // a value shared only with LN-R04; both lines use the major third above their
                 // root, here E over C. The E2 on step 14 is the top note and the sole reason the
                 // range reaches past G1.
                 r.setDescriptionRu(
                      "Шагающая линия, которая идёт по гамме со слайдами между шагами.")
                     .setDescriptionEs(
                         "Una línea que camina por la escala con ligados entre los pasos.")
                     .setRange("C1-E2")
                     .setTempo(122)
                     .addGenres({"Acid House"})
                     .addCharacter({"Walking", "Melodic"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(380, 80, 62, 320, 0)
                     .drive(0, 28, 100, 0, 0)
                     .accent(58, 3)
                     .slide(110)
                     .fxSlot(0, 4, 14, {65, 30, 50, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 55, 55, 1, 0, 0)
                     .pattern("C1 F1~ D1^~ D1^ . G1~ G1~ C1 C1 F1~ C1~ D1^ . E2 G1~ C1")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -5.1f);
             }},
            {"LN-H05", "A skipping line with many gaps, each note a short pipette drop.",
             [](FactoryPresetRecipe& r) {
                 // The third sequencer argument tracks note length: 40 here is the shortest of the
                 // house lines, against 60 for the warm LN-H09, and it makes each note a drop. The
                 // second half repeats the first except for steps 9 and 10, where A2 and an
                 // accented D2 become A1 and a plain C3. That single C3 sets the top of the range,
                 // so removing it would call for A2 in the range text.
                 r.setDescriptionRu("Прыгающая линия с множеством пауз, каждая нота как короткая "
                                    "капля из пипетки.")
                     .setDescriptionEs("Una línea a saltos con muchos huecos, cada nota una gota "
                                       "corta de pipeta.")
                     .setRange("A1-C3")
                     .setTempo(126)
                     .addGenres({"Acid House"})
                     .addCharacter({"Skipping", "Sparse"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(460, 82, 70, 220, 0)
                     .slide(120)
                     .drive(0, 24, 100, 10, 0)
                     .accent(65, 2)
                     .modulator(2, 1, 0.1f, {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 58, 40, 10, 9, 0)
                     .pattern("A2 D2^ . A2^ A1 A1 A2 A1^ A1 C3 . A2^ A1 A1 A2 A1^")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -4.0f);
             }},
            {"LN-H06",
             "A mild exposure: a gentle line with a touch of EXPOSURE drift and a soft chamber.",
             [](FactoryPresetRecipe& r) {
                 // Step 16, an accented A1, is the only accent in the pattern, so the accent
                 // setting of 50 is heard just once per pass. The two halves start alike, E2, a
                 // slid G1, a rest and F#2, but the second F#2 slides and the low E1 of step 6
                 // becomes a rest on step 14. The chamber is effect type 5, which takes three
                 // values rather than the four of the echo type.
                 r.setDescriptionRu(
                      "Лёгкое облучение: мягкая линия с ноткой дрейфа EXPOSURE и мягкой камерой.")
                     .setDescriptionEs("Una exposición leve: una línea suave con un toque de "
                                       "deriva EXPOSURE y una cámara suave.")
                     .setRange("E1-F#2")
                     .setTempo(121)
                     .addGenres({"Acid House"})
                     .addCharacter({"EXPOSURE", "Mild"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(400, 55, 50, 360, 0)
                     .drive(0, 18, 100, 0, 0)
                     .accent(50, 4)
                     .fxSlot(0, 5, 15, {45, 60, 60})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 52, 55, 3, 4, 0)
                     .pattern("E2 G1~ . F#2 F#1 E1 . . E2 G1~ . F#2~ F#1 . . A1^")
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.5, 0)
                     .setValue("snd.out.volume", -3.2f);
             }},
            {"LN-H07",
             "A bubbling flask: high resonance and short decays boil up on the off-beats.",
             [](FactoryPresetRecipe& r) {
                 // Two filter values carry the character: the resonance of 90 is the highest of
                 // the house lines and the decay of 180 the shortest. Accents fall on steps 4, 7,
                 // 9 and 15, and three of them, 7, 9 and 15, also slide. With resonance this high,
                 // small changes to the filter or drive can shift the loudness a good deal, so the
                 // volume of -6.6 should be checked by ear after an edit.
                 r.setDescriptionRu(
                      "Бурлящая колба: высокий резонанс и короткие спады закипают на слабых долях.")
                     .setDescriptionEs("Un matraz burbujeante: resonancia alta y decaimientos "
                                       "cortos hierven en los contratiempos.")
                     .setRange("A1-B2")
                     .setTempo(125)
                     .addGenres({"Acid House"})
                     .addCharacter({"Bubbling", "Resonant", "Off-beat"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(330, 90, 72, 180, 0)
                     .drive(0, 22, 100, 0, 0)
                     .accent(70, 2)
                     .fxSlot(0, 4, 20, {60, 40, 55, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 56, 45, 2, 9, 0)
                     .pattern("A2 C2 A1 B2^ E2 B1 C2^~ . D2^~ A2~ A1 A2 E2 . C2^~ .")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -6.6f);
             }},
            {"LN-H08", "A titrant groove with a funky syncopation and DOSE on the pushes.",
             [](FactoryPresetRecipe& r) {
                 // The swing value of 60, second in the sequencer call, is the highest in the
                 // table and gives the groove its lean. The line uses only three pitches, D1, E1
                 // and F1, and its accents sit on steps 5, 8 and 13. The modulator drives two
                 // targets at once, 1 by 30 and 3 by 10, by listing two pairs in the inner braces;
                 // another pair is how a further target would be written.
                 r.setDescriptionRu("Грув титранта с фанковой синкопой и DOSE на толчках.")
                     .setDescriptionEs(
                         "Un groove de valorante con una síncopa funky y DOSE en los empujes.")
                     .setRange("D1-F1")
                     .setTempo(124)
                     .addGenres({"Acid House", "House"})
                     .addCharacter({"Groove", "Funky", "Melodic", "Dorian"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(440, 76, 60, 280, 0)
                     .drive(0, 30, 100, 0, 0)
                     .modulator(0, 1, 0.08f, {{1, 30}, {3, 10}}, 2, 3, false, false, 0)
                     .sequencer(1, 60, 50, 6, 2, 0)
                     .pattern("D1 . E1 . F1^ . D1 D1^ D1 . . . F1^ D1 D1 .")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -1.8f);
             }},
            {"LN-H09", "A warm solvent: a round, low line with a sine sub and a slow filter swell.",
             [](FactoryPresetRecipe& r) {
                 // The final true in the sub call goes with a sine sub, here as in the drum voice
                 // of the starting presets. The slow swell has two sources: a filter decay of 500,
                 // the longest of the house lines, and a modulator at rate 0.04 with a depth of 40
                 // on target 1. Steps 8 to 10 are three rests in a row, leaving room for the swell
                 // before the accented C2 on step 11.
                 r.setDescriptionRu("Тёплый растворитель: круглая низкая линия с синусоидальным "
                                    "сабом и медленным подъёмом фильтра.")
                     .setDescriptionEs("Un disolvente cálido: una línea redonda y grave con un sub "
                                       "senoidal y un lento crecer del filtro.")
                     .setRange("F1-F2")
                     .setTempo(120)
                     .addGenres({"Acid House"})
                     .addCharacter({"Warm", "Hypnotic"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(35, false, true)
                     .filter(200, 62, 64, 500, 0)
                     .drive(0, 15, 100, -20, 0)
                     .fxSlot(0, 5, 12, {50, 70, 60})
                     .modulator(0, 0, 0.04f, {{1, 40}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 60, 3, 5, 0)
                     .pattern("F2^ F1 F1 G1 G#1 F1 F1 . . . C2^ G1 C2^ F1 F1 .")
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4f, 0)
                     .macroTarget(3, 1, 16, 0, 0.3f, 0)
                     .setValue("snd.out.volume", -5.6f);
             }},
            {"LN-H10",
             "A twelve-step line that eats slowly across the bar, with CORRODE on its edge.",
             [](FactoryPresetRecipe& r) {
                 // Twelve tokens, counted at sixteen steps to the bar, make the line drift: the
                 // second pass starts on step 13 of the bar, and start and bar line meet again
                 // after 48 steps, four passes or three bars. Adding or dropping a token changes
                 // that cycle and also falsifies the tag "12 steps", which is plain text. Drive
                 // type 4 is the CORRODE of the description, mixed at 70 rather than the usual
                 // 100.
                 r.setDescriptionRu("Двенадцатишаговая линия, которая медленно разъедает такт, с "
                                    "CORRODE на краю.")
                     .setDescriptionEs("Una línea de doce pasos que corroe despacio el compás, con "
                                       "CORRODE en su filo.")
                     .setRange("A1-A2")
                     .setTempo(123)
                     .addGenres({"Acid House"})
                     .addCharacter({"Corrosive", "12 steps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(380, 80, 64, 300, 0)
                     .drive(4, 30, 70, 0, 60)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 55, 50, 2, 9, 0)
                     .pattern("A1 A1^ A2^ D2 A1 C2 A1 D2 A1 A1^ A2^ D2")
                     .setValue("snd.out.volume", -4.6f);
             }},
            {"LN-T01", "A ferric hammer: straight sixteenths pounded hard through SMOLDER drive.",
             [](FactoryPresetRecipe& r) {
                 // There are no rests at all, and nine of the sixteen steps are E1, which makes
                 // the hammering. Accents are kept for the two A2 notes on steps 8 and 14, so they
                 // stand out against the low root. The swing value is 50, as in the other techno
                 // lines, which keeps the sixteenths straight. Drive type 1 is SMOLDER; choosing
                 // another number would make both the Russian and the Spanish text wrong as well.
                 r.setDescriptionRu(
                      "Железный молот: ровные шестнадцатые, вбиваемые через драйв SMOLDER.")
                     .setDescriptionEs("Un martillo férrico: semicorcheas rectas golpeadas fuerte "
                                       "a través de SMOLDER.")
                     .setRange("E1-A2")
                     .setTempo(130)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Hammering", "Driving", "Relentless"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(500, 82, 70, 240, 0)
                     .drive(1, 55, 100, 0, 60)
                     .accent(70, 2)
                     .fxSlot(0, 4, 14, {55, 30, 40, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 4, 0)
                     .pattern("E1 E1 E1 E1 E1~ G1 E2~ A2^ B1 E1 E1 E1 E1~ A2^ E2~ A1")
                     .setValue("snd.out.volume", -4.1f);
             }},
            {"LN-T02",
             "A sulfur drill: a one-note riff that bores in with distortion and resonance.",
             [](FactoryPresetRecipe& r) {
                 // The riff is one note name in three octaves. A3 appears only on step 7; step 15
                 // holds A1 in its place, and the two halves are otherwise the same. Eight steps
                 // are accented: 1, 3, 4 and 5, and the same four places in the second half. Since
                 // accents are so dense, the accent amount of 75 affects half the line, so
                 // changing it moves the whole level and not just a few peaks.
                 r.setDescriptionRu(
                      "Серное сверло: однонотный рифф, вгрызающийся с искажением и резонансом.")
                     .setDescriptionEs("Un taladro de azufre: un riff de una nota que perfora con "
                                       "distorsión y resonancia.")
                     .setRange("A1-A3")
                     .setTempo(132)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Drilling", "MELTDOWN", "Bubbling", "One-note"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(1400, 80, 55, 200, 0)
                     .drive(5, 50, 80, -10, 80)
                     .accent(75, 2)
                     .modulator(0, 2, 0.5f, {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 60, 2, 9, 0)
                     .pattern("A1^ A2 A1^ A2^ A1^ A2 A3 A1 A1^ A2 A1^ A2^ A1^ A2 A1 A1")
                     .setValue("snd.out.volume", -7.3f);
             }},
            {"LN-T03", "A caustic loop that repeats and slowly opens: a hypnotic techno line.",
             [](FactoryPresetRecipe& r) {
                 // The slow opening comes from the modulator: rate 0.03 is the lowest of the
                 // techno lines, and 45 is its depth on target 1. The notes change little, with E1
                 // on eleven steps, so the movement has to come from the filter. F1 on step 6 lies
                 // one semitone above the root and is the note behind the Phrygian tag; it goes
                 // with 4 as the fourth sequencer argument. Moving F1 up a semitone would lose
                 // that colour.
                 r.setDescriptionRu("Едкая петля, которая повторяется и медленно раскрывается: "
                                    "гипнотическая техно-линия.")
                     .setDescriptionEs("Un bucle cáustico que se repite y se abre despacio: una "
                                       "línea techno hipnótica.")
                     .setRange("E1-B1")
                     .setTempo(130)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Hypnotic", "Looping", "Phrygian"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(350, 85, 66, 280, 0)
                     .drive(0, 35, 100, 0, 0)
                     .fxSlot(0, 4, 18, {70, 40, 40, 1})
                     .modulator(0, 1, 0.03f, {{1, 45}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 4, 4, 0)
                     .pattern("E1^ E1~ E1^ E1^ A1 F1^ . E1^ E1^ E1~ E1^ E1^ E1^ B1 . E1^")
                     .setValue("snd.out.volume", -4.2f);
             }},
            {"LN-T04", "An oxide grinder: a heavy, low line chewed by MELTDOWN and a crushed edge.",
             [](FactoryPresetRecipe& r) {
                 // The three accents all hit a D sharp, on steps 5, 12 and 13, one semitone above
                 // the root D, so the Phrygian note is also the loudest one. Two stages of dirt
                 // are stacked: drive type 5, MELTDOWN, and effect type 6 in slot 0, the crushed
                 // edge, which takes only two values. A filter starting as low as 160 leaves the
                 // modulator and envelope to do the opening.
                 r.setDescriptionRu("Оксидная мельница: тяжёлая низкая линия, пережёванная "
                                    "MELTDOWN и дроблёным краем.")
                     .setDescriptionEs("Una trituradora de óxido: una línea pesada y grave "
                                       "masticada por MELTDOWN y un filo triturado.")
                     .setRange("D1-A2")
                     .setTempo(134)
                     .addGenres({"Acid Techno", "Hard Acid"})
                     .addCharacter({"Grinding", "Heavy", "MELTDOWN", "Phrygian"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(160, 78, 80, 260, 0)
                     .drive(5, 60, 90, -20, 120)
                     .accent(65, 2)
                     .fxSlot(0, 6, 25, {60, 10})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 4, 2, 0)
                     .pattern("D2 G1 . G1 D#1^ D1~ D1 D2 D2 G1 . D#2^ D#1^ A2 D1 .")
                     .setValue("snd.out.volume", -6.7f);
             }},
            {"LN-T05", "A chlorine rail: a dark Phrygian line running on rails under a phaser.",
             [](FactoryPresetRecipe& r) {
                 // No step is accented, which suits a line that runs on without pushing. The only
                 // breaks in the motion are the rest on step 7 and the slide on step 10. The dark
                 // colour hangs on one note, the A#1 on step 4, a semitone above the root A.
                 // Effect type 3 in slot 0 is the phaser, and it stands alone, so emptying that
                 // slot would leave the description untrue.
                 r.setDescriptionRu(
                      "Хлорный рельс: тёмная фригийская линия, бегущая по рельсам под фейзером.")
                     .setDescriptionEs("Un raíl de cloro: una línea frigia oscura que corre sobre "
                                       "raíles bajo un phaser.")
                     .setRange("A1-D3")
                     .setTempo(131)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Phrygian", "Dark"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(380, 84, 64, 260, 0)
                     .drive(1, 40, 100, -10, 0)
                     .fxSlot(0, 3, 35, {25, 60, 50, 40})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 4, 9, 0)
                     .pattern("A1 A1 D2 A#1 A1 D3 . A1 A1 A1~ D2 A1 A1 D3 E2 A2")
                     .setValue("snd.out.volume", -2.3f);
             }},
            {"LN-T06",
             "An etching press: a fifteen-step line that stamps its accents across the bar line.",
             [](FactoryPresetRecipe& r) {
                 // Fifteen tokens against a bar of sixteen steps shift the line one step earlier
                 // in each bar. The first accent is on step 3 of bar one, and in the next pass it
                 // is step 18 overall, which is step 2 of bar two. Pattern and bar line meet again
                 // after 240 steps, sixteen passes or fifteen bars. A sixteenth token would lock
                 // the accents in place and end the effect.
                 r.setDescriptionRu("Травильный пресс: пятнадцатишаговая линия, выбивающая акценты "
                                    "поперёк тактовой черты.")
                     .setDescriptionEs("Una prensa de grabado: una línea de quince pasos que "
                                       "estampa sus acentos sobre la barra de compás.")
                     .setRange("C1-C2")
                     .setTempo(135)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Stabbing", "15 steps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(850, 80, 64, 200, 0)
                     .drive(3, 50, 90, 10, 60)
                     .accent(75, 1)
                     .modulator(2, 1, 0.12f, {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 0, 0)
                     .pattern("C2~ . C1^ . G1 C2 F1^ . C2~ C1^ C1^ . G1 D1 C1^~")
                     .setValue("snd.out.volume", -1.3f);
             }},
            {"LN-T07", "A rust engine: a dry, mechanical line ticking over like old machinery.",
             [](FactoryPresetRecipe& r) {
                 // Two pitches make up the whole line. G1 is never accented and A1, on steps 5 and
                 // 12, always is, so the accent and the higher note arrive together. With no slide
                 // marks, no effect slot and a note length of 40, nothing blurs the gaps, and that
                 // is what keeps it dry. The oscillator call passes 1 with a width of 40, while
                 // most lines leave the oscillator alone.
                 r.setDescriptionRu(
                      "Ржавый двигатель: сухая механическая линия, тикающая, как старая машина.")
                     .setDescriptionEs("Un motor oxidado: una línea seca y mecánica que marcha "
                                       "como maquinaria vieja.")
                     .setRange("G1-A1")
                     .setTempo(129)
                     .addGenres({"Acid Techno", "Techno"})
                     .addCharacter({"Mechanical", "Dry"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 40, 0, 0)
                     .filter(450, 62, 68, 190, 0)
                     .drive(4, 40, 80, 0, 60)
                     .accent(60, 2)
                     .tweaks(55, 10, 0, 10)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 40, 2, 7, 0)
                     .pattern("G1 . G1 G1 A1^ . G1 G1 G1 G1 G1 A1^ . . . G1")
                     .setValue("snd.out.volume", -5.5f);
             }},
            {"LN-T08", "A lye stomp: a stomping eight-step riff, short and punchy.",
             [](FactoryPresetRecipe& r) {
                 // Eight tokens are used with 2 as the first sequencer argument, where the
                 // sixteen-step techno lines around it mostly pass 1. Step 6 holds the only
                 // accent, right before the jump to E2 on step 7. The last sub argument is false
                 // here, while the lines described as having a sine sub pass true, so this low end
                 // has another shape. Changing the token count would also contradict the
                 // description, which names eight steps.
                 r.setDescriptionRu(
                      "Щелочной топот: топающий восьмишаговый рифф, короткий и хлёсткий.")
                     .setDescriptionEs("Un pisotón de lejía: un riff de ocho pasos que pisa "
                                       "fuerte, corto y contundente.")
                     .setRange("E1-E2")
                     .setTempo(133)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Stomping", "Punchy"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(30, false, false)
                     .filter(160, 80, 85, 210, 0)
                     .drive(1, 45, 100, 0, 60)
                     .accent(70, 2)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(2, 50, 50, 2, 4, 0)
                     .pattern("E1 A1 A1 . E1 E1^ E2 E1")
                     .setValue("snd.out.volume", -1.2f);
             }},
            {"LN-T09",
             "A phosphor drive: a glowing line through PLASMA that keeps pushing forward.",
             [](FactoryPresetRecipe& r) {
                 // The second half copies the first until the last step, where the rest of step 8
                 // turns into an accented C#2 that pushes back to the start. Macro 1 is rebuilt
                 // for this line: cleared, then sent to target 6 by 0.5 and target 8 by 0.3, with
                 // the hint still reading as grit. Drive type 2 is PLASMA, which the tag and the
                 // three descriptions all name, so they belong together.
                 r.setDescriptionRu("Фосфорный драйв: светящаяся линия через PLASMA, которая всё "
                                    "время толкает вперёд.")
                     .setDescriptionEs("Un impulso de fósforo: una línea brillante por PLASMA que "
                                       "no deja de empujar.")
                     .setRange("B1-B2")
                     .setTempo(132)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"PLASMA", "Driving"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(650, 76, 56, 240, 0)
                     .drive(2, 45, 100, 10, 0)
                     .accent(65, 3)
                     .fxSlot(0, 4, 16, {60, 30, 50, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 11, 0)
                     .pattern("B1^ F#2 B2 B1 B1 F#2 B2^ . B1^ F#2 B2 B1 B1 F#2 B2^ C#2^")
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.5, 0)
                     .macroTarget(1, 1, 8, 0, 0.3, 0)
                     .setValue("snd.out.volume", -4.8f);
             }},
            {"LN-T10",
             "A hazmat march: a two-bar line that marches on, answering itself in the second bar.",
             [](FactoryPresetRecipe& r) {
                 // The pattern is two string literals that the compiler joins without adding
                 // anything, so the space at the end of the first one is needed: without it, A2^
                 // and E3 would run together as A2^E3. There are 32 steps, as the tag says. The
                 // second bar repeats the first apart from steps 7, 9 and 11, where a rest, an
                 // accented E2 and a plain E2 become D3, D3 and G2; those changes are the answer.
                 r.setDescriptionRu("Марш в защитных костюмах: двухтактовая линия, которая маршем "
                                    "отвечает сама себе во втором такте.")
                     .setDescriptionEs("Una marcha con traje de protección: una línea de dos "
                                       "compases que se responde en el segundo.")
                     .setRange("D2-E3")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Marching", "32 steps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(900, 72, 50, 360, 20)
                     .drive(1, 35, 100, 0, 0)
                     .fxSlot(0, 4, 15, {55, 35, 45, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(2, 50, 50, 4, 2, 0)
                     .pattern("D2 F2 . D2 A2^ E3 . D2 E2^ E2 E2 E2 G2^ D2 F2^~ D2^ D2 F2 . D2 A2^ "
                              "E3 D3 D2 D3 E2 G2 E2 G2^ D2 F2^~ D2^")
                     .setValue("snd.out.volume", -3.2f);
             }},
            {"LN-R01", "A reactor dawn: a rising trance line whose filter climbs over the pattern.",
             [](FactoryPresetRecipe& r) {
                 // The climb is the work of the modulator, whose rate of 0.02 is the lowest in the
                 // table and whose depth of 50 on target 1 is the greatest. One sweep therefore
                 // spans far more time than the notes do, and raising the rate would turn the rise
                 // into a wobble. Both effect slots are in use, echo type 4 in slot 0 and type 5
                 // in slot 1; the slot index is the first argument.
                 r.setDescriptionRu("Рассвет реактора: восходящая транс-линия, фильтр которой "
                                    "поднимается по ходу паттерна.")
                     .setDescriptionEs("Un amanecer de reactor: una línea trance ascendente cuyo "
                                       "filtro trepa a lo largo del patrón.")
                     .setRange("A1-D3")
                     .setTempo(138)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Rising", "Melodic"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(700, 68, 52, 300, 20)
                     .drive(0, 25, 100, 10, 0)
                     .fxSlot(0, 4, 22, {55, 45, 60, 1})
                     .fxSlot(1, 5, 18, {60, 40, 90})
                     .modulator(0, 2, 0.02f, {{1, 50}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 9, 0)
                     .pattern("A1~ E2~ A2 A1 B2 D3^ A1 C2~ C2^~ E2~ A2 A1 A1 . A1 C2~")
                     .setValue("snd.out.volume", -8.1f);
             }},
            {"LN-R02",
             "An isomer climb: a two-bar phrase that climbs a step higher on every repeat.",
             [](FactoryPresetRecipe& r) {
                 // The two bars end on neighbouring high notes, D3 on step 16 and E3 on step 32,
                 // which gives the phrase its step up. The literal is split in the middle of two
                 // rests, steps 23 and 24. The trailing space keeps them apart; without it the
                 // text would read ".." and the 32 steps would no longer come out as 32 separate
                 // tokens. The slide of 90 serves the three marks on steps 16, 25 and 27.
                 r.setDescriptionRu("Подъём изомера: двухтактовая фраза, которая на каждом повторе "
                                    "взбирается на ступень выше.")
                     .setDescriptionEs("Una escalada de isómero: una frase de dos compases que "
                                       "sube un escalón en cada repetición.")
                     .setRange("A1-E3")
                     .setTempo(138)
                     .addGenres({"Acid Trance", "Oriental"})
                     .addCharacter({"Climbing", "32 steps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(300, 78, 66, 320, 20)
                     .drive(0, 28, 100, 0, 0)
                     .slide(90)
                     .fxSlot(0, 4, 20, {55, 50, 55, 1})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 8, 9, 0)
                     .pattern("A1 . C3 E3 A1 C3 . . . B1 E2 A1 . . A1^ D3^~ A1^ A1^ C3 E3 C2 C3 . "
                              ". B1~ B1 E3^~ A1 . . A1^ E3^")
                     .setValue("snd.out.volume", -7.3f);
             }},
            {"LN-R03", "An ionic horizon: a wide trance line bouncing between the speakers.",
             [](FactoryPresetRecipe& r) {
                 // The bounce between the speakers goes with the last value of the echo in slot 0,
                 // which is 100 here and in LN-M05, the other ping-pong line, and low elsewhere.
                 // Slot 1 adds type 10, the widener also used by LN-E06. The pattern is nearly two
                 // equal halves: step 3 rests while step 11 plays an accented E2, the only
                 // difference between them.
                 r.setDescriptionRu(
                      "Ионный горизонт: широкая транс-линия, отскакивающая между колонками.")
                     .setDescriptionEs("Un horizonte iónico: una línea trance amplia que rebota "
                                       "entre los altavoces.")
                     .setRange("E1-F#2")
                     .setTempo(140)
                     .addGenres({"Acid Trance", "Trance"})
                     .addCharacter({"Wide", "Ping-pong"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(600, 76, 54, 300, 20)
                     .drive(0, 22, 100, 0, 0)
                     .fxSlot(0, 4, 30, {45, 55, 60, 100})
                     .fxSlot(1, 10, 60, {75, 20})
                     .modulator(0, 1, 0.05f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 9, 4, 0)
                     .pattern("E1^ G1^ . A1 E1~ E2 F#2~ F#1 E1^ G1^ E2^ A1 E1~ E2 F#2~ F#1")
                     .setValue("snd.out.volume", -6.1f);
             }},
            {"LN-R04", "A glowing element: a bright, singing line with long decays and shimmer.",
             [](FactoryPresetRecipe& r) {
                 // A filter decay of 600, twice or nearly twice that of the other trance lines,
                 // lets the notes sing on. B2 on steps 5, 6 and 13 is the major third above G two
                 // octaves up and goes with 1 as the scale argument, as in LN-H04. The pattern has
                 // neither accents nor slides, so the tone rests on the decay, the two effects and
                 // the last oscillator value, 8.
                 r.setDescriptionRu(
                      "Светящийся элемент: яркая поющая линия с долгими спадами и мерцанием.")
                     .setDescriptionEs("Un elemento incandescente: una línea brillante que canta, "
                                       "con decaimientos largos y destellos.")
                     .setRange("G1-B2")
                     .setTempo(137)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Glowing", "Singing"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 8)
                     .filter(600, 70, 55, 600, 30)
                     .drive(0, 20, 100, 20, 0)
                     .accent(50, 4)
                     .fxSlot(0, 1, 30, {30, 50, 50, 50})
                     .fxSlot(1, 5, 20, {65, 30, 90})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 60, 1, 7, 0)
                     .pattern("G1 D2 . D2 B2 B2 G1 C2 G1 D2 . D2 B2 G1 G1 G2")
                     .setValue("snd.out.volume", -4.7f);
             }},
            {"LN-R05", "A fluorescent trail: every note leaves a dotted echo trail behind it.",
             [](FactoryPresetRecipe& r) {
                 // The echo carries this preset, so its third argument is 35, against 16 in the
                 // other line tagged for a dotted echo, LN-H01. Rests on steps 5, 7, 10 and 13
                 // leave gaps for the trail to be heard; filling them would bury it. No step is
                 // accented, so each note feeds the echo about equally. F#3 on step 15 is the top
                 // of the range and the only note above B2.
                 r.setDescriptionRu(
                      "Флуоресцентный след: каждая нота оставляет за собой пунктирный след эха.")
                     .setDescriptionEs("Una estela fluorescente: cada nota deja tras de sí una "
                                       "estela de eco con puntillo.")
                     .setRange("B1-F#3")
                     .setTempo(139)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Trailing", "Dotted echo"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(650, 70, 52, 260, 10)
                     .drive(0, 25, 100, 0, 0)
                     .fxSlot(0, 4, 35, {65, 55, 55, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 5, 11, 0)
                     .pattern("B2 D2~ F#2 C#2 . B1 . D2~ C#2 . F#2 C#2 . B1 F#3~ D2~")
                     .setValue("snd.out.volume", -7.3f);
             }},
            {"LN-R06",
             "A vapor cascade: a falling phrase that tumbles down through chorus and plate.",
             [](FactoryPresetRecipe& r) {
                 // Each bar closes with the same fall, A1, an accented E1, then D1, on steps 14 to
                 // 16 and again on 30 to 32. The pattern is two literals, and the space that ends
                 // the first separates the G1^ of step 21 from the A1 of step 22. Chorus sits in
                 // slot 0 as type 1 and the plate in slot 1 as type 11; each of them takes four
                 // values.
                 r.setDescriptionRu(
                      "Каскад пара: нисходящая фраза, которая катится вниз сквозь хорус и плейт.")
                     .setDescriptionEs("Una cascada de vapor: una frase descendente que cae "
                                       "rodando por chorus y placa.")
                     .setRange("D1-G2")
                     .setTempo(140)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Cascading", "Chorus", "Falling"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(380, 74, 60, 340, 20)
                     .drive(0, 20, 100, 0, 0)
                     .accent(50, 3)
                     .fxSlot(0, 1, 35, {35, 60, 50, 50})
                     .fxSlot(1, 11, 25, {60, 40, 80, 20})
                     .modulator(2, 3, 0.25f, {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(5, 50, 55, 2, 2, 0)
                     .pattern("D1 F1^ D1 . D2~ A1 D2 F1 . G2 . F1^~ D1 A1 E1^ D1 D1 D2 E1 D1 G1^ "
                              "A1 E1 D1^~ G1 G2 . F1^~ F2 A1 E1^ D1")
                     .setValue("snd.out.volume", -6.0f);
             }},
            {"LN-R07",
             "An ascending ion: a Dorian line that rises through the octave with a lift on top.",
             [](FactoryPresetRecipe& r) {
                 // The rise is a jump more than a run: A1 to C3 on steps 1 and 2 spans fifteen
                 // semitones, and the same leap returns on steps 9 and 10. The Dorian tag goes
                 // with 3 as the scale argument, so the two should change together. Rests on steps
                 // 3, 8, 12 and 16 split the line into short rising groups. Only two steps are
                 // accented, B2 on 5 and D2 on 14.
                 r.setDescriptionRu("Восходящий ион: дорийская линия, поднимающаяся через октаву с "
                                    "подъёмом наверху.")
                     .setDescriptionEs("Un ion ascendente: una línea dórica que sube por la octava "
                                       "con un impulso arriba.")
                     .setRange("A1-C3")
                     .setTempo(138)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Ascending", "Dorian"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(800, 66, 50, 300, 20)
                     .drive(0, 26, 100, 0, 0)
                     .fxSlot(0, 4, 20, {55, 45, 55, 1})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 3, 9, 0)
                     .pattern("A1 C3 . A1 B2^~ A1 A1~ . A1 C3 B2 . A2 D2^ A1 .")
                     .setValue("snd.out.volume", -6.5f);
             }},
            {"LN-R08", "A leading-tone glow: a harmonic-minor line that leans on its leading tone.",
             [](FactoryPresetRecipe& r) {
                 // D sharp, eleven semitones above the root E, is the leading tone, and it takes
                 // five steps: 2, 3, 8, 11 and 16. The accented one on step 16 leads straight back
                 // to the E1 that opens the pattern. The scale argument 8 goes with harmonic
                 // minor. Macro 0 is rebuilt with most of its weight on target 1, 0.6, and only
                 // 0.2 on target 3, because this line already starts from a fairly open filter of
                 // 1000.
                 r.setDescriptionRu("Сияние вводного тона: линия в гармоническом миноре, "
                                    "опирающаяся на вводный тон.")
                     .setDescriptionEs("Un brillo de sensible: una línea en menor armónica que se "
                                       "apoya en su sensible.")
                     .setRange("E1-D#3")
                     .setTempo(136)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Harmonic minor", "Leading tone"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(1000, 64, 46, 280, 20)
                     .drive(0, 24, 100, 0, 0)
                     .fxSlot(0, 4, 22, {55, 45, 60, 1})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 8, 4, 0)
                     .pattern("E1 D#3 D#2 G1 E2 B1^~ G1 D#2^ E1 E1~ D#2 G1 E2 B1^~ G1 D#2^")
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.6, 0)
                     .macroTarget(0, 1, 3, 0, 0.2, 0)
                     .setValue("snd.out.volume", -7.5f);
             }},
            {"LN-F01", "A meltdown stab: short, furious stabs through MELTDOWN at full resonance.",
             [](FactoryPresetRecipe& r) {
                 // Short notes come from two places that have to agree: the filter decay of 150
                 // and the sequencer note length of 35 are both the lowest in the table. Raising
                 // just one would soften the stab. The accent amount of 85 is the highest here and
                 // lands on steps 1, 3, 7, 9 and 11. Macro 1 gets gentler routes than in LN-T09,
                 // 0.3 and 0.1, since the drive already stands at 70.
                 r.setDescriptionRu(
                      "Удар расплава: короткие яростные удары через MELTDOWN на полном резонансе.")
                     .setDescriptionEs("Una puñalada de fusión: golpes cortos y furiosos por "
                                       "MELTDOWN a resonancia plena.")
                     .setRange("A1-A2")
                     .setTempo(142)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"MELTDOWN", "Stabbing"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(600, 92, 80, 150, 0)
                     .drive(5, 70, 100, 0, 100)
                     .accent(85, 1)
                     .tweaks(65, 0, 30, 10)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 35, 2, 9, 0)
                     .pattern("A1^ A1~ A2^ . . . E2^ A1 D2^ A1~ A2^ . B1~ . A2 A1")
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.3, 0)
                     .macroTarget(1, 1, 2, 0, 0.1, 0)
                     .setValue("snd.out.volume", -7.1f);
             }},
            {"LN-F02", "A core breach: a screaming line that breaks out with ARC distortion.",
             [](FactoryPresetRecipe& r) {
                 // Drive type 3 is ARC, and its amount of 75 is the highest in the table, while
                 // the output volume of -11.1 is the lowest. Those two belong together: a change
                 // to the drive calls for a new look at the volume. Effect type 7 adds a second
                 // stage of dirt. The halves match except for step 3, a slid B1, and step 11, an
                 // accented and slid E1, the pattern's one accent.
                 r.setDescriptionRu(
                      "Прорыв активной зоны: кричащая линия, вырывающаяся с искажением ARC.")
                     .setDescriptionEs(
                         "Una brecha del núcleo: una línea que grita y estalla con distorsión ARC.")
                     .setRange("E1-B2")
                     .setTempo(145)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Aggressive", "Screaming"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(700, 90, 75, 200, 0)
                     .drive(3, 75, 100, 20, 80)
                     .accent(80, 2)
                     .fxSlot(0, 7, 30, {40, 50, 20})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 4, 4, 0)
                     .pattern("E1~ B2~ B1~ E1 G1 E1 . . E1~ B2~ E1^~ E1 G1 E1 . .")
                     .setValue("snd.out.volume", -11.1f);
             }},
            {"LN-F03", "Overpressure: a heavy, compressed line that swells until it squeals.",
             [](FactoryPresetRecipe& r) {
                 // The squeal depends on a resonance of 94, the highest in the table, and the
                 // swell on a slow modulator at rate 0.04. That modulator has two routes, target 1
                 // by 40 and target 2 by 10, so it moves more than one part of the sound. This is
                 // the only line that calls density. The pattern has no rests, which keeps the
                 // pressure up, and six accents, on steps 3, 8, 11, 12, 14 and 16.
                 r.setDescriptionRu(
                      "Избыточное давление: тяжёлая сжатая линия, которая набухает до визга.")
                     .setDescriptionEs(
                         "Sobrepresión: una línea pesada y comprimida que crece hasta chillar.")
                     .setRange("D1-A2")
                     .setTempo(140)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Pressure"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(450, 94, 72, 260, 0)
                     .drive(1, 45, 100, -10, 100)
                     .accent(75, 2)
                     .density(45)
                     .modulator(0, 1, 0.04f, {{1, 40}, {2, 10}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 2, 0)
                     .pattern("D1 F1 D1^ F2 G1 D1 D1 F1^ D2 F1 D1^ A2^ G1 F1^ D1 F1^")
                     .setValue("snd.out.volume", -8.7f);
             }},
            {"LN-F04", "A scorched rotor: a spinning line burnt by SCORCH and turned by a phaser.",
             [](FactoryPresetRecipe& r) {
                 // The three accents, on steps 3, 5 and 11, all fall on G2, so the spin is always
                 // marked by the upper octave. Three stages follow one another in the recipe:
                 // drive type 2, named by the PLASMA tag, then effect type 7 in slot 0 for the
                 // scorch, then the phaser, type 3, in slot 1. The twelve tokens go with a first
                 // sequencer argument of 5, the value also used by the triplet line LN-H02.
                 r.setDescriptionRu("Обожжённый ротор: вращающаяся линия, прожжённая SCORCH и "
                                    "закрученная фейзером.")
                     .setDescriptionEs("Un rotor chamuscado: una línea giratoria quemada por "
                                       "SCORCH y movida por un phaser.")
                     .setRange("G1-G2")
                     .setTempo(144)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Rotor", "Phaser", "12 steps", "PLASMA"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(550, 86, 74, 220, 0)
                     .drive(2, 55, 100, 0, 60)
                     .accent(70, 2)
                     .fxSlot(0, 7, 40, {55, 55, 30})
                     .fxSlot(1, 3, 40, {45, 55, 60, 45})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(5, 50, 50, 2, 7, 0)
                     .pattern("G1 A#1 G2^ G2 G2^~ G1 G1 G1~ G1 . G2^ G2")
                     .setValue("snd.out.volume", -6.1f);
             }},
            {"LN-F05",
             "A supercritical load: a two-bar line that builds to full DOSE in its second half.",
             [](FactoryPresetRecipe& r) {
                 // The second bar changes the first in three places: step 3 rises from B1 to C3,
                 // the rest on step 6 becomes an accented and slid B1, and the accent on step 9 is
                 // dropped. The string is split after step 20, and the space before the closing
                 // quote keeps A1^~ apart from the D2 that follows. With 32 tokens the line fills
                 // two bars of sixteen steps, which the description and the tag both state.
                 r.setDescriptionRu("Сверхкритическая нагрузка: двухтактовая линия, набирающая "
                                    "полный DOSE во второй половине.")
                     .setDescriptionEs("Una carga supercrítica: una línea de dos compases que "
                                       "llega a DOSE pleno en su segunda mitad.")
                     .setRange("A1-E3")
                     .setTempo(140)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Supercritical", "32 steps"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(25, false, false)
                     .filter(1000, 80, 62, 260, 20)
                     .drive(1, 60, 100, 0, 80)
                     .accent(80, 2)
                     .fxSlot(0, 4, 15, {50, 35, 45, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 55, 2, 9, 0)
                     .pattern("A1^ A2 B1 A1^~ D2 . . E3~ A1^ A1~ A1 . B1^ B1 E2 . A1^ A2 C3 A1^~ "
                              "D2 B1^~ . E3~ A1 A1~ A1 . B1^ B1 E2 .")
                     .setValue("snd.out.volume", -8.1f);
             }},
            {"LN-F06",
             "A runaway chain: the line plays in random order so the chain never repeats.",
             [](FactoryPresetRecipe& r) {
                 // The last sequencer argument selects the playing order: 3 here goes with the
                 // random order, while the other lines in the table pass 0. Since order is not
                 // kept, the pattern works as a pool of steps. Repeats in it act as weights: E1
                 // fills six of the sixteen steps and comes up most often. There are no rests, so
                 // the chance order never opens a gap, and nine accents keep it loud.
                 r.setDescriptionRu("Цепная реакция вразнос: линия играет в случайном порядке, и "
                                    "цепь никогда не повторяется.")
                     .setDescriptionEs("Una cadena desbocada: la línea suena en orden aleatorio y "
                                       "la cadena nunca se repite.")
                     .setRange("E1-B2")
                     .setTempo(143)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Runaway", "Random", "Evolving"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(500, 88, 76, 200, 0)
                     .drive(5, 55, 100, 0, 100)
                     .accent(75, 2)
                     .tweaks(60, 10, 20, 20)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 4, 3)
                     .pattern("E1~ A2^ B2~ E1^ E2^ E1^ E1~ F#1^ E1~ A2^ B2~ F#1^ E2^ E1~ E1~ F#1^")
                     .setValue("snd.out.volume", -9.8f);
             }},
            {"LN-M01", "Cold sediment: a sparse, low line that settles at the bottom of the mix.",
             [](FactoryPresetRecipe& r) {
                 // Only six of the sixteen steps sound, 1, 3, 4, 7, 12 and 15, and the longest
                 // silence is the four rests from step 8 to 11. With so few notes, the sub of 40
                 // carries much of the weight; this is the only line that passes true as the
                 // second sub argument. The modulator at rate 0.03 moves slowly enough that the
                 // same note can come back with a different brightness.
                 r.setDescriptionRu("Холодный осадок: редкая низкая линия, оседающая на дне микса.")
                     .setDescriptionEs("Sedimento frío: una línea escasa y grave que se posa en el "
                                       "fondo de la mezcla.")
                     .setRange("A1-A2")
                     .setTempo(118)
                     .addGenres({"Minimal Acid", "Dub Acid"})
                     .addCharacter({"Cold", "Sparse"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(40, true, true)
                     .filter(220, 70, 55, 400, 0)
                     .drive(0, 15, 100, -20, 0)
                     .modulator(0, 0, 0.03f, {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(2, 54, 60, 2, 9, 0)
                     .pattern("A1 . A2 B1^ . . E2 . . . . A1~ . . E2 .")
                     .setValue("snd.out.volume", -5.5f);
             }},
            {"LN-M02", "A deep leach: a dubby line dripping into a long, dark delay.",
             [](FactoryPresetRecipe& r) {
                 // Both halves are alike except for their first step, a slid G1 and then a C2, so
                 // the root sounds just once per pass. The echo in slot 0 has a third argument of
                 // 40 and is followed by type 5 in slot 1, which blurs what the echo leaves. Macro
                 // 2 is cleared and split over target 17 by 0.4 and target 4 by 0.3, the second
                 // being the target tied to a longer tail elsewhere.
                 r.setDescriptionRu(
                      "Глубокое выщелачивание: дабовая линия, стекающая в длинный тёмный дилей.")
                     .setDescriptionEs("Una lixiviación profunda: una línea dub que gotea en un "
                                       "delay largo y oscuro.")
                     .setRange("G1-D3")
                     .setTempo(116)
                     .addGenres({"Dub Acid"})
                     .addCharacter({"Deep", "Dub"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .sub(30, false, true)
                     .filter(190, 74, 70, 420, 0)
                     .drive(0, 20, 100, -30, 0)
                     .accent(45, 4)
                     .fxSlot(0, 4, 40, {65, 65, 15, 0})
                     .fxSlot(1, 5, 25, {80, 80, 70})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(2, 56, 55, 2, 7, 0)
                     .pattern("G1~ C3 A1 C2^~ . D3 A#1^~ . C2 C3 A1 C2^~ . D3 A#1^~ .")
                     .clearMacro(2)
                     .macroTarget(2, 0, 17, 0, 0.4, 0)
                     .macroTarget(2, 1, 4, 0, 0.3, 0)
                     .setValue("snd.out.volume", -3.9f);
             }},
            {"LN-M03", "A slow precipitate: a half-speed line of long notes slowly settling.",
             [](FactoryPresetRecipe& r) {
                 // Length is set in several places at once: a note length of 75 and a filter decay
                 // of 700 are both the highest in the table, and 112 is its slowest tempo. The
                 // first sequencer argument is 2, matching the half speed. This pattern alone uses
                 // the underscore mark, on steps 5, 6, 13, 14 and 15, and step 15 shows that it
                 // can follow a slide mark, as in E1~_.
                 r.setDescriptionRu("Медленный осадок: линия в половинном темпе из долгих нот, "
                                    "медленно оседающих.")
                     .setDescriptionEs("Un precipitado lento: una línea a media velocidad de notas "
                                       "largas que se asientan despacio.")
                     .setRange("D1-E2")
                     .setTempo(112)
                     .addGenres({"Minimal Acid", "Minimal"})
                     .addCharacter({"Slow"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(210, 68, 64, 700, 0)
                     .drive(0, 15, 100, -10, 0)
                     .accent(45, 5)
                     .slide(180)
                     .fxSlot(0, 5, 18, {60, 60, 60})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(2, 50, 75, 2, 2, 0)
                     .pattern("D2~ D1~ F1 . D1_ A1_ E2 . . D1~ D1 . D1_ A1_ E1~_ D1")
                     .setValue("snd.out.volume", -7.1f);
             }},
            {"LN-M04",
             "A murky isotope: a muddy line that EXPOSURE ages a little more with every macro "
             "turn.",
             [](FactoryPresetRecipe& r) {
                 // The mud comes from a filter starting at 150, the lowest in the table, and from
                 // a fourth drive value of -40, also the lowest. F1 on step 15 stands a semitone
                 // above the root and falls back to the accented E1 on step 16; it goes with 4 as
                 // the scale argument, as in the lines tagged Phrygian. Steps 5 to 7 and 13 to 14
                 // give the longer rise to E2.
                 r.setDescriptionRu("Мутный изотоп: грязноватая линия, которую EXPOSURE старит с "
                                    "каждым поворотом макроса.")
                     .setDescriptionEs("Un isótopo turbio: una línea fangosa que EXPOSURE envejece "
                                       "más con cada giro de macro.")
                     .setRange("E1-G2")
                     .setTempo(120)
                     .addGenres({"Minimal Acid"})
                     .addCharacter({"EXPOSURE", "Murky"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(150, 70, 72, 380, 0)
                     .drive(1, 30, 100, -40, 0)
                     .accent(50, 3)
                     .tweaks(40, 20, 0, 60)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 55, 4, 4, 0)
                     .pattern("E1^ G2 G1 E1 E1 E2^ E2 . E1^ A1^~ G1 E1 A1 E2^ F1~ E1^")
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.7, 0)
                     .setValue("snd.out.volume", -7.7f);
             }},
            {"LN-M05",
             "An echo-chamber drip: single drops of acid swallowed by a ping-pong delay and a big "
             "room.",
             [](FactoryPresetRecipe& r) {
                 // Seven steps are rests, four of them in a row from step 5 to 8, and that gap is
                 // where the delay can be heard. The echo ends in 100, the ping-pong setting
                 // shared with LN-R03, and slot 1 holds the big room, type 5 with a first value of
                 // 90. Here the volume is above zero, 0.6, the only such case in the table, so
                 // added drive or notes would have less room to spare.
                 r.setDescriptionRu("Капли в эхо-камере: одиночные капли кислоты тонут в "
                                    "пинг-понг-дилее и большом зале.")
                     .setDescriptionEs("Un goteo en cámara de eco: gotas sueltas de ácido tragadas "
                                       "por un delay ping-pong y una sala grande.")
                     .setRange("A1-E3")
                     .setTempo(114)
                     .addGenres({"Dub Acid"})
                     .addCharacter({"Echo"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(350, 84, 66, 240, 0)
                     .drive(0, 15, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 45, {65, 60, 40, 100})
                     .fxSlot(1, 5, 35, {90, 60, 100})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(10, 50, 40, 2, 9, 0)
                     .pattern("A1 . B1^ A2 . . . . A1 B1 B1^ A2 E3 B1^ . .")
                     .setValue("snd.out.volume", 0.6f);
             }},
            {"LN-M06", "Damp concrete: a dry, dead-room line with a short thud on every note.",
             [](FactoryPresetRecipe& r) {
                 // Eight tokens at a first sequencer argument of 1 pass twice through a bar of
                 // sixteen steps, so a change to one step is heard twice per bar. The thud comes
                 // from a filter decay of 160 joined with a sub of 35. Leaving the effect slots
                 // unset is part of the design, as a room effect would contradict the dead, dry
                 // sound that the texts and the Dry tag describe.
                 r.setDescriptionRu("Сырой бетон: сухая линия мёртвой комнаты с коротким глухим "
                                    "ударом на каждой ноте.")
                     .setDescriptionEs("Hormigón húmedo: una línea seca de sala muerta con un "
                                       "golpe sordo en cada nota.")
                     .setRange("F1-C2")
                     .setTempo(118)
                     .addGenres({"Minimal Acid", "Minimal"})
                     .addCharacter({"Dry", "Damp"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 45, 0, 0)
                     .sub(35, false, false)
                     .filter(240, 60, 60, 160, 0)
                     .drive(1, 35, 100, -30, 0)
                     .tweaks(45, 30, 0, 15)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 52, 45, 2, 5, 0)
                     .pattern("F1 . . F1^ F1~ G1 C2~ .")
                     .setValue("snd.out.volume", -8.5f);
             }},
            {"LN-E01", "A plasma break: a syncopated electro line on a broken rhythm.",
             [](FactoryPresetRecipe& r) {
                 // The sixteen steps are the same eight written twice, so an edit to one half has
                 // to be copied to the other or the break stops repeating evenly. The accented B1
                 // falls on steps 4 and 12, one step ahead of the beat, and the rests on 3, 6 and
                 // 8 break up the rest. That placement, and not swing, makes the syncopation,
                 // since the swing value is a straight 50.
                 r.setDescriptionRu(
                      "Плазменный брейк: синкопированная электро-линия на ломаном ритме.")
                     .setDescriptionEs(
                         "Un break de plasma: una línea electro sincopada sobre un ritmo roto.")
                     .setRange("A1-A2")
                     .setTempo(126)
                     .addGenres({"Electro"})
                     .addCharacter({"Breakbeat", "Syncopated"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 40, 0, 0)
                     .filter(520, 78, 66, 220, 0)
                     .drive(2, 40, 100, 10, 0)
                     .accent(65, 2)
                     .fxSlot(0, 4, 15, {45, 35, 50, 0})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 10, 9, 0)
                     .pattern("A1 A1 . B1^ A1 . A2 . A1 A1 . B1^ A1 . A2 .")
                     .setValue("snd.out.volume", -5.2f);
             }},
            {"LN-E02", "An arc welder: a buzzing pulse line sparking with ARC drive.",
             [](FactoryPresetRecipe& r) {
                 // The modulator here drives target 10, while in the other lines its first route
                 // goes to target 1, so it moves something other than the usual filter sweep. The
                 // oscillator width of 25 is the narrowest in the table and gives the pulse its
                 // buzz. Drive type 3 is ARC. D#2 on step 13 sets the top of the range, a semitone
                 // over the octave of the root, and D#1 on step 2 plays the same role below.
                 r.setDescriptionRu(
                      "Дуговой сварщик: жужжащая импульсная линия, искрящая драйвом ARC.")
                     .setDescriptionEs("Un soldador de arco: una línea de pulso zumbante que "
                                       "chispea con la saturación ARC.")
                     .setRange("D1-D#2")
                     .setTempo(125)
                     .addGenres({"Electro"})
                     .addCharacter({"ARC", "Buzzing"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(1, 25, 0, 0)
                     .filter(1300, 70, 55, 200, 20)
                     .drive(3, 55, 100, 20, 40)
                     .accent(70, 2)
                     .modulator(0, 4, 0.5f, {{10, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 4, 2, 0)
                     .pattern("D1 D#1 . D1 D1 G1 D2^ D2^~ G1 G1 . D1 D#2^ G1 . D2^~")
                     .setValue("snd.out.volume", -6.6f);
             }},
            {"LN-E03",
             "A shorted anode: a crushed electro line that sputters like a short circuit.",
             [](FactoryPresetRecipe& r) {
                 // This line sits an octave or more above most others: its lowest note is G2 and
                 // its peak, C4 on step 5, is the highest in the table. G2 fills eight of the
                 // twelve steps, so the sputter comes from the crusher, effect type 6 at 45, and
                 // from the accents on 3, 8 and 11. Twelve steps against a bar of sixteen put the
                 // accents in new places until the third bar ends.
                 r.setDescriptionRu("Замкнутый анод: дроблёная электро-линия, которая трещит, как "
                                    "короткое замыкание.")
                     .setDescriptionEs("Un ánodo en corto: una línea electro triturada que "
                                       "chisporrotea como un cortocircuito.")
                     .setRange("G2-C4")
                     .setTempo(124)
                     .addGenres({"Electro"})
                     .addCharacter({"Crushed", "Glitchy", "12 steps", "Sputtering"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(560, 82, 64, 220, 0)
                     .drive(1, 40, 100, 0, 0)
                     .accent(65, 2)
                     .fxSlot(0, 6, 45, {45, 35})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 45, 2, 7, 0)
                     .pattern("G2 G2~ A#2^ G2 C4 G2 D3 G2^ G2 G2 A#2^ G2")
                     .setValue("snd.out.volume", -4.6f);
             }},
            {"LN-E04", "A static discharge: a hissing, noisy electro line full of crackle.",
             [](FactoryPresetRecipe& r) {
                 // The noise is made by effect type 9 in slot 0, helped by a modulator whose rate
                 // of 6 is by far the fastest in the table, fast enough to be heard as a flutter
                 // and not as a sweep. All seven accents are on E2, so the upper octave crackles
                 // over a plain low part. With fifteen tokens the pattern starts one step earlier
                 // in each bar, as in LN-T06.
                 r.setDescriptionRu(
                      "Статический разряд: шипящая, шумная электро-линия, полная треска.")
                     .setDescriptionEs("Una descarga estática: una línea electro siseante y "
                                       "ruidosa llena de crujidos.")
                     .setRange("E1-E2")
                     .setTempo(127)
                     .addGenres({"Electro"})
                     .addCharacter({"Static", "Noise", "15 steps", "Crackling"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(1400, 64, 44, 240, 0)
                     .drive(2, 35, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 9, 40, {10, 70, 10, 50})
                     .modulator(2, 5, 6, {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 4, 0)
                     .pattern("E2 E2^ E2^ E2^ G1 . G1 E1 E2 E2^ E2^ E2^ E1 E2^ G1")
                     .setValue("snd.out.volume", -5.1f);
             }},
            {"LN-E05", "Ionized funk: a slapping electro-funk line with slides on the pickups.",
             [](FactoryPresetRecipe& r) {
                 // Five of the twelve steps are rests, which gives the slap its space, and both
                 // accents are on E2, at steps 4 and 12. Accent and octave jump thus come
                 // together, and step 12 leads into the E1 at the start of the next pass. The
                 // slides are on steps 5 and 10, with a slide time of 70, the shortest in the
                 // table, so they stay quick. A swing of 58 loosens the timing.
                 r.setDescriptionRu("Ионизированный фанк: шлёпающая электро-фанковая линия со "
                                    "слайдами на затактах.")
                     .setDescriptionEs("Funk ionizado: una línea electro-funk de slap con ligados "
                                       "en las anacrusas.")
                     .setRange("E1-E2")
                     .setTempo(118)
                     .addGenres({"Electro", "Funk", "Blues"})
                     .addCharacter({"Funky", "Slap", "12 steps", "Dorian"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .oscillator(0, 50, 0, 0)
                     .filter(500, 74, 70, 200, 20)
                     .drive(0, 30, 100, 10, 0)
                     .accent(70, 2)
                     .slide(70)
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 58, 50, 12, 4, 0)
                     .pattern("E1 . . E2^ E1~ . E1 . E1 A1~ . E2^")
                     .setValue("snd.out.volume", -1.6f);
             }},
            {"LN-E06",
             "Electrolysis: a line split wide, its halves pulled apart by a stereo Haas effect.",
             [](FactoryPresetRecipe& r) {
                 // Width comes entirely from effect type 10 in slot 0, whose third argument is
                 // 100, the highest in the table; LN-R03 uses the same type at 60, beneath an
                 // echo. No second slot is filled, so nothing hides the split. The halves of the
                 // pattern differ at two points: the slid G1 of step 4 becomes G2 on step 12, and
                 // the rest on step 7 becomes an accented G1 on step 15.
                 r.setDescriptionRu("Электролиз: линия, разведённая вширь, её половины растащены "
                                    "стерео-эффектом Хааса.")
                     .setDescriptionEs("Electrólisis: una línea abierta en estéreo, sus mitades "
                                       "separadas por un efecto Haas.")
                     .setRange("D1-G2")
                     .setTempo(122)
                     .addGenres({"Electro"})
                     .addCharacter({"Split", "Width", "Haas"})
                     .setMacroHint(0, "squelch up")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato")
                     .filter(720, 72, 52, 240, 0)
                     .drive(2, 45, 100, 0, 20)
                     .accent(65, 2)
                     .tweaks(55, 10, 0, 20)
                     .fxSlot(0, 10, 100, {85, 40})
                     .modulator(0, 1, 0.0667f, {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 2, 0)
                     .pattern("D1^ D1^~ G1 G1~ D1 D1 . . D1^ D1^~ G1 G2 D1 D1 G1^ .")
                     .setValue("snd.out.volume", -1.4f);
             }},
        });
}

} // namespace voskar
