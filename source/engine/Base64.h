#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace voskar
{

// Largest block any of the product's readers takes from the framework's base64 text.
constexpr size_t maxBase64BlockBytes = 65536;

// Reads the framework's base64 text of a memory block ("<byte count>.<characters>"). Every
// reader of that form goes through here: the framework allocates whatever count the text
// claims before it decodes a single character, so "-1." or "3000000000." would throw out of
// the host's call and "2000000000." would take 2 GB. The count must be one to five plain
// decimal digits with a value from 1 to the smaller of maxBytes and maxBase64BlockBytes, and
// the text must carry enough characters to fill that many bytes. Gives false and leaves
// target alone otherwise.
bool decodeBase64Block(juce::StringRef text, size_t maxBytes, juce::MemoryBlock& target);

} // namespace voskar
