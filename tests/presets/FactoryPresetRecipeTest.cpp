// The recipe machinery of the factory presets: step text, setters and their limits, drawn and
// custom shapes, the commit's extra element and the patches of a committed preset.

#include "presets/FactoryPresetRecipe.h"
#include "engine/MacroMap.h"
#include "engine/PatternSerialisation.h"
#include "engine/SeedCodes.h"
#include "presets/FactoryStepText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace voskar::test
{
namespace
{

// One-letter aliases keep the expected-step tables short. The marks are separate bits joined with
// |, so G | D | S stands for a gated step that carries both dose and slide.
constexpr uint8_t G = stepGate, D = stepDose, S = stepSlide, T = stepTie, V = stepVibrato;

// The three step fields that the step text and the living line decide. It stays an aggregate so
// that tables can write a step as {semitone, octave, flags}.
struct Note
{
    int semitone;
    int octave;
    // An int because or-ing uint8_t constants yields int: a narrower field would refuse the flags
    // computed at run time in the living line test as a narrowing conversion.
    int flags;
};

// Compares the whole flag set, so a stray extra mark fails just as a missing one does. The checks
// are EXPECTs, so one bad step reports each wrong field and the caller's loop goes on; the where
// text tells which step it was.
void expectStep(const Step& step, const Note& note, const std::string& where)
{
    EXPECT_EQ(step.semitone, note.semitone) << where;
    EXPECT_EQ(step.octave, note.octave) << where;
    EXPECT_EQ(step.flags, note.flags) << where;
}

// Returns a new recipe on each call, so a test or table row starts from the constructor's state
// and cannot inherit values from an earlier one.
FactoryPresetRecipe recipe()
{
    return FactoryPresetRecipe("T-01", "Test", "Line", "Bass", "A test.");
}

// Hands out a reference into the recipe's own bank, so the recipe must outlive its use; do not
// call it on a temporary and keep the result.
const Pattern& firstPattern(const FactoryPresetRecipe& r)
{
    return r.bank->patterns[0];
}

// Pattern 1 as the preset's extra element stores it.
Pattern storedPattern(const Preset& preset)
{
    // The preset must have an extra element with a PATTERNS child, as both are dereferenced
    // without a check. A failed read is reported but does not stop the test, which then compares
    // whatever the bank holds.
    PatternBankData bank;
    EXPECT_TRUE(readPatternsXml(bank, *preset.extra->getChildByName("PATTERNS")));
    return bank.patterns[0];
}

// Commits into an empty list and returns a copy of the entry added. The rvalue parameter makes
// callers give up their recipe; a test that still needs it afterwards calls commitFactoryPreset
// itself.
Preset committed(FactoryPresetRecipe&& r)
{
    std::vector<Preset> list;
    commitFactoryPreset(r, list);
    return list.back();
}

// Keeps document order, so comparing the result checks the sequence of the children as well as
// their presence.
juce::StringArray childTags(const juce::XmlElement& element)
{
    juce::StringArray tags;
    for (const auto* child : element.getChildIterator())
        tags.add(child->getTagName());
    return tags;
}

// Finds a shape by its index attribute, not by its position. A SHAPE without that attribute reads
// as -1 and so cannot pass for shape 0; null comes back when no child matches. The preset must
// have a MODSHAPES child.
const juce::XmlElement* shapeElement(const Preset& preset, int index)
{
    for (const auto* shape : preset.extra->getChildByName("MODSHAPES")->getChildIterator())
        if (shape->getIntAttribute("index", -1) == index)
            return shape;
    return nullptr;
}

// The points are one comma-separated text inside the SHAPE, returned as strings so that tests can
// check the exact formatting. The shape asked for must exist.
juce::StringArray shapePoints(const Preset& preset, int index)
{
    return juce::StringArray::fromTokens(shapeElement(preset, index)->getAllSubText(), ",", "");
}

TEST(FactoryStepText, TokensBecomeStepsWithTheirNoteOctaveAndMarks)
{
    // A rest differs from a plain C2 only by its missing gate, since C2 is semitone 0 in octave 0.
    const Note rest{0, 0, 0};
    struct Case
    {
        const char* text;
        // The expected pattern length, which may be smaller than the number of steps listed: the
        // extra entries check that the steps after the end are rests. Blank text still gives
        // length 1, holding one rest.
        int length;
        std::vector<Note> steps;
    };
    // Octave digits count from 2 and are held to -1..2: A1 gives -1, G4 gives 2, and C0 and C5
    // land on the ends. A note without a digit takes -1. Only the first digit counts, so C12 reads
    // as C1. Marks may stand anywhere in a token, as in ^^C~2, and a dot with a mark is no longer
    // a rest: .^ becomes a gated, dosed C in octave -1.
    const Case cases[] = {
        {"A1 C2~ . E2^_v C#3 G4^~",
         6,
         {{9, -1, G}, {0, 0, G | S}, rest, {4, 0, G | D | T | V}, {1, 1, G}, {7, 2, G | D | S}}},
        {"", 1, {rest, rest}},
        {" \t\n  ", 1, {rest}},
        {"C#2", 1, {{1, 0, G}, rest}},
        {"C2", 1, {{0, 0, G}}},
        {"c2", 1, {{0, 0, G}}},
        {".^", 1, {{0, -1, G | D}}},
        {"D#2^~", 1, {{3, 0, G | D | S}}},
        {"G2v_", 1, {{7, 0, G | V | T}}},
        {"C2  D2", 2, {{0, 0, G}, {2, 0, G}, rest}},
        {"\tA#3\n\nB2 ", 2, {{10, 1, G}, {11, 0, G}}},
        {"Bb2 ^^C~2 A C0 C1 C4 C5 C12 C-1",
         9,
         {{11, 0, G},
          {0, 0, G | D | S},
          {9, -1, G},
          {0, -1, G},
          {0, -1, G},
          {0, 2, G},
          {0, 2, G},
          {0, 2, G},
          {0, -1, G}}},
    };
    for (const auto& c : cases)
    {
        Pattern pattern;
        writeStepText(pattern, c.text);
        // The quotes make blank and whitespace-only texts visible in a failure message.
        const std::string where = std::string("'") + c.text + "'";
        EXPECT_EQ(pattern.length, c.length) << where;
        for (size_t i = 0; i < c.steps.size(); ++i)
            expectStep(pattern.steps[i], c.steps[i], where + " step " + std::to_string(i));
    }
}

TEST(FactoryStepText, SeventyTokensFillAllStepsAndTheRestIsIgnored)
{
    // The first 64 tokens run through the twelve note names in octave 3, so step 63 is D# (63 % 12
    // = 3). The last six are B4^, whose octave and dose appear nowhere else: if they wrapped round
    // or overwrote a step, the comparison would show it.
    juce::StringArray tokens;
    for (int i = 0; i < 70; ++i)
        tokens.add(i < 64 ? juce::String(stepNoteNames[i % 12]) + "3" : juce::String("B4^"));
    Pattern pattern;
    writeStepText(pattern, tokens.joinIntoString(" "));
    EXPECT_EQ(pattern.length, 64);
    for (int i = 0; i < 64; ++i)
        expectStep(pattern.steps[i], {i % 12, 1, G}, "step " + std::to_string(i));
}

TEST(FactoryStepText, EveryStepStartsAsARestAndOnlyTheRowsFollowTheLength)
{
    Pattern pattern;
    // Fills the steps with values that differ from the expected defaults, so that a field the
    // writer skips shows up as a leftover.
    for (auto& step : pattern.steps)
    {
        step.semitone = 5;
        step.ratchet = 3;
        step.mutateChance = 7;
        step.knobValue[2] = 9;
    }
    // These pattern fields fall into two groups below: polymetric and the row lengths are reset by
    // the text, while the locks, cycle, seed and knob slot must survive it.
    pattern.polymetric = true;
    pattern.rowLength[3] = 5;
    pattern.lockedRows = lockNotes | lockDose;
    pattern.cycle = 12;
    pattern.seed = 4242;
    pattern.knobLockSlot[1] = 3;

    writeStepText(pattern, "E2 . G2^");
    EXPECT_EQ(pattern.length, 3);
    // The three tokens, the rest included, set the length, and the rows follow it. Row 3 had been
    // 5 and must come down to 3 as well.
    for (const auto row : pattern.rowLength)
        EXPECT_EQ(row, 3);
    EXPECT_FALSE(pattern.polymetric);
    EXPECT_EQ(pattern.lockedRows, lockNotes | lockDose);
    EXPECT_EQ(pattern.cycle, 12);
    EXPECT_EQ(pattern.seed, 4242u);
    EXPECT_EQ(pattern.knobLockSlot[1], 3);
    // Runs over the whole step array, not just the three written steps, because the steps past the
    // length must be reset too.
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        const auto& step = pattern.steps[i];
        EXPECT_EQ(step.mutateChance, 100) << i;
        EXPECT_EQ(step.doseChance, chanceNotSet) << i;
        EXPECT_EQ(step.slideChance, chanceNotSet) << i;
        EXPECT_EQ(step.octaveUpChance, chanceNotSet) << i;
        EXPECT_EQ(step.ratchet, 1) << i;
        EXPECT_EQ(step.knobValue[2], 0) << i;
        // Steps 0 and 2 carry the notes E2 and G2^; the others must be plain rests, including step
        // 1, which the dot wrote.
        if (i != 0 && i != 2)
            expectStep(step, {0, 0, 0}, "step " + std::to_string(i));
    }
}

TEST(FactoryPresetRecipe, ConstructionGivesTheFactoryIdentityAndTheStartingState)
{
    auto r = FactoryPresetRecipe("SIG-99", "Тест", "Signature", "Line", "Ñandú − test");
    // The texts are read as UTF-8, not as bytes.
    EXPECT_EQ(r.preset.name.length(), 4);
    EXPECT_EQ(r.preset.name[0], 0x0422);
    // Twelve characters come from sixteen bytes: Ñ and ú take two bytes each and the minus sign
    // three. A byte-wise reading would give a longer string and move the minus sign away from
    // index 6.
    EXPECT_EQ(r.preset.meta.description.length(), 12);
    EXPECT_EQ(r.preset.meta.description[0], 0x00D1);
    EXPECT_EQ(r.preset.meta.description.indexOfChar(0x2212), 6);
    EXPECT_EQ(r.preset.category, "Signature");
    EXPECT_TRUE(r.preset.isFactory);
    EXPECT_EQ(r.preset.meta.code, "SIG-99");
    EXPECT_EQ(r.preset.meta.subcategory, "Line");
    EXPECT_EQ(r.preset.meta.synthesis, "Mono acid");
    EXPECT_EQ(r.preset.meta.voicing, "Mono");
    EXPECT_EQ(r.preset.meta.author, "KELDORANVISTRUM factory");
    EXPECT_TRUE(r.preset.values.empty());
    EXPECT_EQ(r.preset.extra, nullptr);
    EXPECT_EQ(r.isotopeSeed, 0u);

    const auto bank = defaultPatternBank();
    // A bytewise comparison covers the full bank without listing its fields, so a field added
    // later is checked too. It relies on the bank being plain data with no pointers inside.
    EXPECT_EQ(std::memcmp(r.bank.get(), &bank, sizeof(bank)), 0);
    ModShape sines[modulatorSlots];
    resetModShapes(sines);
    EXPECT_EQ(std::memcmp(r.shapes, sines, sizeof(sines)), 0);
    MacroMap defaults;
    EXPECT_TRUE(macroMapsEqual(r.macros, setDefaultMacroMap(defaults)));
}

// Covers the behaviour at the edges: a null description becomes empty text, and repeated addGenres
// calls append in order without dropping duplicates, so Acid House appears twice.
TEST(FactoryPresetRecipe, MetadataSettersFillTheirFields)
{
    auto r = recipe();
    r.setDescriptionRu("Кислотная линия")
        .setDescriptionEs(nullptr)
        .addGenres({"Acid House", "Techno"})
        .addGenres({"Acid House"})
        .addCharacter({"Dark", "Ñ"})
        .setRange("A1-A2")
        .setTempo(124)
        .setMacroHint(7, "last")
        .setMacroHint(-1, "first")
        .setMacroHint(2, "third");
    const auto& meta = r.preset.meta;
    EXPECT_EQ(meta.descriptionRu, juce::String::fromUTF8("Кислотная линия"));
    EXPECT_EQ(meta.descriptionEs, "");
    EXPECT_EQ(meta.genres, juce::StringArray({"Acid House", "Techno", "Acid House"}));
    EXPECT_EQ(meta.character, juce::StringArray("Dark", juce::String::fromUTF8("Ñ")));
    EXPECT_EQ(meta.range, "A1-A2");
    EXPECT_EQ(meta.tempo, "124 BPM");
    // The array has eight places but hint positions are held to 0..3: position 7 lands on the
    // fourth entry and -1 on the first, and the last four stay empty.
    const std::array<juce::String, 8> hints{"first", "", "third", "last", "", "", "", ""};
    EXPECT_EQ(meta.macro, hints);
}

TEST(FactoryPresetRecipe, ASecondValueForAnIdKeepsItsFirstPlace)
{
    auto r = recipe();
    r.filter(300, 80, 60, 400, 10).setValue("snd.env.mod", 99).setValue("SND.flt.cutoff", 5);
    // The value 99 replaces the 60 that filter wrote, in the third place, instead of being added
    // at the end. Ids are compared with their case, so SND.flt.cutoff is a new sixth entry.
    const ParameterValues expected{
        {"snd.flt.cutoff", 300}, {"snd.flt.reso", 80},     {"snd.env.mod", 99},
        {"snd.env.decay", 400},  {"snd.flt.keytrack", 10}, {"SND.flt.cutoff", 5},
    };
    EXPECT_EQ(r.preset.values, expected);

    // The sequencer and the arpeggiator share five parameters; the later call wins in place.
    r.sequencer(3, 55, 60, 2, 9, 1).arpeggiator(1, 3, 4, 40, 52);
    // The arpeggiator turns mode 0 into 1 and overwrites rate 3, swing 55 and gate 60 where the
    // sequencer first put them. Only its order and octaves are new, so they follow at the end.
    // Three octaves are stored as 2.
    const ParameterValues shared{
        {"seq.on", 1},    {"seq.mode", 1},    {"seq.rate", 4}, {"seq.swing", 52},
        {"seq.gate", 40}, {"seq.scale", 2},   {"seq.root", 9}, {"seq.direction", 1},
        {"arp.order", 1}, {"arp.octaves", 2},
    };
    // Skips the six entries left from the filter and setValue calls above.
    EXPECT_EQ(ParameterValues(r.preset.values.begin() + 6, r.preset.values.end()), shared);
}

// Compares whole value lists, so a missing, extra or reordered parameter fails just like a wrong
// value.
TEST(FactoryPresetRecipe, SettersWriteTheirParametersInOrder)
{
    struct Case
    {
        const char* what;
        // Takes the recipe by reference: the setters must change the recipe that the loop then
        // inspects, not a copy.
        std::function<void(FactoryPresetRecipe&)> call;
        ParameterValues values;
    };
    // The octave count is stored less one and held to 0..3, so 0 would give -1 and becomes 0,
    // while 6 would give 5 and becomes 3.
    const Case cases[] = {
        {"arpeggiator octaves 0",
         [](auto& r) { r.arpeggiator(2, 0, 1, 45, 50); },
         {{"seq.on", 1},
          {"seq.mode", 1},
          {"arp.order", 2},
          {"arp.octaves", 0},
          {"seq.rate", 1},
          {"seq.gate", 45},
          {"seq.swing", 50}}},
        {"arpeggiator octaves 6",
         [](auto& r) { r.arpeggiator(0, 6, 1, 45, 50); },
         {{"seq.on", 1},
          {"seq.mode", 1},
          {"arp.order", 0},
          {"arp.octaves", 3},
          {"seq.rate", 1},
          {"seq.gate", 45},
          {"seq.swing", 50}}},
        {"fxSlot with eight values",
         [](auto& r) {
             // Slots count from 0 in the call and from 1 in the ids, so slot 3 writes snd.fx4.
             // Only the first six of the eight values have a parameter to go to; the 7 and 8 are
             // dropped.
             r.fxSlot(3, 4, 16, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         {{"snd.fx4.type", 4},
          {"snd.fx4.on", 1},
          {"snd.fx4.mix", 16},
          {"snd.fx4.p1", 1},
          {"snd.fx4.p2", 2},
          {"snd.fx4.p3", 3},
          {"snd.fx4.p4", 4},
          {"snd.fx4.p5", 5},
          {"snd.fx4.p6", 6}}},
        {"fxSlot with two values",
         [](auto& r) {
             // A short list writes just the parameters it covers: p3 to p6 are absent from the
             // expected list, not set to 0.
             r.fxSlot(0, 5, 25, {70, 30});
         },
         {{"snd.fx1.type", 5},
          {"snd.fx1.on", 1},
          {"snd.fx1.mix", 25},
          {"snd.fx1.p1", 70},
          {"snd.fx1.p2", 30}}},
        {"modulator with ten routes",
         [](auto& r) {
             // Of the ten routes the first eight are kept. The shape number 3 does not appear
             // among the values, because it goes into the recipe's shapes, which the next test
             // checks.
             r.modulator(1, 3, 0.5f,
                         {{1, 10},
                          {2, 20},
                          {3, 30},
                          {4, 40},
                          {5, 50},
                          {6, 60},
                          {7, 70},
                          {8, 80},
                          {9, 90},
                          {10, 100}},
                         2, 3, true, false, 25);
         },
         {{"snd.mod2.mode", 2},       {"snd.mod2.rate", 0.5f},    {"snd.mod2.sync", 0},
          {"snd.mod2.polarity", 1},   {"snd.mod2.retrig", 3},     {"snd.mod2.phase", 25},
          {"snd.mod2.t1.target", 1},  {"snd.mod2.t1.amount", 10}, {"snd.mod2.t2.target", 2},
          {"snd.mod2.t2.amount", 20}, {"snd.mod2.t3.target", 3},  {"snd.mod2.t3.amount", 30},
          {"snd.mod2.t4.target", 4},  {"snd.mod2.t4.amount", 40}, {"snd.mod2.t5.target", 5},
          {"snd.mod2.t5.amount", 50}, {"snd.mod2.t6.target", 6},  {"snd.mod2.t6.amount", 60},
          {"snd.mod2.t7.target", 7},  {"snd.mod2.t7.amount", 70}, {"snd.mod2.t8.target", 8},
          {"snd.mod2.t8.amount", 80}}},
        {"oscillator, sub, accent, slide, density",
         [](auto& r) {
             // The two flags of sub become numbers, true for the octave as 1 and false for the
             // shape as 0. The chain also shows that the setters append in call order.
             r.oscillator(2, 40, -12, 5).sub(70, true, false).accent(60, 3).slide(80).density(20);
         },
         {{"snd.osc.shape", 2},
          {"snd.osc.pw", 40},
          {"snd.osc.tune", -12},
          {"snd.osc.fine", 5},
          {"snd.sub.level", 70},
          {"snd.sub.octave", 1},
          {"snd.sub.shape", 0},
          {"snd.acc.amount", 60},
          {"snd.acc.attack", 3},
          {"snd.slide.time", 80},
          {"snd.out.density", 20}}},
        {"drive, evolve, vibrato, tweaks, noise, phase mode",
         [](auto& r) {
             // Some calls write more than their arguments say: evolve also switches evolveOn to 1,
             // and phaseMode takes no argument and writes 1.
             r.drive(5, 30, 90, -10, 40)
                 .evolve(2, 25)
                 .vibrato(12, 4.5f)
                 .tweaks(60, 10, 5, 300)
                 .noise(8)
                 .phaseMode();
         },
         {{"snd.drv.character", 5},
          {"snd.drv.drive", 30},
          {"snd.drv.mix", 90},
          {"snd.drv.tone", -10},
          {"snd.drv.lowKeep", 40},
          {"seq.mut.evolveOn", 1},
          {"seq.mut.evolveBars", 2},
          {"seq.mut.evolveAmount", 25},
          {"snd.vib.depth", 12},
          {"snd.vib.rate", 4.5f},
          {"snd.tw.cutoffRange", 60},
          {"snd.tw.bassBoost", 10},
          {"snd.tw.clip", 5},
          {"snd.tw.vcaRelease", 300},
          {"snd.noise.level", 8},
          {"snd.osc.phaseMode", 1}}},
        {"sequencer",
         [](auto& r) { r.sequencer(1, 56, 50, 2, 9, 0); },
         {{"seq.on", 1},
          {"seq.mode", 0},
          {"seq.rate", 1},
          {"seq.swing", 56},
          {"seq.gate", 50},
          {"seq.scale", 2},
          {"seq.root", 9},
          {"seq.direction", 0}}},
        {"isotope", [](auto& r) { r.isotope("VK-R4YL-6UJF", 35); }, {{"chr.age", 35}}},
    };
    for (const auto& c : cases)
    {
        // A new recipe for each row, as values left by the previous row would break the exact
        // comparison.
        auto r = recipe();
        c.call(r);
        EXPECT_EQ(r.preset.values, c.values) << c.what;
    }
}

TEST(FactoryPresetRecipe, ModulatorSetsItsShapeNumberAndKeepsTheDrawnPoints)
{
    auto r = recipe();
    r.modulator(2, 4, 1, {}, 0, 0, false, false, 0);
    EXPECT_EQ(r.shapes[2].shape, 4);
    EXPECT_EQ(r.shapes[0].shape, 0);
    // A single drawn value fills the points of shape 0 with 0.25. Choosing shape 1 afterwards must
    // change only the number, so any point, here 17, still reads 0.25.
    r.modulator(0, 6, 1, {}, 0, 0, false, false, 0).drawnShape({0.25f});
    r.modulator(0, 1, 1, {}, 0, 0, false, false, 0);
    EXPECT_EQ(r.shapes[0].shape, 1);
    EXPECT_FLOAT_EQ(r.shapes[0].points[17], 0.25f);
}

TEST(FactoryPresetRecipe, IsotopeKeepsAValidCodeOnly)
{
    uint64_t code = 0;
    // Stops the test if the code does not parse: the first row below would otherwise expect 0, the
    // same result as for an invalid code.
    ASSERT_TRUE(parseCode("VK-R4YL-6UJF", code));
    struct Case
    {
        const char* text;
        uint64_t seed;
    };
    for (const auto& c :
         {Case{"VK-R4YL-6UJF", code}, Case{"VK-R4YL", 0}, Case{"", 0}, Case{nullptr, 0}})
    {
        auto r = recipe();
        // Starts from a seed that is neither 0 nor the parsed code. That shows an invalid, empty
        // or null text clears the seed to 0 instead of leaving the earlier one in place.
        r.isotopeSeed = 77;
        r.isotope(c.text, 10);
        EXPECT_EQ(r.isotopeSeed, c.seed) << (c.text != nullptr ? c.text : "null");
    }
}

// A recipe slip outside an operation's limits changes nothing at all.
TEST(FactoryPresetRecipe, CallsOutsideTheirLimitsChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(FactoryPresetRecipe&)> call;
    };
    // The rows sit just past the limits: fx slots run 0..3, modulators 0..2, macros 0..3 and the
    // target slots of a macro 0..7. An empty drawn shape counts as out of bounds too, having no
    // value to resample.
    const Case cases[] = {
        {"fxSlot 4", [](auto& r) { r.fxSlot(4, 4, 16, {1}); }},
        {"fxSlot -1", [](auto& r) { r.fxSlot(-1, 4, 16, {1}); }},
        {"modulator 3",
         [](auto& r) {
             r.modulator(3, 6, 1, {{1, 10}}, 0, 0, true, true, 0);
         }},
        {"modulator -1",
         [](auto& r) {
             r.modulator(-1, 6, 1, {{1, 10}}, 0, 0, true, true, 0);
         }},
        {"drawnShape of no values", [](auto& r) { r.drawnShape({}); }},
        {"clearMacro 4", [](auto& r) { r.clearMacro(4); }},
        {"clearMacro -1", [](auto& r) { r.clearMacro(-1); }},
        {"macroTarget macro 4", [](auto& r) { r.macroTarget(4, 0, 1, 0, 1, 0); }},
        {"macroTarget slot 8", [](auto& r) { r.macroTarget(0, 8, 1, 0, 1, 0); }},
        {"macroTarget slot -1", [](auto& r) { r.macroTarget(0, -1, 1, 0, 1, 0); }},
    };
    for (const auto& c : cases)
    {
        auto r = recipe();
        // An untouched recipe committed the same way is the reference. Comparing the stored
        // elements covers patterns, shapes and macros in one check.
        const auto before = committed(recipe());
        c.call(r);
        const auto after = committed(std::move(r));
        EXPECT_TRUE(after.values.empty()) << c.what;
        // The false makes the order of attributes count as well. Parameter values are checked
        // separately above because they live outside the extra element.
        EXPECT_TRUE(after.extra->isEquivalentTo(before.extra.get(), false)) << c.what;
    }
}

TEST(FactoryPresetRecipe, MacroSettersWriteOneMacroOnly)
{
    auto r = recipe();
    r.clearMacro(2).macroTarget(2, 7, 13, 0.1f, -0.15f, 0.5f);
    MacroMap expected;
    setDefaultMacroMap(expected);
    // Only macro 2 is emptied; the other macros keep the default map, so a setter that reached
    // into a neighbour would fail the comparison.
    for (auto& slot : expected.slots[2])
        slot = {};
    expected.slots[2][7] = {13, 0.1f, -0.15f, 0.5f};
    EXPECT_TRUE(macroMapsEqual(r.macros, expected));
}

TEST(FactoryPresetRecipe, DrawnShapesResampleTheirValuesToFortyPoints)
{
    struct Case
    {
        const char* what;
        std::vector<float> values;
        std::vector<std::pair<int, float>> points;
    };
    // Runs from -0.3 to 1.26 in steps of 0.04, so both ends leave 0..1. Entry 7 is -0.02 and is
    // held to 0, entry 8 is 0.02 and passes, and entry 33 is 1.02 and is held to 1.
    std::vector<float> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back(i * 0.04f - 0.3f);
    // Point i reads the list at position i * (count - 1) / 39 and interpolates between neighbours.
    // With sixteen values point 26 falls exactly on entry 10, which is 0.5; with forty values each
    // point takes its own entry.
    const Case cases[] = {
        {"one value", {0.3f}, {{0, 0.3f}, {21, 0.3f}, {39, 0.3f}}},
        {"one value above 1", {1.7f}, {{0, 1}, {39, 1}}},
        {"sixteen values",
         {0, 0.1f, 0.25f, 0.45f, 0.65f, 0.82f, 0.95f, 1, 0.75f, 0.75f, 0.5f, 0.5f, 0.3f, 0.3f, 0.1f,
          0},
         // point 1 lies 15/39 of the way from 0 to 0.1, point 20 at 7 + 9/13, from 1 to 0.75
         {{0, 0}, {1, 0.0384615f}, {20, 0.8269231f}, {26, 0.5f}, {39, 0}}},
        {"forty values, held to 0..1",
         forty,
         {{0, 0}, {7, 0}, {8, 0.02f}, {20, 0.5f}, {32, 0.98f}, {33, 1}, {39, 1}}},
    };
    for (const auto& c : cases)
    {
        auto r = recipe();
        r.drawnShape(c.values);
        // No modulator call came before, so drawnShape itself must switch shape 0 to number 6; the
        // other shapes stay at 0.
        EXPECT_EQ(r.shapes[0].shape, 6) << c.what;
        for (const auto& [index, value] : c.points)
            EXPECT_NEAR(r.shapes[0].points[index], value, 2.0e-6f) << c.what << " point " << index;
        for (int i = 1; i < modulatorSlots; ++i)
            EXPECT_EQ(r.shapes[i].shape, 0) << c.what;
    }
}

TEST(FactoryPresetRecipe, RowLengthsMakePatternOnePolymetricUntilTheNextPattern)
{
    auto r = recipe();
    // Eight tokens set the length to 8, while the rows lie both below and above it. Row lengths
    // are independent of the pattern length and leave it unchanged.
    r.pattern("C2 D2 E2 F2 G2 A2 B2 C3").rowLengths(5, 3, 16, 9, 6, 16);
    const uint8_t lengths[] = {5, 3, 16, 9, 6, 16};
    EXPECT_EQ(std::memcmp(firstPattern(r).rowLength, lengths, sizeof(lengths)), 0);
    EXPECT_TRUE(firstPattern(r).polymetric);
    EXPECT_EQ(firstPattern(r).length, 8);

    // New step text ends the polymetric state and puts the rows back to the new length of 3, so
    // rowLengths has to be called after pattern to have an effect.
    r.pattern("C2 D2 E2");
    EXPECT_FALSE(firstPattern(r).polymetric);
    for (const auto row : firstPattern(r).rowLength)
        EXPECT_EQ(row, 3);
    // Patterns 2 to 16 keep the default bank's.
    const auto bank = defaultPatternBank();
    for (int p = 1; p < patternsPerBank; ++p)
        EXPECT_TRUE(samePattern(r.bank->patterns[p], bank.patterns[p])) << p;
}

TEST(FactoryPresetCommit, TheExtraElementHoldsPatternsShapesMacrosAndACodeOnlyWhenSet)
{
    for (const bool withCode : {false, true})
    {
        auto r = recipe();
        r.pattern("A1 C2~ .").modulator(0, 6, 1, {}, 0, 0, false, false, 0).drawnShape({0.5f});
        r.clearMacro(1);
        if (withCode)
            r.isotope("VK-R4YL-6UJF", 35);
        // The list already holds two presets, which shows that committing appends and does not
        // replace.
        std::vector<Preset> list(2);
        commitFactoryPreset(r, list);
        ASSERT_EQ(list.size(), 3u);
        const auto& preset = list.back();
        ASSERT_NE(preset.extra, nullptr);
        EXPECT_EQ(preset.extra->getTagName(), "EXTRA");
        // CHARACTER is written only when a code is set and comes last; the order of the other
        // children does not depend on it.
        EXPECT_EQ(childTags(*preset.extra),
                  withCode ? juce::StringArray({"PATTERNS", "MODSHAPES", "MACROMAP", "CHARACTER"})
                           : juce::StringArray({"PATTERNS", "MODSHAPES", "MACROMAP"}));
        if (withCode)
        {
            EXPECT_EQ(preset.extra->getChildByName("CHARACTER")->getStringAttribute("isotope"),
                      "VK-R4YL-6UJF");
        }

        // The recipe is still readable here because commitFactoryPreset got it as an lvalue and
        // left its bank in place.
        EXPECT_TRUE(samePattern(storedPattern(preset), firstPattern(r)));
        MacroMap macros;
        ASSERT_TRUE(readMacroMapXml(macros, *preset.extra->getChildByName("MACROMAP")));
        EXPECT_TRUE(macroMapsEqual(macros, r.macros));

        const auto* shapes = preset.extra->getChildByName("MODSHAPES");
        EXPECT_EQ(shapes->getStringAttribute("format"), "1");
        int index = 0;
        for (const auto* shape : shapes->getChildIterator())
        {
            EXPECT_EQ(shape->getTagName(), "SHAPE");
            EXPECT_EQ(shape->getIntAttribute("index", -1), index);
            // Only shape 0 was drawn, so it alone has kind 6; the others are still stored in full,
            // with kind 0.
            EXPECT_EQ(shape->getIntAttribute("kind", -1), index == 0 ? 6 : 0);
            const auto points = juce::StringArray::fromTokens(shape->getAllSubText(), ",", "");
            ASSERT_EQ(points.size(), modShapePoints);
            for (const auto& point : points)
            {
                // Each point is one digit, a dot and five decimals, such as 0.50000. The fixed
                // width rules out signs and exponents.
                EXPECT_EQ(point.length(), 7) << point;
                EXPECT_TRUE(point.containsOnly("0123456789.") && point[1] == '.') << point;
            }
            if (index == 0)
            {
                EXPECT_EQ(points[0], "0.50000");
            }
            ++index;
        }
        // The loop alone would accept too few shapes, or even none, so the count is checked after
        // it.
        EXPECT_EQ(index, modulatorSlots);
    }
}

TEST(FactoryPresetPatches, TheLivingLineCyclesItsListsOverPatternOne)
{
    auto r = recipe();
    r.pattern("C2^v C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
    r.bank->patterns[0].steps[0].ratchet = 3;
    // Gives step 0 a lock, besides the dose and vibrato from its text. The expected flags contain
    // neither the lock nor the vibrato, which shows that the living line replaces the flags
    // instead of adding to them.
    r.bank->patterns[0].steps[0].flags |= stepLocked;
    auto preset = committed(std::move(r));
    const auto shared = preset; // an earlier copy keeps its own element
    // The lists have lengths 2, 4, 3, 2 and 1, and each repeats on its own over the sixteen steps,
    // so the combination comes round again only after twelve.
    setLivingLine(preset, "C# D", "1 -1 9 x", "x . _", "~ -", "^");

    const auto pattern = storedPattern(preset);
    ASSERT_EQ(pattern.length, 16);
    for (int i = 0; i < 16; ++i)
    {
        // Position 0 is x, a gate; position 1 is the dot, no gate; position 2 is the underscore, a
        // gate with a tie. Step 5, for example, gets D in octave -1 with gate, tie and dose, but
        // no slide.
        const int gate = i % 3;
        int flags = (gate == 1 ? 0 : G) | (gate == 2 ? T : 0) | (i % 2 == 0 ? S : 0) | D;
        // The 9 is held to the top octave 2, and the x, which is not a number, counts as 0.
        const int octaves[] = {1, -1, 2, 0};
        expectStep(pattern.steps[i], {i % 2 == 0 ? 1 : 2, octaves[i % 4], flags},
                   "step " + std::to_string(i));
    }
    EXPECT_EQ(pattern.steps[0].ratchet, 3) << "the other fields keep their values";
    EXPECT_EQ(pattern.steps[16].flags, 0) << "steps beyond the length stay";
    // The copy was taken before the patch and must still hold the original pattern. The patch
    // therefore has to give the preset a new element, not edit one that other copies may share.
    EXPECT_TRUE(samePattern(storedPattern(shared), [&] {
        Pattern before;
        writeStepText(before, "C2^v C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2 C2");
        before.steps[0].ratchet = 3;
        before.steps[0].flags |= stepLocked;
        return before;
    }()));
}

TEST(FactoryPresetPatches, EmptyLivingLineTokensTakeAPositionOfTheirOwn)
{
    // The setters return an lvalue reference to the recipe, so std::move is needed to pass it to
    // committed. The temporary lives until the end of this statement, which is long enough.
    auto preset = committed(std::move(recipe().pattern("C2 C2 C2 C2 C2 C2")));
    // Two spaces in a row enclose an empty token, so each list has three positions. Step text
    // differs: there repeated spaces are skipped.
    setLivingLine(preset, "D  E", "0  1", "x  .", "~  ~", "^  ^");
    const auto pattern = storedPattern(preset);
    // The empty middle position falls back to a gated C in octave 0 without slide or dose. The
    // third position has its gate off but still keeps its slide and dose.
    const Note expected[] = {{2, 0, G | S | D}, {0, 0, G}, {4, 1, 0 | S | D}};
    for (int i = 0; i < 6; ++i)
        expectStep(pattern.steps[i], expected[i % 3], "step " + std::to_string(i));
}

TEST(FactoryPresetPatches, PatchesWithoutWhatTheyNeedChangeNothing)
{
    auto withPatterns = committed(recipe());
    Preset noExtra;
    Preset noPatterns = withPatterns;
    // Makes a deep copy before removing the child: extra is a shared pointer, and editing through
    // it would damage withPatterns and the cases built from it.
    noPatterns.extra = std::make_shared<juce::XmlElement>(*withPatterns.extra);
    noPatterns.extra->removeChildElement(noPatterns.extra->getChildByName("PATTERNS"), true);
    Preset damaged = withPatterns;
    damaged.extra = std::make_shared<juce::XmlElement>(*withPatterns.extra);
    // PATTERNS stays present but is emptied, so a patch gets past the lookup and has to notice
    // that reading it fails.
    damaged.extra->getChildByName("PATTERNS")->deleteAllChildElements();
    damaged.extra->getChildByName("PATTERNS")->deleteAllTextElements();

    // Drops the real shape 0 and adds a SHAPE with no index. A lookup that took a missing index
    // for 0 would pick this one and change it; the patch must find no first shape instead.
    Preset noFirstShape = withPatterns;
    noFirstShape.extra = std::make_shared<juce::XmlElement>(*withPatterns.extra);
    auto* shapes = noFirstShape.extra->getChildByName("MODSHAPES");
    shapes->removeChildElement(shapes->getChildElement(0), true);
    shapes->createNewChildElement("SHAPE")->setAttribute("kind", 3); // without an index

    struct Case
    {
        const char* what;
        Preset preset;
        std::function<void(Preset&)> patch;
    };
    const Case cases[] = {
        {"living line, empty note text", withPatterns,
         [](Preset& p) { setLivingLine(p, "", "0", "x", "-", "-"); }},
        {"living line, null DOSE text", withPatterns,
         [](Preset& p) { setLivingLine(p, "C", "0", "x", "-", nullptr); }},
        {"living line, no extra", noExtra,
         [](Preset& p) { setLivingLine(p, "C", "0", "x", "-", "-"); }},
        {"living line, no PATTERNS", noPatterns,
         [](Preset& p) { setLivingLine(p, "C", "0", "x", "-", "-"); }},
        {"living line, damaged PATTERNS", damaged,
         [](Preset& p) { setLivingLine(p, "C", "0", "x", "-", "-"); }},
        {"step locks with step 64", withPatterns,
         [](Preset& p) {
             // Step 5 is valid on its own, but the list is taken as a whole: one step outside
             // 0..63 must keep the others from being locked too.
             setStepLocks(p, {5, 64});
         }},
        {"step locks with step -1", withPatterns,
         [](Preset& p) {
             setStepLocks(p, {-1, 5});
         }},
        {"step locks, no PATTERNS", noPatterns, [](Preset& p) { setStepLocks(p, {5}); }},
        {"custom shape of 15", withPatterns,
         [](Preset& p) { setCustomShape(p, std::vector<float>(15, 0.5f)); }},
        {"custom shape of 17", withPatterns,
         [](Preset& p) { setCustomShape(p, std::vector<float>(17, 0.5f)); }},
        {"custom shape, no first SHAPE", noFirstShape,
         [](Preset& p) { setCustomShape(p, std::vector<float>(16, 0.5f)); }},
        {"custom shape, no extra", noExtra,
         [](Preset& p) { setCustomShape(p, std::vector<float>(16, 0.5f)); }},
    };
    for (const auto& c : cases)
    {
        auto preset = c.preset;
        const auto* before = preset.extra.get();
        const auto text = before != nullptr ? before->toString() : juce::String();
        c.patch(preset);
        // Checks both ways a patch could leave a trace: the same pointer shows the element was not
        // swapped for a new one, and the same text below shows it was not edited in place.
        EXPECT_EQ(preset.extra.get(), before) << c.what;
        if (before != nullptr)
        {
            EXPECT_EQ(preset.extra->toString(), text) << c.what;
        }
    }
}

TEST(FactoryPresetPatches, StepLocksMarkTheListedStepsInPlace)
{
    auto preset = committed(recipe());
    // Another child ahead of PATTERNS shows the rewritten element keeps its place.
    preset.extra->insertChildElement(new juce::XmlElement("FIRST"), 0);
    // Includes 0 and 63, the two ends of the accepted range.
    setStepLocks(preset, {0, 3, 63});
    EXPECT_EQ(childTags(*preset.extra),
              juce::StringArray({"FIRST", "PATTERNS", "MODSHAPES", "MACROMAP"}));
    const auto pattern = storedPattern(preset);
    const auto bank = defaultPatternBank();
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        const bool locked = i == 0 || i == 3 || i == 63;
        // Locking adds its bit to the flags already there, unlike the living line, which writes
        // them anew. The recipe set no pattern, so the default bank gives the flags to start from.
        EXPECT_EQ(pattern.steps[i].flags,
                  bank.patterns[0].steps[i].flags | (locked ? stepLocked : 0))
            << i;
    }
}

TEST(FactoryPresetPatches, ACustomShapeHoldsSixteenValuesOverFortyPoints)
{
    // Gives shape 1 a number other than 0, so the check that the other shapes stay untouched has
    // something to lose.
    auto preset = committed(std::move(recipe().modulator(1, 2, 1, {}, 0, 0, false, false, 0)));
    const auto before = preset;
    std::vector<float> values;
    for (int i = 0; i < 16; ++i)
        values.push_back(static_cast<float>(i) / 16.0f);
    setCustomShape(preset, values);

    EXPECT_EQ(shapeElement(preset, 0)->getIntAttribute("kind"), 6);
    const auto points = shapePoints(preset, 0);
    ASSERT_EQ(points.size(), 40);
    // Point p takes value p * 16 / 40 rounded down, so the curve moves in steps and is not
    // interpolated as a drawn shape is. Point 7 gives 2.8 and holds value 2; point 8 gives 3.2 and
    // moves on to value 3.
    const std::pair<int, int> held[] = {{0, 0}, {1, 0}, {2, 0},   {3, 1},   {4, 1},   {5, 2},
                                        {7, 2}, {8, 3}, {35, 14}, {37, 14}, {38, 15}, {39, 15}};
    // The stored text must match to five decimals: value 1 is 1/16 and is expected as 0.06250.
    for (const auto& [point, value] : held)
        EXPECT_EQ(points[point], juce::String(values[static_cast<size_t>(value)], 5)) << point;
    for (const int index : {1, 2})
    {
        EXPECT_EQ(shapeElement(preset, index)->toString(), shapeElement(before, index)->toString());
    }
    EXPECT_EQ(shapeElement(before, 0)->getIntAttribute("kind"), 0) << "the copy keeps its own";
}

TEST(FactoryPresetRates, RatesOnTheSixteenStepGrid)
{
    // These figures fit 0.02 + 39.98 * ((n + 0.5) / 16) ^ 4.336, a curve that passes 2 at
    // mid-position. The tolerance is relative because the rates span more than three decades, and
    // one fixed margin would be too loose at the slow end or too tight at the fast one.
    const std::pair<int, float> given[] = {
        {0, 0.020012f}, {1, 0.021395f}, {2, 0.032779f}, {4, 0.18341f}, {6, 0.82480f},
        {8, 2.5953f},   {9, 4.1911f},   {12, 13.729f},  {14, 26.111f}, {15, 34.859f},
    };
    for (const auto& [n, rate] : given)
        EXPECT_NEAR(rateAtStep(n), rate, rate * 1.0e-4f) << n;
    for (int n = 1; n < 16; ++n)
        EXPECT_GT(rateAtStep(n), rateAtStep(n - 1)) << n;
    // Steps 7 and 8 lie half a step either side of the middle, so the rate 2 falls between them
    // and neither step hits it exactly.
    EXPECT_LT(rateAtStep(7), 2.0f);
    EXPECT_GT(rateAtStep(8), 2.0f);
    // Outside the grid the position is held to its ends.
    EXPECT_FLOAT_EQ(rateAtStep(-3), 0.02f);
    // The held ends are the full limits 0.02 and 40, which the grid itself does not reach: step 0
    // gives 0.020012 and step 15 gives 34.859.
    EXPECT_FLOAT_EQ(rateAtStep(40), 40.0f);
}

} // namespace
} // namespace voskar::test
