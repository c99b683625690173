// Languages: translation, placeholders, the language switch and its generation, the system
// language and the user guides.

#include "ui/toolkit/Localisation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace voskar
{
namespace
{

// Every test leaves the process in English, as it starts.
struct Localisation : ::testing::Test
{
    // The language is shared by the whole process, and TearDown runs even after a failed
    // assertion, so the next test still starts in English.
    void TearDown() override { setLanguage("en"); }
};

TEST_F(Localisation, LanguageListIsFixed)
{
    const auto& languages = getLanguages();
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0], std::make_pair(juce::String("en"), juce::String("English")));
    // Names with non-ASCII letters go through fromUTF8, as juce::String's plain constructor
    // expects ASCII.
    EXPECT_EQ(languages[1], std::make_pair(juce::String("ru"), juce::String::fromUTF8("Русский")));
    EXPECT_EQ(languages[2], std::make_pair(juce::String("es"), juce::String::fromUTF8("Español")));
}

TEST_F(Localisation, TranslatesOnlyInTheChosenLanguage)
{
    EXPECT_EQ(tr("Saw"), "Saw");
    setLanguage("ru");
    EXPECT_EQ(tr("Saw"), juce::String::fromUTF8("Пила"));
    EXPECT_EQ(tr("Saw "), "Saw "); // keys are exact
    EXPECT_EQ(tr(""), "");
    // A text without an entry comes back unchanged, so a missing translation shows in English.
    EXPECT_EQ(tr("No such text"), "No such text");
    setLanguage("es");
    EXPECT_EQ(tr("Saw"), "Sierra");
    EXPECT_EQ(getLanguageCode(), "es");
}

TEST_F(Localisation, PlaceholdersAreFilledAfterTranslation)
{
    setLanguage("ru");
    // Filled first, the text would have no entry and stay English.
    EXPECT_EQ(tr("Help for {module}", {{"module", "SOUND"}}),
              juce::String::fromUTF8("Справка: SOUND"));
    setLanguage("en");
    EXPECT_EQ(tr("{a} and {a}", {{"a", "x"}}), "x and x");
    // Pairs are applied in the order given, and a later one also sees text put in by an earlier
    // one: "{a}!" becomes "{b}!" and then "y!".
    EXPECT_EQ(tr("{a}!", {{"a", "{b}"}, {"b", "y"}}), "y!");
    // Filling a first gives "{b}{b}", and b then replaces both.
    EXPECT_EQ(tr("{b}{a}", {{"a", "{b}"}, {"b", "y"}}), "yy");
    EXPECT_EQ(tr("plain", {{"missing", "z"}}), "plain");
    // Names are case-sensitive, and a placeholder without a value stays in the text.
    EXPECT_EQ(tr("{A}", {{"a", "z"}}), "{A}");
}

TEST_F(Localisation, GenerationRisesOnlyOnARealChange)
{
    struct Step
    {
        const char* code;
        const char* resultingCode;
        int rise;
    };
    // Each step starts from the language the one before it left. Unknown codes, "RU" in capitals
    // among them, select English: that is no change from "en", but "" after "es" raises the
    // generation by 1.
    const Step steps[] = {
        {"en", "en", 0}, {"ru", "ru", 1}, {"ru", "ru", 0}, {"en", "en", 1},
        {"RU", "en", 0}, {"es", "es", 1}, {"", "en", 1},   {"de", "en", 0},
    };
    for (const auto& step : steps)
    {
        const auto before = getLanguageGeneration();
        setLanguage(step.code);
        // The difference is checked, not the absolute count, which depends on the tests run
        // before.
        EXPECT_EQ(getLanguageGeneration() - before, step.rise) << step.code;
        EXPECT_EQ(getLanguageCode(), step.resultingCode) << step.code;
    }
}

TEST_F(Localisation, GuidesFollowTheLanguage)
{
    const juce::String helpKeys[] = {"CORE",        "SUB REACTOR", "CONTAMINATION", "SEQUENCER",
                                     "ARPEGGIATOR", "MUTATE",      "MOTION",        "FALLOUT",
                                     "OUTPUT",      "EXPOSURE",    "INSTANCE"};
    juce::StringArray titles;
    for (const auto* code : {"en", "ru", "es"})
    {
        setLanguage(code);
        // CR LF pairs are joined into LF first, so the check below catches only a stray CR.
        const auto guide = getManualText().replace("\r\n", "\n");
        ASSERT_TRUE(guide.isNotEmpty()) << code;
        EXPECT_FALSE(guide.containsChar('\r')) << code << ": lines end in CR LF";
        // The first line serves as the title; the titles are stored in the order en, ru, es and
        // compared at the end.
        titles.add(guide.upToFirstOccurrenceOf("\n", false, false));
        EXPECT_TRUE(titles.strings.getLast().containsIgnoreCase("VOSKAR")) << code;
        // Each help button finds its section in every language.
        for (const auto& key : helpKeys)
            EXPECT_TRUE(guide.contains("\n- " + key + ":")) << code << " lacks " << key;
    }
    EXPECT_NE(titles[0], titles[1]);
    EXPECT_NE(titles[0], titles[2]);
}

#if JUCE_LINUX || JUCE_BSD
// Sets the locale variables for one test and puts them back afterwards.
class LocaleVariables
{
public:
    LocaleVariables()
    {
        // Values are copied into strings, because setenv may invalidate what getenv returned. An
        // unset variable is kept as nullopt, apart from an empty one, so the destructor can unset
        // it again.
        for (const auto* name : names)
            if (const auto* value = std::getenv(name))
                saved.emplace_back(name, std::string(value));
            else
                saved.emplace_back(name, std::nullopt);
    }
    ~LocaleVariables()
    {
        for (const auto& [name, value] : saved)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    // Null unsets a variable and "" sets it empty, two cases the lookup has to handle. The
    // arguments follow the order of names.
    void set(const char* lcAll, const char* lcMessages, const char* lang)
    {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i)
            if (values[i] != nullptr)
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
    }

private:
    static constexpr const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(Localisation, SystemLanguageComesFromTheLocaleVariables)
{
    struct Case
    {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    // Territory, encoding and modifier are cut off, so "es_ES@euro" gives "es". "de" shows that
    // the result isn't limited to the interface's own languages, and a C locale in LC_ALL means
    // English even when LANG is Russian.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "es_ES@euro", "es"},
        {"", "", "es_AR.UTF-8", "es"},           // empty variables are skipped
        {"de_DE.UTF-8", "ru_RU", "es_ES", "de"}, // LC_ALL first
        {nullptr, "ru_RU", "es_ES", "ru"},       // then LC_MESSAGES
        {"C.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
    };
    // One object spans the whole loop: set() replaces all three variables for each case, and the
    // destructor restores the environment at the end.
    LocaleVariables variables;
    for (const auto& c : cases)
    {
        variables.set(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(getSystemLanguage(), c.expected) << (c.lang != nullptr ? c.lang : "(none)");
    }
}
#endif

} // namespace
} // namespace voskar
