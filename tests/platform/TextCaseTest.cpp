// Upper-casing of interface texts without the C library's locale, and the language part of a
// locale name.

#include "platform/TextCase.h"
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

namespace voskar::platform
{
namespace
{

TEST(TextCase, UpperCasesLatinAndCyrillicLetters)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"deep bass 42!", "DEEP BASS 42!"},
        {"añadir é ü ø þ ÿ", "AÑADIR É Ü Ø Þ Ÿ"},
        {"÷ × ß µ", "÷ × ß µ"}, // no single capital, or not a letter
        {"ą ć ę ł ń ő ś ź ż ŵ", "Ą Ć Ę Ł Ń Ő Ś Ź Ż Ŵ"},
        {"ı ĳ ĸ ŉ ſ", "I Ĳ ĸ ŉ S"},
        {"горячая зона ёж", "ГОРЯЧАЯ ЗОНА ЁЖ"},
        {"ђ ї џ ѣ ґ ӂ ӏ ӑ ԯ", "Ђ Ї Џ Ѣ Ґ Ӂ Ӏ Ӑ Ԯ"},
        {"ALREADY ÜBER ДОЗА", "ALREADY ÜBER ДОЗА"},
        {"ά ω 漢", "ά ω 漢"}, // other scripts stay as they are
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upperCaseText(juce::String::fromUTF8(c.text)), juce::String::fromUTF8(c.expected))
            << c.text;
}

TEST(TextCase, CapitalsAndNonLettersAreFixedPoints)
{
    for (juce::juce_wchar c = 0; c < 0x0530; ++c)
    {
        const auto upper = upperCaseLetter(c);
        EXPECT_EQ(upperCaseLetter(upper), upper) << "U+" << juce::String::toHexString((int)c);
    }
}

TEST(SystemLanguage, ReadsTheLanguagePartOfALocaleName)
{
    struct Case
    {
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"es_ES@euro", "es"}, {"de", "de"}, {"EN_us", "en"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},      {"", "en"},   {"  ", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageOfLocaleName(c.locale), c.expected) << "\"" << c.locale << "\"";
}

} // namespace
} // namespace voskar::platform
