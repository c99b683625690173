/*
 * Turns the text of a translation table into a lookup map. The bytes are decoded and split into
 * lines, and from each line readQuotedText takes first the source text and then its translation.
 * The position it hands back is what lets the second search start behind the first text.
 */
#include "ui/toolkit/TranslationTable.h"

namespace voskar
{

juce::String readQuotedText(const juce::String& line, int& position)
{
    juce::String text;
    const auto length = line.length();
    // Skips the opening quote without checking it; the caller must have found it.
    int i = position + 1;
    while (i < length)
    {
        const auto c = line[i];
        if (c == '"')
        {
            position = i + 1;
            return text;
        }
        // A backslash at the very end of the line has nothing to escape and is kept as it stands.
        // Before any character but n it simply vanishes, so \" gives a plain quote.
        if (c == '\\' && i + 1 < length)
        {
            const auto next = line[i + 1];
            text += next == 'n' ? juce::String("\n") : juce::String::charToString(next);
            i += 2;
            continue;
        }
        text += juce::String::charToString(c);
        ++i;
    }
    position = length;
    return text;
}

namespace
{

// Splits at LF, CR LF and a lone CR; the break characters belong to no line.
juce::StringArray splitLines(const juce::String& text)
{
    juce::StringArray lines;
    auto p = text.getCharPointer();
    auto start = p;
    while (!p.isEmpty())
    {
        const auto here = p;
        const auto c = p.getAndAdvance();
        if (c == '\n' || c == '\r')
        {
            lines.add(juce::String(start, here));
            // Takes CR LF as one break; otherwise each such pair would add an empty line.
            if (c == '\r' && *p == '\n')
                ++p;
            start = p;
        }
    }
    // The last line has no break after it and would be lost without this.
    lines.add(juce::String(start, p));
    return lines;
}

} // namespace

TranslationMap parseTranslations(const char* data, size_t size)
{
    TranslationMap map;
    if (data == nullptr || size == 0)
        return map;

    for (const auto& line : splitLines(juce::String::fromUTF8(data, static_cast<int>(size))))
    {
        if (line.trimStart().startsWithChar('#'))
            continue;
        int position = line.indexOfChar('"');
        if (position < 0)
            continue;
        const auto source = readQuotedText(line, position);
        // What stands between the two texts is not examined; the next quote is all that counts.
        const auto secondQuote = line.indexOfChar(position, '"');
        // A source without its closing quote ran to the end of the line: no translation follows.
        if (secondQuote < 0)
            continue;
        position = secondQuote;
        const auto translation = readQuotedText(line, position);
        if (source.isEmpty() || translation.isEmpty())
            continue;
        map[source] = translation;
    }
    return map;
}

} // namespace voskar
