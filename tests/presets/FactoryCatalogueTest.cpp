// The factory library as the catalogue lists it, and the presets given in full.

#include "presets/FactoryCatalogue.h"
#include "engine/MacroMap.h"
#include "engine/PatternSerialisation.h"
#include "engine/SeedCodes.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar::test
{
namespace
{

// Checks the built factory presets against the compile-in catalogue, and both against rows, codes,
// trims and values typed out here. The tests share one list of presets, built on first use, and
// find a preset by its code. Two readers turn the XML kept in a preset's extra tree back into a
// macro map or a pattern, so the comparisons run on what a reader gets from the stored form, not
// on builder input. Catalogue order matters throughout: row i of the catalogue must describe
// preset i of the built list.
const std::vector<Preset>& library()
{
    // A function-local static is built on the first call and lives until the program ends, so
    // references into the list handed out by preset() stay valid across tests.
    static const auto presets = buildFactoryPresets();
    return presets;
}

// Looks a preset up by its catalogue code with a linear search. An unknown code records a failure
// without stopping the test and returns an empty static preset, so that the returned reference
// still points at a living object.
const Preset& preset(const char* code)
{
    for (const auto& p : library())
        if (p.meta.code == code)
            return p;
    ADD_FAILURE() << "no preset " << code;
    static const Preset none;
    return none;
}

// Reads the macro routes a preset stores. The map is cleared before reading, so what it holds
// afterwards comes from the XML and not from the default routes. The preset must have a MACROMAP
// child, because the pointer is dereferenced directly.
MacroMap storedMacros(const Preset& p)
{
    MacroMap map;
    clearMacroMap(map);
    EXPECT_TRUE(readMacroMapXml(map, *p.extra->getChildByName("MACROMAP"))) << p.meta.code;
    return map;
}

// Reads the stored bank and returns a copy of its first pattern, which outlives the local bank.
// The preset must have a PATTERNS child, and a failed read is reported with the preset's code.
Pattern storedPattern(const Preset& p)
{
    PatternBankData bank;
    EXPECT_TRUE(readPatternsXml(bank, *p.extra->getChildByName("PATTERNS"))) << p.meta.code;
    return bank.patterns[0];
}

// Walks the built list and the catalogue side by side, which proves the order as well as the
// contents. The trim must be the last value and occur once, so no earlier value of the list can
// compete with the one from the catalogue.
TEST(FactoryLibrary, EveryPresetCarriesItsCatalogueIdentityAndEndsWithItsTrim)
{
    const auto& presets = library();
    // Fatal on purpose: the loop uses one index for both lists, and a shorter catalogue would be
    // read past its end.
    ASSERT_EQ(presets.size(), factoryCatalogue.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& p = presets[i];
        const auto& entry = factoryCatalogue[i];
        EXPECT_EQ(p.meta.code, entry.code) << i;
        EXPECT_EQ(p.name, entry.name) << i;
        EXPECT_EQ(p.category, entry.category) << i;
        EXPECT_EQ(p.meta.subcategory, entry.subcategory) << i;
        EXPECT_TRUE(p.isFactory) << i;
        EXPECT_EQ(p.meta.author, "KELDORANVISTRUM factory") << i;
        // Must stop here on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(p.values.empty()) << i;
        EXPECT_EQ(p.values.back().first, "snd.out.trim") << i;
        // Exact float comparison works because the trim is expected to be carried over from the
        // catalogue unchanged, not computed.
        EXPECT_EQ(p.values.back().second, entry.trim) << i;
        // The check on the last entry alone would miss a second trim further up the list, so the
        // entries with that id are counted.
        int trims = 0;
        for (const auto& value : p.values)
            trims += value.first == "snd.out.trim" ? 1 : 0;
        EXPECT_EQ(trims, 1) << i;
        ASSERT_NE(p.extra, nullptr) << i;
    }
    EXPECT_EQ(presets.front().name, "Init");
    EXPECT_EQ(presets.back().meta.code, "N11-23");
    EXPECT_EQ(presets.back().name, "Flint Spatter");
}

// Two separate calls must give lists whose presets point to the same extra trees. The addresses
// are compared, not the XML contents, so building equal trees twice would fail. Sharing also means
// that a change made through one list would show in the other.
TEST(FactoryLibrary, IsBuiltOnceAndSharedByEveryList)
{
    const auto first = buildFactoryPresets();
    const auto second = buildFactoryPresets();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].extra.get(), second[i].extra.get()) << i;
}

// The catalogue's rows as typed from the product's preset list, a sample of each family:
// the ends of every builder and the rows whose subcategory differs from their category.
TEST(FactoryCatalogue, SampledRowsMatchThePresetList)
{
    // One expected catalogue row with its position. The index is part of the expectation: LN-H01
    // stands at 43 because 4 Init rows and 39 core rows (14 + 8 + 6 + 5 + 6) come before it.
    struct Row
    {
        int index;
        const char* code;
        const char* name;
        const char* category;
        const char* subcategory;
        float trim;
    };
    const Row rows[] = {
        {0, "INIT", "Init", "Init", "Bass", 3.11f},
        {3, "INIT-PAD", "Init Pad", "Init", "Pad", -0.26f},
        {4, "BS-01", "Neutral Squelch", "Bass", "Bass", 3.59f},
        {17, "BS-14", "Titration Drip", "Bass", "Bass", 3.88f},
        {20, "LD-03", "Chlorine Whistle", "Lead", "Lead", 5.79f},
        {26, "DR-01", "Reactor Kick", "Drum", "Drum", 0.44f},
        {35, "PD-04", "Dissolve Field", "Pad", "Pad", 6.43f},
        {42, "FX-06", "Collapse Drop", "FX", "FX", -2.42f},
        {43, "LN-H01", "Litmus Bounce", "Line", "Line", 5.16f},
        {63, "LN-R01", "Reactor Dawn", "Line", "Line", 9.05f},
        {88, "LN-E06", "Electrolysis", "Line", "Line", -0.45f},
        {89, "AR-01", "Electron Shell", "Arp", "Arp", 4.61f},
        {94, "AR-06", "Reaction Wheel", "Arp", "Arp", 7.98f},
        {100, "SIG-06", "Arc Flash Core", "Signature", "Bass", 3.70f},
        {109, "SIG-15", "Mutation Garden", "Signature", "Line", 7.08f},
        {111, "UN-01", "Unbound Isotope", "Unique", "Line", 8.05f},
        {114, "UN-04", "Unrung Glass Bell", "Unique", "Lead", 12.00f},
        {115, "UN-05", "Underlit Sump", "Unique", "Bass", -6.88f},
        {131, "UN-21", "Unscripted Mutation", "Unique", "Line", 4.92f},
        {152, "UN-42", "Unmarked Canister", "Unique", "Drum", 0.28f},
        {160, "UN-50", "Unpaused Countdown", "Unique", "Line", 12.00f},
        {161, "N11-01", "Mercury Tread", "Line", "Line", 1.88f},
        {170, "N11-10", "Iodine Cipher", "Line", "Line", 2.94f},
        {176, "N11-16", "Phosphine Ribbon", "Lead", "Lead", -3.12f},
        {181, "N11-21", "Krypton Stair", "Experimental", "Line", 1.38f},
        {183, "N11-23", "Flint Spatter", "Experimental", "Line", 0.69f},
    };
    for (const auto& row : rows)
    {
        const auto& entry = factoryCatalogue[static_cast<size_t>(row.index)];
        // The catalogue holds plain C strings, so the STREQ form is needed to compare characters;
        // EXPECT_EQ would compare addresses.
        EXPECT_STREQ(entry.code, row.code) << row.index;
        EXPECT_STREQ(entry.name, row.name) << row.code;
        EXPECT_STREQ(entry.category, row.category) << row.code;
        EXPECT_STREQ(entry.subcategory, row.subcategory) << row.code;
        EXPECT_FLOAT_EQ(entry.trim, row.trim) << row.code;
    }
}

// Rebuilds the whole expected catalogue order from short run lengths and compares it row by row.
// The families add up to 4 + 39 + 46 + 6 + 16 + 50 + 23 = 184 rows. Inserting, removing or moving
// a preset shifts the rows behind it, so the runs here and the indices in the sampled rows have to
// change together.
TEST(FactoryCatalogue, FamiliesHoldTheirNumberedCodesInOrder)
{
    struct Family
    {
        FactoryBuilder builder;
        // Codes and categories are separate run lists because their borders differ. The N11 family
        // has one code run of 23, but its categories change after 15, 16 and 20 rows, which makes
        // N11-16 the Lead and N11-21 the first Experimental one.
        std::vector<std::pair<const char*, int>> runs; // code prefix, how many
        std::vector<std::pair<const char*, int>> categories;
    };
    const Family families[] = {
        {FactoryBuilder::init, {}, {{"Init", 4}}},
        {FactoryBuilder::core,
         {{"BS-", 14}, {"LD-", 8}, {"DR-", 6}, {"PD-", 5}, {"FX-", 6}},
         {{"Bass", 14}, {"Lead", 8}, {"Drum", 6}, {"Pad", 5}, {"FX", 6}}},
        {FactoryBuilder::line,
         {{"LN-H", 10}, {"LN-T", 10}, {"LN-R", 8}, {"LN-F", 6}, {"LN-M", 6}, {"LN-E", 6}},
         {{"Line", 46}}},
        {FactoryBuilder::arp, {{"AR-", 6}}, {{"Arp", 6}}},
        {FactoryBuilder::signature, {{"SIG-", 16}}, {{"Signature", 16}}},
        {FactoryBuilder::unique, {{"UN-", 50}}, {{"Unique", 50}}},
        {FactoryBuilder::n11,
         {{"N11-", 23}},
         {{"Line", 15}, {"Lead", 1}, {"Line", 4}, {"Experimental", 3}}},
    };
    // The Init codes carry no number, so they are written out here and their family has an empty
    // code run. They must come first, as the loop appends the numbered codes behind them.
    juce::StringArray expectedCodes{"INIT", "INIT-ARP", "INIT-DRUM", "INIT-PAD"};
    juce::StringArray expectedCategories;
    std::vector<FactoryBuilder> expectedBuilders;
    for (const auto& family : families)
    {
        for (const auto& [prefix, count] : family.runs)
            for (int n = 1; n <= count; ++n)
                expectedCodes.add(prefix + juce::String(n).paddedLeft('0', 2));
        for (const auto& [category, count] : family.categories)
            for (int n = 0; n < count; ++n)
            {
                // Category and builder are appended together, so both lists have the same length
                // and the size check on the categories covers the builders too.
                expectedCategories.add(category);
                expectedBuilders.push_back(family.builder);
            }
    }
    // Checks that the runs typed above add up to the preset count before they are used as the
    // reference. A wrong count would otherwise show up as a long row of misleading mismatches.
    ASSERT_EQ(expectedCodes.size(), factoryPresetCount);
    ASSERT_EQ(expectedCategories.size(), factoryPresetCount);
    for (size_t i = 0; i < factoryCatalogue.size(); ++i)
    {
        const auto& entry = factoryCatalogue[i];
        EXPECT_EQ(juce::String(entry.code), expectedCodes[static_cast<int>(i)]) << i;
        EXPECT_EQ(juce::String(entry.category), expectedCategories[static_cast<int>(i)]) << i;
        EXPECT_EQ(entry.builder, expectedBuilders[i]) << entry.code;
        // Outside the Init, Signature, Unique and Experimental rows the subcategory is the
        // category.
        const juce::String category(entry.category);
        // The rule runs one way: rows of the four named categories are skipped, not required to
        // differ. UN-21, for example, is Unique with subcategory Line.
        if (!juce::StringArray{"Init", "Signature", "Unique", "Experimental"}.contains(category))
        {
            EXPECT_EQ(juce::String(entry.subcategory), category) << entry.code;
        }
    }
}

// Ties the lookup table of trims to the catalogue and pins the range of the trims at both ends,
// including which presets reach the upper one.
TEST(FactoryCatalogue, TrimsAreKeyedByUniqueCodesWithinTheirRange)
{
    const auto& trims = factoryTrimTable();
    // The table is keyed by code, so two rows with the same code would collapse into one entry and
    // make it smaller than the catalogue.
    EXPECT_EQ(trims.size(), factoryCatalogue.size()) << "every code once";
    // Equal addresses show that repeated calls hand out the same table and do not build a new one.
    EXPECT_EQ(&trims, &factoryTrimTable());
    std::set<juce::String> atTop;
    for (const auto& entry : factoryCatalogue)
    {
        // Stops before at(), which throws on a missing key.
        ASSERT_EQ(trims.count(entry.code), 1u) << entry.code;
        EXPECT_EQ(trims.at(entry.code), entry.trim) << entry.code;
        EXPECT_GE(entry.trim, -6.88f) << entry.code;
        EXPECT_LE(entry.trim, 12.0f) << entry.code;
        // Trims are given in hundredths: 3.11 times 100 must be a whole number. The tolerant float
        // comparison absorbs the rounding error of the multiplication, which an exact one would
        // report.
        EXPECT_FLOAT_EQ(entry.trim * 100.0f, std::round(entry.trim * 100.0f)) << entry.code;
        // Exact comparison is fine here because 12 has an exact float representation. The
        // collected set then names the presets at the upper limit, so moving one to or from it
        // needs a change to the list below.
        if (entry.trim == 12.0f)
            atTop.insert(entry.code);
    }
    EXPECT_EQ(atTop, (std::set<juce::String>{"UN-04", "UN-10", "UN-18", "UN-26", "UN-28", "UN-30",
                                             "UN-38", "UN-49", "UN-50"}));
    // Shows that the lower bound used in the loop is reached and not merely a loose limit.
    EXPECT_EQ(trims.at("UN-05"), -6.88f);
}

TEST(FactoryCatalogue, CategoriesInMenuOrderWithUserLast)
{
    // Held by reference so that the address check below compares the list the function hands out
    // and not a local copy.
    const auto& categories = getPresetCategories();
    EXPECT_EQ(categories,
              juce::StringArray({"Init", "Bass", "Lead", "Drum", "Pad", "FX", "Line", "Arp",
                                 "Signature", "Unique", "Experimental", "User"}));
    EXPECT_EQ(&categories, &getPresetCategories());
    // indexOf gives -1 for an unknown category, and User stands at index 11. The range 0 to 10
    // therefore accepts the eleven factory categories and rejects a factory preset filed under
    // User.
    for (const auto& entry : factoryCatalogue)
        EXPECT_TRUE(categories.indexOf(entry.category) >= 0 &&
                    categories.indexOf(entry.category) < 11)
            << entry.code;
}

// Compares complete value lists, so a missing, extra or reordered entry fails just as a wrong
// number does. INIT lists its trim and nothing else.
TEST(FactoryPresetsInFull, TheInitPresetsStoreExactlyTheirValues)
{
    struct Case
    {
        const char* code;
        ParameterValues values;
    };
    const Case cases[] = {
        {"INIT", {{"snd.out.trim", 3.11f}}},
        {"INIT-ARP",
         {{"snd.flt.cutoff", 1400},
          {"snd.flt.reso", 45},
          {"snd.env.mod", 40},
          {"snd.env.decay", 220},
          {"snd.flt.keytrack", 0},
          {"seq.on", 1},
          {"seq.mode", 1},
          {"arp.order", 0},
          {"arp.octaves", 1},
          {"seq.rate", 1},
          {"seq.gate", 45},
          {"seq.swing", 50},
          {"snd.out.trim", 4.26f}}},
        {"INIT-DRUM",
         {{"snd.osc.shape", 1},
          {"snd.osc.pw", 50},
          {"snd.osc.tune", 0},
          {"snd.osc.fine", 0},
          {"snd.sub.level", 90},
          {"snd.sub.octave", 0},
          {"snd.sub.shape", 1},
          {"snd.flt.cutoff", 260},
          {"snd.flt.reso", 55},
          {"snd.env.mod", 85},
          {"snd.env.decay", 60},
          {"snd.flt.keytrack", 0},
          {"snd.acc.amount", 80},
          {"snd.acc.attack", 0.5f},
          {"snd.tw.cutoffRange", 50},
          {"snd.tw.bassBoost", 30},
          {"snd.tw.clip", 0},
          {"snd.tw.vcaRelease", 30},
          {"snd.out.trim", -3.23f}}},
        {"INIT-PAD",
         {{"snd.flt.cutoff", 900},
          {"snd.flt.reso", 25},
          {"snd.env.mod", 20},
          {"snd.env.decay", 2200},
          {"snd.flt.keytrack", 40},
          {"snd.slide.time", 250},
          {"snd.vib.depth", 12},
          {"snd.vib.rate", 4.5f},
          {"snd.tw.cutoffRange", 50},
          {"snd.tw.bassBoost", 0},
          {"snd.tw.clip", 0},
          {"snd.tw.vcaRelease", 400},
          {"snd.out.trim", -0.26f}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preset(c.code).values, c.values) << c.code;
}

// The other presets given in full: their description, how many values they list after the
// set-value rule, and values that tell each setter's arguments apart.
TEST(FactoryPresetsInFull, TheOtherPresetsListTheirRecipesValues)
{
    struct Case
    {
        const char* code;
        const char* description;
        // Includes the trim at the end of the list.
        size_t count;
        ParameterValues samples;
    };
    const Case cases[] = {
        {"FX-05",
         "A drawn two-bar shape lifts the filter in a slow plume that falls back in steps.",
         26,
         {{"snd.env.decay", 2500},
          {"snd.tw.vcaRelease", 250},
          {"snd.mod1.rate", 0.0214f},
          {"snd.mod1.sync", 1},
          {"snd.mod1.retrig", 0},
          {"snd.mod1.t1.amount", 60},
          {"snd.fx1.type", 2},
          {"snd.fx1.p1", 15},
          {"snd.fx2.type", 5},
          {"snd.fx2.mix", 25},
          {"snd.fx2.p1", 70},
          {"snd.out.trim", 5.76f}}},
        {"LN-H01",
         "A bouncy A-minor line that jumps the octave on its accents, with a dotted echo.",
         37,
         {{"snd.drv.drive", 30},
          {"snd.acc.attack", 3},
          {"snd.slide.time", 80},
          {"snd.fx1.type", 4},
          {"snd.fx1.p4", 60},
          {"snd.mod1.retrig", 3},
          {"snd.mod1.mode", 2},
          {"seq.swing", 56},
          {"seq.scale", 2},
          {"seq.root", 9},
          {"snd.out.trim", 5.16f}}},
        {"AR-01",
         "A steady rising arpeggio over two octaves, round and squelchy.",
         31,
         {{"snd.flt.cutoff", 400},
          {"snd.fx1.p2", 35},
          {"snd.mod1.rate", 0.0667f},
          {"seq.mode", 1},
          {"arp.octaves", 1},
          {"seq.gate", 45},
          {"seq.swing", 54},
          {"snd.out.trim", 4.61f}}},
        {"SIG-15",
         "A garden of lanes that grows on its own: polymetric, slowly evolving, ISOTOPE "
         "VK-R4YL-6UJF.",
         40,
         {{"chr.age", 35},
          {"seq.mut.mode", 2},
          {"seq.mut.evolveOn", 1},
          {"seq.mut.evolveBars", 3},
          {"seq.mut.evolveAmount", 20},
          {"seq.mut.range", 7},
          {"snd.mod1.rate", 0.0646f},
          {"seq.mode", 0},
          {"seq.scale", 10},
          {"seq.root", 4},
          {"snd.out.trim", 7.08f}}},
        {"UN-21",
         "A locked hook with answers that EVOLVE rewrites every bar.",
         50,
         {{"snd.drv.character", 2},
          {"snd.fx1.mix", 20},
          {"snd.fx1.p4", 100},
          {"seq.mut.evolveBars", 0},
          {"seq.mut.doseChance", 30},
          {"seq.mut.slideChance", 20},
          {"seq.mut.tgt.rhythm", 0},
          {"seq.mut.tgt.vibrato", 0},
          {"snd.mod3.rate", 0.0667f},
          {"snd.mod3.t2.target", 2},
          {"snd.mod3.t3.target", 6},
          {"snd.mod3.t3.amount", 12},
          {"seq.swing", 55},
          {"snd.out.trim", 4.92f}}},
        {"N11-10",
         "A falling harmonic-minor phrase with the leading tone; the widest filter sweep, "
         "full DOSE on the low landings, a deep phaser, a slow opening.",
         48,
         {{"snd.flt.cutoff", 110},
          {"snd.acc.amount", 100},
          {"snd.drv.mix", 80},
          {"snd.tw.cutoffRange", 100},
          {"snd.tw.vcaRelease", 8},
          {"snd.fx1.type", 3},
          {"snd.fx1.mix", 70},
          {"snd.fx1.p1", 12},
          {"snd.fx2.p1", 42},
          {"snd.fx2.p3", 60},
          {"snd.mod1.t1.amount", 100},
          {"seq.scale", 0},
          {"snd.out.trim", 2.94f}}},
    };
    for (const auto& c : cases)
    {
        const auto& p = preset(c.code);
        EXPECT_EQ(p.meta.description, c.description) << c.code;
        // The translations are tested for presence here, not for their wording.
        EXPECT_TRUE(p.meta.descriptionRu.isNotEmpty() && p.meta.descriptionEs.isNotEmpty())
            << c.code;
        EXPECT_EQ(p.values.size(), c.count) << c.code;
        for (const auto& [id, value] : c.samples)
        {
            const auto found = std::find_if(p.values.begin(), p.values.end(),
                                            [&](const auto& v) { return v.first == id; });
            // Must be fatal, because the next line dereferences the iterator and the end iterator
            // may not be dereferenced.
            ASSERT_NE(found, p.values.end()) << c.code << " " << id;
            EXPECT_EQ(found->second, value) << c.code << " " << id;
        }
    }
}

// States each map as a difference from the default: which macros are emptied, then which slots are
// filled. Presets with two empty lists must store the default map itself.
TEST(FactoryPresetsInFull, MacroMapsDifferFromTheDefaultWhereGiven)
{
    struct Route
    {
        int macro, slot;
        MacroTarget target;
    };
    struct Case
    {
        const char* code;
        // Macros whose default routes are dropped completely. A macro not named here keeps its
        // default slots, apart from those a route overwrites.
        std::vector<int> cleared;
        std::vector<Route> routes;
    };
    const Case cases[] = {
        {"INIT", {}, {}},
        {"INIT-ARP", {2}, {{2, 0, {4, 0, 0.7f, 0}}, {2, 1, {13, 0, -0.15f, 0}}}},
        {"INIT-DRUM",
         {0, 2},
         {{0, 0, {1, 0, 0.5f, 0}}, {0, 1, {3, 0, 0.4f, 0}}, {2, 0, {4, 0, 0.9f, 0}}}},
        {"INIT-PAD", {3}, {{3, 0, {20, 0, 0.6f, 0.5f}}, {3, 1, {1, 0, 0.2f, 0}}}},
        {"FX-05", {3}, {{3, 0, {16, 0, 0.4f, 0}}}},
        {"SIG-15", {3}, {{3, 0, {15, 0, 0.5f, 0}}}},
        {"LN-H01", {}, {}},
        {"UN-21", {}, {}},
    };
    for (const auto& c : cases)
    {
        MacroMap expected;
        // The order of the three steps matters: defaults first, then clearing, then routes.
        // Clearing after the routes would wipe them. For INIT-ARP, macro 2 loses its default
        // slots, then gets new targets in slots 0 and 1 while its other slots stay empty.
        setDefaultMacroMap(expected);
        for (const int macro : c.cleared)
            for (auto& slot : expected.slots[macro])
                slot = {};
        for (const auto& route : c.routes)
            expected.slots[route.macro][route.slot] = route.target;
        EXPECT_TRUE(macroMapsEqual(storedMacros(preset(c.code)), expected)) << c.code;
    }
}

// Follows one preset through its row lengths, its sixteen steps, its code and its metadata. The
// steps are stored with the shorter rows already repeated, so the expected table spells out the
// result of that repetition.
TEST(FactoryPresetsInFull, SignatureFifteenStoresItsLivingLineOnPolymetricRows)
{
    const auto& p = preset("SIG-15");
    const auto pattern = storedPattern(p);
    EXPECT_EQ(pattern.length, 16);
    // One length per row, in row order. Notes repeat after 5 steps, octaves after 3, gates after
    // 16, slides after 9 and DOSE after 6.
    const uint8_t lengths[] = {5, 3, 16, 9, 6, 16};
    for (int row = 0; row < patternRows; ++row)
        EXPECT_EQ(pattern.rowLength[row], lengths[row]) << row;
    EXPECT_TRUE(pattern.polymetric);

    // notes E G A B D, octaves -1 0 -1, gates x x . x . x x . x . x x . x . ., slides on the
    // third and eighth of nine, DOSE on the first and fourth of six.
    struct Expected
    {
        int semitone, octave;
        bool gate, slide, dose;
    };
    // Each value comes from the step index modulo the length of its row. Step 11, counted from
    // zero: 11 % 5 = 1 gives G (7), 11 % 3 = 2 gives octave -1, gate 11 is on, 11 % 9 = 2 is the
    // third slide position, and 11 % 6 = 5 has no DOSE.
    const Expected steps[16] = {
        {4, -1, true, false, true},  {7, 0, true, false, false},  {9, -1, false, true, false},
        {11, -1, true, false, true}, {2, 0, false, false, false}, {4, -1, true, false, false},
        {7, -1, true, false, true},  {9, 0, false, true, false},  {11, -1, true, false, false},
        {2, -1, false, false, true}, {4, 0, true, false, false},  {7, -1, true, true, false},
        {9, -1, false, false, true}, {11, 0, true, false, false}, {2, -1, false, false, false},
        {4, -1, false, false, true},
    };
    for (int i = 0; i < 16; ++i)
    {
        const auto& step = pattern.steps[i];
        const auto& e = steps[i];
        // The whole flag word is compared, so a bit outside these three, such as a lock, would
        // fail as well.
        const int flags =
            (e.gate ? stepGate : 0) | (e.slide ? stepSlide : 0) | (e.dose ? stepDose : 0);
        EXPECT_EQ(step.semitone, e.semitone) << i;
        EXPECT_EQ(step.octave, e.octave) << i;
        EXPECT_EQ(step.flags, flags) << i;
    }

    const auto* character = p.extra->getChildByName("CHARACTER");
    // Fatal, since the attribute is read through this pointer next.
    ASSERT_NE(character, nullptr);
    uint64_t code = 0;
    ASSERT_TRUE(parseCode(character->getStringAttribute("isotope"), code));
    // Parsing and formatting must return the same text, which shows that the stored code is
    // already in the form formatCode writes.
    EXPECT_EQ(formatCode(code), "VK-R4YL-6UJF");
    EXPECT_EQ(character->getStringAttribute("isotope"), "VK-R4YL-6UJF");
    EXPECT_EQ(p.meta.tempo, "124 BPM");
    EXPECT_EQ(p.meta.character,
              juce::StringArray({"Signature", "EVOLVE", "Polymetric", "ISOTOPE"}));
}

TEST(FactoryPresetsInFull, PatternsLocksAndShapesOfTheLines)
{
    // UN-21: its pattern text with the first four steps locked.
    const auto un21 = storedPattern(preset("UN-21"));
    EXPECT_EQ(un21.length, 16);
    // The bit 0x20 is present in the first four values and absent from the next two, so the test
    // covers both the locked steps and the point where locking ends.
    const int locked[] = {0x23, 0x21, 0x21, 0x21, 0x00, 0x01};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(un21.steps[i].flags, locked[i]) << i;
    // Steps are counted from zero, so this is the fourth and 15 is the last of the sixteen.
    EXPECT_EQ(un21.steps[3].semitone, 4);
    EXPECT_EQ(un21.steps[15].semitone, 9);
    EXPECT_EQ(un21.steps[15].octave, -1);
    EXPECT_EQ(un21.steps[15].flags, stepGate | stepDose);

    // N11-10: 32 steps; LN-H01: 16; the arpeggio and the plain sounds keep the default line.
    const auto n1110 = storedPattern(preset("N11-10"));
    // A length of 32 makes steps beyond the sixteenth part of the line, and the checks on steps 21
    // and 22 reach into that second half.
    EXPECT_EQ(n1110.length, 32);
    EXPECT_EQ(n1110.steps[21].semitone, 3);
    EXPECT_EQ(n1110.steps[21].flags, stepGate | stepDose | stepSlide);
    EXPECT_EQ(n1110.steps[22].octave, 1);
    EXPECT_EQ(storedPattern(preset("LN-H01")).length, 16);
    const auto defaults = defaultPatternBank();
    // These presets do not write a line of their own, yet they still store a bank, and its first
    // pattern must equal the default one.
    for (const char* code : {"INIT", "AR-01", "FX-05"})
        EXPECT_TRUE(samePattern(storedPattern(preset(code)), defaults.patterns[0])) << code;

    // FX-05: the first modulator plays its drawn plume.
    const auto* shape = preset("FX-05").extra->getChildByName("MODSHAPES")->getChildElement(0);
    EXPECT_EQ(shape->getIntAttribute("kind"), 6);
    const auto points = juce::StringArray::fromTokens(shape->getAllSubText(), ",", "");
    // Fatal so that the indices up to 39 below are in range. The points are compared as text,
    // which also pins the five decimals they are written with.
    ASSERT_EQ(points.size(), 40);
    EXPECT_EQ(points[0], "0.00000");
    EXPECT_EQ(points[20], "0.82692");
    EXPECT_EQ(points[39], "0.00000");

    // Only a preset with a code carries CHARACTER.
    for (const char* code : {"INIT", "FX-05", "UN-21", "N11-10"})
        EXPECT_EQ(preset(code).extra->getChildByName("CHARACTER"), nullptr) << code;
}

} // namespace
} // namespace voskar::test
