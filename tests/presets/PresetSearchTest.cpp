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
        {"ouse", "", "", true},                // part of a genre alone
        {"lchy", "", "", true},                // part of a character tag alone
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
    // Names no factory preset uses, so that the factory's own entries can be set aside.
    const std::pair<const char*, const char*> files[] = {
        {"1", "Tau;Alpha Beta;Delta;Zeta"},
        {"2", "Tau;Alpha Beta;Zeta"},
        {"3", "Alpha Beta;Tau;Zeta"},
        {"4", "Zeta;Delta;Delta;Eta"},
        {"5", "Eta;alpha beta"},
    };
    for (const auto& [name, genres] : files)
        writePreset(juce::String(name) + ".vskpreset", name,
                    "<META genres=\"" + juce::String(genres) + "\" character=\"Qux;Qux;Qux\"/>");
    rescan();
    const auto userChoices = [&](bool genres) {
        auto choices = manager().getFilterChoices(genres);
        for (int i = 0; i < manager().getFactoryCount(); ++i)
        {
            const auto& meta = manager().getPresets()[static_cast<size_t>(i)].meta;
            for (const auto& entry : genres ? meta.genres : meta.character)
                choices.removeString(entry);
        }
        return choices;
    };
    // Zeta 4; Alpha Beta, Delta and Tau 3 each, in text order; Eta 2; alpha beta 1.
    EXPECT_EQ(userChoices(true), juce::StringArray({"Zeta", "Alpha Beta", "Delta", "Tau"}));
    EXPECT_EQ(userChoices(false), juce::StringArray({"Qux"}));
    EXPECT_EQ(manager().getUserCategories(), juce::StringArray({"User"}));
}

TEST_F(PresetLists, PreviousNextRandomAndInitStepThroughTheList)
{
    const auto current = [&] { return manager().getCurrentIndex(); };
    for (const char* name : {"A", "B", "C"})
        writePreset(juce::String(name) + ".vskpreset", name);
    rescan();
    const int count = manager().getPresetCount();
    ASSERT_EQ(count, manager().getFactoryCount() + 3);
    struct Case
    {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {
        {-1, true, 1},
        {0, true, 1},
        {count - 2, true, count - 1},
        {count - 1, true, 0},
        {-1, false, count - 1},
        {0, false, count - 1},
        {1, false, 0},
        {count - 1, false, count - 2},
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
    const int outside = count + 5;
    const Pick picks[] = {
        {{}, {-1}},
        {{2}, {2}},
        {{2, outside, -1}, {2}},
        {{outside, 2, 3}, {3}},
        {{0, 1, 2, 3}, {0, 1, 3}},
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
