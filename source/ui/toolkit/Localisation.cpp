/*
 * Looks up interface texts through a current language index, 0 meaning English. `setLanguage`
 * alone changes that index and the generation counter, while `tr` and `getManualText` read the
 * index on every call. The order of the tables, the order of `getLanguages` and the fixed index
 * checks in `tr`, `getLanguageCode` and `getManualText` must agree, so a new language has to be
 * added to each of them.
 */
#include "ui/toolkit/Localisation.h"

#include "platform/SystemLanguage.h"

#include <VoskarResources.h>

namespace voskar
{

namespace
{

int languageIndex = 0;
int languageGeneration = 0;

struct TextResource
{
    const char* data;
    int size;
};

juce::String decode(TextResource resource)
{
    if (resource.data == nullptr || resource.size <= 0)
        return {};
    return juce::String::fromUTF8(resource.data, resource.size);
}

} // namespace

const std::vector<TranslationMap>& getTranslationTables()
{
    // Parsed once, on the first call. The empty map at index 0 makes every English lookup miss, so
    // `tr` returns the text unchanged.
    static const std::vector<TranslationMap> tables{
        {},
        parseTranslations(VoskarResources::translationru_txt,
                          static_cast<size_t>(VoskarResources::translationru_txtSize)),
        parseTranslations(VoskarResources::translationes_txt,
                          static_cast<size_t>(VoskarResources::translationes_txtSize)),
    };
    return tables;
}

juce::String tr(const juce::String& text)
{
    const auto& tables = getTranslationTables();
    const auto& map = languageIndex == 1 || languageIndex == 2
                          ? tables[static_cast<size_t>(languageIndex)]
                          : tables[0];
    const auto found = map.find(text);
    return found != map.end() ? found->second : text;
}

juce::String tr(const juce::String& text,
                std::initializer_list<std::pair<const char*, juce::String>> placeholders)
{
    auto result = tr(text);
    // Later pairs also scan values already inserted: with {a} = "{b}" and then {b} = "x", the text
    // "{a}" ends as "x".
    for (const auto& [name, value] : placeholders)
        result = result.replace("{" + juce::String(name) + "}", value);
    return result;
}

const std::vector<std::pair<juce::String, juce::String>>& getLanguages()
{
    static const std::vector<std::pair<juce::String, juce::String>> languages{
        {"en", "English"},
        {"ru", juce::String::fromUTF8("Русский")},
        {"es", juce::String::fromUTF8("Español")},
    };
    return languages;
}

void setLanguage(const juce::String& code)
{
    const auto& languages = getLanguages();
    // Stays 0 when no code matches, which is the fallback to English.
    int index = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].first == code)
        {
            index = static_cast<int>(i);
            break;
        }
    // Selecting the current language again leaves the counter alone, so no rebuild follows.
    if (index != languageIndex)
    {
        ++languageGeneration;
        languageIndex = index;
    }
}

juce::String getLanguageCode()
{
    const auto& languages = getLanguages();
    return languages[static_cast<size_t>(juce::jlimit(0, 2, languageIndex))].first;
}

int getLanguageGeneration()
{
    return languageGeneration;
}

juce::String getSystemLanguage()
{
    auto name = platform::systemLanguage();
    if (name.isEmpty())
        name = "en";
    // Drops a region suffix: "es-MX" gives "es".
    return name.substring(0, 2).toLowerCase();
}

juce::String getManualText()
{
    switch (languageIndex)
    {
    case 1:
        return decode({VoskarResources::guideru_txt, VoskarResources::guideru_txtSize});
    case 2:
        return decode({VoskarResources::guidees_txt, VoskarResources::guidees_txtSize});
    default:
        return decode({VoskarResources::guideen_txt, VoskarResources::guideen_txtSize});
    }
}

} // namespace voskar
