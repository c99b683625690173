#pragma once

// Interface languages. Every text the interface shows is written as English and passed through
// `tr` when a component is built; Russian and Spanish come from embedded tables. The language
// is one setting for the whole process: a change raises the generation counter, and each editor
// rebuilds its interface when it sees the counter move. Message thread only.

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/toolkit/TranslationTable.h"

namespace voskar
{

// The translation of an English text in the current language; the text itself when the table
// has no entry for it.
juce::String tr(const juce::String& text);

// Translates, then replaces every "{name}" by its value, pair by pair in list order.
juce::String tr(const juce::String& text,
                std::initializer_list<std::pair<const char*, juce::String>> placeholders);

// (code, native name): "en" English, "ru" Russian, "es" Spanish, in that order.
const std::vector<std::pair<juce::String, juce::String>>& getLanguages();

// Selects the language with exactly this code; any other code selects English.
void setLanguage(const juce::String& code);
juce::String getLanguageCode();
int getLanguageGeneration();

// The operating system user's language as a two-letter lower-case code.
juce::String getSystemLanguage();

// The whole user guide in the current language: its first line is the title, and each help
// key has a section line "- KEY:".
juce::String getManualText();

// The maps of the three languages, by language index (English is empty).
const std::vector<TranslationMap>& getTranslationTables();

} // namespace voskar
