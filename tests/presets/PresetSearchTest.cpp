// What the preset browser finds: the words of a search, the filters, the filter choices and
// the user categories; and how the manager steps through the list.

#include "presets/UserPresetFixture.h"

namespace voskar::test
{
namespace
{

Preset searchable()
{
    Preset p;
    p.name = "Rubber Squelch";
    p.category = "Bass";
    p.meta.subcategory = "Deep";
    p.meta.synthesis = "Mono acid";
    p.meta.genres = {"Acid House", "Techno"};
    p.meta.character = {"Squelchy", "Dark"};
    p.meta.description = "A description nobody searches";
    p.meta.code = "BS-07";
    p.meta.author = "Somebody";
    return p;
}

TEST(PresetMatches, EveryWordMustOccurInASearchedFieldAndFiltersCompareWholeEntries)
{
    const auto preset = searchable();
    struct Case
    {
        const char* text;
        const char* genre;
        const char* character;
        bool matches;
    };
    const Case cases[] = {
        {"", "", "", true},
        {"   ", "", "", true},
        {"RUBBER", "", "", true},
        {"bass", "", "", true},                // category
        {"deep", "", "", true},                // subcategory
        {"mono", "", "", true},                // synthesis
        {"acid", "", "", true},                // inside a genre
        {"dark", "", "", true},                // a character tag
        {"rubber techno", "", "", true},       // each word in its own field
        {"rubber  lead", "", "", false},       // the second word nowhere
        {"description", "", "", false},        // the description is not searched
        {"BS-07", "", "", false},              // nor the code
        {"Somebody", "", "", false},           // nor the author
        {"\"Rubber Squelch\"", "", "", false}, // a quoted phrase keeps its quotes
        {"", "Acid House", "", true},
        {"", "acid house", "", false}, // the filter is case-sensitive
        {"", "Acid", "", false},       // and compares whole entries
        {"", "", "Dark", true},
        {"", "", "Squelch", false},
        {"rubber", "Techno", "Dark", true},
        {"rubber", "Techno", "Bright", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preset.matches({c.text, c.genre, c.character}), c.matches)
            << "'" << c.text << "' genre '" << c.genre << "' character '" << c.character << "'";

    Preset quoted = preset;
    quoted.name = "The \"Rubber\" One";
    EXPECT_TRUE(quoted.matches({"\"Rubber\"", "", ""}));
}

TEST(PresetParameterIds, OnlyTheFourSoundPrefixesWithTheirDotBelongToAPreset)
{
    const std::pair<const char*, bool> cases[] = {
        {"snd.flt.cutoff", true}, {"seq.transpose", true}, {"arp.order", true},
        {"chr.age", true},        {"main.bypass", false},  {"SND.flt.cutoff", false},
        {"sndflt", false},        {"snd", false},          {"", false},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(isPresetParameterId(id), expected) << id;
}

using PresetLists = UserPresetTest;

TEST_F(PresetLists, FilterChoicesAreEntriesUsedAtLeastThreeTimesMostUsedFirst)
{
    EXPECT_TRUE(manager().getUserCategories().isEmpty());
    const std::pair<const char*, const char*> files[] = {
        {"1", "Techno;Acid House;Dub;Zeta"}, {"2", "Techno;Acid House;Zeta"},
        {"3", "Acid House;Techno;Zeta"},     {"4", "Zeta;Dub;Dub;Ambient"},
        {"5", "Ambient;acid house"},
    };
    for (const auto& [name, genres] : files)
        writePreset(juce::String(name) + ".vskpreset", name,
                    "<META genres=\"" + juce::String(genres) + "\" character=\"Dark;Dark;Dark\"/>");
    rescan();
    // Zeta 4; Acid House, Dub and Techno 3 each, in text order; Ambient 2; acid house 1.
    EXPECT_EQ(manager().getFilterChoices(true),
              juce::StringArray({"Zeta", "Acid House", "Dub", "Techno"}));
    EXPECT_EQ(manager().getFilterChoices(false), juce::StringArray({"Dark"}));
    EXPECT_EQ(manager().getUserCategories(), juce::StringArray({"User"}));
}

TEST_F(PresetLists, PreviousNextRandomAndInitStepThroughTheList)
{
    const auto current = [&] { return manager().getCurrentIndex(); };
    // With one preset every step loads it.
    for (auto step : {&PresetManager::nextPreset, &PresetManager::previousPreset})
    {
        onMessageThread([&] { manager().setCurrent(-1, "None"); });
        onMessageThread([&] { (manager().*step)(); });
        EXPECT_EQ(current(), 0);
        EXPECT_EQ(manager().getCurrentName(), "Init");
    }

    for (const char* name : {"A", "B", "C"})
        writePreset(juce::String(name) + ".vskpreset", name);
    rescan();
    ASSERT_EQ(manager().getPresetCount(), 4);
    struct Case
    {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {
        {-1, true, 1},  {0, true, 1},  {2, true, 3},  {3, true, 0},
        {-1, false, 3}, {0, false, 3}, {1, false, 0}, {3, false, 2},
    };
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            manager().setCurrent(c.from, "x");
            c.next ? manager().nextPreset() : manager().previousPreset();
        });
        EXPECT_EQ(current(), c.to) << c.from << (c.next ? " next" : " previous");
    }
    EXPECT_EQ(manager().getCurrentName(), "B");
    EXPECT_TRUE(onMessageThread([&] { return manager().loadInitPreset(); }));
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(manager().getCurrentName(), "Init");

    // Random: never the current preset while another candidate is there.
    onMessageThread([&] { manager().setCurrent(2, "B"); });
    struct Pick
    {
        std::vector<int> candidates;
        std::vector<int> possible;
    };
    const Pick picks[] = {
        {{}, {-1}}, {{2}, {2}}, {{2, 9, -1}, {2}}, {{9, 2, 3}, {3}}, {{0, 1, 2, 3}, {0, 1, 3}},
    };
    for (const auto& p : picks)
    {
        juce::Random random(1234);
        for (int i = 0; i < 50; ++i)
        {
            const int picked = manager().pickRandom(p.candidates, random);
            EXPECT_NE(std::find(p.possible.begin(), p.possible.end(), picked), p.possible.end())
                << picked;
        }
    }
    // One generator step per pick, the position it gives among the remaining candidates.
    juce::Random random(99), reference(99);
    for (int i = 0; i < 20; ++i)
    {
        const int expected = std::vector<int>{0, 1, 3}[static_cast<size_t>(reference.nextInt(3))];
        EXPECT_EQ(manager().pickRandom({0, 1, 2, 3}, random), expected);
    }
}

} // namespace
} // namespace voskar::test
