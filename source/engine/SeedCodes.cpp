/*
 * Converts 40-bit values to typeable codes and back, and draws new ones. Both directions share one
 * 32-character alphabet in which a character's index is its five-bit value, so eight characters
 * carry exactly 40 bits and parseCode reverses formatCode.
 */
#include "engine/SeedCodes.h"

#include <random>

namespace voskar
{

namespace
{

// Digits 2-9 and the capitals without I and O, so no character can be misread as another.
constexpr char codeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int codeCharacters = 8;
constexpr int bitsPerCharacter = 5;

int alphabetIndex(juce::juce_wchar c) noexcept
{
    // The bound of 32 leaves out the array's terminating null.
    for (int i = 0; i < 32; ++i)
        if (c == static_cast<juce::juce_wchar>(codeAlphabet[i]))
            return i;
    return -1;
}

juce::juce_wchar asciiUpper(juce::juce_wchar c) noexcept
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

juce::String formatCode(uint64_t value)
{
    const uint64_t v = value & codeMask;
    juce::String text("VK-");
    for (int i = 0; i < codeCharacters; ++i)
    {
        if (i == 4)
            text << '-';
        // The first character takes the top five bits (shift 35), the last the lowest (shift 0);
        // value 1 reads VK-2222-2223.
        const int shift = (codeCharacters - 1 - i) * bitsPerCharacter;
        text << codeAlphabet[(v >> shift) & 31];
    }
    return text;
}

bool parseCode(const juce::String& text, uint64_t& value)
{
    // Only ASCII letters change case: a non-ASCII letter must stay non-ASCII and be refused
    // rather than fold into a code character.
    const juce::String trimmed = text.trim();
    juce::Array<juce::juce_wchar> chars;
    for (auto p = trimmed.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c != ' ' && c != '-' && c != '_')
            chars.add(asciiUpper(c));
    }

    int start = 0;
    // V and K are themselves code characters, so the prefix is stripped only from ten characters;
    // an eight-character code starting with VK keeps them.
    if (chars.size() == codeCharacters + 2 && chars[0] == 'V' && chars[1] == 'K')
        start = 2;
    if (chars.size() - start != codeCharacters)
        return false;

    uint64_t parsed = 0;
    for (int i = start; i < chars.size(); ++i)
    {
        const int index = alphabetIndex(chars[i]);
        if (index < 0)
            return false;
        parsed = (parsed << bitsPerCharacter) | static_cast<uint64_t>(index);
    }
    value = parsed & codeMask;
    return true;
}

uint32_t systemRandom32()
{
    std::random_device device;
    return static_cast<uint32_t>(device());
}

uint64_t randomCode(const RandomSource& source)
{
    const uint64_t a = source();
    const uint64_t b = source();
    // Eight bits of the first draw sit above the 32 of the second, giving 40; a zero result
    // becomes 1.
    const uint64_t value = ((a & 0xFF) << 32) | b;
    return value != 0 ? value : 1;
}

} // namespace voskar
