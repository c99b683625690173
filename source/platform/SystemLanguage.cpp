/*
 * Reduces the user's locale setting to a language code, with "en" as the fallback.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>

namespace voskar::platform
{

juce::String languageOfLocaleName(const juce::String& localeName)
{
    // A cut whose separator is absent leaves the text whole, so "de.UTF-8" passes the first and
    // becomes "de" at the second.
    const auto language = localeName.trim()
                              .upToFirstOccurrenceOf("_", false, false)
                              .upToFirstOccurrenceOf(".", false, false)
                              .upToFirstOccurrenceOf("@", false, false);
    if (language.isEmpty() || language == "C" || language == "POSIX")
        return "en";
    return language.toLowerCase();
}

juce::String systemLanguage()
{
#if JUCE_WINDOWS
    const auto name = juce::SystemStats::getUserLanguage();
    return name.isEmpty() ? juce::String("en") : name;
#else
    // The first non-empty variable decides: LC_ALL=C gives "en" even when LANG names another
    // language.
    for (const auto* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const auto* value = std::getenv(variable); value != nullptr && *value != 0)
            return languageOfLocaleName(juce::String::fromUTF8(value));
    return "en";
#endif
}

} // namespace voskar::platform
