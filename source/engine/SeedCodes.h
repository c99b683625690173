#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace voskar
{

// ISOTOPE codes and MUTATE seeds: 40-bit values the user reads and types as "VK-XXXX-XXXX".

constexpr uint64_t codeMask = (uint64_t{1} << 40) - 1;

// "VK-", four characters, "-", four characters; bits above 39 are ignored.
juce::String formatCode(uint64_t value);

// Reads a typed or pasted code, forgiving case, blanks, "-" and "_" and a missing "VK".
// Gives false and leaves value alone unless the text holds exactly eight code characters.
bool parseCode(const juce::String& text, uint64_t& value);

// A source of 32-bit random numbers; the default one is the system's random device.
using RandomSource = std::function<uint32_t()>;
uint32_t systemRandom32();

// A fresh non-zero 40-bit code.
uint64_t randomCode(const RandomSource& source = systemRandom32);

} // namespace voskar
