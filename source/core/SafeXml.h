#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace voskar
{

// Parses XML that comes from outside (a host's saved state, a file). The framework's parser
// recurses once per nesting level and expands entities from a document type declaration, so
// a small hostile text can overflow the stack; it never returns from a processing instruction
// followed by text inside an element. The product never writes any of these: text with a
// declaration, a comment or a CDATA section ("<!"), with a processing instruction after the
// root element's start, or with more than maxOpenElements elements that may hold children, is
// refused before the parser sees it.
std::unique_ptr<juce::XmlElement> parseXmlSafely(const juce::String& text);

constexpr int maxOpenElements = 256;

// Reads a file of at most maxBytes as UTF-8 text and parses it as above. The framework's file
// parser would also open any file a document type declaration names. A file that is larger,
// unreadable or not valid UTF-8 gives null.
std::unique_ptr<juce::XmlElement> parseXmlFileSafely(const juce::File& file, juce::int64 maxBytes);

} // namespace voskar
