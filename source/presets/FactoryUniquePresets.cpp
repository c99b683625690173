// The unique sounds: one idea each, across every category.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Appends the fifty presets UN-01 to UN-50 to list through one call that takes them as a table.
// Each entry pairs an id and an English description with a callback that fills a
// FactoryPresetRecipe in one chain: texts and tags first, then sound settings, then the notes
// where the preset has its own line. Seven entries add a second callback that works on the Preset
// itself, to set a sixteen-value shape or step locks. Notes are written as step text and follow
// the parsing rules of writeStepText. The callbacks capture nothing, so no entry depends on
// another.
void addUniquePresets(std::vector<Preset>& list)
{
    // Some rules hold across the table. A recipe calls setTempo exactly when it also has a pattern
    // or an arpeggiator; the others leave the tempo unset. sequencer and pattern come as a pair,
    // and the fifth sequencer number is the semitone of the pattern's first note: UN-34 starts on
    // B2 and passes 11, UN-31 starts on C3 and passes 0. A modulator whose second argument is 6
    // comes with a drawnShape call or a setCustomShape callback, and its preset carries the "Drawn
    // MOTION" tag. Changing one side of such a pair means changing the other.
    addCataloguePresets(
        list, FactoryBuilder::unique,
        {
            {"UN-01",
             "An unbound isotope: ISOTOPE VK-9HXR-P3TA and high EXPOSURE let every step wander off "
             "its grid.",
             [](FactoryPresetRecipe& r) {
                 // The isotope code is written four times, once in the isotope call and once in
                 // each of the three descriptions, so a new code has to go into all of them. The
                 // same goes for the other presets tagged "EXPOSURE". The pattern gives 16 steps
                 // with rests at 2, 4, 7 and 15, and its lowest and highest notes, A1 and A2, are
                 // the ones named in setRange. "A2^" becomes semitone 9, octave 0, with the gate
                 // and DOSE flags; "A1" is the same semitone at octave -1.
                 r.setDescriptionRu("Свободный изотоп: ISOTOPE VK-9HXR-P3TA и высокий EXPOSURE "
                                    "позволяют каждому шагу уходить с сетки.")
                     .setDescriptionEs("Un isótopo libre: ISOTOPE VK-9HXR-P3TA y una EXPOSURE alta "
                                       "dejan que cada paso se salga de la rejilla.")
                     .setRange("A1-A2")
                     .setTempo(126)
                     .addGenres({"Acid House", "Rave"})
                     .addCharacter({"Unique", "EXPOSURE", "Unbound"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-9HXR-P3TA", 70)
                     .filter(380, 84, 66, 280, 0)
                     .drive(0, 30, 100, 0, 0)
                     .accent(60, 3)
                     .slide(90)
                     .fxSlot(0, 4, 18, {55, 40, 50, 0})
                     .modulator(0, 1, rateAtStep(3), {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 56, 50, 2, 9, 0)
                     .pattern("A2^ . C2^ . C2 A1 . A2~ A2^ E2~ A1 D2 C2 A1 . A1")
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.3, 0)
                     .setValue("snd.out.volume", -6.6f);
             }},
            {"UN-02",
             "An unlit fuse kit: the line plays a drum kit of kicks, clicks and zaps from one "
             "voice.",
             [](FactoryPresetRecipe& r) {
                 // The kit is made by pitch alone: one voice jumps between C1 and C4, and those
                 // jumps stand in for different drums. The octave digits 1 to 4 become -1, 0, 1
                 // and 2, which is the whole range a step can hold, so C4 is the top C; "C5" would
                 // be clamped to the same note. All 16 steps sound, since there is no "." in the
                 // text, and nine of them carry "^". No step has a "~", so the notes are struck
                 // separately.
                 r.setDescriptionRu("Незажжённый набор запалов: линия играет ударную установку из "
                                    "бочек, щелчков и разрядов одним голосом.")
                     .setDescriptionEs("Un kit de mechas apagadas: la línea toca una batería de "
                                       "bombos, clics y chispazos con una sola voz.")
                     .setRange("C1-C4")
                     .setTempo(128)
                     .addGenres({"Breakbeat", "Breaks"})
                     .addCharacter({"Unique", "Kit"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .phaseMode()
                     .oscillator(1, 50, 0, 0)
                     .sub(60, false, true)
                     .filter(150, 70, 95, 60, 0)
                     .slide(90)
                     .drive(3, 40, 100, 20, 100)
                     .accent(85, 0.5)
                     .tweaks(60, 40, 20, 10)
                     .fxSlot(0, 6, 20, {60, 10})
                     .modulator(2, 5, rateAtStep(10), {{1, 30}}, 2, 1, false, false, 0)
                     .sequencer(1, 52, 30, 0, 0, 0)
                     .pattern("C1 C2^ G1 G2^ C1^ G2^ C2 C2^ C1 C2^ C4 G2^ C3 G2^ C2 C2^")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -6.9f);
             }},
            {"UN-03",
             "An unshielded vowel: a drawn shape bends the resonance into wah-like vowels on each "
             "step.",
             [](FactoryPresetRecipe& r) {
                 // The drawn shape starts and ends at 0, so one pass meets the next without a
                 // jump, and in between it peaks three times at 0.8, 1 and 0.6. The single
                 // modulator feeds two targets, the first with 70 and the second with 15, so both
                 // move together but by very different amounts. The 16 steps all lie between D1
                 // and A1, which makes every sounding step octave -1; the rests fall on steps 8
                 // and 16 and the one "^" on step 5.
                 r.setDescriptionRu("Незащищённая гласная: нарисованная форма изгибает резонанс в "
                                    "вау-подобные гласные на каждом шаге.")
                     .setDescriptionEs("Una vocal sin blindaje: una forma dibujada dobla la "
                                       "resonancia en vocales tipo wah en cada paso.")
                     .setRange("D1-A1")
                     .setTempo(124)
                     .addGenres({"Acid House", "Funk"})
                     .addCharacter({"Unique", "Drawn MOTION", "Vowel", "Wah"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(500, 88, 40, 400, 20)
                     .slide(100)
                     .drive(1, 30, 100, 10, 0)
                     .accent(55, 3)
                     .fxSlot(0, 1, 25, {35, 40, 50, 50})
                     .modulator(0, 6, rateAtStep(7), {{1, 70}, {2, 15}}, 0, 1, false, false, 0)
                     .drawnShape({0, 0.8f, 0.4f, 1, 0.2f, 0.6f, 0})
                     .sequencer(1, 56, 55, 3, 2, 0)
                     .pattern("D1~ E1 G1 F1 D1^ D1 G1 . E1 D1~ G1 F1 A1 D1 G1 .")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -3.6f);
             }},
            {"UN-04",
             "An unrung glass bell: a struck, ringing tone from a high resonance and a bright "
             "plate.",
             [](FactoryPresetRecipe& r) {
                 // This is a sound to be played by hand: it has no pattern, arpeggiator or tempo,
                 // and setRange names the keys it is meant for instead of the extremes of a
                 // written line. The high second filter number, 92, goes with the ringing
                 // described in the text. clearMacro(3) stands before macroTarget(3, ...) and
                 // should stay there, so that the clearing cannot take the new target with it. The
                 // hint texts are set by separate calls and have to be kept in agreement with the
                 // targets by hand.
                 r.setDescriptionRu("Неударенный стеклянный колокол: ударный звенящий тон из "
                                    "высокого резонанса и яркого плейта.")
                     .setDescriptionEs("Una campana de cristal sin tañer: un tono golpeado y "
                                       "resonante de una resonancia alta y una placa brillante.")
                     .setRange("A3-A4")
                     .addGenres({"Cinematic", "Orchestral"})
                     .addCharacter({"Unique", "Bell", "Glassy", "Ringing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 20, 12, 0)
                     .filter(2400, 92, 60, 900, 100)
                     .accent(50, 1)
                     .vibrato(6, 5)
                     .tweaks(60, 0, 0, 500)
                     .modulator(0, 0, 5.5, {{10, 20}}, 2, 0, true, false, 0)
                     .fxSlot(0, 11, 55, {80, 80, 90, 10})
                     .fxSlot(1, 1, 30, {20, 30, 50, 40})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.3, 0)
                     .density(40)
                     .setValue("snd.out.volume", -12.9f);
             }},
            {"UN-05",
             "An underlit sump: the darkest, heaviest sub in the library, MELTDOWN far below the "
             "cutoff.",
             [](FactoryPresetRecipe& r) {
                 // The first filter number, 120, is the lowest in the table, in keeping with the
                 // claim to be the darkest sound; a darker preset added later would make the three
                 // descriptions untrue. Macro 0 is cleared and given two targets with amounts 0.3
                 // and -0.3, so turning it up raises one and lowers the other by the same share.
                 // If one amount is changed, the balance between the two goes with it.
                 r.setDescriptionRu("Тёмный отстойник: самый тёмный и тяжёлый саб в библиотеке, "
                                    "MELTDOWN далеко под срезом.")
                     .setDescriptionEs("Un sumidero en penumbra: el sub más oscuro y pesado de la "
                                       "biblioteca, MELTDOWN muy por debajo del corte.")
                     .setRange("E1-E2")
                     .addGenres({"Sub", "Bass Music"})
                     .addCharacter({"Unique", "Sub", "Dark"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, -12, 0)
                     .sub(100, true, true)
                     .filter(120, 30, 20, 1200, 0)
                     .drive(5, 65, 100, -60, 300)
                     .tweaks(40, 80, 30, 100)
                     .accent(40, 5)
                     .modulator(0, 0, 0.1, {{1, 20}}, 2, 0, true, false, 0)
                     .fxSlot(0, 8, 100, {80, 40, 30, 30})
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.3, 0)
                     .macroTarget(0, 1, 11, 0, -0.3, 0)
                     .setValue("snd.out.volume", -7.4f);
             }},
            {"UN-06",
             "An unending chain reaction: a random direction and chance steps keep it multiplying.",
             [](FactoryPresetRecipe& r) {
                 // The last sequencer number is 3 here and 0 in the other patterns of the table,
                 // which makes it the setting that sets this line apart from an ordinary run. The
                 // text has 16 tokens and no rest. Marks add up in any order: "E1^~" on step 14
                 // holds gate, DOSE and slide at once, because each mark is taken out of the token
                 // and its flag is OR-ed in before the note name is read.
                 r.setDescriptionRu("Бесконечная цепная реакция: случайное направление и шаги с "
                                    "шансом не дают ей остановиться.")
                     .setDescriptionEs("Una reacción en cadena sin fin: dirección aleatoria y "
                                       "pasos de azar la mantienen multiplicándose.")
                     .setRange("E1-G2")
                     .setTempo(135)
                     .addGenres({"Hard Acid"})
                     .addCharacter({"Unique", "Runaway"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(550, 90, 75, 200, 0)
                     .slide(110)
                     .drive(5, 60, 100, 0, 100)
                     .accent(80, 2)
                     .tweaks(60, 10, 20, 15)
                     .fxSlot(0, 7, 30, {50, 50, 30})
                     .modulator(0, 2, rateAtStep(9), {{1, 30}}, 2, 1, false, false, 0)
                     .sequencer(1, 50, 50, 4, 4, 3)
                     .pattern("E1^ E1 E2 E2 A1 E1 E1 G2 A1 E2~ E2 E1 A1 E1^~ E1 G2")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -7.6f);
             }},
            {"UN-07",
             "An unsettled compound: gate, slide and DOSE lanes of 13, 7 and 5 steps never settle "
             "on one bar.",
             [](FactoryPresetRecipe& r) {
                 // rowLengths has to follow pattern. Writing the step text sets the length and all
                 // six row lengths to the number of tokens, 16 here, and switches the polymetric
                 // flag off, so row lengths given earlier would be lost. The 13, 7 and 5 share no
                 // factor, which means the three lanes return to a common start after 13 * 7 * 5 =
                 // 455 steps, far beyond one bar of 16. The same three numbers appear in all three
                 // descriptions.
                 r.setDescriptionRu("Неустойчивое соединение: дорожки гейта, слайда и DOSE из 13, "
                                    "7 и 5 шагов никогда не ложатся в один такт.")
                     .setDescriptionEs("Un compuesto inestable: los carriles de gate, ligado y "
                                       "DOSE de 13, 7 y 5 pasos nunca caben en un compás.")
                     .setRange("B1-D3")
                     .setTempo(128)
                     .addGenres({"Acid Techno"})
                     .addCharacter({"Unique", "Polymetric", "Unsettled"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(380, 86, 66, 260, 0)
                     .slide(120)
                     .drive(2, 35, 100, 0, 0)
                     .accent(65, 2)
                     .fxSlot(0, 4, 15, {55, 35, 50, 0})
                     .modulator(0, 1, rateAtStep(4), {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 9, 0)
                     .pattern("A2~ D2 A2 D3 B2 E2^~ B1~ A2^ C2 D2 A2 D3 . E2^~ C2 A2^")
                     .rowLengths(16, 16, 13, 7, 5, 16)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -9.1f);
             }},
            {"UN-08",
             "An unvented pressure: noise and a sub build behind a closed filter that hisses and "
             "strains.",
             [](FactoryPresetRecipe& r) {
                 // The noise amount of 60 is the largest in the table and carries the hiss, with
                 // the sub below it. One modulator drives two targets by 50 and 30, so both build
                 // up on the same curve and cannot drift apart. Macro 0 is cleared and left with a
                 // single target at 0.5, a stronger pull than the 0.3 used for the same target in
                 // UN-05. There is no written line, so the recipe sets no tempo.
                 r.setDescriptionRu("Непроветренное давление: шум и саб нарастают за закрытым "
                                    "фильтром, который шипит и напрягается.")
                     .setDescriptionEs("Una presión sin purgar: ruido y sub crecen tras un filtro "
                                       "cerrado que sisea y se tensa.")
                     .setRange("C2-C3")
                     .addGenres({"Cinematic"})
                     .addCharacter({"Unique", "Pressure", "Hissing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .noise(60)
                     .sub(40, false, true)
                     .filter(400, 85, 20, 2500, 0)
                     .drive(1, 40, 80, -20, 0)
                     .tweaks(50, 20, 0, 400)
                     .modulator(0, 2, 0.15, {{1, 50}, {12, 30}}, 1, 0, false, false, 0)
                     .fxSlot(0, 5, 40, {85, 50, 100})
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.5, 0)
                     .setValue("snd.out.volume", -4.5f);
             }},
            {"UN-09",
             "An unquiet lattice: a stepped sixteen-point shape ticks the filter of a soft pad "
             "like a clock.",
             [](FactoryPresetRecipe& r) {
                 // The modulator only selects the custom shape with its 6; the points themselves
                 // come from the second callback below. Removing that callback would leave the
                 // modulator without the shape this preset is described by. Macro 2 is cleared and
                 // given the targets 4 and 14 with 0.5 and 0.4, a pair that returns in many
                 // entries, although the hint here reads "longer swells" and not "longer notes and
                 // slides".
                 r.setDescriptionRu("Беспокойная решётка: ступенчатая форма из шестнадцати точек "
                                    "отстукивает фильтр мягкого пэда, как часы.")
                     .setDescriptionEs("Una celosía inquieta: una forma escalonada de dieciséis "
                                       "puntos marca el filtro de un pad suave como un reloj.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient", "Minimal"})
                     .addCharacter({"Unique", "Drawn MOTION", "Lattice"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(700, 60, 10, 2500, 40)
                     .tweaks(45, 0, 0, 450)
                     .vibrato(8, 4)
                     .modulator(0, 6, 0.25, {{1, 45}}, 2, 0, false, false, 0)
                     .fxSlot(0, 5, 40, {80, 50, 100})
                     .drive(0, 20, 100, 0, 0)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -3.7f);
             },
             [](Preset& p) {
                 // Sixteen values, one for each point the description speaks of. They alternate
                 // low and high throughout: 0 to 0.5, down to 0.25, up to 0.75, down to 0.1 and so
                 // on, and the last value, 1, falls back to the first, 0. That alternation is the
                 // tick and tock. When values are edited, each second one has to stay above both
                 // its neighbours or the clock loses a beat.
                 setCustomShape(p, {0, 0.5f, 0.25f, 0.75f, 0.1f, 0.6f, 0.35f, 0.9f, 0, 0.45f, 0.2f,
                                    0.8f, 0.15f, 0.55f, 0.3f, 1});
             }},
            {"UN-10",
             "An unreeled tape: a lead with wow and flutter, ISOTOPE VK-TAPE-5WWF aging it like "
             "worn tape.",
             [](FactoryPresetRecipe& r) {
                 // Two movements of different speed make the tape effect: the vibrato with 0.8,
                 // the lowest second number given to vibrato in the table, and a modulator at rate
                 // 6 with a small amount of 3. The first gives the slow wow, the second the quick
                 // flutter. The isotope amount of 80 is the highest of the eight presets that use
                 // one. Its code also stands in the English, Russian and Spanish texts and must
                 // match there.
                 r.setDescriptionRu("Размотанная плёнка: лид с детонацией, ISOTOPE VK-TAPE-5WWF "
                                    "старит его, как изношенную плёнку.")
                     .setDescriptionEs("Una cinta desenrollada: un lead con wow y flutter, ISOTOPE "
                                       "VK-TAPE-5WWF lo envejece como cinta gastada.")
                     .setRange("A2-A4")
                     .addGenres({"Lo-Fi", "Chill"})
                     .addCharacter({"Unique", "EXPOSURE", "Tape", "Wow and flutter"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-TAPE-5WWF", 80)
                     .filter(1500, 35, 25, 900, 50)
                     .vibrato(14, 0.8)
                     .modulator(0, 7, 6, {{9, 3}}, 2, 0, true, false, 0)
                     .drive(0, 30, 100, -40, 0)
                     .tweaks(50, 0, 0, 200)
                     .fxSlot(0, 6, 25, {70, 5})
                     .fxSlot(1, 8, 60, {55, 50, 50, 30})
                     .clearMacro(3)
                     .macroTarget(3, 0, 15, 0, 0.3, 0)
                     .density(60)
                     .setValue("snd.out.volume", -12.8f);
             }},
            {"UN-11",
             "An undecayed choir: a vowel-like pad that sings under a chorus and a slow vibrato.",
             [](FactoryPresetRecipe& r) {
                 // The modulator moves two targets at once, by 20 and 15, at the slow rate of 0.2,
                 // which keeps a held chord from standing still. The two effects use slots 0 and
                 // 1; giving both the same slot number would make them compete for one place.
                 // Macro 3 is cleared and then gets one target at 0.5, the one UN-36 also uses for
                 // its fourth macro, there with 0.4.
                 r.setDescriptionRu("Нераспавшийся хор: пэд, похожий на гласную, поёт под хорусом "
                                    "и медленным вибрато.")
                     .setDescriptionEs("Un coro sin decaer: un pad de tipo vocal que canta bajo un "
                                       "chorus y un vibrato lento.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient", "Cinematic"})
                     .addCharacter({"Unique", "Choir"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(900, 70, 10, 2500, 50)
                     .sub(20, false, true)
                     .vibrato(20, 4.5)
                     .tweaks(45, 0, 0, 500)
                     .modulator(1, 0, 0.2, {{2, 20}, {1, 15}}, 2, 0, true, false, 0)
                     .fxSlot(0, 1, 50, {30, 60, 50, 60})
                     .fxSlot(1, 11, 40, {75, 50, 90, 20})
                     .drive(0, 25, 100, 0, 0)
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.5, 0)
                     .setValue("snd.out.volume", -0.3f);
             }},
            {"UN-12",
             "An unsteady Geiger: a crackling line whose steps trip at random, ISOTOPE "
             "VK-GE2G-ERCK.",
             [](FactoryPresetRecipe& r) {
                 // Half of the 16 steps are rests, with four in a row on steps 12 to 15, so the
                 // clicks come in loose groups. The dots at those places are needed, because the
                 // position of a note is simply its place among the tokens: dropping one dot would
                 // pull F#2 forward and shorten the pattern to 15. "F#2" becomes semitone 6, since
                 // the names are tried from B down and "F#" is reached before "F".
                 r.setDescriptionRu("Неустойчивый Гейгер: трещащая линия со случайными сбоями "
                                    "шагов, ISOTOPE VK-GE2G-ERCK.")
                     .setDescriptionEs("Un Geiger inestable: una línea crepitante cuyos pasos "
                                       "tropiezan al azar, ISOTOPE VK-GE2G-ERCK.")
                     .setRange("A1-G2")
                     .setTempo(130)
                     .addGenres({"Glitch", "IDM"})
                     .addCharacter({"Unique", "EXPOSURE"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-GE2G-ERCK", 60)
                     .noise(15)
                     .filter(1600, 70, 60, 120, 30)
                     .slide(130)
                     .drive(3, 30, 100, 10, 0)
                     .accent(70, 1)
                     .fxSlot(0, 9, 50, {5, 60, 5, 40})
                     .modulator(0, 5, rateAtStep(12), {{1, 40}}, 2, 0, false, false, 0)
                     .sequencer(0, 50, 30, 2, 4, 0)
                     .pattern("E2 . B1 . . G2~ . F#2 E2 A1 B1 . . . . F#2")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -1.6f);
             }},
            {"UN-13",
             "An unclocked pendulum: a drawn swing moves the filter slower than the line, out of "
             "step.",
             [](FactoryPresetRecipe& r) {
                 // The rate is a plain 0.37 and not a rateAtStep value, in line with a swing that
                 // is out of step with the line; replacing it with a step rate would work against
                 // the description. The drawn shape reads the same in both directions, 0, 0.3,
                 // 0.8, 1 and back, so the way up mirrors the way down and the ends meet at 0. Of
                 // the 16 steps five are rests, and D3 on step 9 is the single highest note.
                 r.setDescriptionRu("Маятник без часов: нарисованный взмах двигает фильтр "
                                    "медленнее линии, не в такт.")
                     .setDescriptionEs("Un péndulo sin reloj: un vaivén dibujado mueve el filtro "
                                       "más lento que la línea, a destiempo.")
                     .setRange("G1-D3")
                     .setTempo(120)
                     .addGenres({"Minimal", "Ambient"})
                     .addCharacter({"Unique", "Drawn MOTION", "Pendulum"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(230, 80, 70, 320, 0)
                     .drive(0, 20, 100, 0, 0)
                     .accent(50, 3)
                     .slide(120)
                     .fxSlot(0, 4, 22, {45, 45, 50, 1})
                     .modulator(0, 6, 0.37f, {{1, 55}}, 2, 0, false, false, 0)
                     .drawnShape({0, 0.3f, 0.8f, 1, 0.8f, 0.3f, 0})
                     .sequencer(10, 50, 55, 2, 7, 0)
                     .pattern("G1 A1 G1^ . A#2 . G2 . D3 C2 C2~ . A#2 . G2 A1")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -6.8f);
             }},
            {"UN-14",
             "An untamed catalyst: full resonance, full DOSE and a slide on almost every step.",
             [](FactoryPresetRecipe& r) {
                 // The second filter number, 95, and the first accent number, also 95, are the
                 // highest in the table, which is what "full" means in the description. Of the 16
                 // steps 14 sound and nine of those have "~". Steps 4 to 8 form an unbroken run of
                 // slides, and step 16 has one too, just before the pattern starts again on D2.
                 // Adding a rest inside that run would split it in two.
                 r.setDescriptionRu("Необузданный катализатор: полный резонанс, полный DOSE и "
                                    "слайд почти на каждом шаге.")
                     .setDescriptionEs("Un catalizador indomable: resonancia plena, DOSE pleno y "
                                       "un ligado en casi cada paso.")
                     .setRange("F1-G2")
                     .setTempo(136)
                     .addGenres({"Hard Acid", "Acid Techno"})
                     .addCharacter({"Unique", "Untamed"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(400, 95, 80, 240, 0)
                     .drive(1, 55, 100, 0, 80)
                     .accent(95, 1)
                     .slide(100)
                     .fxSlot(0, 4, 15, {55, 35, 50, 0})
                     .modulator(0, 1, rateAtStep(5), {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 60, 2, 2, 0)
                     .pattern("D2 F1^ . D2~ G1^~ A1~ D2^~ F2^~ D2 G1^ . D2~ G1^~ F1~ G2^ F2^~")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -12.2f);
             }},
            {"UN-15",
             "An unfolding spectrum: EVOLVE reshapes the line every four bars while the filter "
             "slowly opens.",
             [](FactoryPresetRecipe& r) {
                 // evolve gets 2 as its first argument where the text promises a change every four
                 // bars, while UN-21 passes 0 and promises one every bar, so the argument and the
                 // three descriptions have to change together. As in UN-21, "seq.mut.mode" is set
                 // to 2 first. The starting pattern says its phrase twice: steps 9 to 15 repeat
                 // steps 1 to 7, and only the end differs, with D3 on step 16 where step 8 is a
                 // rest.
                 r.setDescriptionRu("Раскрывающийся спектр: EVOLVE меняет линию каждые четыре "
                                    "такта, пока фильтр медленно открывается.")
                     .setDescriptionEs("Un espectro que se despliega: EVOLVE cambia la línea cada "
                                       "cuatro compases mientras el filtro se abre.")
                     .setRange("A1-D3")
                     .setTempo(124)
                     .addGenres({"Acid Trance", "Trance"})
                     .addCharacter({"Unique", "EVOLVE", "Evolving", "Spectrum"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(260, 80, 66, 320, 0)
                     .slide(90)
                     .drive(0, 25, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 5, 18, {60, 40, 80})
                     .setValue("seq.mut.mode", 2)
                     .evolve(2, 18)
                     .modulator(0, 2, rateAtStep(1), {{1, 60}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 55, 3, 9, 0)
                     .pattern("A2^ A1 B1~ A1 C3 B1 . . A2^ A1 B1~ A1 C3 B1 . D3")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -6.1f);
             }},
            {"UN-16", "An unseen tracer: a thin, whistling lead that slides in from nowhere.",
             [](FactoryPresetRecipe& r) {
                 // Two numbers stand at the edge of what the table uses: the second oscillator
                 // number, 12, is the lowest and goes with the thin tone, and slide(300) is the
                 // highest and gives the long glide into a note. Since there is no pattern with
                 // "~" marks, that glide depends on how the keys are played. The filter starts
                 // high, at 2600, so little low end is left to fill out the sound.
                 r.setDescriptionRu("Невидимый трассер: тонкий свистящий лид, который въезжает "
                                    "слайдом из ниоткуда.")
                     .setDescriptionEs("Un trazador invisible: un lead fino y silbante que entra "
                                       "deslizándose de la nada.")
                     .setRange("A3-A4")
                     .addGenres({"Electro", "Cinematic"})
                     .addCharacter({"Unique", "Thin"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 12, 0, 0)
                     .filter(2600, 70, 20, 1200, 80)
                     .slide(300)
                     .vibrato(16, 6)
                     .accent(50, 3)
                     .drive(3, 30, 60, 30, 0)
                     .modulator(2, 0, 5, {{10, 15}}, 2, 0, true, false, 0)
                     .fxSlot(0, 4, 30, {55, 45, 70, 100})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -3.7f);
             }},
            {"UN-17",
             "An unpaired electron: a restless pulse bass, ISOTOPE VK-E2EC-TRN5 pulling each note "
             "apart.",
             [](FactoryPresetRecipe& r) {
                 // This is the one entry that clears and refills macro 1, the one hinted as "more
                 // grit"; the other three keep what they had. The index appears in both calls, and
                 // changing it in one alone would empty one macro and add a target to another. The
                 // isotope amount is a moderate 50, shared with UN-33. The code in the isotope
                 // call is repeated in all three descriptions.
                 r.setDescriptionRu("Неспаренный электрон: беспокойный импульсный бас, ISOTOPE "
                                    "VK-E2EC-TRN5 растаскивает каждую ноту.")
                     .setDescriptionEs("Un electrón desapareado: un bajo de pulso inquieto, "
                                       "ISOTOPE VK-E2EC-TRN5 separa cada nota.")
                     .setRange("A1-A2")
                     .addGenres({"Electro", "Bass Music"})
                     .addCharacter({"Unique", "EXPOSURE", "Unpaired"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-E2EC-TRN5", 50)
                     .oscillator(1, 30, 0, 0)
                     .filter(600, 70, 60, 260, 0)
                     .accent(60, 2)
                     .drive(2, 45, 100, 0, 60)
                     .modulator(0, 4, 3, {{10, 30}}, 2, 0, true, false, 0)
                     .fxSlot(0, 10, 50, {70, 10})
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.3, 0)
                     .setValue("snd.out.volume", -6.1f);
             }},
            {"UN-18",
             "An undiluted dub: sparse low stabs thrown into a long dub delay and a dark room.",
             [](FactoryPresetRecipe& r) {
                 // Only five of the 16 steps sound: G1 twice, D3 on step 6 and G1 twice again. The
                 // space between them belongs to the two effects. The six dots at the end are not
                 // padding that can be trimmed, because the pattern length is the number of tokens
                 // written: without them the line would loop after 10 steps. Macro 2 differs from
                 // most entries here, with targets 17 and 4 at 0.3 each.
                 r.setDescriptionRu("Неразбавленный даб: редкие низкие удары, брошенные в длинный "
                                    "даб-дилей и тёмную комнату.")
                     .setDescriptionEs("Un dub sin diluir: golpes graves y escasos lanzados a un "
                                       "delay dub largo y una sala oscura.")
                     .setRange("G1-D3")
                     .setTempo(110)
                     .addGenres({"Dub", "Dub Acid"})
                     .addCharacter({"Unique", "Deep"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .sub(40, false, true)
                     .filter(220, 70, 50, 500, 0)
                     .slide(100)
                     .drive(0, 15, 100, -40, 0)
                     .accent(45, 4)
                     .fxSlot(0, 4, 50, {65, 70, 15, 0})
                     .fxSlot(1, 5, 35, {90, 80, 90})
                     .modulator(0, 0, rateAtStep(2), {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(2, 50, 60, 2, 7, 0)
                     .pattern("G1 G1 . . . D3 . . G1 G1 . . . . . .")
                     .clearMacro(2)
                     .macroTarget(2, 0, 17, 0, 0.3, 0)
                     .macroTarget(2, 1, 4, 0, 0.3, 0)
                     .setValue("snd.out.volume", -6.1f);
             }},
            {"UN-19", "An unearthed ore: a clanging metal hit with a crushed, gritty ring.",
             [](FactoryPresetRecipe& r) {
                 // Two modulators are set, with the first arguments 0 and 2, so the second call
                 // adds to the first and does not replace it. The second one uses the full
                 // negative amount, -100, on its target; UN-42 has a nearly identical one. "Mid"
                 // instead of two note names shows that setRange takes free text. At 5.6 the
                 // volume is the highest in the table, so a louder setting elsewhere in this
                 // recipe has the least room to spare.
                 r.setDescriptionRu("Выкопанная руда: лязгающий металлический удар с дроблёным, "
                                    "зернистым звоном.")
                     .setDescriptionEs("Un mineral desenterrado: un golpe metálico que retumba con "
                                       "un resonar triturado y áspero.")
                     .setRange("Mid")
                     .addGenres({"Foley", "Techno"})
                     .addCharacter({"Unique", "Metallic", "Clanging"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 15, 5, 40)
                     .noise(20)
                     .filter(3000, 70, 50, 300, 50)
                     .accent(80, 0.5)
                     .drive(4, 50, 100, 0, 0)
                     .tweaks(60, 0, 20, 40)
                     .modulator(0, 5, 25, {{9, 8}}, 2, 0, true, false, 0)
                     .fxSlot(0, 6, 45, {50, 40})
                     .phaseMode()
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .modulator(2, 2, 1.05f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 5.6f);
             }},
            {"UN-20", "An unmuted alarm: a drawn rise-and-fall shape sounds a two-tone alarm.",
             [](FactoryPresetRecipe& r) {
                 // The shape has just four values, two at 0 and two at 1. Repeating each value
                 // makes it stay at a level before it moves on, which gives two clear tones; {0,
                 // 1} alone would hold neither. The modulator's amount of 40 sets how far apart
                 // the two tones are, and its rate of 1.2 how quickly they alternate, so the alarm
                 // can be retuned without touching the shape.
                 r.setDescriptionRu("Незаглушённая тревога: нарисованная форма подъёма и спада "
                                    "звучит двухтональной тревогой.")
                     .setDescriptionEs("Una alarma sin silenciar: una forma dibujada de subida y "
                                       "bajada hace sonar una alarma de dos tonos.")
                     .setRange("C3-C4")
                     .addGenres({"Cinematic", "EDM"})
                     .addCharacter({"Unique", "Drawn MOTION", "Alarm"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .oscillator(1, 50, 0, 0)
                     .filter(2000, 50, 10, 2500, 50)
                     .accent(40, 3)
                     .drive(2, 30, 80, 0, 0)
                     .modulator(0, 6, 1.2, {{9, 40}}, 2, 0, true, false, 0)
                     .drawnShape({0, 0, 1, 1})
                     .fxSlot(0, 4, 30, {45, 40, 60, 1})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -11.5f);
             }},
            {"UN-21", "A locked hook with answers that EVOLVE rewrites every bar.",
             [](FactoryPresetRecipe& r) {
                 // The first four steps, "E2^ E2 G2 E2", are the hook, and the remaining twelve
                 // are the material that is rewritten. The hook stays fixed because of the step
                 // locks set in the second callback, so moving it within the text means moving the
                 // locks as well. The "seq.mut." names are plain strings that the compiler cannot
                 // check, and a misspelt one would only show when the preset is built or played.
                 // This is the one recipe that sets no "snd.out.volume".
                 r.setDescriptionRu(
                      "Закреплённый хук с ответами, которые EVOLVE переписывает каждый такт.")
                     .setDescriptionEs(
                         "Un gancho fijo con respuestas que EVOLVE reescribe en cada compás.")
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
                 // The lock numbers count from 0, as the steps of a pattern do, so {0, 1, 2, 3}
                 // stands for the first four tokens of the step text. Steps 5 to 16 stay open to
                 // change. A longer hook needs its further indices added here: one of six steps
                 // would be {0, 1, 2, 3, 4, 5}.
                 setStepLocks(p, {0, 1, 2, 3});
             }},
            {"UN-22", "An unclean room: a dirty line soaked in noise, CRUSH and a buzzing edge.",
             [](FactoryPresetRecipe& r) {
                 // The dirt comes from several sources at once, noise(20), a strong drive of 60
                 // and two effects in slots 0 and 1, so the sound can be cleaned or roughened at
                 // each of them separately. The pattern is an eight-step phrase played twice, with
                 // rests on 8 and 16. A single step differs: step 2 is "A1^" and step 10 is "A2",
                 // an octave higher and without DOSE.
                 r.setDescriptionRu(
                      "Грязная комната: грязная линия, пропитанная шумом, CRUSH и жужжащим краем.")
                     .setDescriptionEs("Una sala sucia: una línea sucia empapada de ruido, CRUSH y "
                                       "un filo zumbante.")
                     .setRange("E1-B2")
                     .setTempo(132)
                     .addGenres({"Hard Acid", "Breaks"})
                     .addCharacter({"Unique", "Dirty"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .noise(20)
                     .filter(500, 84, 70, 220, 0)
                     .slide(110)
                     .drive(4, 60, 100, 0, 60)
                     .accent(70, 2)
                     .fxSlot(0, 6, 40, {40, 30})
                     .fxSlot(1, 7, 30, {40, 50, 20})
                     .modulator(0, 2, rateAtStep(8), {{1, 25}}, 2, 1, false, false, 0)
                     .sequencer(1, 50, 50, 2, 4, 0)
                     .pattern("E1^ A1^ G1 B1 B2 E1 E2 . E1^ A2 G1 B1 B2 E1 E2 .")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -3.0f);
             }},
            {"UN-23", "An unfrozen vapor: a drawn thaw slowly lifts a glassy pad out of the cold.",
             [](FactoryPresetRecipe& r) {
                 // The shape climbs without ever falling back, and its steps grow from 0.05 to
                 // 0.25, so the rise is hardly noticeable at first and clear at the end. Unlike
                 // UN-13 it does not return to its starting value: it begins at 0 and stops at 1.
                 // The rate of 0.05 is the lowest written as a plain number in the table. Macro 3
                 // is cleared and gets two targets, told apart by the second arguments 0 and 1.
                 r.setDescriptionRu("Размороженный пар: нарисованная оттепель медленно поднимает "
                                    "стеклянный пэд из холода.")
                     .setDescriptionEs("Un vapor descongelado: un deshielo dibujado saca despacio "
                                       "un pad cristalino del frío.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient", "Drone"})
                     .addCharacter({"Unique", "Drawn MOTION", "Frozen"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .oscillator(1, 30, 0, 0)
                     .filter(500, 40, 10, 2500, 50)
                     .tweaks(45, 0, 0, 500)
                     .vibrato(6, 3)
                     .modulator(0, 6, 0.05, {{1, 70}}, 1, 0, false, false, 0)
                     .drawnShape({0, 0.05f, 0.15f, 0.3f, 0.5f, 0.75f, 1})
                     .fxSlot(0, 11, 50, {90, 30, 100, 40})
                     .fxSlot(1, 1, 30, {20, 50, 50, 50})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.3, 0)
                     .macroTarget(3, 1, 17, 0, 0.3, 0)
                     .density(50)
                     .setValue("snd.out.volume", -12.8f);
             }},
            {"UN-24",
             "An unanchored orbit: an up-and-down arpeggio circling wide across the stereo field.",
             [](FactoryPresetRecipe& r) {
                 // The line comes from the arpeggiator and the held keys, so there is no step text
                 // and the tempo serves the arpeggiator. The first argument is 2 for the
                 // up-and-down order named in the description; UN-49 passes 0 for its upward run
                 // and UN-28 passes 4 for a random one. The two effects sit in slots 0 and 1. The
                 // tag "Arp" is shared by the five presets that call arpeggiator and should be
                 // kept on any new one.
                 r.setDescriptionRu(
                      "Незаякоренная орбита: арпеджио вверх-вниз, широко кружащее по стереополю.")
                     .setDescriptionEs("Una órbita sin ancla: un arpegio arriba y abajo que gira "
                                       "amplio por el campo estéreo.")
                     .setRange("A2-A4")
                     .setTempo(126)
                     .addGenres({"Trance", "Progressive"})
                     .addCharacter({"Unique", "Arp", "Orbit", "Wide"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(800, 70, 60, 240, 40)
                     .accent(50, 3)
                     .drive(0, 25, 100, 0, 0)
                     .modulator(0, 0, 0.15, {{1, 30}}, 2, 0, true, false, 0)
                     .fxSlot(0, 4, 30, {45, 50, 55, 100})
                     .fxSlot(1, 10, 70, {80, 20})
                     .arpeggiator(2, 3, 1, 50, 50)
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4, 0)
                     .setValue("snd.out.volume", -6.3f);
             }},
            {"UN-25",
             "An unweighted mass: a huge, wide bass that swells under a slow, deep wobble.",
             [](FactoryPresetRecipe& r) {
                 // The wobble is one modulator at rate 1.0 with the large amount of 60, so its
                 // depth and speed are both set in that call. Macro 3 is cleared and left with a
                 // single target at 0.3. The slide value of 200 is the second highest in the table
                 // after UN-16, and with no pattern to mark slides it matters only through the way
                 // the keys are played. No tempo is set for the same reason.
                 r.setDescriptionRu("Невесомая масса: огромный широкий бас, набухающий под "
                                    "медленным глубоким покачиванием.")
                     .setDescriptionEs("Una masa ingrávida: un bajo enorme y amplio que crece bajo "
                                       "un vaivén lento y profundo.")
                     .setRange("E1-E2")
                     .addGenres({"Dubstep", "Dub"})
                     .addCharacter({"Unique", "Mass"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(0, 50, 0, 10)
                     .sub(60, false, false)
                     .filter(300, 75, 30, 1500, 0)
                     .drive(5, 45, 80, -20, 200)
                     .tweaks(45, 40, 20, 100)
                     .accent(40, 5)
                     .slide(200)
                     .modulator(0, 1, 1.0, {{1, 60}}, 2, 0, true, true, 0)
                     .fxSlot(0, 10, 60, {70, 15})
                     .clearMacro(3)
                     .macroTarget(3, 0, 1, 0, 0.3, 0)
                     .density(40)
                     .setValue("snd.out.volume", -9.9f);
             }},
            {"UN-26",
             "An uncoiled spring: a drawn bounce flings the pitch up and lets it settle like a "
             "spring.",
             [](FactoryPresetRecipe& r) {
                 // The nine values swing around 0.5 by ever less: up 0.5, down 0.3, up 0.3, down
                 // 0.15, up 0.15, down 0.05, up 0.05 and then 0.5 exactly. That shrinking distance
                 // makes the bounce settle, so a changed value should still lie closer to the
                 // middle than the swing before it. The same curve goes to two targets, with 60
                 // and 30, which ties the second movement to the bounce of the pitch.
                 r.setDescriptionRu("Распрямившаяся пружина: нарисованный отскок подбрасывает "
                                    "высоту и даёт ей осесть, как пружине.")
                     .setDescriptionEs("Un muelle desenrollado: un rebote dibujado lanza el tono "
                                       "arriba y lo deja asentarse como un resorte.")
                     .setRange("C2-C3")
                     .addGenres({"Cartoon", "Foley"})
                     .addCharacter({"Unique", "Drawn MOTION", "Boing", "Flanger"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .oscillator(1, 40, 0, 0)
                     .filter(1200, 75, 40, 600, 50)
                     .accent(50, 2)
                     .slide(60)
                     .drive(0, 20, 100, 0, 0)
                     .tweaks(50, 0, 0, 200)
                     .modulator(0, 6, 1.5, {{9, 60}, {1, 30}}, 1, 0, true, false, 0)
                     .drawnShape({0.5f, 1, 0.2f, 0.8f, 0.35f, 0.65f, 0.45f, 0.55f, 0.5f})
                     .fxSlot(0, 2, 30, {40, 50, 70, 50})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .density(55)
                     .setValue("snd.out.volume", -11.5f);
             }},
            {"UN-27",
             "An unmeasured drift: ISOTOPE VK-DR2F-TMSR pulls the line slowly out of tune and "
             "back.",
             [](FactoryPresetRecipe& r) {
                 // Both halves of the pattern are alike apart from step 14, where "A#1~" replaces
                 // the D2 of step 6; the rests fall on 8 and 16. "A#1" gives semitone 10 and
                 // octave -1: the sharp name is tried before "A", which would otherwise match as
                 // well and turn the note into a plain A1. The modulator adds only a small amount
                 // of 8, so the drift stays slow and slight beside the isotope set to 65.
                 r.setDescriptionRu("Неизмеренный дрейф: ISOTOPE VK-DR2F-TMSR медленно уводит "
                                    "линию из строя и обратно.")
                     .setDescriptionEs("Una deriva sin medir: ISOTOPE VK-DR2F-TMSR saca la línea "
                                       "despacio de afinación y la devuelve.")
                     .setRange("G1-G2")
                     .setTempo(122)
                     .addGenres({"Minimal Acid", "Lo-Fi"})
                     .addCharacter({"Unique", "EXPOSURE", "Out of tune"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-DR2F-TMSR", 65)
                     .filter(300, 78, 60, 360, 0)
                     .drive(0, 20, 100, -20, 0)
                     .accent(50, 3)
                     .slide(140)
                     .fxSlot(0, 5, 20, {55, 60, 60})
                     .modulator(0, 0, rateAtStep(0), {{9, 8}}, 2, 3, false, false, 0)
                     .sequencer(6, 50, 55, 3, 7, 0)
                     .pattern("G1 G1^ C2~ D2 G1 D2 G2~ . G1 G1^ C2~ D2 G1 A#1~ G2~ .")
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -7.6f);
             }},
            {"UN-28",
             "Unsorted particles: a random arpeggio of tiny, crushed blips spread over four "
             "octaves.",
             [](FactoryPresetRecipe& r) {
                 // The second arpeggiator argument, 4, agrees with the four octaves in the
                 // description, and the first, also 4, with the random order; they are separate
                 // settings that happen to be equal. Short notes are part of the idea: the last
                 // tweaks number, 8, is the lowest in the table. Raising it would let the blips
                 // run into each other. A change to the octave count has to be made in the three
                 // descriptions too.
                 r.setDescriptionRu("Несортированные частицы: случайное арпеджио из крошечных "
                                    "дроблёных писков на четыре октавы.")
                     .setDescriptionEs("Partículas sin ordenar: un arpegio aleatorio de pequeños "
                                       "blips triturados en cuatro octavas.")
                     .setRange("A1-A4")
                     .setTempo(132)
                     .addGenres({"Glitch", "Chiptune"})
                     .addCharacter({"Unique", "Arp", "Particles"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 25, 0, 0)
                     .filter(1500, 60, 50, 90, 60)
                     .accent(60, 1)
                     .tweaks(60, 0, 0, 8)
                     .modulator(0, 5, 8, {{10, 30}}, 2, 0, true, false, 0)
                     .fxSlot(0, 6, 50, {35, 20})
                     .arpeggiator(4, 4, 0, 35, 50)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5f, 0)
                     .macroTarget(2, 1, 14, 0, 0.4f, 0)
                     .setValue("snd.out.volume", -7.6f);
             }},
            {"UN-29",
             "An unhurried fission: a half-time line that takes its time, each note split by a "
             "slow echo.",
             [](FactoryPresetRecipe& r) {
                 // This is the one pattern in the table that uses the tie mark "_". In "E2~_" both
                 // marks are removed before the name is read, which leaves "E2" with gate, slide
                 // and tie set. Each half ends with "B1~ B1_", the same pitch twice, so the note
                 // is held over two steps. The halves differ only at step 3, A1, and step 11, B1.
                 // The tempo of 100 is the lowest in the table.
                 r.setDescriptionRu("Неспешное деление: линия в половинном темпе, не спешащая, "
                                    "каждая нота расколота медленным эхом.")
                     .setDescriptionEs("Una fisión sin prisa: una línea a medio tiempo que se toma "
                                       "su tiempo, cada nota partida por un eco lento.")
                     .setRange("A1-C3")
                     .setTempo(100)
                     .addGenres({"Dub Acid", "Hip-Hop"})
                     .addCharacter({"Unique", "Slow", "Half-time"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(200, 74, 70, 500, 0)
                     .drive(0, 20, 100, -20, 0)
                     .accent(50, 4)
                     .slide(160)
                     .fxSlot(0, 4, 35, {70, 50, 30, 0})
                     .modulator(0, 0, rateAtStep(2), {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(2, 50, 75, 2, 9, 0)
                     .pattern("A1 E2~_ A1 C3 D2 C2 B1~ B1_ A1 E2~_ B1 C3 D2 C2 B1~ B1_")
                     .setValue("snd.out.volume", 1.6f);
             }},
            {"UN-30",
             "An undersea reactor: a muffled line heard through water, deep chamber and slow sway.",
             [](FactoryPresetRecipe& r) {
                 // Nine of the 16 steps are rests, five after the first pair of notes and four
                 // after the second, which leaves room for the two effects to fade. All notes lie
                 // in octave -1, the lowest a step can hold, so the line cannot be moved down by
                 // writing "D0": that would be clamped to the same pitch as "D1". Macro 0 is
                 // cleared and then opens just one target by 0.3.
                 r.setDescriptionRu("Подводный реактор: приглушённая линия, слышимая сквозь воду, "
                                    "глубокая камера и медленное покачивание.")
                     .setDescriptionEs("Un reactor submarino: una línea apagada oída a través del "
                                       "agua, cámara profunda y vaivén lento.")
                     .setRange("D1-A1")
                     .setTempo(118)
                     .addGenres({"Dub Techno", "Ambient"})
                     .addCharacter({"Unique", "Submerged", "Muffled"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .sub(30, false, true)
                     .filter(180, 60, 40, 500, 0)
                     .slide(120)
                     .drive(0, 15, 100, -60, 0)
                     .accent(40, 5)
                     .fxSlot(0, 5, 45, {95, 90, 90})
                     .fxSlot(1, 4, 25, {65, 55, 10, 0})
                     .modulator(0, 0, rateAtStep(3), {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(2, 54, 55, 2, 2, 0)
                     .pattern("D1^ E1 . . . . . D1~ D1^ E1 . . . . D1 A1~")
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.3, 0)
                     .setValue("snd.out.volume", -5.6f);
             }},
            {"UN-31",
             "An unbalanced equation: a fourteen-step line with slide and DOSE lanes of 9 and 4 "
             "that never balance.",
             [](FactoryPresetRecipe& r) {
                 // The step text has 14 tokens, so pattern sets every row to 14, and rowLengths
                 // afterwards shortens two of them to 9 and 4. In the other order the shorter rows
                 // would be overwritten. Lanes of 9 and 4 meet again after 36 steps, and together
                 // with the 14-step rows only after 252, which is 18 passes of the line. A token
                 // added to the text also has to be added to the four 14s, the tag and the
                 // descriptions.
                 r.setDescriptionRu("Несбалансированное уравнение: линия из четырнадцати шагов с "
                                    "дорожками слайда и DOSE из 9 и 4, которые не сходятся.")
                     .setDescriptionEs("Una ecuación desequilibrada: una línea de catorce pasos "
                                       "con carriles de ligado y DOSE de 9 y 4 que nunca cuadran.")
                     .setRange("C3-C4")
                     .setTempo(126)
                     .addGenres({"Acid House"})
                     .addCharacter({"Unique", "Polymetric", "14 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 35, 0, 0)
                     .filter(1100, 62, 45, 420, 40)
                     .slide(130)
                     .drive(1, 30, 100, 0, 0)
                     .accent(60, 3)
                     .fxSlot(0, 4, 15, {55, 35, 50, 0})
                     .modulator(0, 1, rateAtStep(4), {{1, 30}}, 2, 3, false, false, 0)
                     .sequencer(1, 54, 50, 2, 0, 0)
                     .pattern("C3^ C3^ D3^ . C3 D3^ C4 . C3^ C3^ D3^ C3~ G3 D3^")
                     .rowLengths(14, 14, 14, 9, 4, 14)
                     .setValue("snd.out.volume", -8.3f);
             }},
            {"UN-32",
             "An unscheduled freight: a heavy two-bar line that rumbles in late and hits hard.",
             [](FactoryPresetRecipe& r) {
                 // The pattern text is 32 steps, split over two string literals that the compiler
                 // joins. The blank at the end of the first literal is needed: without it the "."
                 // and the following "E1~" would form the single token ".E1~". That token does not
                 // start with a note name, so it would fall back to semitone 0 and play a C, and
                 // the pattern would shrink to 31 steps. Nine of the steps are rests.
                 r.setDescriptionRu("Внеплановый товарняк: тяжёлая двухтактовая линия, которая "
                                    "грохочет с опозданием и бьёт сильно.")
                     .setDescriptionEs("Un mercancías imprevisto: una línea pesada de dos compases "
                                       "que llega tarde y golpea fuerte.")
                     .setRange("E1-E2")
                     .setTempo(128)
                     .addGenres({"EDM", "Drum and Bass"})
                     .addCharacter({"Unique", "Freight"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .sub(40, false, false)
                     .filter(190, 80, 78, 300, 0)
                     .slide(90)
                     .drive(5, 55, 90, -20, 150)
                     .accent(70, 2)
                     .tweaks(45, 40, 20, 40)
                     .fxSlot(0, 8, 100, {70, 45, 40, 45})
                     .modulator(2, 2, rateAtStep(6), {{1, 20}}, 2, 1, false, false, 0)
                     .sequencer(1, 62, 55, 2, 4, 0)
                     .pattern("E1~ E1 . G1 E2^ E1 E1~ . E1~ E1 F#1 G1 . E1 . E1^ E1~ . E1 G1 E2^ . "
                              "E1~ . E1~ A1 F#1 G1 . E1 . E1^")
                     .setValue("snd.out.volume", -7.2f);
             }},
            {"UN-33",
             "An uncharted isomer: a known riff folded into a new shape by ISOTOPE VK-2S3M-ER77.",
             [](FactoryPresetRecipe& r) {
                 // The riff is stated twice with one gap: step 3 is "C2^" and step 11, its
                 // counterpart, is a rest. Steps 4 and 5, "A1^~ A#1~", chain two slides, the first
                 // with DOSE as well, and return on steps 12 and 13. The text holds the plain
                 // riff; the change of form is left to the isotope, whose code has to be the same
                 // in the call and in the three descriptions.
                 r.setDescriptionRu("Неизведанный изомер: знакомый рифф, сложенный в новую форму "
                                    "ISOTOPE VK-2S3M-ER77.")
                     .setDescriptionEs("Un isómero inexplorado: un riff conocido plegado en una "
                                       "forma nueva por ISOTOPE VK-2S3M-ER77.")
                     .setRange("A1-C3")
                     .setTempo(130)
                     .addGenres({"Acid House", "Dembow", "Reggaeton", "Latin"})
                     .addCharacter({"Unique", "EXPOSURE", "Isomer"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-2S3M-ER77", 50)
                     .filter(420, 84, 64, 260, 0)
                     .slide(100)
                     .drive(2, 35, 100, 0, 0)
                     .accent(65, 2)
                     .fxSlot(0, 4, 18, {55, 40, 50, 100})
                     .modulator(0, 1, rateAtStep(5), {{1, 35}}, 2, 3, false, false, 0)
                     .sequencer(1, 56, 50, 4, 9, 0)
                     .pattern("A2 A1 C2^ A1^~ A#1~ A#2^ C3 A1 A2 A1 . A1^~ A#1~ A#2^ C3 A1")
                     .setValue("snd.out.volume", -4.1f);
             }},
            {"UN-34",
             "An unspooled helix: a drawn double curve twists the filter and pulse width around "
             "each other.",
             [](FactoryPresetRecipe& r) {
                 // One modulator feeds both targets, with 45 and 40, so the two move on the same
                 // curve in nearly equal measure; that is what binds them together. The curve has
                 // two humps, a peak of 1 at the third value and one of 0.8 at the sixth, and it
                 // is 0 at both ends, so it repeats without a jump. In the pattern "C#2" gives
                 // semitone 1 and "B1" semitone 11 at octave -1.
                 r.setDescriptionRu("Размотанная спираль: нарисованная двойная кривая закручивает "
                                    "фильтр и ширину импульса друг вокруг друга.")
                     .setDescriptionEs("Una hélice desenrollada: una doble curva dibujada retuerce "
                                       "el filtro y el ancho de pulso entre sí.")
                     .setRange("B1-B2")
                     .setTempo(134)
                     .addGenres({"Acid Trance"})
                     .addCharacter({"Unique", "Drawn MOTION", "Helix"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, 0, 0)
                     .filter(320, 82, 60, 280, 20)
                     .drive(0, 25, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 3, 30, {25, 55, 40, 50})
                     .modulator(0, 6, 0.5f, {{1, 45}, {10, 40}}, 0, 3, false, false, 0)
                     .drawnShape({0, 0.6f, 1, 0.4f, 0.2f, 0.8f, 0.5f, 0})
                     .sequencer(1, 50, 50, 2, 11, 0)
                     .pattern("B2 B1 B1 B1 . F#2 C#2 B1 B1^ B1 B1 B1 . F#2 . B1")
                     .setValue("snd.out.volume", -11.0f);
             }},
            {"UN-35",
             "An unpinned valve: a bass that blows open on DOSE and hisses closed in between.",
             [](FactoryPresetRecipe& r) {
                 // The accent of 90 is second only to UN-14, so the difference between a plain
                 // note and one with DOSE is large, and that contrast is the effect described.
                 // noise(10) adds the hiss. Macro 0 is cleared and receives two targets, with 0.4
                 // and 0.3, both positive, so they rise together, unlike the opposed pair in
                 // UN-05. With no written pattern, DOSE depends on the playing.
                 r.setDescriptionRu("Выдернутый клапан: бас, который распахивается на DOSE и с "
                                    "шипением закрывается между ними.")
                     .setDescriptionEs("Una válvula sin pasador: un bajo que revienta en el DOSE y "
                                       "se cierra siseando entre medias.")
                     .setRange("A1-A2")
                     .addGenres({"Electro", "Trap"})
                     .addCharacter({"Unique", "Valve", "Hissing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(350, 80, 70, 300, 0)
                     .accent(90, 1)
                     .drive(3, 50, 100, 10, 100)
                     .noise(10)
                     .tweaks(50, 30, 20, 40)
                     .modulator(0, 3, 2, {{1, 25}}, 2, 2, true, false, 0)
                     .fxSlot(0, 8, 100, {65, 55, 40, 50})
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.4, 0)
                     .macroTarget(0, 1, 5, 0, 0.3, 0)
                     .setValue("snd.out.volume", -11.2f);
             }},
            {"UN-36",
             "An unleaded reed: a nasal, woody pulse lead like a reed instrument, with breath "
             "noise.",
             [](FactoryPresetRecipe& r) {
                 // The narrow oscillator value of 18 gives the nasal tone and noise(8) the breath;
                 // the noise is kept low so that it colours the note without covering it. The
                 // vibrato and the modulator are separate movements, 5.2 against a much slower
                 // 0.4, so one can be changed without disturbing the other. Macro 3 is cleared
                 // before it gets its one target at 0.4.
                 r.setDescriptionRu("Неэтилированная трость: гнусавый деревянный импульсный лид, "
                                    "как тростевой инструмент, с шумом дыхания.")
                     .setDescriptionEs("Una lengüeta sin plomo: un lead de pulso nasal y amaderado "
                                       "como un instrumento de lengüeta, con ruido de aliento.")
                     .setRange("A2-A4")
                     .addGenres({"Folk", "World"})
                     .addCharacter({"Unique", "Reed", "Breathy"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 18, 0, 0)
                     .noise(8)
                     .filter(1600, 40, 15, 1200, 70)
                     .vibrato(18, 5.2)
                     .slide(120)
                     .accent(40, 5)
                     .drive(0, 20, 100, 0, 0)
                     .modulator(1, 0, 0.4, {{10, 15}}, 2, 0, true, false, 0)
                     .fxSlot(0, 5, 20, {45, 50, 60})
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.4, 0)
                     .setValue("snd.out.volume", -6.6f);
             }},
            {"UN-37",
             "An unshaken pulse: a sixteen-step stepped shape chops the volume into a steady gate.",
             [](FactoryPresetRecipe& r) {
                 // The gate is made by the modulator and not by the notes, 15 of whose 16 steps
                 // sound. Its two amounts have opposite signs: the shape goes to the first target
                 // turned over, with -35, and to the second upright, with 20. A high value
                 // therefore pushes one down while it lifts the other. Making the -35 positive
                 // would exchange the loud and quiet parts of the gate. The shape follows in the
                 // second callback.
                 r.setDescriptionRu("Непоколебимый пульс: ступенчатая форма из шестнадцати шагов "
                                    "рубит громкость в ровный гейт.")
                     .setDescriptionEs("Un pulso firme: una forma escalonada de dieciséis pasos "
                                       "trocea el volumen en una puerta constante.")
                     .setRange("A1-C3")
                     .setTempo(128)
                     .addGenres({"Techno", "Minimal"})
                     .addCharacter({"Unique", "Drawn MOTION", "Pulse", "Gated"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(200, 80, 72, 300, 0)
                     .drive(1, 30, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 4, 15, {55, 35, 50, 0})
                     .modulator(0, 6, 0.5f, {{13, -35}, {1, 20}}, 0, 3, false, false, 0)
                     .sequencer(1, 50, 60, 2, 9, 0)
                     .pattern("A1 C2 A2 E2 A1 C2 A2 E2 D2 C3 A2 C2~ . C2 A2 E2")
                     .setValue("snd.out.volume", -1.7f);
             },
             [](Preset& p) {
                 // The value 1 stands at positions 1, 5, 9 and 13, so the strongest push comes at
                 // the same distance four times in each pass, and the smaller values between them
                 // vary the filling. Those four positions carry the steady pulse and should stay
                 // equal. There are sixteen values, as the descriptions say, spread over two
                 // source lines of twelve and four.
                 setCustomShape(p, {1, 0.2f, 0.7f, 0.2f, 1, 0.2f, 0.5f, 0.9f, 1, 0.2f, 0.7f, 0.2f,
                                    1, 0.5f, 0.2f, 0.8f});
             }},
            {"UN-38",
             "An untethered probe: a floating lead whose pitch is stepped by a sixteen-point shape "
             "like a signal.",
             [](FactoryPresetRecipe& r) {
                 // The pitch steps come from the shape in the second callback, and the amount of
                 // 30 decides how wide they are; the shape holds just the proportions. The vibrato
                 // runs on top of them, and the slide value is a short 60. density(40) appears, as
                 // in the other entries that call it, in a preset without pattern or arpeggiator.
                 // The two effects occupy slots 0 and 1.
                 r.setDescriptionRu("Непривязанный зонд: парящий лид, высоту которого ступенями "
                                    "ведёт форма из шестнадцати точек, как сигнал.")
                     .setDescriptionEs("Una sonda suelta: un lead flotante cuyo tono escalona una "
                                       "forma de dieciséis puntos como una señal.")
                     .setRange("A3-A4")
                     .addGenres({"Cinematic"})
                     .addCharacter({"Unique", "Drawn MOTION", "Probe"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 30, 0, 0)
                     .filter(1800, 50, 20, 1500, 80)
                     .vibrato(10, 5)
                     .slide(60)
                     .tweaks(50, 0, 0, 300)
                     .modulator(0, 6, 0.5, {{9, 30}}, 2, 0, false, true, 0)
                     .fxSlot(0, 4, 35, {50, 55, 65, 100})
                     .fxSlot(1, 11, 35, {70, 60, 90, 30})
                     .density(40)
                     .setValue("snd.out.volume", -12.1f);
             },
             [](Preset& p) {
                 // The sixteen values fall into two halves that both begin at 0. The first half
                 // climbs in a zigzag to 1 at position 7, the second reaches only 0.8 at position
                 // 13, so the figure repeats in outline but not exactly. No move between
                 // neighbours is greater than 0.5, which keeps the melody from leaping over the
                 // full range in one go.
                 setCustomShape(p, {0, 0.25f, 0.5f, 0.25f, 0.75f, 0.5f, 1, 0.5f, 0, 0.25f, 0.6f,
                                    0.4f, 0.8f, 0.6f, 0.2f, 0.4f});
             }},
            {"UN-39", "An unnamed element: a crushed, gated noise burst that stutters on the beat.",
             [](FactoryPresetRecipe& r) {
                 // The modulator pushes its two targets in opposite directions, with 40 and -30,
                 // so one rises as the other falls. The effects in slots 0 and 1, with amounts 60
                 // and 80, do the crushing and the stuttering, and noise(50) supplies most of the
                 // material, second only to UN-08. No macro is cleared here, so the four hints
                 // describe the macros as they stand without changes from this recipe.
                 r.setDescriptionRu("Безымянный элемент: дроблёный гейтованный всплеск шума, "
                                    "запинающийся на доле.")
                     .setDescriptionEs("Un elemento sin nombre: una ráfaga de ruido triturada y "
                                       "con puerta que tartamudea al compás.")
                     .setRange("Mid")
                     .addGenres({"Glitch"})
                     .addCharacter({"Unique", "Crushed", "Stuttering"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .noise(50)
                     .oscillator(1, 20, 0, 0)
                     .filter(1000, 80, 60, 300, 0)
                     .drive(4, 40, 100, 0, 0)
                     .tweaks(60, 0, 30, 20)
                     .modulator(0, 4, 6, {{1, 40}, {13, -30}}, 2, 0, false, false, 0)
                     .fxSlot(0, 6, 60, {30, 50})
                     .fxSlot(1, 9, 80, {30, 90, 5, 40})
                     .setValue("snd.out.volume", -0.4f);
             }},
            {"UN-40",
             "An unmixed solvent: a stepped sixteen-point shape sets a different filter on every "
             "step.",
             [](FactoryPresetRecipe& r) {
                 // The notes and the filter movement are written in different places, the notes
                 // here and the sixteen filter levels in the second callback. The pattern also has
                 // 16 steps, so the two can be edited step against step. Its second half repeats
                 // the first up to step 14 and then ends "E1 ." in place of "B1 G1". All notes lie
                 // in octave -1, which leaves the variety to the filter.
                 r.setDescriptionRu("Несмешанный растворитель: ступенчатая форма из шестнадцати "
                                    "точек задаёт свой фильтр на каждом шаге.")
                     .setDescriptionEs("Un disolvente sin mezclar: una forma escalonada de "
                                       "dieciséis puntos pone un filtro distinto en cada paso.")
                     .setRange("E1-B1")
                     .setTempo(124)
                     .addGenres({"Minimal Acid", "House"})
                     .addCharacter({"Unique", "Drawn MOTION", "Solvent"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(300, 84, 55, 300, 0)
                     .drive(0, 25, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 5, 15, {55, 50, 60})
                     .modulator(0, 6, 0.5f, {{1, 60}}, 0, 3, false, false, 0)
                     .sequencer(1, 54, 55, 2, 4, 0)
                     .pattern("E1~ B1 E1 E1 F#1^ F#1^ B1 G1 E1~ B1 E1 E1 F#1^ F#1^ E1 .")
                     .setValue("snd.out.volume", -3.4f);
             },
             [](Preset& p) {
                 // No two neighbours are equal, and that also holds from the last value, 0.4, back
                 // to the first, 0.1, so the filter moves at each point. Values may return further
                 // apart, as 0.9 does at positions 2 and 13. An edit that puts the same value
                 // twice in a row would make one step seem to stand still, against what the
                 // description says.
                 setCustomShape(p, {0.1f, 0.9f, 0.3f, 0.6f, 0.2f, 1, 0.4f, 0.7f, 0, 0.8f, 0.5f,
                                    0.3f, 0.9f, 0.2f, 0.6f, 0.4f});
             }},
            {"UN-41",
             "An unspent fuel rod: a hot, humming bass, ISOTOPE VK-R3DS-HTF4 keeping it unstable.",
             [](FactoryPresetRecipe& r) {
                 // At -14.3 this has the lowest output volume in the table, and density(35) is the
                 // lowest density as well. The modulator spreads one movement over two targets
                 // with the same small amount of 10, so it hums along without being heard as a
                 // separate effect. The isotope code must stay the same in the call and in all
                 // three descriptions, even though the amount of 60 can be changed freely.
                 r.setDescriptionRu("Неотработанный ТВЭЛ: горячий гудящий бас, ISOTOPE "
                                    "VK-R3DS-HTF4 держит его нестабильным.")
                     .setDescriptionEs("Una barra de combustible sin gastar: un bajo caliente y "
                                       "zumbante, ISOTOPE VK-R3DS-HTF4 lo mantiene inestable.")
                     .setRange("A1-A2")
                     .addGenres({"Hard Acid", "Drum and Bass"})
                     .addCharacter({"Unique", "EXPOSURE", "Radioactive"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-R3DS-HTF4", 60)
                     .filter(420, 78, 50, 500, 0)
                     .sub(15, false, false)
                     .drive(1, 35, 100, -20, 120)
                     .accent(55, 3)
                     .tweaks(50, 20, 10, 60)
                     .modulator(0, 0, 7, {{2, 10}, {6, 10}}, 2, 0, true, false, 0)
                     .fxSlot(0, 7, 30, {40, 40, 30})
                     .density(35)
                     .setValue("snd.out.volume", -14.3f);
             }},
            {"UN-42",
             "An unmarked canister: a hollow knock whose tone is stepped by a sixteen-point shape "
             "on each hit.",
             [](FactoryPresetRecipe& r) {
                 // Two modulators work side by side: number 0 follows the sixteen-value shape set
                 // below, and number 2 applies the full negative amount of -100, as in UN-19.
                 // phaseMode is called in these two presets and in UN-02, the three that play as
                 // drums. "Low" is free text for the range, with no note names. Macro 2 keeps its
                 // existing targets here, while UN-19 clears it and sets new ones.
                 r.setDescriptionRu("Немаркированная канистра: полый стук, тембр которого "
                                    "ступенями меняет форма из шестнадцати точек.")
                     .setDescriptionEs("Un bidón sin marcar: un golpe hueco cuyo tono escalona una "
                                       "forma de dieciséis puntos en cada golpe.")
                     .setRange("Low")
                     .addGenres({"Hip-Hop", "Trap"})
                     .addCharacter({"Unique", "Drawn MOTION", "Canister", "Hollow"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 50, 0, 0)
                     .sub(50, false, true)
                     .filter(500, 80, 80, 110, 40)
                     .accent(75, 0.5)
                     .drive(1, 30, 100, 0, 0)
                     .tweaks(55, 30, 0, 40)
                     .modulator(0, 6, 2, {{1, 40}}, 2, 0, false, false, 0)
                     .fxSlot(0, 5, 15, {30, 50, 50})
                     .phaseMode()
                     .modulator(2, 2, 1.1f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 0.4f);
             },
             [](Preset& p) {
                 // The values at positions 1, 5, 9 and 13 are 1, 0.8, 0.9 and 1, higher than what
                 // stands around them, and 0 appears at positions 4 and 12. A run of hits
                 // therefore goes from bright to dull and back in groups of four. Those four peaks
                 // give the order to the changes in tone, so they are the values to keep when the
                 // rest is altered.
                 setCustomShape(p, {1, 0.3f, 0.6f, 0, 0.8f, 0.2f, 0.5f, 0.1f, 0.9f, 0.4f, 0.7f, 0,
                                    1, 0.2f, 0.6f, 0.3f});
             }},
            {"UN-43",
             "An unwashed sample tube: a lo-fi line, bit-reduced and a little out of tune.",
             [](FactoryPresetRecipe& r) {
                 // The pattern has 12 steps, and because the length is taken from the number of
                 // tokens, no separate length is set: all six rows become 12 and run together.
                 // Against a count of sixteen the line comes round to the same place after 48
                 // steps, four passes. The last oscillator number, -25, is the only negative one
                 // in the table and, with the small modulator amount of 4, puts the line slightly
                 // out of tune.
                 r.setDescriptionRu("Немытая пробирка: лоу-фай линия, с урезанной разрядностью и "
                                    "слегка расстроенная.")
                     .setDescriptionEs("Un tubo de muestras sin lavar: una línea lo-fi, con bits "
                                       "reducidos y algo desafinada.")
                     .setRange("D1-G2")
                     .setTempo(126)
                     .addGenres({"Acid House"})
                     .addCharacter({"Unique", "Dirty", "Sample tube", "12 steps", "Bit-reduced"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(0, 50, 0, -25)
                     .filter(400, 66, 64, 280, 0)
                     .drive(0, 25, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 6, 40, {55, 20})
                     .modulator(0, 7, rateAtStep(6), {{9, 4}}, 2, 0, false, false, 0)
                     .sequencer(1, 56, 50, 2, 2, 0)
                     .pattern("D1^~ D2 D1 A1 D2 D1 G2 D1~ D1 E1^ D1 A1")
                     .setValue("snd.out.volume", -5.5f);
             }},
            {"UN-44",
             "An unclaimed signal: a distant line on a faint carrier, ISOTOPE VK-52GN-AL22 "
             "blurring its edges.",
             [](FactoryPresetRecipe& r) {
                 // The distant character rests on small amounts: noise(6) is the lowest noise in
                 // the table, and the isotope is at a middling 55. The volume of 1.9 lies above
                 // zero, which few entries need, and a stronger effect or drive would call for
                 // lowering it. The pattern has rests on 7 and 15; "D2^ D2^ G2^" on steps 4 to 6
                 // is the one place where DOSE is used, three times in a row.
                 r.setDescriptionRu("Невостребованный сигнал: далёкая линия на слабой несущей, "
                                    "ISOTOPE VK-52GN-AL22 размывает её края.")
                     .setDescriptionEs("Una señal sin reclamar: una línea lejana en una portadora "
                                       "débil, ISOTOPE VK-52GN-AL22 difumina sus bordes.")
                     .setRange("G1-D3")
                     .setTempo(124)
                     .addGenres({"Electro", "Dub"})
                     .addCharacter({"Unique", "EXPOSURE", "Signal"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .isotope("VK-52GN-AL22", 55)
                     .noise(6)
                     .filter(900, 70, 50, 260, 30)
                     .drive(0, 20, 100, 40, 0)
                     .accent(50, 3)
                     .fxSlot(0, 8, 100, {50, 62, 60, 45})
                     .fxSlot(1, 4, 30, {55, 50, 70, 100})
                     .modulator(0, 0, rateAtStep(7), {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(6, 50, 50, 10, 7, 0)
                     .pattern("G2 A1 D2 D2^ D2^ G2^ . G1 G2 A1 D2 D3 D2 D2 . G1")
                     .setValue("snd.out.volume", 1.9f);
             }},
            {"UN-45",
             "An unruly electron: a fast arpeggio whose filter jumps on a stepped sixteen-point "
             "shape.",
             [](FactoryPresetRecipe& r) {
                 // The notes come from the arpeggiator and the jumps from the shape in the second
                 // callback, so the two can be changed separately. The arpeggiator has the same
                 // first argument, 3, as UN-47, where the description explains it as the order in
                 // which the keys are pressed. The second argument, 3, covers fewer octaves than
                 // the 4 of UN-28. Here, too, the modulator's 6 needs the callback below to have
                 // its shape.
                 r.setDescriptionRu("Непокорный электрон: быстрое арпеджио, фильтр которого "
                                    "прыгает по ступенчатой форме из шестнадцати точек.")
                     .setDescriptionEs("Un electrón rebelde: un arpegio rápido cuyo filtro salta "
                                       "según una forma escalonada de dieciséis puntos.")
                     .setRange("A1-A4")
                     .setTempo(134)
                     .addGenres({"Electro"})
                     .addCharacter({"Unique", "Arp", "Drawn MOTION", "Unruly"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(700, 78, 60, 180, 30)
                     .accent(60, 2)
                     .drive(2, 35, 100, 0, 0)
                     .modulator(0, 6, 1, {{1, 50}}, 2, 0, false, false, 0)
                     .fxSlot(0, 4, 20, {45, 40, 55, 100})
                     .arpeggiator(3, 3, 0, 40, 50)
                     .setValue("snd.out.volume", -3.9f);
             },
             [](Preset& p) {
                 // The widest jumps possible are included on purpose for the unruly effect: from 0
                 // straight to 1 at the start, and from 1 back to 0 between positions 10 and 11.
                 // The other moves are smaller and follow no regular alternation, unlike the
                 // values of UN-09. Evening out those two leaps would take away what the
                 // description promises.
                 setCustomShape(p, {0, 1, 0.3f, 0.8f, 0.1f, 0.6f, 0.9f, 0.2f, 0.5f, 1, 0, 0.7f,
                                    0.4f, 0.9f, 0.2f, 0.6f});
             }},
            {"UN-46", "An unlabelled reagent: a syncopated line with sliding triplet-feel pushes.",
             [](FactoryPresetRecipe& r) {
                 // Notes fall on steps 1, 2, 4, 6 and 7 of each group of eight, with rests on 3, 5
                 // and 8. These uneven distances make the syncopation, so each dot has to stay
                 // where it is. The two groups have the same notes, and the single difference is
                 // the "^" on step 4 that step 12 does not have. The slides sit on the first two
                 // steps of each group.
                 r.setDescriptionRu("Реагент без этикетки: синкопированная линия со скользящими "
                                    "толчками в триольном ощущении.")
                     .setDescriptionEs("Un reactivo sin etiqueta: una línea sincopada con empujes "
                                       "deslizantes con sabor a tresillo.")
                     .setRange("E1-B2")
                     .setTempo(130)
                     .addGenres({"Acid Techno", "Jungle"})
                     .addCharacter({"Unique", "Reagent", "Syncopated"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(450, 84, 68, 240, 0)
                     .drive(3, 40, 100, 0, 0)
                     .accent(65, 2)
                     .slide(80)
                     .fxSlot(0, 4, 15, {45, 35, 50, 0})
                     .modulator(0, 2, rateAtStep(8), {{1, 25}}, 2, 3, false, false, 0)
                     .sequencer(5, 50, 50, 2, 4, 0)
                     .pattern("E1~ B1~ . E1^ . B1 B2 . E1~ B1~ . E1 . B1 B2 .")
                     .setValue("snd.out.volume", 0.2f);
             }},
            {"UN-47",
             "An unsigned formula: the arpeggio plays the keys in the order you press them, with a "
             "disco bounce.",
             [](FactoryPresetRecipe& r) {
                 // The last arpeggiator number is 58, while the other four arpeggios in the table
                 // pass 50; this is the setting behind the bounce in the description, and 50 would
                 // make it as even as theirs. The first argument, 3, keeps the order in which the
                 // keys were pressed, so the same chord played in another order gives another
                 // line. The macros are left as they are.
                 r.setDescriptionRu("Неподписанная формула: арпеджио играет клавиши в порядке "
                                    "нажатия, с диско-подпрыгиванием.")
                     .setDescriptionEs("Una fórmula sin firmar: el arpegio toca las teclas en el "
                                       "orden en que se pulsan, con un rebote disco.")
                     .setRange("A2-A4")
                     .setTempo(124)
                     .addGenres({"House", "Disco"})
                     .addCharacter({"Unique", "Arp", "Played", "Chord"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 40, 0, 0)
                     .filter(900, 65, 55, 220, 40)
                     .accent(55, 2)
                     .drive(0, 25, 100, 0, 0)
                     .modulator(2, 0, 0.3, {{10, 20}}, 2, 0, true, false, 0)
                     .fxSlot(0, 1, 30, {30, 50, 50, 50})
                     .arpeggiator(3, 2, 1, 55, 58)
                     .setValue("snd.out.volume", -7.7f);
             }},
            {"UN-48", "An unborn nucleus: a drawn pulse swells a dark pad like a slow heartbeat.",
             [](FactoryPresetRecipe& r) {
                 // The shape is a heartbeat: a full beat of 1, a dip to 0.3, a weaker second beat
                 // of 0.8, and then a fall to three values of 0 that form the pause. Removing some
                 // of those zeros would bring the beats closer together and lose the slow pulse.
                 // The modulator sends the beat upright to one target, with 40, and turned over to
                 // another, with -20.
                 r.setDescriptionRu("Нерождённое ядро: нарисованный пульс раздувает тёмный пэд, "
                                    "как медленное сердцебиение.")
                     .setDescriptionEs("Un núcleo por nacer: un pulso dibujado hincha un pad "
                                       "oscuro como un latido lento.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient", "Drone"})
                     .addCharacter({"Unique", "Drawn MOTION", "Nucleus"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(400, 50, 10, 2500, 40)
                     .sub(25, false, true)
                     .tweaks(45, 10, 0, 500)
                     .vibrato(5, 3)
                     .modulator(0, 6, 0.8, {{1, 40}, {13, -20}}, 2, 0, false, false, 0)
                     .drawnShape({0, 1, 0.3f, 0.8f, 0.1f, 0, 0, 0})
                     .fxSlot(0, 5, 45, {90, 70, 100})
                     .clearMacro(3)
                     .macroTarget(3, 0, 1, 0, 0.3, 0)
                     .setValue("snd.out.volume", -7.1f);
             }},
            {"UN-49",
             "An uncleaved crystal: a shimmering up arpeggio of glassy pulses over three octaves.",
             [](FactoryPresetRecipe& r) {
                 // The first arpeggiator argument is 0 for the upward order, and the second is 3
                 // for the three octaves named in the description. The oscillator settings are
                 // those of UN-04, the bell, which gives both presets a similar glassy tone. The
                 // effect in slot 0 has the amount 40 and the one in slot 1 only 20, so the echo
                 // stays behind the first effect and does not blur the run.
                 r.setDescriptionRu("Нерасколотый кристалл: мерцающее восходящее арпеджио "
                                    "стеклянных импульсов на три октавы.")
                     .setDescriptionEs("Un cristal sin tallar: un arpegio ascendente y brillante "
                                       "de pulsos cristalinos en tres octavas.")
                     .setRange("A2-A4")
                     .setTempo(128)
                     .addGenres({"Trance", "Orchestral"})
                     .addCharacter({"Unique", "Arp", "Crystal"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 20, 12, 0)
                     .filter(2000, 60, 40, 300, 80)
                     .tweaks(55, 0, 0, 150)
                     .modulator(0, 0, 0.25, {{10, 25}}, 2, 0, true, false, 0)
                     .fxSlot(0, 11, 40, {70, 80, 90, 20})
                     .fxSlot(1, 4, 20, {45, 40, 70, 100})
                     .arpeggiator(0, 3, 1, 40, 50)
                     .setValue("snd.out.volume", -11.2f);
             }},
            {"UN-50",
             "An unpaused countdown: a two-bar line that speeds its notes up toward the end like a "
             "countdown.",
             [](FactoryPresetRecipe& r) {
                 // The countdown is written into the distances between the notes: 4, 4, 3, 3, then
                 // 2 four times, and from step 23 on each step sounds until step 32. Every dot
                 // counts towards this, so changing one shifts all notes after it. The text is
                 // made of two joined literals, and the blank after the last "E2" of the first
                 // keeps it apart from "A1"; as one token "E2A1" would be read as E1 and the
                 // pattern would lose a step.
                 r.setDescriptionRu("Непрерывный обратный отсчёт: двухтактовая линия, ноты которой "
                                    "к концу учащаются, как отсчёт.")
                     .setDescriptionEs("Una cuenta atrás sin pausa: una línea de dos compases "
                                       "cuyas notas se aceleran hacia el final como una cuenta.")
                     .setRange("G1-C3")
                     .setTempo(140)
                     .addGenres({"Acid Trance", "Rave"})
                     .addCharacter({"Unique", "Countdown", "32 steps"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes and slides")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(900, 66, 46, 300, 10)
                     .drive(0, 25, 100, 0, 0)
                     .accent(55, 3)
                     .fxSlot(0, 4, 18, {55, 45, 55, 1})
                     .modulator(0, 2, rateAtStep(3), {{1, 40}}, 2, 3, false, false, 0)
                     .sequencer(1, 50, 50, 2, 9, 0)
                     .pattern("A1 . . . A1^ . . . E2 . . A1 . . G1~ . A1 . A2^ . E2 . A1 C2 A1^ E2 "
                              "A1 G2~ A2^ E2 C3^ A2^")
                     .setValue("snd.out.volume", -5.3f);
             }},
        });
}

} // namespace voskar
