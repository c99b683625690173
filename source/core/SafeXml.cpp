#include "core/SafeXml.h"

namespace voskar
{

namespace
{

// Whether the tag that starts after a '<' is one the parser certainly closes at once
// ("<NAME a="x"/>"): no markup, entity or single quote inside, every quote paired. Anything
// else is counted as a possible parent, which only ever overestimates the nesting.
bool isPlainEmptyTag(juce::String::CharPointerType tag, juce::String::CharPointerType& end)
{
    bool plain = true;
    int quotes = 0;
    juce::juce_wchar previous = 0;
    for (; !tag.isEmpty() && *tag != '>'; ++tag)
    {
        const auto c = *tag;
        if (c == '<' || c == '&' || c == '\'')
            plain = false;
        else if (c == '"')
            ++quotes;
        previous = c;
    }
    end = tag;
    return plain && !tag.isEmpty() && quotes % 2 == 0 && previous == '/';
}

} // namespace

std::unique_ptr<juce::XmlElement> parseXmlSafely(const juce::String& text)
{
    if (text.contains("<!"))
        return {};

    int possibleParents = 0;
    auto p = text.getCharPointer();
    while (!p.isEmpty())
    {
        if (*p++ != '<')
            continue;
        if (*p == '/' || *p == '?')
            continue;
        auto end = p;
        if (!isPlainEmptyTag(p, end) && ++possibleParents > maxOpenElements)
            return {};
        p = end;
    }
    return juce::parseXML(text);
}

} // namespace voskar
