#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace voskar
{

// Parses XML that comes from outside (a host's saved state, a file). The framework's parser
// recurses once per nesting level and expands entities from a document type declaration, so
// a small hostile text can overflow the stack. The product never writes either: text with a
// declaration, a comment or a CDATA section ("<!"), or with more than maxOpenElements
// elements that may hold children, is refused before the parser sees it.
std::unique_ptr<juce::XmlElement> parseXmlSafely(const juce::String& text);

constexpr int maxOpenElements = 256;

} // namespace voskar
