#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace voskar
{

// Reads the framework's base64 text of a memory block ("<byte count>.<characters>").
// The framework allocates whatever count the text claims before it decodes a single
// character, so a damaged or hostile file could ask for gigabytes. This checks first: the
// count must be plain decimal digits, at most maxBytes, and the text must carry enough
// characters to fill that many bytes. Gives false and leaves target alone otherwise.
bool decodeBase64Block(juce::StringRef text, size_t maxBytes, juce::MemoryBlock& target);

} // namespace voskar
