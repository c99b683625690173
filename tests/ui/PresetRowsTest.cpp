// What the preset browser lists, picks and plays, on a small hand-made preset list: the rows of
// each tab and search, where a click lands, the random pools, the preview phrase and the texts
// of the card and the tooltips.

#include "ui/editor/PresetRows.h"

#include "presets/FactoryCatalogue.h"
#include "ui/toolkit/Localisation.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

// Sets only the fields that listing, filtering and picking are tested on. The rest of the metadata
// stays empty, so a test that needs more fills in p.meta itself, as the card test does.
Preset preset(const char* name, const char* category, bool factory, juce::StringArray genres = {},
              juce::StringArray character = {})
{
    Preset p;
    p.name = name;
    p.category = category;
    p.isFactory = factory;
    p.meta.genres = genres;
    p.meta.character = character;
    return p;
}

// The tests name presets by their index here: 0 Init, 1 Acid One, 2 Lead Two, 3 Bass Three, 4
// Mine, 5 Kick. User presets are appended, so 0 to 3 mean the same with and without them. A new
// preset belongs at the end, or the expected lists shift.
std::vector<Preset> library(bool withUserPresets)
{
    std::vector<Preset> presets{
        preset("Init", "Init", true),
        preset("Acid One", "Bass", true, {"Techno"}, {"Dark"}),
        preset("Lead Two", "Lead", true, {"House"}),
        preset("Bass Three", "Bass", true, {"Techno"}, {"Bright"}),
    };
    if (withUserPresets)
    {
        presets.push_back(preset("Mine", "User", false, {"House"}));
        presets.push_back(preset("Kick", "User / Drums", false));
    }
    return presets;
}

// Rows as "Bass+2" (an open header with its count), "Lead-1" (a closed one) or "#3" (preset 3).
juce::StringArray describe(const std::vector<PresetRow>& rows)
{
    juce::StringArray out;
    for (const auto& row : rows)
        out.add(row.isHeader() ? row.label + (row.open ? "+" : "-") + juce::String(row.count)
                               : "#" + juce::String(row.presetIndex));
    return out;
}

// A header carries its count even when closed, and a category without presets still gets a header.
// The first pass leaves userCategories at its default and still expects a "User" header at the
// end.
TEST(PresetRows, GroupedViewHasAHeaderPerCategoryAndTheUserCategoriesLast)
{
    PresetRowRequest request;
    // "Pad" is open but empty, so it gives "Pad+0" with no preset rows after it, while "Bass" is
    // followed by its two.
    request.openCategories = {"Bass", "Pad"};
    auto rows = describe(buildPresetRows(library(false), request));
    EXPECT_EQ(rows, juce::StringArray({"Init-1", "Bass+2", "#1", "#3", "Lead-1", "Drum-0", "Pad+0",
                                       "FX-0", "Line-0", "Arp-0", "Signature-0", "Unique-0",
                                       "Experimental-0", "User-0"}))
        << rows.joinIntoString(" ");

    // The eleven factory headers take rows 0 to 10, so the two user headers are 11 and 12 and the
    // preset of the open folder is 13. "Bass" is closed again because openCategories is replaced,
    // not extended.
    request.userCategories = {"User", "User / Drums"};
    request.openCategories = {"User / Drums"};
    rows = describe(buildPresetRows(library(true), request));
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[10], "Experimental-0");
    EXPECT_EQ(rows[11], "User-1");
    EXPECT_EQ(rows[12], "User / Drums+1");
    EXPECT_EQ(rows[13], "#5");
}

TEST(PresetRows, SearchesFiltersAndTabsGiveFlatLists)
{
    struct Case
    {
        const char* what;
        PresetQuery query;
        int filter;
        juce::StringArray expected;
    };
    // The three query fields are the search words, a genre and a character. Every word has to
    // match: "techno" finds 1 and 3 by their genre, and "bright" then leaves only 3. The match
    // ignores case and also looks at names, as "mine" and "acid" show.
    const Case cases[] = {
        {"a word", {"techno", "", ""}, presetFilter::all, {"#1", "#3"}},
        {"two words", {"techno bright", "", ""}, presetFilter::all, {"#3"}},
        {"a genre",
         {
             "",
             "House",
             "",
         },
         presetFilter::all,
         {"#2", "#4"}},
        {"a character", {"", "", "Dark"}, presetFilter::all, {"#1"}},
        {"nothing found", {"zzz", "", ""}, presetFilter::all, {}},
        {"favourites", {}, presetFilter::favourites, {"#2", "#4"}},
        {"favourites searched", {"mine", "", ""}, presetFilter::favourites, {"#4"}},
        {"user presets", {}, presetFilter::user, {"#4", "#5"}},
        {"user presets of a genre", {"", "House", ""}, presetFilter::user, {"#4"}},
        {"recent, newest first, gone names skipped", {}, presetFilter::recent, {"#3", "#0", "#1"}},
        {"recent searched", {"acid", "", ""}, presetFilter::recent, {"#1"}},
    };
    for (const auto& c : cases)
    {
        // "Bass" is open in each case, yet no header may appear in the results. "Not there" and
        // "Gone" match no preset and must vanish without leaving a gap or an index.
        PresetRowRequest request;
        request.query = c.query;
        request.filter = c.filter;
        request.userCategories = {"User", "User / Drums"};
        request.favourites = {"Lead Two", "Mine", "Not there"};
        request.recent = {"Bass Three", "Gone", "Init", "Acid One"};
        request.openCategories = {"Bass"};
        const auto rows = buildPresetRows(library(true), request);
        EXPECT_EQ(describe(rows), c.expected) << c.what;
        EXPECT_TRUE(isFlatList(rows, c.filter)) << c.what;
    }
}

// Under the "all" filter the rows themselves decide: a header makes the list grouped. Under
// another filter the list counts as flat whatever rows it is given. shownPresets sees only rows
// that are present, so presets in closed categories are left out.
TEST(PresetRows, OnlyTheGroupedViewIsNotFlat)
{
    PresetRowRequest request;
    const auto grouped = buildPresetRows(library(false), request);
    EXPECT_FALSE(isFlatList(grouped, presetFilter::all));
    EXPECT_TRUE(shownPresets(grouped).empty());
    request.openCategories = {"Bass"};
    const auto opened = buildPresetRows(library(false), request);
    EXPECT_FALSE(isFlatList(opened, presetFilter::all));
    EXPECT_EQ(shownPresets(opened), std::vector<int>({1, 3}));
    EXPECT_TRUE(isFlatList({}, presetFilter::all)) << "an empty search result is a flat list";
    EXPECT_TRUE(isFlatList(grouped, presetFilter::favourites));
}

TEST(PresetRows, ClickZones)
{
    // Row 0 keeps its default presetIndex and is treated as a header; the other two are preset
    // rows.
    std::vector<PresetRow> rows(3);
    rows[0].label = "Bass";
    rows[1].presetIndex = 1;
    rows[2].presetIndex = 3;
    struct Case
    {
        int x, y;
        bool dragged;
        ListAction action;
        int row;
    };
    // Rows are 30 pixels high, so y 59 is the last line of row 1 and y 90 would be row 3 of three.
    // With a width of 200 the heart takes the last 30 pixels: x 169 loads, x 170 toggles the
    // favourite. A negative y needs its own check, since -3 / 30 is 0 in C++ and would hit the
    // header.
    const Case cases[] = {
        {10, 5, false, ListAction::toggleCategory, 0},
        {195, 29, false, ListAction::toggleCategory, 0}, // a header toggles at the heart too
        {10, 30, false, ListAction::loadPreset, 1},
        {169, 59, false, ListAction::loadPreset, 1},
        {170, 35, false, ListAction::toggleFavourite, 1},
        {199, 75, false, ListAction::toggleFavourite, 2},
        {10, 90, false, ListAction::none, -1}, // below the last row
        {10, 35, true, ListAction::none, -1},  // a drag
        {10, -3, false, ListAction::none, -1},
    };
    for (const auto& c : cases)
    {
        const auto click = listClickAt(rows, c.x, c.y, 200, c.dragged);
        EXPECT_EQ(click.action, c.action) << c.x << "," << c.y;
        EXPECT_EQ(click.row, c.row) << c.x << "," << c.y;
    }
}

TEST(PresetRows, RandomPools)
{
    const auto presets = library(true);
    const auto categories = randomMenuCategories({"User", "User / Drums"});
    EXPECT_EQ(categories,
              juce::StringArray({"Bass", "Lead", "Drum", "Pad", "FX", "Line", "Arp", "Signature",
                                 "Unique", "Experimental", "User", "User / Drums"}));
    // Init and the plain User entry are taken off the fixed list, then the two user categories
    // passed in are added.
    EXPECT_EQ(categories.size(), getPresetCategories().size() - 2 + 2);

    struct Case
    {
        int result;
        std::vector<int> pool;
    };
    // From 100 on, the result minus 100 is an index into the category list: 111 gives entry 11,
    // "User / Drums", and 112 is one past the twelve entries.
    const Case cases[] = {
        {0, {}},
        {1, {1, 3}},           // the current category
        {2, {3, 0, 7}},        // the shown list as captured, even Init and stale entries
        {3, {1, 2, 3, 4, 5}},  // everything but Init
        {42, {1, 2, 3, 4, 5}}, // any other menu result below 100
        {100, {1, 3}},         // "Bass"
        {111, {5}},            // "User / Drums"
        {103, {}},             // "Pad": empty
        {112, {}},             // past the list
    };
    // The shown list holds 7, which is no index in a list of six presets. The pool passes it on
    // unchanged, so whoever draws from the pool has to check the range.
    for (const auto& c : cases)
        EXPECT_EQ(randomPool(c.result, presets, "Bass", {3, 0, 7}, categories), c.pool) << c.result;
    EXPECT_TRUE(randomPool(1, presets, "Init", {}, categories).empty())
        << "the Init preset never comes from the list";
}

TEST(PresetRows, PreviewPhraseAndItsSchedule)
{
    const auto events = previewPhrase();
    ASSERT_EQ(events.size(), 16u);
    const int notes[] = {36, 36, 48, 39, 36, 43, 46, 36};
    // Exact comparison of the times works because they are whole numbers, which a double holds
    // without rounding.
    std::vector<std::tuple<double, int, bool>> expected;
    for (int k = 0; k < 8; ++k)
    {
        // A note lasts 180 of the 250 between two starts, so each note ends before the next begins
        // and the events are in time order, which the schedule below relies on.
        expected.emplace_back(250.0 * k, notes[k], true);
        expected.emplace_back(250.0 * k + 180.0, notes[k], false);
    }
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].time, std::get<0>(expected[i])) << i;
        EXPECT_EQ(events[i].note, std::get<1>(expected[i])) << i;
        EXPECT_EQ(events[i].on, std::get<2>(expected[i])) << i;
    }

    struct Case
    {
        size_t from;
        double elapsed;
        size_t to;
    };
    // The result is the index after the last event due, counted on from "from". An event is due at
    // its exact time: 179.9 leaves the note-off at 180 waiting, 180.0 takes it. At 250 the events
    // at 0, 180 and 250 are due, hence 3. Event 5 lies at 680, so at 10 nothing moves.
    const Case cases[] = {{0, 0.0, 1},     {1, 179.9, 1},    {1, 180.0, 2}, {0, 250.0, 3},
                          {3, 2000.0, 16}, {16, 5000.0, 16}, {5, 10.0, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(previewEventsDue(events, c.from, c.elapsed), c.to) << c.from << " " << c.elapsed;
}

TEST(PresetRows, CardAndTooltipTexts)
{
    // The same preset is changed step by step down to the end of the test, so each expected text
    // depends on the assignments above it.
    auto p = preset("Rubber", "Bass", true, {"Acid House", "Techno"}, {"Dark"});
    EXPECT_EQ(presetTooltip(p), "Rubber\nAcid House, Techno\nDark");
    p.meta.subcategory = "Deep";
    p.meta.description = "Round and wet";
    p.meta.synthesis = "Saw";
    p.meta.voicing = "Mono";
    EXPECT_EQ(presetTooltip(p),
              "Rubber - Deep\nRound and wet\nSaw, Mono\nAcid House, Techno\nDark");
    p.meta.synthesis = "";
    p.meta.genres = {};
    EXPECT_EQ(presetTooltip(p), "Rubber - Deep\nRound and wet\nDark")
        << "no synthesis: no synthesis line, whatever the voicing";

    // The two bytes are the UTF-8 form of a middle dot, which is why the string goes through
    // fromUTF8.
    const auto dot = juce::String::fromUTF8("  \xc2\xb7  ");
    p.meta.range = "C1-C3";
    p.meta.tempo = "";
    // Empty parts are left out together with their separator, so no dot stands at either end.
    EXPECT_EQ(presetDetailLine(p.meta), "Deep" + dot + "C1-C3");
    p.meta.tempo = "120-135";
    p.meta.subcategory = "";
    EXPECT_EQ(presetDetailLine(p.meta), "C1-C3" + dot + "120-135");
    p.meta.genres = {"Acid"};
    EXPECT_EQ(presetTagsLine(p.meta), "Acid / Dark");

    // Indices 1 and 3 get their macro names; 0 and 2 are empty and give no line, and 5 gives none
    // although it has text.
    p.meta.macro[1] = "more grit";
    p.meta.macro[3] = "wider";
    p.meta.macro[5] = "not one of the four";
    EXPECT_EQ(macroHintLines(p.meta), juce::StringArray({"BURN: more grit", "SWIRL: wider"}));

    p.meta.descriptionRu = juce::String::fromUTF8("Круглый");
    EXPECT_EQ(presetDescription(p.meta, "ru"), juce::String::fromUTF8("Круглый"));
    EXPECT_EQ(presetDescription(p.meta, "es"), "Round and wet") << "no Spanish text";
    EXPECT_EQ(presetDescription(p.meta, "en"), "Round and wet");
}

TEST(PresetRows, UserFolderCategoriesShowTheirFolder)
{
    test::onMessageThread([] {
        // The language is global, so it is set back to English at the end for the tests that
        // follow.
        setLanguage("ru");
        EXPECT_EQ(categoryHeaderText("User / Drums"), tr("User") + " / Drums");
        // Without this, an untranslated word would let the check above pass. The same goes for
        // "Bass" below.
        EXPECT_NE(tr("User"), "User");
        EXPECT_EQ(categoryRowText("User / Drums"), "Drums");
        EXPECT_EQ(categoryHeaderText("Bass"), tr("Bass"));
        EXPECT_EQ(categoryRowText("Bass"), tr("Bass"));
        EXPECT_NE(tr("Bass"), "Bass");
        setLanguage("en");
    });
}

} // namespace
} // namespace voskar
