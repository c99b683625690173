#include "core/SafeXml.h"

#include <algorithm>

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

    // The parser loops for ever on an instruction ("<?...?>") followed by text inside an
    // element; the product writes only the declaration, before the root.
    int rootStart = text.indexOfChar('<');
    while (rootStart >= 0 && text[rootStart + 1] == '?')
        rootStart = text.indexOfChar(rootStart + 1, '<');
    if (rootStart >= 0 && text.indexOf(rootStart, "<?") >= 0)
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

std::unique_ptr<juce::XmlElement> parseXmlFileSafely(const juce::File& file, juce::int64 maxBytes)
{
    juce::FileInputStream in(file);
    if (!in.openedOk() || in.getTotalLength() > maxBytes)
        return {};
    juce::MemoryBlock bytes;
    // One byte more than allowed shows a file that grew since its size was read.
    in.readIntoMemoryBlock(bytes, static_cast<ssize_t>(maxBytes + 1));
    if (static_cast<juce::int64>(bytes.getSize()) > maxBytes)
        return {};

    const auto* text = static_cast<const char*>(bytes.getData());
    auto size = static_cast<int>(bytes.getSize());
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark(text))
    {
        text += 3;
        size -= 3;
    }
    size = static_cast<int>(std::find(text, text + size, '\0') - text); // the text ends there
    if (size == 0 || !juce::CharPointer_UTF8::isValidString(text, size))
        return {};
    return parseXmlSafely(juce::String::fromUTF8(text, size));
}

} // namespace voskar
