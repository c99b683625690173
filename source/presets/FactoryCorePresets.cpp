// The core sounds: basses, leads, drums, pads and effects, played from the keys.

#include "presets/FactoryBuilders.h"

namespace voskar
{

// Hands a table of hand-written sounds to addCataloguePresets, which pairs each one with its
// catalogue entry by code and appends the finished presets to the list. An entry carries a code,
// the English text and a small function that fills the recipe it is given: first texts, range and
// tags, then macro captions, then the sound itself, then in nearly every case the output volume.
// The functions share no state, so one sound can be edited without touching another. No entry
// supplies a patch, so everything a sound needs goes through the recipe.
void addCorePresets(std::vector<Preset>& list)
{
    // The code string is what ties a sound to its identity. If "BS-05" were mistyped here, the
    // catalogue's BS-05 would still be appended, but with its identity alone and none of this
    // sound. Reordering the table moves nothing, while calling this builder out of family order
    // would shift preset indices and host program numbers. The functions must stay captureless,
    // because fill is a plain function pointer.
    addCataloguePresets(
        list, FactoryBuilder::core,
        {
            {"BS-01",
             "The plain acid bass: a saw through a resonant filter that squelches on every note.",
             [](FactoryPresetRecipe& r) {
                 // Each setter hands the recipe back, which is what lets the calls chain. There is
                 // no oscillator() call, so the saw in the description is the one r arrives with,
                 // and there is no clearMacro(), so the macros keep the targets they arrive with
                 // and the hints only caption them. A change to the recipe's starting state
                 // therefore changes this sound too.
                 r.setDescriptionRu("Простой кислотный бас: пила через резонансный фильтр, который "
                                    "хлюпает на каждой ноте.")
                     .setDescriptionEs("El bajo ácido sencillo: una sierra por un filtro resonante "
                                       "que chapotea en cada nota.")
                     .setRange("A1-A2")
                     .addGenres({"Acid House", "Acid"})
                     .addCharacter({"Round", "Classic", "Squelchy"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(520, 72, 60, 320, 0)
                     .accent(55, 3)
                     .setValue("snd.out.volume", -8.8f);
             }},
            {"BS-02", "A bright, cutting saw bass with ARC grit on the edge of every note.",
             [](FactoryPresetRecipe& r) {
                 // ARC is drive model 3, so the number and the three descriptions have to change
                 // together. clearMacro(1) must come before the two macroTarget calls: it empties
                 // macro 1 of what it arrived with, and after them it would wipe the new targets
                 // as well. Slots 0 and 1 then send the one macro to destinations 6 and 8, by 0.5
                 // and 0.3.
                 r.setDescriptionRu(
                      "Яркий режущий пилообразный бас с зернистостью ARC на краю каждой ноты.")
                     .setDescriptionEs("Un bajo de sierra brillante y cortante, con la aspereza de "
                                       "ARC en el filo de cada nota.")
                     .setRange("A1-A3")
                     .addCharacter({"Bright", "ARC", "Distorted", "Macro Journey"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1500, 62, 70, 260, 20)
                     .drive(3, 55, 85, 30, 80)
                     .fxSlot(0, 8, 100, {60, 62, 55, 62})
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.5, 0)
                     .macroTarget(1, 1, 8, 0, 0.3, 0)
                     .setValue("snd.out.volume", -7.9f);
             }},
            {"BS-03",
             "A deep sub core: a sine sub two octaves down under a dark, barely open filter.",
             [](FactoryPresetRecipe& r) {
                 // The first flag of sub() puts the sub two octaves down and the second makes it a
                 // sine; this is the one entry in the table that sets the first. Macro 0 pulls two
                 // ways as it is turned up: destination 1, the filter, rises by 0.4 while
                 // destination 11 falls by 0.3. Dropping the minus sign would make both climb
                 // together.
                 r.setDescriptionRu("Глубокое суб-ядро: синусоидальный суб на две октавы ниже под "
                                    "тёмным, едва открытым фильтром.")
                     .setDescriptionEs("Un núcleo sub profundo: un sub senoidal dos octavas abajo "
                                       "bajo un filtro oscuro y apenas abierto.")
                     .setRange("E1-E2")
                     .addGenres({"Dub"})
                     .addCharacter({"Sub", "Deep", "Dark", "Macro Journey"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, 0, 0)
                     .sub(85, true, true)
                     .filter(180, 20, 25, 900, 0)
                     .tweaks(40, 60, 0, 60)
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.4, 0)
                     .macroTarget(0, 1, 11, 0, -0.3, 0)
                     .setValue("snd.out.volume", -12.4f);
             }},
            {"BS-04",
             "A dub bass that sinks into a dark chamber, round and heavy with a soft tail.",
             [](FactoryPresetRecipe& r) {
                 // The sub is a sine again, but with the first flag off it sits higher than the
                 // one in BS-03. The chamber is effect 5 in slot 0, which takes three values where
                 // the chorus and the echo take four, so a list cannot be carried over when the
                 // effect is swapped. Macro 2 is emptied and rebuilt to reach destinations 4 and
                 // 17, by 0.6 and 0.3.
                 r.setDescriptionRu("Даб-бас, который погружается в тёмную камеру, круглый и "
                                    "тяжёлый, с мягким хвостом.")
                     .setDescriptionEs("Un bajo dub que se hunde en una cámara oscura, redondo y "
                                       "pesado, con una cola suave.")
                     .setRange("D1-D2")
                     .addGenres({"Dub Acid"})
                     .addCharacter({"Deep", "Warm", "Dub", "Macro Journey"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(300, 45, 35, 1200, 0)
                     .sub(45, false, true)
                     .tweaks(45, 40, 0, 120)
                     .fxSlot(0, 5, 22, {70, 70, 60})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.6, 0)
                     .macroTarget(2, 1, 17, 0, 0.3, 0)
                     .setValue("snd.out.volume", -9.8f);
             }},
            {"BS-05",
             "A hollow square bass, its pulse held wide, with a short, knocking filter snap.",
             [](FactoryPresetRecipe& r) {
                 // Oscillator 1 is the pulse wave and 50 its width, which gives the even, hollow
                 // square. Macro 3 is rebuilt so that its caption holds for this sound:
                 // destination 10 is the pulse width and destination 20 the vibrato, reached by
                 // 0.35 and 0.3. Because the starting point is an exact square, movement of the
                 // width is heard at once as a change of tone.
                 r.setDescriptionRu("Полый квадратный бас с широким импульсом и коротким стучащим "
                                    "щелчком фильтра.")
                     .setDescriptionEs("Un bajo cuadrado hueco, con el pulso ancho, y un golpe de "
                                       "filtro corto y seco.")
                     .setRange("A1-A2")
                     .addCharacter({"Square", "Dry", "Macro Journey", "Hollow"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 50, 0, 0)
                     .filter(700, 55, 68, 180, 10)
                     .accent(60, 2)
                     .tweaks(55, 20, 0, 20)
                     .clearMacro(3)
                     .macroTarget(3, 0, 10, 0, 0.35, 0)
                     .macroTarget(3, 1, 20, 0, 0.3, 0)
                     .setValue("snd.out.volume", -9.4f);
             }},
            {"BS-06", "A narrow pulse that buzzes thin and nasal, an ion trail above the low end.",
             [](FactoryPresetRecipe& r) {
                 // A width of 14 makes the pulse thin and nasal, and a wave that narrow has little
                 // fundamental, so the sine sub at 60 carries the low end. Two sources move the
                 // width away from 14: modulator 1 sends 30 to destination 10, and macro 3 reaches
                 // the same destination by 0.4. Judge a change to either one with the other at
                 // work.
                 r.setDescriptionRu(
                      "Узкий импульс, который жужжит тонко и гнусаво, ионный след над низами.")
                     .setDescriptionEs("Un pulso estrecho que zumba fino y nasal, una estela de "
                                       "iones sobre los graves.")
                     .setRange("A1-A3")
                     .addCharacter({"Nasal", "Bright", "Chorus"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 14, 0, 0)
                     .filter(950, 58, 50, 350, 25)
                     .modulator(1, 1, 0.35, {{10, 30}}, 0, 0, true, false, 0)
                     .fxSlot(0, 1, 25, {30, 40, 50, 40})
                     .clearMacro(3)
                     .macroTarget(3, 0, 10, 0, 0.4, 0)
                     .sub(60, false, true)
                     .setValue("snd.out.volume", -5.4f);
             }},
            {"BS-07",
             "A rubbery bass with slow slides that bends between notes like stretched polymer.",
             [](FactoryPresetRecipe& r) {
                 // The bend between notes comes from slide(220), the longest glide among the
                 // basses, so it is heard when notes are joined and not on a single detached note.
                 // Both sub flags are off here, which keeps the sub from being a sine or dropping
                 // the second octave. Macro 2 loses its arriving targets and drives destinations
                 // 14 and 4 instead, by 0.7 and 0.4.
                 r.setDescriptionRu("Резиновый бас с медленными слайдами, который тянется между "
                                    "нотами, как растянутый полимер.")
                     .setDescriptionEs("Un bajo gomoso con ligados lentos que se estira entre "
                                       "notas como un polímero tenso.")
                     .setRange("A1-A2")
                     .addCharacter({"Rubber", "Round", "Macro Journey", "Sliding"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(420, 66, 55, 520, 0)
                     .slide(220)
                     .accent(45, 6)
                     .sub(30, false, false)
                     .clearMacro(2)
                     .macroTarget(2, 0, 14, 0, 0.7, 0)
                     .macroTarget(2, 1, 4, 0, 0.4, 0)
                     .setValue("snd.out.volume", -7.2f);
             }},
            {"BS-08", "Charcoal grit: CORRODE drive scrapes a dark saw bass into a gritty growl.",
             [](FactoryPresetRecipe& r) {
                 // CORRODE is drive model 4 and is used by no other entry in this table, so this
                 // is the sound to listen to after a change to that model. Macro 1 is rebuilt
                 // around it, with destination 6 taking 0.4 and destination 2 half as much. Both
                 // targets belong to the same macro and cannot be played apart.
                 r.setDescriptionRu("Угольная зернистость: драйв CORRODE соскабливает тёмный "
                                    "пилообразный бас в зернистый рык.")
                     .setDescriptionEs("Arenilla de carbón: la saturación CORRODE raspa un bajo de "
                                       "sierra oscuro hasta un gruñido áspero.")
                     .setRange("A1-A2")
                     .addCharacter({"Dark", "Distorted", "Gritty", "Macro Journey"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(380, 60, 52, 420, 0)
                     .drive(4, 62, 90, -20, 120)
                     .tweaks(50, 25, 30, 40)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.4, 0)
                     .macroTarget(1, 1, 2, 0, 0.2, 0)
                     .setValue("snd.out.volume", -10.8f);
             }},
            {"BS-09", "A molten floor of MELTDOWN drive with the sub welded underneath.",
             [](FactoryPresetRecipe& r) {
                 // Drive model 5 is MELTDOWN, shared with LD-04 and FX-06, so a change to the
                 // model is heard in all three. Here it works on a sine sub at 55 and a filter
                 // that starts low at 260, which is why it reads as weight and not as a scream.
                 // Macro 1 is cleared first, so that just the two targets below remain on it.
                 r.setDescriptionRu(
                      "Расплавленный пол из драйва MELTDOWN с приваренным снизу сабом.")
                     .setDescriptionEs(
                         "Un suelo fundido de saturación MELTDOWN con el sub soldado por debajo.")
                     .setRange("G1-G2")
                     .addCharacter({"MELTDOWN", "Heavy"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(260, 50, 45, 600, 0)
                     .sub(55, false, true)
                     .drive(5, 48, 75, -35, 160)
                     .tweaks(45, 35, 20, 60)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.45, 0)
                     .macroTarget(1, 1, 7, 0, 0.2, 0)
                     .setValue("snd.out.volume", -9.3f);
             }},
            {"BS-10", "A low ember: a warm, soft-glowing bass with a gentle GLOW saturation.",
             [](FactoryPresetRecipe& r) {
                 // The 0 passed to drive() selects the GLOW model; it does not mean that drive is
                 // off. PD-05 uses the same model at a lower setting, 25 against 35 here. Macro 1
                 // is captioned but not rebuilt, so its grit comes from the targets the recipe
                 // arrives with, and an edit to those shared targets reaches this sound.
                 r.setDescriptionRu(
                      "Низкий уголёк: тёплый, мягко тлеющий бас с нежной сатурацией GLOW.")
                     .setDescriptionEs("Una brasa grave: un bajo cálido de brillo suave con una "
                                       "saturación GLOW delicada.")
                     .setRange("A1-A2")
                     .addCharacter({"Warm", "Round"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(340, 35, 30, 900, 10)
                     .drive(0, 35, 100, -10, 0)
                     .tweaks(45, 30, 0, 90)
                     .setValue("snd.out.volume", -9.9f);
             }},
            {"BS-11", "A salty wobble: a triangle modulator sways the filter in slow, wet waves.",
             [](FactoryPresetRecipe& r) {
                 // The sway is modulator 0 with shape 1, the triangle, running at 1.5 and sending
                 // 55 to destination 1, the filter. The filter's own decay of 1500 is long for a
                 // bass, so a held note keeps moving slowly beneath the triangle. Effect 4 has 0
                 // as its last value here, where the other entries that use it pass 1; keep that
                 // in mind when copying its settings.
                 r.setDescriptionRu("Солёное покачивание: треугольный модулятор медленно "
                                    "раскачивает фильтр влажными волнами.")
                     .setDescriptionEs("Un vaivén salado: un modulador triangular mece el filtro "
                                       "en olas lentas y húmedas.")
                     .setRange("A1-A2")
                     .addCharacter({"Wobble", "Deep", "Swaying"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(360, 70, 30, 1500, 0)
                     .modulator(0, 1, 1.5, {{1, 55}}, 2, 0, true, false, 0)
                     .fxSlot(0, 4, 15, {45, 30, 40, 0})
                     .clearMacro(3)
                     .macroTarget(3, 0, 1, 0, 0.4, 0)
                     .setValue("snd.out.volume", -6.8f);
             }},
            {"BS-12",
             "A plucked catalyst: a short decay and a snappy DOSE make every note a pluck.",
             [](FactoryPresetRecipe& r) {
                 // Modulator 2 makes the pluck along with the short filter decay of 120: shape 2,
                 // run once per its fifth argument, sends -100 to destination 13. LD-07 and the
                 // six drums use the same modulator at other rates. All of those entries have an
                 // output volume above zero, 3.6 here, while most of the table sits below it, so
                 // removing the modulator means setting the volume again.
                 r.setDescriptionRu("Щипковый катализатор: короткий спад и резкий DOSE превращают "
                                    "каждую ноту в щипок.")
                     .setDescriptionEs("Un catalizador punteado: un decaimiento corto y un DOSE "
                                       "seco hacen de cada nota un pellizco.")
                     .setRange("A1-A3")
                     .addCharacter({"Pluck", "Dry", "Snappy"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(650, 68, 80, 120, 30)
                     .accent(70, 1)
                     .tweaks(60, 10, 0, 15)
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.6, 0)
                     .modulator(2, 2, 1.2f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 3.6f);
             }},
            {"BS-13",
             "A leaden weight: a sub-heavy square with SMOLDER drive and a slow, low push.",
             [](FactoryPresetRecipe& r) {
                 // The square comes from the pulse oscillator at width 45, tuned by -12, and the
                 // sub has both flags off, so it is not the sine used in BS-03. Lowering the
                 // oscillator brings it close to the sub, and the balance between them depends on
                 // the 70 given to sub(). SMOLDER is drive model 1, which also appears in LD-08.
                 r.setDescriptionRu("Свинцовая тяжесть: квадрат с мощным сабом, драйвом SMOLDER и "
                                    "медленным низким напором.")
                     .setDescriptionEs("Un peso de plomo: un cuadrado cargado de sub, saturación "
                                       "SMOLDER y un empuje grave y lento.")
                     .setRange("E1-E2")
                     .addCharacter({"Heavy", "Sub"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 45, -12, 0)
                     .sub(70, false, false)
                     .filter(240, 40, 35, 800, 0)
                     .drive(1, 40, 80, -30, 200)
                     .tweaks(40, 50, 10, 80)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.4, 0)
                     .setValue("snd.out.volume", -7.2f);
             }},
            {"BS-14", "A titration drip: a resonant drop that falls in slow echoed drops.",
             [](FactoryPresetRecipe& r) {
                 // A resonance of 82 is the highest of the basses and gives the drop its ring,
                 // while effect 4 in slot 0 supplies the repeats. Both are needed for the echoed
                 // drops of the description: with less resonance the echo repeats a dull note, and
                 // with no echo a single drop is left. The sine sub at 55 holds the bottom under
                 // them.
                 r.setDescriptionRu(
                      "Капля титрования: резонансный спад, падающий медленными отзвучными каплями.")
                     .setDescriptionEs("Un goteo de valoración: una caída resonante que cae en "
                                       "gotas lentas con eco.")
                     .setRange("A1-A3")
                     .addGenres({"Minimal Acid"})
                     .addCharacter({"Bubbling", "Echo"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(480, 82, 72, 220, 15)
                     .accent(50, 3)
                     .fxSlot(0, 4, 28, {40, 55, 35, 1})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4, 0)
                     .sub(55, false, true)
                     .setValue("snd.out.volume", -6.3f);
             }},
            {"LD-01", "A neon lead: a bright saw with chorus haze and a soft vibrato.",
             [](FactoryPresetRecipe& r) {
                 // Chorus is effect 1 in slot 0 and a reverb-like tail, effect 5, sits in slot 1.
                 // The different slot numbers are what keep both, since a slot holds a single
                 // effect. The vibrato starts at a depth of 18, and macro 3 is rebuilt with
                 // destination 20 alone, so turning it deepens that vibrato and leaves the pulse
                 // width still.
                 r.setDescriptionRu("Неоновый лид: яркая пила в дымке хоруса и с мягким вибрато.")
                     .setDescriptionEs("Un lead de neón: una sierra brillante con bruma de chorus "
                                       "y un vibrato suave.")
                     .setRange("A2-A4")
                     .addGenres({"Trance"})
                     .addCharacter({"Lead", "Chorus", "Bright", "Vibrato"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(2400, 40, 35, 800, 50)
                     .vibrato(18, 5.5)
                     .fxSlot(0, 1, 40, {35, 55, 50, 50})
                     .fxSlot(1, 5, 18, {55, 50, 80})
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.5, 0)
                     .setValue("snd.out.volume", -5.2f);
             }},
            {"LD-02", "An ion beam: a hard narrow pulse fired straight through PLASMA drive.",
             [](FactoryPresetRecipe& r) {
                 // PLASMA is drive model 2, used by this entry alone. The macro captioned as grit
                 // also changes the oscillator: besides destination 6 it reaches destination 10,
                 // the pulse width, by 0.2. Since the width starts narrow at 22, a turn of macro 1
                 // alters the body of the tone and not just its distortion, so a new width needs
                 // checking with the macro turned up.
                 r.setDescriptionRu(
                      "Ионный луч: жёсткий узкий импульс, выпущенный прямо через драйв PLASMA.")
                     .setDescriptionEs("Un haz de iones: un pulso estrecho y duro disparado "
                                       "directo a través de la saturación PLASMA.")
                     .setRange("A2-A4")
                     .addCharacter({"Lead", "PLASMA", "Distorted"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 22, 0, 0)
                     .filter(1800, 55, 40, 500, 60)
                     .drive(2, 60, 80, 20, 0)
                     .clearMacro(1)
                     .macroTarget(1, 0, 6, 0, 0.4, 0)
                     .macroTarget(1, 1, 10, 0, 0.2, 0)
                     .setValue("snd.out.volume", -8.8f);
             }},
            {"LD-03", "A chlorine whistle: a near self-oscillating filter singing thin and high.",
             [](FactoryPresetRecipe& r) {
                 // The 94 is the resonance and the highest in the table, just short of the point
                 // where the filter sings by itself. The whistle depends on it more than on the
                 // oscillator, so small steps matter here, and a change to how the filter scales
                 // resonance will show in this entry early. The vibrato of 10 at 6 stays light,
                 // because a thin tone makes pitch movement obvious.
                 r.setDescriptionRu(
                      "Хлорный свист: фильтр на грани самовозбуждения поёт тонко и высоко.")
                     .setDescriptionEs("Un silbido de cloro: un filtro casi en autooscilación que "
                                       "canta fino y agudo.")
                     .setRange("A3-A4")
                     .addCharacter({"Whistle", "Thin", "Singing"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1200, 94, 20, 1500, 80)
                     .vibrato(10, 6)
                     .fxSlot(0, 4, 20, {55, 40, 60, 1})
                     .setValue("snd.out.volume", -10.8f);
             }},
            {"LD-04", "A reactor scream: MELTDOWN drive and a high resonance that tears open.",
             [](FactoryPresetRecipe& r) {
                 // Three things add up to the scream: MELTDOWN drive at 70, a resonance of 85 and
                 // a density of 80, the highest in the table. Macro 0 is rebuilt to open the
                 // filter by 0.5 and to move destination 2 by 0.15, under a third as much. The
                 // lowest output volume of the leads, -11.1, goes with this setting, so revisit it
                 // if any of the three is lowered.
                 r.setDescriptionRu(
                      "Крик реактора: драйв MELTDOWN и высокий резонанс, который разрывается.")
                     .setDescriptionEs("Un grito de reactor: saturación MELTDOWN y una resonancia "
                                       "alta que se desgarra.")
                     .setRange("A2-A4")
                     .addCharacter({"Lead", "MELTDOWN", "Aggressive", "Screaming"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1400, 85, 60, 400, 40)
                     .drive(5, 70, 70, 10, 0)
                     .accent(80, 2)
                     .tweaks(65, 0, 40, 30)
                     .clearMacro(0)
                     .macroTarget(0, 0, 1, 0, 0.5, 0)
                     .macroTarget(0, 1, 2, 0, 0.15, 0)
                     .density(80)
                     .setValue("snd.out.volume", -11.1f);
             }},
            {"LD-05", "A glass flask: a clear pulse lead with a phaser turning behind it.",
             [](FactoryPresetRecipe& r) {
                 // The phaser is effect 3 in slot 0, and macro 3 points at destination 16, which
                 // the caption in FX-05 shows to be the mix of the effect in that slot. The macro
                 // follows the slot and not the phaser: exchanging the contents of slots 0 and 1
                 // would leave the knob fading the reverb instead. The pulse width of 35 keeps the
                 // tone clear of both the hollow square and the nasal edge.
                 r.setDescriptionRu(
                      "Стеклянная колба: чистый импульсный лид с фейзером, вращающимся за ним.")
                     .setDescriptionEs("Un matraz de vidrio: un lead de pulso claro con un phaser "
                                       "girando detrás.")
                     .setRange("A2-A4")
                     .addGenres({"Trance"})
                     .addCharacter({"Glassy", "Phaser"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(1, 35, 0, 0)
                     .filter(3000, 30, 20, 1000, 60)
                     .fxSlot(0, 3, 45, {30, 60, 50, 50})
                     .fxSlot(1, 5, 15, {40, 40, 60})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.5, 0)
                     .setValue("snd.out.volume", -5.3f);
             }},
            {"LD-06", "A spectral line: a lead whose tone is carved by a bright EQ lift.",
             [](FactoryPresetRecipe& r) {
                 // The lift is effect 8, the equaliser, which BS-02 also uses but at 100 where
                 // this entry has 40. Its four values are tuned against the filter at 2000: moving
                 // the cutoff well below that would remove the highs the equaliser raises, and the
                 // spectral edge with them. No macro is cleared, so all four work as they arrive.
                 r.setDescriptionRu(
                      "Спектральная линия: лид, тембр которого вырезан ярким подъёмом эквалайзера.")
                     .setDescriptionEs("Una línea espectral: un lead cuyo timbre talla un realce "
                                       "brillante del ecualizador.")
                     .setRange("A2-A4")
                     .addCharacter({"Lead", "Melodic"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(2000, 50, 45, 700, 40)
                     .fxSlot(0, 8, 40, {40, 70, 70, 68})
                     .slide(120)
                     .density(60)
                     .setValue("snd.out.volume", -9.9f);
             }},
            {"LD-07",
             "An ozone sting: a short, stinging pluck with a detuned edge and a quick echo.",
             [](FactoryPresetRecipe& r) {
                 // Oscillator 0 is the saw, and the last argument, 18, detunes it; the 50 is a
                 // pulse width and has no part in a saw. The sting is cut short by the one-pass
                 // modulator explained in BS-12, here at 1.1. With it in place the output volume
                 // stands at 5.8, the highest in the table, so taking the modulator out without
                 // lowering that value would leave a very loud lead.
                 r.setDescriptionRu(
                      "Озоновое жало: короткий жалящий щипок с расстроенным краем и быстрым эхом.")
                     .setDescriptionEs("Un aguijón de ozono: un pellizco corto y punzante con un "
                                       "filo desafinado y un eco rápido.")
                     .setRange("A2-A4")
                     .addCharacter({"Pluck", "Sting", "Detuned"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .oscillator(0, 50, 0, 18)
                     .filter(2800, 60, 60, 160, 50)
                     .accent(65, 1)
                     .fxSlot(0, 4, 30, {30, 35, 60, 1})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.5, 0)
                     .modulator(2, 2, 1.1f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 5.8f);
             }},
            {"LD-08", "A fuming solo: a slide-ready lead with vibrato, delay and a smoky tone.",
             [](FactoryPresetRecipe& r) {
                 // The smoky tone is drive model 1, SMOLDER, at a light 30. The vibrato depth of
                 // 22 is the largest in the table, and macro 3 adds to it through destination 20
                 // by 0.6, so a deeper starting value makes the top of the macro wilder as well.
                 // Echo and reverb take slots 0 and 1, with the echo first as in LD-07.
                 r.setDescriptionRu(
                      "Дымящееся соло: лид для слайдов с вибрато, дилеем и дымчатым тембром.")
                     .setDescriptionEs("Un solo humeante: un lead para ligados con vibrato, delay "
                                       "y un tono ahumado.")
                     .setRange("A2-A4")
                     .addCharacter({"Smoky", "Vibrato"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "vibrato and pulse width")
                     .filter(1300, 55, 40, 900, 40)
                     .slide(160)
                     .vibrato(22, 5)
                     .drive(1, 30, 60, -20, 0)
                     .fxSlot(0, 4, 25, {55, 45, 40, 1})
                     .fxSlot(1, 5, 20, {60, 55, 70})
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.6, 0)
                     .setValue("snd.out.volume", -5.3f);
             }},
            {"DR-01", "A reactor kick: a sine sub thump with a fast pitch-like filter drop.",
             [](FactoryPresetRecipe& r) {
                 // The falling thump is made by the filter, whose envelope drops within 45, and
                 // not by a pitch modulator: nothing here is sent to destination 9. A change to
                 // the filter decay is therefore heard as a change of the kick's pitch drop. Macro
                 // 0 alone is rebuilt, onto destination 3, and the other three keep what they
                 // arrive with. phaseMode() is called by all six drums and by no other entry.
                 r.setDescriptionRu("Бочка реактора: удар синусоидального саба с быстрым, похожим "
                                    "на питч, спадом фильтра.")
                     .setDescriptionEs("Un bombo de reactor: un golpe de sub senoidal con una "
                                       "caída rápida del filtro, casi de tono.")
                     .setRange("Low")
                     .addGenres({"Techno"})
                     .addCharacter({"Percussion", "One-Shot", "Kick"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 50, -12, 0)
                     .sub(100, false, true)
                     .filter(150, 60, 95, 45, 0)
                     .tweaks(40, 60, 20, 20)
                     .phaseMode()
                     .clearMacro(0)
                     .macroTarget(0, 0, 3, 0, 0.5, 0)
                     .modulator(2, 2, 1.05f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 1.4f);
             }},
            {"DR-02", "An ion zap: a laser-like resonant sweep that fires and is gone.",
             [](FactoryPresetRecipe& r) {
                 // The laser is the filter heard on its own: it starts at 90, the lowest in the
                 // table, with a resonance of 92, so the ringing peak is what sweeps. Less
                 // resonance would turn the zap into a dull thud. Modulator 2 runs once at 1.3 and
                 // ends the sound, which is what makes it a one-shot even when the key is held.
                 r.setDescriptionRu(
                      "Ионный разряд: лазерный резонансный свип, который выстреливает и исчезает.")
                     .setDescriptionEs("Un chispazo de iones: un barrido resonante como un láser "
                                       "que se dispara y desaparece.")
                     .setRange("Mid")
                     .addCharacter({"Percussion", "Zap", "One-Shot", "Laser"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .filter(90, 92, 100, 90, 0)
                     .accent(90, 0.5)
                     .tweaks(80, 0, 0, 10)
                     .phaseMode()
                     .modulator(2, 2, 1.3f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 1.7f);
             }},
            {"DR-03", "A static click: a burst of noise and a tight filter, short as a spark gap.",
             [](FactoryPresetRecipe& r) {
                 // Most of the click is noise at 70 through a filter with a decay of 35, the
                 // shortest in the table. The pulse width is written by its parameter id and not
                 // through oscillator(), which leaves the wave, tuning and detune as they arrive;
                 // calling oscillator(1, 20, 0, 0) in its place would also choose the wave.
                 r.setDescriptionRu("Статический щелчок: вспышка шума и плотный фильтр, короткие, "
                                    "как искровой разряд.")
                     .setDescriptionEs("Un clic estático: una ráfaga de ruido y un filtro cerrado, "
                                       "breve como una chispa.")
                     .setRange("High")
                     .addGenres({"Glitch"})
                     .addCharacter({"Percussion", "Noise", "Click", "One-Shot"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .noise(70)
                     .filter(3500, 30, 70, 35, 0)
                     .tweaks(60, 0, 0, 5)
                     .phaseMode()
                     .setValue("snd.osc.pw", 20)
                     .modulator(2, 2, 1.1f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 3.6f);
             }},
            {"DR-04", "An isotope tom: a pitched tom with a round body and a short ring.",
             [](FactoryPresetRecipe& r) {
                 // The body comes from the square and the sine sub, and the ring from a resonance
                 // of 75 that lasts for a filter decay of 140, the longest of the drums. The last
                 // value of tweaks() is also the largest among them, 60 against 5 to 20.
                 // Shortening just one of the two leaves part of the tail, so they are best
                 // changed together.
                 r.setDescriptionRu(
                      "Изотопный том: настроенный том с круглым корпусом и коротким звоном.")
                     .setDescriptionEs("Un tom de isótopo: un tom afinado con un cuerpo redondo y "
                                       "un breve resonar.")
                     .setRange("Low")
                     .addCharacter({"Percussion", "Tom", "Ringing"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 50, 0, 0)
                     .sub(60, false, true)
                     .filter(380, 75, 80, 140, 60)
                     .tweaks(50, 20, 0, 60)
                     .phaseMode()
                     .modulator(2, 2, 1.2f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 1.4f);
             }},
            {"DR-05", "A beaker rim: a bright, woody knock with a touch of noise.",
             [](FactoryPresetRecipe& r) {
                 // The oscillator is tuned by 12 where the kick in DR-01 has -12, which lifts the
                 // knock well clear of the low drums. Modulator 2 has the highest rate of its
                 // kind, 1.5, and a single pass takes time in inverse proportion: 1.05 / 1.5 =
                 // 0.7, so this one ends in seven tenths of the time the kick takes. Lower the
                 // rate to lengthen the sound.
                 r.setDescriptionRu("Обод мензурки: яркий деревянный стук с ноткой шума.")
                     .setDescriptionEs("El borde de un vaso: un golpe brillante y amaderado con un "
                                       "toque de ruido.")
                     .setRange("High")
                     .addCharacter({"Rim", "Woody"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 30, 12, 0)
                     .noise(25)
                     .filter(2200, 70, 60, 40, 80)
                     .tweaks(60, 0, 0, 8)
                     .phaseMode()
                     .modulator(2, 2, 1.5f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 4.1f);
             }},
            {"DR-06", "A spark perc: a metallic crushed blip for percussive accents.",
             [](FactoryPresetRecipe& r) {
                 // This is the one drum with an effect: the crusher, effect 6, in slot 0, which
                 // takes two values and gives the blip its metallic grain. The narrow pulse of 20
                 // and the tuning of 7 feed it a bright source. The output volume of 4.8 is the
                 // highest of the drums, so compare the level again after removing or weakening
                 // the crusher.
                 r.setDescriptionRu("Искровая перкуссия: металлический дроблёный писк для "
                                    "перкуссионных акцентов.")
                     .setDescriptionEs("Una percusión de chispa: un blip metálico triturado para "
                                       "acentos de percusión.")
                     .setRange("Mid")
                     .addGenres({"Cinematic"})
                     .addCharacter({"Metallic"})
                     .setMacroHint(0, "a brighter click")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "pitch bend")
                     .oscillator(1, 20, 7, 0)
                     .filter(1800, 80, 70, 70, 40)
                     .fxSlot(0, 6, 60, {55, 20})
                     .tweaks(60, 0, 0, 10)
                     .phaseMode()
                     .modulator(2, 2, 1.4f, {{13, -100}}, 1, 0, false, false, 0)
                     .setValue("snd.out.volume", 4.8f);
             }},
            {"PD-01", "An inert gas cloud: a soft, slow-swelling pad in a wide reverb.",
             [](FactoryPresetRecipe& r) {
                 // Chorus in slot 0 widens the tone before the large reverb, effect 11, in slot 1.
                 // Like the other pads it pairs a filter decay of 2500 with a tweaks() value of
                 // several hundred, and the slow swell needs both. Macro 3 is rebuilt with two
                 // targets; the one for the vibrato has 0.5 as its last argument, where every
                 // other target in the table passes 0, so do not copy that line as a plain
                 // template.
                 r.setDescriptionRu("Облако инертного газа: мягкий, медленно нарастающий пэд в "
                                    "широкой реверберации.")
                     .setDescriptionEs("Una nube de gas inerte: un pad suave que crece despacio en "
                                       "una reverb amplia.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient"})
                     .addCharacter({"Pad", "Wide", "Soft"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(700, 20, 15, 2500, 40)
                     .tweaks(45, 0, 0, 500)
                     .vibrato(8, 3.5)
                     .fxSlot(0, 1, 50, {25, 60, 50, 60})
                     .fxSlot(1, 11, 45, {75, 40, 80, 30})
                     .clearMacro(3)
                     .macroTarget(3, 0, 20, 0, 0.5, 0.5)
                     .macroTarget(3, 1, 17, 0, 0.3, 0)
                     .setValue("snd.out.volume", -8.0f);
             }},
            {"PD-02",
             "A cooling tower: a dark, breathing pad that rises and sinks with a slow LFO.",
             [](FactoryPresetRecipe& r) {
                 // One slow modulator makes the breathing: at a rate of 0.12 it sends 40 to
                 // destination 1, the filter, and 15 to destination 13. Both amounts are positive
                 // and share one source, so they rise and sink together. Splitting them over two
                 // modulators would let them drift apart, and reversing one sign would set the two
                 // movements against each other.
                 r.setDescriptionRu("Градирня: тёмный дышащий пэд, который поднимается и "
                                    "опускается с медленным LFO.")
                     .setDescriptionEs("Una torre de refrigeración: un pad oscuro que respira, "
                                       "sube y baja con un LFO lento.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient"})
                     .addCharacter({"Pad", "Dark", "Slow"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(450, 35, 10, 2500, 30)
                     .modulator(1, 0, 0.12, {{1, 40}, {13, 15}}, 2, 0, true, false, 0)
                     .tweaks(45, 10, 0, 450)
                     .fxSlot(0, 5, 40, {85, 70, 90})
                     .clearMacro(3)
                     .macroTarget(3, 0, 1, 0, 0.35, 0)
                     .setValue("snd.out.volume", -5.7f);
             }},
            {"PD-03", "A low-orbit haze: a detuned saw pad drifting in a flanger and plate.",
             [](FactoryPresetRecipe& r) {
                 // The detune is -14 on a saw, the opposite direction to the 18 in LD-07. The
                 // flanger is effect 2 in slot 0 and the plate effect 11 in slot 1, and macro 3
                 // reaches destination 16, so it fades the flanger as long as that stays in slot
                 // 0. A slide of 300, the longest in the table, makes joined notes glide into each
                 // other.
                 r.setDescriptionRu("Дымка на низкой орбите: расстроенный пилообразный пэд, "
                                    "плывущий во флэнджере и плейте.")
                     .setDescriptionEs("Bruma en órbita baja: un pad de sierra desafinado que "
                                       "flota en un flanger y una placa.")
                     .setRange("A2-A3")
                     .addGenres({"Cinematic"})
                     .addCharacter({"Pad", "Flanger", "Drifting", "Detuned"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .oscillator(0, 50, 0, -14)
                     .filter(900, 30, 10, 2500, 40)
                     .slide(300)
                     .tweaks(45, 0, 0, 480)
                     .fxSlot(0, 2, 35, {10, 70, 60, 50})
                     .fxSlot(1, 11, 40, {80, 50, 90, 40})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4, 0)
                     .setValue("snd.out.volume", -0.8f);
             }},
            {"PD-04",
             "A dissolve field: a pulse-width pad that shimmers as its pulse slowly moves.",
             [](FactoryPresetRecipe& r) {
                 // The shimmer needs oscillator 1: pulse width means nothing to a saw, so with
                 // another wave both modulator 0 and macro 3, which reach destination 10 by 60 and
                 // 0.3, would go unheard. The width starts at 40, a little off the square, and the
                 // modulator repeats slowly at 0.25. Chorus and reverb come after that movement
                 // and blur it but do not create it.
                 r.setDescriptionRu("Поле растворения: пэд с широтно-импульсной модуляцией, "
                                    "мерцающий от медленного хода импульса.")
                     .setDescriptionEs("Un campo de disolución: un pad de ancho de pulso que "
                                       "brilla mientras el pulso se mueve despacio.")
                     .setRange("A2-A3")
                     .addGenres({"Ambient"})
                     .addCharacter({"Pad", "Shimmer"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .oscillator(1, 40, 0, 0)
                     .filter(1100, 25, 10, 2500, 50)
                     .modulator(0, 1, 0.25, {{10, 60}}, 2, 0, true, false, 0)
                     .tweaks(45, 0, 0, 500)
                     .vibrato(10, 4)
                     .fxSlot(0, 1, 45, {30, 70, 50, 50})
                     .fxSlot(1, 5, 40, {90, 40, 100})
                     .clearMacro(3)
                     .macroTarget(3, 0, 10, 0, 0.3, 0)
                     .setValue("snd.out.volume", -8.3f);
             }},
            {"PD-05",
             "An afterglow shelter: a warm sub-backed pad with a soft GLOW and long release.",
             [](FactoryPresetRecipe& r) {
                 // GLOW is model 0 again, at a gentle 25, with a sine sub at 35 beneath the chord.
                 // This is the one pad that rebuilds macro 2: it is cleared and given destination
                 // 4 alone, by 0.3, which is the lightest amount that destination receives in the
                 // table. The large reverb stands in slot 0 here, not in slot 1 as in PD-01 and
                 // PD-03, so settings copied between them need the slot number changed.
                 r.setDescriptionRu(
                      "Убежище послесвечения: тёплый пэд с сабом, мягким GLOW и долгим затуханием.")
                     .setDescriptionEs("Un refugio de resplandor: un pad cálido con sub, un GLOW "
                                       "suave y una larga liberación.")
                     .setRange("A2-A3")
                     .addCharacter({"Pad", "Warm"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more CONTAMINATION")
                     .setMacroHint(2, "longer swells")
                     .setMacroHint(3, "a wider vibrato")
                     .filter(800, 20, 10, 2500, 40)
                     .sub(35, false, true)
                     .drive(0, 25, 100, -20, 0)
                     .tweaks(45, 10, 0, 500)
                     .density(30)
                     .fxSlot(0, 11, 35, {65, 30, 70, 20})
                     .clearMacro(2)
                     .macroTarget(2, 0, 4, 0, 0.3, 0)
                     .setValue("snd.out.volume", -10.8f);
             }},
            {"FX-01",
             "A pressure riser: a one-shot modulator lifts the filter and pitch over two bars.",
             [](FactoryPresetRecipe& r) {
                 // Modulator 0 runs shape 2 a single time, because its fifth argument is 1; the 2
                 // used by the swaying sounds would start the rise over again. It lifts
                 // destination 1, the filter, by 90 and destination 9, the pitch, by 40. The
                 // filter starts down at 200 to leave room for that climb, and a higher start
                 // would flatten the effect. The noise at 35 gives the opening filter something to
                 // reveal.
                 r.setDescriptionRu("Нарастание давления: однократный модулятор поднимает фильтр и "
                                    "высоту за два такта.")
                     .setDescriptionEs("Un elevador de presión: un modulador de un solo disparo "
                                       "sube el filtro y el tono en dos compases.")
                     .setRange("C2-C3")
                     .addGenres({"EDM"})
                     .addCharacter({"FX", "Riser", "Noise"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .filter(200, 70, 10, 2500, 0)
                     .noise(35)
                     .modulator(0, 2, 0.25, {{1, 90}, {9, 40}}, 1, 0, false, false, 0)
                     .tweaks(60, 0, 0, 300)
                     .fxSlot(0, 5, 35, {80, 40, 100})
                     .setValue("snd.out.volume", -3.6f);
             }},
            {"FX-02", "A containment siren: a square modulator swings the pitch like an alarm.",
             [](FactoryPresetRecipe& r) {
                 // Shape 4 is the square, so the pitch jumps between two levels and does not
                 // glide. The same modulator sends 45 to destination 9 and 20 to destination 1,
                 // which makes the tone brighten at the very moment the pitch changes. The square
                 // chosen in oscillator() is a separate matter: that one is the sound's own wave,
                 // and changing it leaves the alarm rhythm as it is.
                 r.setDescriptionRu("Сирена локализации: квадратный модулятор раскачивает высоту, "
                                    "как тревожный сигнал.")
                     .setDescriptionEs("Una sirena de contención: un modulador cuadrado balancea "
                                       "el tono como una alarma.")
                     .setRange("C3-C4")
                     .addGenres({"Cinematic"})
                     .addCharacter({"FX", "Siren"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .oscillator(1, 50, 0, 0)
                     .filter(1600, 60, 10, 2500, 40)
                     .modulator(1, 4, 0.9, {{9, 45}, {1, 20}}, 2, 0, true, false, 0)
                     .fxSlot(0, 4, 25, {40, 50, 60, 1})
                     .setValue("snd.out.volume", -10.3f);
             }},
            {"FX-03", "A venting sweep: filtered noise swept down by a falling saw.",
             [](FactoryPresetRecipe& r) {
                 // Shape 3 is the falling saw, and its amount of 80 on the filter is positive, so
                 // the filter follows the saw downwards; a negative amount would turn the vent
                 // into a rise. The filter starts at 2000 with noise at 80, which gives the sweep
                 // a full band to close over. Effect 10 in slot 0 takes two values and the reverb
                 // in slot 1 takes three.
                 r.setDescriptionRu(
                      "Сброс давления: отфильтрованный шум, сметаемый вниз нисходящей пилой.")
                     .setDescriptionEs("Un barrido de venteo: ruido filtrado barrido hacia abajo "
                                       "por una sierra descendente.")
                     .setRange("C2-C3")
                     .addGenres({"Foley"})
                     .addCharacter({"FX", "Noise", "Sweep"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .noise(80)
                     .filter(2000, 75, 20, 2500, 0)
                     .modulator(0, 3, 0.3, {{1, 80}}, 2, 0, false, false, 0)
                     .fxSlot(0, 10, 60, {90, 30})
                     .fxSlot(1, 5, 30, {70, 50, 100})
                     .setValue("snd.out.volume", -5.3f);
             }},
            {"FX-04", "A Geiger swarm: random-step clicks crackle through a crushed, gated filter.",
             [](FactoryPresetRecipe& r) {
                 // Shape 5 gives random steps, and its rate of 12 is the fastest in the table,
                 // which is what makes separate clicks. One modulator sends 70 to the filter and
                 // -40 to destination 13, so each step changes both at once and in opposite
                 // directions. Slot 0 holds the crusher and slot 1 the gate, effect 9. The range
                 // is a plain word here, as for the drums, where the other effects give note
                 // spans.
                 r.setDescriptionRu("Рой Гейгера: щелчки случайных ступеней трещат через дроблёный "
                                    "фильтр с гейтом.")
                     .setDescriptionEs("Un enjambre Geiger: clics de pasos aleatorios crepitan por "
                                       "un filtro triturado y con puerta.")
                     .setRange("Mid")
                     .addGenres({"Foley"})
                     .addCharacter({"Noise", "Random", "Crackling"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .noise(55)
                     .filter(1500, 80, 40, 400, 0)
                     .modulator(0, 5, 12, {{1, 70}, {13, -40}}, 2, 0, false, false, 0)
                     .fxSlot(0, 6, 50, {40, 30})
                     .fxSlot(1, 9, 70, {15, 80, 10, 40})
                     .setValue("snd.out.volume", 1.1f);
             }},
            {"FX-05",
             "A drawn two-bar shape lifts the filter in a slow plume that falls back in steps.",
             [](FactoryPresetRecipe& r) {
                 // Shape 6 plays the curve from drawnShape(), so the two calls belong together.
                 // Its sixteen points climb over the first eight from 0 to 1, then fall in held
                 // pairs, 0.75, 0.5 and 0.3, before 0.1 and 0; the pairs make the steps heard on
                 // the way down. The curve starts and ends at 0, so a repeat joins without a jump.
                 // Both effects give just their first value, and the output volume stays as it
                 // arrives.
                 r.setDescriptionRu("Нарисованная форма длиной в два такта медленным шлейфом "
                                    "поднимает фильтр и ступенями опускает его обратно.")
                     .setDescriptionEs("Una forma dibujada de dos compases eleva el filtro en un "
                                       "penacho lento que vuelve a caer por escalones.")
                     .setRange("C2-C3")
                     .addCharacter({"Drawn Shape", "Swell", "Flanger"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "grit")
                     .setMacroHint(2, "longer notes")
                     .setMacroHint(3, "flanger mix")
                     .filter(260, 68, 15, 2500, 0)
                     .tweaks(50, 0, 0, 250)
                     .modulator(0, 6, 0.0214f, {{1, 60}}, 2, 0, false, true, 0)
                     .drawnShape({0, 0.1f, 0.25f, 0.45f, 0.65f, 0.82f, 0.95f, 1, 0.75f, 0.75f, 0.5f,
                                  0.5f, 0.3f, 0.3f, 0.1f, 0})
                     .fxSlot(0, 2, 30, {15})
                     .fxSlot(1, 5, 25, {70})
                     .clearMacro(3)
                     .macroTarget(3, 0, 16, 0, 0.4f, 0);
             }},
            {"FX-06", "A collapse drop: a one-shot dive of pitch and filter into a heavy low thud.",
             [](FactoryPresetRecipe& r) {
                 // Modulator 0 uses the same shape as FX-03 but has 1 as its fifth argument, so it
                 // makes one pass and does not repeat. It reaches pitch and filter together, by
                 // -100 and -70. Density and fine tuning are written as 0 by their parameter ids,
                 // so this sound does not depend on the values the recipe arrives with. The sine
                 // sub and MELTDOWN drive at 40 give the thud its weight.
                 r.setDescriptionRu(
                      "Обрушение: однократное падение высоты и фильтра в тяжёлый низкий удар.")
                     .setDescriptionEs("Un derrumbe: una caída única de tono y filtro hasta un "
                                       "golpe grave y pesado.")
                     .setRange("C2-C3")
                     .addGenres({"EDM"})
                     .addCharacter({"Drop", "Heavy", "MELTDOWN", "Dive"})
                     .setMacroHint(0, "opens the filter")
                     .setMacroHint(1, "more grit")
                     .setMacroHint(2, "a longer tail")
                     .setMacroHint(3, "more motion")
                     .filter(2500, 60, 10, 2500, 0)
                     .sub(50, false, true)
                     .modulator(0, 3, 0.4, {{9, -100}, {1, -70}}, 1, 0, false, false, 0)
                     .drive(5, 40, 60, -20, 100)
                     .tweaks(60, 30, 0, 400)
                     .setValue("snd.out.density", 0)
                     .setValue("snd.osc.fine", 0)
                     .setValue("snd.out.volume", -7.4f);
             }},
        });
}

} // namespace voskar
