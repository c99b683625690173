// The factory library as a whole: the spread of its pattern lengths, the presets with
// polymetric rows, ISOTOPE codes and stepped shapes, the genre and character filters it
// offers, and metadata that is complete in three languages and survives a file round trip.

#include "UserPresetFixture.h"
#include "engine/ModShape.h"
#include "engine/PatternBank.h"
#include "engine/PatternSerialisation.h"
#include "presets/FactoryCatalogue.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace voskar::test
{
namespace
{

// Takes stock of the factory library as a whole, by counting and collecting properties over all
// presets and comparing the totals with fixed tables. Most tests read one shared list, built on
// first use, and decode a preset's stored pattern or look into its extra XML tree. The filter test
// asks a running processor's preset manager instead, and the last test sends the manager's factory
// presets through files. Adding or changing a preset will often mean updating several of these
// tables together.
const std::vector<Preset>& library()
{
    static const auto presets = buildFactoryPresets();
    return presets;
}

// Tells whether a preset lists the id with exactly this value. The first entry with that id
// decides. An id that is not listed gives false, even if the parameter's default happens to equal
// the value, so callers ask about what is written in the preset and not about the resulting sound.
bool listsValue(const Preset& p, const char* id, float value)
{
    for (const auto& [listed, v] : p.values)
        if (listed == id)
            return v == value;
    return false;
}

// Only presets that run the step sequencer write a pattern; the others keep the default bank.
bool writesPattern(const Preset& p)
{
    // Both entries are needed: INIT-ARP lists seq.on as 1 but seq.mode as 1 too, so it does not
    // count as writing a pattern.
    return listsValue(p, "seq.on", 1.0f) && listsValue(p, "seq.mode", 0.0f);
}

// Reads the stored bank over a default one and returns a copy of its first pattern. A missing tree
// or a failed read is reported with the preset's code, and the caller still gets a pattern to go
// on with.
Pattern firstPattern(const Preset& p)
{
    PatternBankData bank = defaultPatternBank();
    const auto* patterns = p.extra != nullptr ? p.extra->getChildByName("PATTERNS") : nullptr;
    // The null test has to come first, as it keeps the dereference on its right from running
    // without a tree.
    EXPECT_TRUE(patterns != nullptr && readPatternsXml(bank, *patterns)) << p.meta.code;
    return bank.patterns[0];
}

// Counts how many sequenced presets have each pattern length. The table sums to 108 presets, and
// since whole maps are compared, a single pattern of a new length fails just like a wrong count.
TEST(FactoryLibraryShape, PatternLengthsFollowTheLibrarysSpread)
{
    std::map<int, int> lengths;
    for (const auto& p : library())
        if (writesPattern(p))
            ++lengths[firstPattern(p).length];
    const std::map<int, int> expected{{16, 73}, {32, 18}, {12, 7}, {15, 4},
                                      {8, 2},   {64, 2},  {14, 1}, {24, 1}};
    EXPECT_EQ(lengths, expected);

    // The presets that do not sequence keep the default first pattern untouched.
    const auto reference = defaultPatternBank().patterns[0];
    for (const auto& p : library())
        if (!writesPattern(p))
        {
            const auto stored = firstPattern(p);
            EXPECT_EQ(stored.length, reference.length) << p.meta.code;
            // Runs over the full storage of the pattern and not just its length, so leftovers
            // behind the last played step are noticed as well.
            for (int s = 0; s < stepsPerPattern; ++s)
                EXPECT_EQ(stored.steps[s].flags, reference.steps[s].flags) << p.meta.code << s;
        }
}

// Collects the row lengths of the patterns flagged as polymetric, keyed by preset code. A sixth
// such preset would add a key and fail the comparison, as would a lost flag.
TEST(FactoryLibraryShape, FivePresetsArePolymetricWithTheirRowLengths)
{
    std::map<juce::String, std::vector<int>> polymetric;
    for (const auto& p : library())
        if (const auto pattern = firstPattern(p); pattern.polymetric)
            polymetric[p.meta.code] =
                std::vector<int>(pattern.rowLength, pattern.rowLength + patternRows);
    const std::map<juce::String, std::vector<int>> expected{{"SIG-11", {12, 5, 16, 7, 10, 16}},
                                                            {"SIG-15", {5, 3, 16, 9, 6, 16}},
                                                            {"UN-07", {16, 16, 13, 7, 5, 16}},
                                                            {"UN-31", {14, 14, 14, 9, 4, 14}},
                                                            {"N11-18", {7, 5, 16, 9, 11, 16}}};
    EXPECT_EQ(polymetric, expected);
}

// Counts the presets with a CHARACTER tree per category and gathers their codes in a set. The
// counts give 3 + 8 = 11, so a set of 11 means that no two presets share a code.
TEST(FactoryLibraryShape, ElevenPresetsCarryAnIsotopeCode)
{
    std::map<juce::String, int> byCategory;
    std::set<juce::String> codes;
    for (const auto& p : library())
        if (const auto* character = p.extra->getChildByName("CHARACTER"))
        {
            ++byCategory[p.category];
            codes.insert(character->getStringAttribute("isotope"));
        }
    EXPECT_EQ(byCategory, (std::map<juce::String, int>{{"Signature", 3}, {"Unique", 8}}));
    EXPECT_EQ(codes.size(), 11u) << "every code is its own";
}

// Decides from the stored points whether the first modulator's shape is held in sixteen steps, and
// demands that this is true for the six named presets and false for the others.
TEST(FactoryLibraryShape, SixPresetsHoldACustomStepShape)
{
    const std::set<juce::String> stepped{"UN-09", "UN-37", "UN-38", "UN-40", "UN-42", "UN-45"};
    for (const auto& p : library())
    {
        const auto* shapes = p.extra->getChildByName("MODSHAPES");
        ASSERT_NE(shapes, nullptr) << p.meta.code;
        // Found by its index attribute, so the position among the children does not matter.
        const auto* first = shapes->getChildByAttribute("index", "0");
        ASSERT_NE(first, nullptr) << p.meta.code;
        juce::StringArray points;
        points.addTokens(first->getAllSubText(), ",", "");
        ASSERT_EQ(points.size(), modShapePoints) << p.meta.code;

        // Held in sixteen steps: every point equals the first point of its step, and the
        // steps do not all stand at one level.
        bool held = first->getIntAttribute("kind") == 6;
        std::set<juce::String> levels;
        // Compares the points as text, which needs no tolerance because held points are written
        // identically.
        for (int k = 0; k < modShapePoints; ++k)
        {
            // Finds the first point of the step that k belongs to; the integer divisions are
            // intended and run left to right. With 40 points, k = 7 gives step 16 * 7 / 40 = 2,
            // and (2 * 40 + 15) / 16 = 5, so points 5, 6 and 7 must be equal. The + 15 rounds the
            // start up.
            const int start = (16 * k / modShapePoints * modShapePoints + 15) / 16;
            held = held && points[k] == points[start];
            levels.insert(points[k]);
        }
        // More than two different levels are required, so a flat line or a plain two-level shape
        // does not count as stepped.
        held = held && levels.size() > 2;
        EXPECT_EQ(held, stepped.count(p.meta.code) == 1) << p.meta.code;
    }
}

// insert reports false for a code already in the set, which names the duplicate. The size check
// then confirms the number of presets.
TEST(FactoryLibraryShape, CodesAreUnique)
{
    std::set<juce::String> codes;
    for (const auto& p : library())
        EXPECT_TRUE(codes.insert(p.meta.code).second) << p.meta.code;
    EXPECT_EQ(codes.size(), static_cast<size_t>(factoryPresetCount));
}

using FactoryLibraryFilters = ProcessorTest;

// Compares the filter lists including their order. They offer 17 of the 46 genres and 46 of the
// 234 character tags, so a tag can be in use without appearing as a filter.
TEST_F(FactoryLibraryFilters, GenreAndCharacterChoicesAreTheLibrarysMostUsed)
{
    const juce::StringArray genres{
        "Acid House", "Acid Techno",  "Acid Trance", "Electro", "Hard Acid", "Ambient",
        "Cinematic",  "Minimal Acid", "Dub Acid",    "Glitch",  "Trance",    "Minimal",
        "Techno",     "Dub",          "EDM",         "Foley",   "House"};
    const juce::StringArray tags{
        "Unique",   "Signature",  "Drawn MOTION", "Arp",           "EXPOSURE",     "12 steps",
        "32 steps", "Dark",       "MELTDOWN",     "Macro Journey", "Deep",         "EVOLVE",
        "Noise",    "Pad",        "Polymetric",   "Warm",          "15 steps",     "Dry",
        "Evolving", "Heavy",      "Hypnotic",     "Init",          "Lead",         "Melodic",
        "PLASMA",   "Percussion", "Round",        "Sub",           "ARC",          "Bright",
        "Bubbling", "Chorus",     "Distorted",    "Dorian",        "Experimental", "FX",
        "Flanger",  "ISOTOPE",    "One-Shot",     "Phaser",        "Phrygian",     "Ping-pong",
        "Random",   "Slow",       "Sparse",       "Wide"};
    EXPECT_EQ(processor->presetManager->getFilterChoices(true), genres);
    EXPECT_EQ(processor->presetManager->getFilterChoices(false), tags);

    // Beyond the filters, the library's whole vocabulary: 46 genres and 234 character tags.
    std::map<juce::String, juce::StringArray> genreUse, tagUse;
    // Tags are grouped by their exact spelling, so a variant in spelling or case counts as a new
    // word and changes the totals below.
    for (const auto& p : library())
    {
        for (const auto& g : p.meta.genres)
            genreUse[g].add(p.meta.code);
        for (const auto& t : p.meta.character)
            tagUse[t].add(p.meta.code);
    }
    EXPECT_EQ(genreUse.size(), 46u);
    EXPECT_EQ(tagUse.size(), 234u);
}

TEST(FactoryLibraryMeta, EveryPresetIsDescribedInThreeLanguagesWithinTheLimit)
{
    for (const auto& p : library())
    {
        const auto& m = p.meta;
        for (const auto* text : {&m.description, &m.descriptionRu, &m.descriptionEs})
            EXPECT_TRUE(text->isNotEmpty()) << m.code;
        // Translated, not copied: the Russian one is written in Cyrillic.
        EXPECT_NE(m.descriptionRu, m.description) << m.code;
        EXPECT_NE(m.descriptionEs, m.description) << m.code;
        EXPECT_TRUE(m.descriptionRu.containsAnyOf(juce::String::fromUTF8("аеиоуя"))) << m.code;
        EXPECT_TRUE(m.range.isNotEmpty()) << m.code;
        EXPECT_FALSE(m.character.isEmpty()) << m.code;
        for (int hint = 0; hint < 4; ++hint)
            EXPECT_TRUE(m.macro[static_cast<size_t>(hint)].isNotEmpty()) << m.code << hint;

        // Gathers the texts that share the length and encoding rules. An empty tempo or genre list
        // passes here, while the descriptions, range, character tags and macro hints were required
        // above.
        juce::StringArray texts{m.code,          m.subcategory, m.description, m.descriptionRu,
                                m.descriptionEs, m.range,       m.tempo};
        texts.addArray(m.genres);
        texts.addArray(m.character);
        for (const auto& hint : m.macro)
            texts.add(hint);
        for (const auto& text : texts)
        {
            // length() counts characters, not bytes, so Cyrillic text has the same limit although
            // its letters take two bytes each in UTF-8.
            EXPECT_LE(text.length(), 400) << m.code << ": " << text;
            const auto utf8 = text.toUTF8();
            EXPECT_TRUE(
                juce::CharPointer_UTF8::isValidString(utf8, static_cast<int>(std::strlen(utf8))))
                << m.code;
            EXPECT_EQ(juce::String::fromUTF8(utf8), text) << m.code;
        }
    }
}

using FactoryLibraryFiles = UserPresetTest;

// Writes the factory presets to files and reads them back, comparing the metadata and the name.
// The loop relies on the factory presets standing at the front of the manager's list.
TEST_F(FactoryLibraryFiles, ExportThenImportKeepsEveryMetaText)
{
    const auto& presets = manager().getPresets();
    for (int index = 0; index < manager().getFactoryCount(); ++index)
    {
        const auto& original = presets[static_cast<size_t>(index)];
        // The code serves as the file name, so unique codes keep the exports from overwriting one
        // another.
        const auto file = scratch().getChildFile("round/" + original.meta.code + ".vskpreset");
        // The export runs through onMessageThread, and the test waits for its result before
        // reading the file. A failure is fatal, as there would be nothing valid to compare.
        ASSERT_TRUE(onMessageThread([&] { return manager().exportPreset(index, file); }))
            << original.meta.code;
        Preset back;
        ASSERT_TRUE(readPresetFile(file, back)) << original.meta.code;
        const auto& a = original.meta;
        const auto& b = back.meta;
        EXPECT_EQ(b.code, a.code);
        EXPECT_EQ(b.subcategory, a.subcategory) << a.code;
        EXPECT_EQ(b.description, a.description) << a.code;
        EXPECT_EQ(b.descriptionRu, a.descriptionRu) << a.code;
        EXPECT_EQ(b.descriptionEs, a.descriptionEs) << a.code;
        EXPECT_EQ(b.synthesis, a.synthesis) << a.code;
        EXPECT_EQ(b.voicing, a.voicing) << a.code;
        EXPECT_EQ(b.range, a.range) << a.code;
        EXPECT_EQ(b.tempo, a.tempo) << a.code;
        EXPECT_EQ(b.author, a.author) << a.code;
        EXPECT_EQ(b.genres, a.genres) << a.code;
        EXPECT_EQ(b.character, a.character) << a.code;
        EXPECT_EQ(b.macro, a.macro) << a.code;
        EXPECT_EQ(back.name, original.name) << a.code;
    }
}

} // namespace
} // namespace voskar::test
