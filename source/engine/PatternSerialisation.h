#pragma once

#include "engine/PatternBank.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace voskar
{

// Size of the blob encodePattern writes: a 276-byte base part and the extension.
constexpr size_t patternBlobBytes = 794;

// Largest texts a reader accepts, in bytes after base64 decoding: one pattern blob
// (room for later, longer versions), a PATTERNS body (16 records of count plus blob) and a
// song (the writer never exceeds 64 links).
constexpr size_t maxPatternBlobBytes = 4096;
constexpr size_t maxPatternsBodyBytes = patternsPerBank * (4 + maxPatternBlobBytes);
constexpr size_t maxSongBytes = 4096;

// The compact blob of one pattern: every step, whatever the length.
juce::MemoryBlock encodePattern(const Pattern& pattern);

// Fills out with the clamped contents of a blob and gives true; a blob that is too short,
// of an unknown version or cut off inside its steps gives false and leaves out alone.
bool decodePattern(Pattern& out, const juce::MemoryBlock& blob);

// The PATTERNS element of a whole bank.
std::unique_ptr<juce::XmlElement> writePatternsXml(const PatternBankData& bank);

// Replaces out with the bank in a PATTERNS element and gives true, or gives false and
// leaves out alone unless all 16 patterns decode. A damaged song only drops the song.
bool readPatternsXml(PatternBankData& out, const juce::XmlElement& element);

} // namespace voskar
