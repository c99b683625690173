// How the user guide is read for its overlay: the title line and the rest, the section of a
// help key, and the three guides themselves (every module's help key has its section in each,
// once), and where the guide's and the About card's parts lie.

#include "ui/editor/AboutOverlay.h"
#include "ui/editor/HelpOverlay.h"

#include "ui/toolkit/Localisation.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

// The help keys of the module pages' "?" buttons.
const char* const helpKeys[] = {"CORE",       "SUB REACTOR", "CONTAMINATION", "SEQUENCER",
                                "ARPEGGIATOR", "MUTATE",      "MOTION",        "FALLOUT",
                                "OUTPUT",      "EXPOSURE",    "INSTANCE"};

TEST(GuideReader, TitleIsTheFirstLineAndTheFieldTheRest)
{
    struct Case
    {
        const char *guide, *title, *body;
    };
    const Case cases[] = {
        {"Guide\r\nline one\r\nline two\r\n", "Guide", "line one\nline two\n"},
        {"Guide\nbody", "Guide", "body"},
        {"Only a title", "Only a title", ""},
        {"", "", ""},
        {"\r\nbody", "", "body"},
    };
    for (const auto& c : cases)
    {
        const auto split = splitGuide(c.guide);
        EXPECT_EQ(split.title, c.title) << c.guide;
        EXPECT_EQ(split.body, c.body) << c.guide;
    }
}

TEST(GuideReader, AHeadingWinsOverALineThatStartsWithTheKey)
{
    const juce::String body = "Intro\nSEQUENCER lines start here too\n\n- CORE: the voice\n\n"
                              "- SEQUENCER: the steps\nMOTION moves\n";
    struct Case
    {
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"SEQUENCER", body.indexOf("\n- SEQUENCER:")},
        {"CORE", body.indexOf("\n- CORE:")},
        {"MOTION", body.indexOf("\nMOTION")}, // no heading: the plain line
        {"Intro", -1},                        // the very first line has no line feed before it
        {"FALLOUT", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guideSectionStart(body, c.key), c.expected) << c.key;
    EXPECT_GT(body.indexOf("\n- SEQUENCER:"), body.indexOf("\nSEQUENCER"))
        << "the plain line comes first, so the heading has to be looked for first";
}

class GuideLanguages : public ::testing::TestWithParam<const char*>
{
protected:
    void TearDown() override { setLanguage("en"); }
};

TEST_P(GuideLanguages, EveryHelpKeyHasOneSectionAndTheTitleFitsItsRow)
{
    setLanguage(GetParam());
    const auto guide = splitGuide(getManualText());
    ASSERT_TRUE(guide.title.isNotEmpty());
    EXPECT_FALSE(guide.body.containsChar('\r'));
    EXPECT_GT(guide.body.length(), 12000) << "a whole guide, not a skeleton";

    int previous = -1;
    for (const auto* key : helpKeys)
    {
        const auto heading = "\n- " + juce::String(key) + ":";
        const int at = guideSectionStart(guide.body, key);
        EXPECT_EQ(at, guide.body.indexOf(heading)) << key << " has a heading";
        EXPECT_EQ(guide.body.indexOf(at + 1, heading), -1) << key << " has one heading";
        // A section is more than a line: the field opens on a whole section, not a stub.
        const int next = guide.body.indexOf(at + 1, "\n- ");
        const auto section = guide.body.substring(at, next < 0 ? guide.body.length() : next);
        EXPECT_GT(section.length(), 300) << key;
        EXPECT_GT(at, previous) << key << ": the sections follow the pages' order";
        previous = at;
    }
    EXPECT_EQ(guideSectionStart(guide.body, "NO SUCH KEY"), -1);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, GuideLanguages, ::testing::Values("en", "ru", "es"));

TEST(OverlayLayout, HelpPanelAndItsParts)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> panel, close, text;
    };
    const Case cases[] = {
        {1440, 900, {270, 70, 900, 760}, {1114, 82, 30, 30}, {294, 124, 852, 688}},
        {800, 500, {30, 30, 740, 440}, {714, 42, 30, 30}, {54, 84, 692, 368}},
        // Too low for a panel: it has no height, nor has the field.
        {600, 50, {30, 25, 540, 0}, {514, 10, 30, 30}, {54, 25, 492, 0}},
        // PH - HH below 19: the field has no height.
        {600, 130, {30, 30, 540, 70}, {514, 42, 30, 30}, {54, 84, 492, 0}},
        // Narrower than the margins: no content column, the close button on its left edge.
        {80, 400, {30, 30, 20, 340}, {39, 42, 30, 30}, {54, 84, 0, 268}},
    };
    for (const auto& c : cases)
    {
        const auto layout = helpPanelLayout(c.width, c.height);
        const auto where = juce::String(c.width) + " x " + juce::String(c.height);
        EXPECT_EQ(layout.panel, c.panel) << where;
        EXPECT_EQ(layout.close, c.close) << where;
        EXPECT_EQ(layout.text, c.text) << where;
        EXPECT_EQ(layout.title.getY(), c.panel.getY()) << where;
        EXPECT_EQ(layout.title.getHeight(), juce::jmin(c.panel.getHeight(), 54)) << where;
    }
}

TEST(OverlayLayout, AboutPanelAndItsLinks)
{
    const auto layout = aboutPanelLayout(1440, 900);
    EXPECT_EQ(layout.panel, juce::Rectangle<int>(480, 268, 480, 364));
    EXPECT_EQ(layout.close, juce::Rectangle<int>(914, 282, 30, 30));
    EXPECT_EQ(layout.website, juce::Rectangle<int>(608, 463, 320, 26));
    EXPECT_EQ(layout.support, juce::Rectangle<int>(608, 489, 320, 26));
    // Odd sizes: integer halves, and a card larger than the overlay stays centred.
    EXPECT_EQ(aboutPanelLayout(481, 365).panel, juce::Rectangle<int>(0, 0, 480, 364));
    EXPECT_EQ(aboutPanelLayout(400, 300).panel, juce::Rectangle<int>(-40, -32, 480, 364));
}

} // namespace
} // namespace voskar
