#pragma once

// The text form of the embedded translation tables: one pair per line,
//     "English text" = "translation"
// with "#" comment lines. A backslash escapes the next character inside a quoted text
// (backslash + n is a line feed).

#include <juce_core/juce_core.h>

#include <map>

namespace voskar
{

using TranslationMap = std::map<juce::String, juce::String>;

// Reads the quoted text that starts at the double quote at `position`; leaves `position` on the
// character after the closing quote, or at the end of the line when the quote is not closed.
juce::String readQuotedText(const juce::String& line, int& position);

// Builds the map from a table's bytes (UTF-8; lines end in LF, CR LF or a lone CR). Lines that
// do not hold two non-empty quoted texts add nothing; a later line for the same text wins.
TranslationMap parseTranslations(const char* data, size_t size);

} // namespace voskar
