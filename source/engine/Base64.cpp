#include "engine/Base64.h"

#include <algorithm>

namespace voskar
{

namespace
{

// Characters the framework's decoder consumes as one 6-bit group each; it skips the rest.
bool isDecodedCharacter(juce::juce_wchar c) noexcept
{
    return c >= '+' && c <= 'z';
}

} // namespace

bool decodeBase64Block(juce::StringRef text, size_t maxBytes, juce::MemoryBlock& target)
{
    const size_t limit = std::min(maxBytes, maxBase64BlockBytes);
    auto p = text.text;
    size_t count = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        if (++digits > 5)
            return false;
        count = count * 10 + static_cast<size_t>(*p - '0');
    }
    if (digits == 0 || *p != '.' || count < 1 || count > limit)
        return false;

    size_t characters = 0;
    for (auto q = p + 1; !q.isEmpty(); ++q)
        if (isDecodedCharacter(*q))
            ++characters;
    // A cut-short text would otherwise decode with its missing tail silently zeroed.
    if (characters < (count * 8 + 5) / 6)
        return false;

    juce::MemoryBlock decoded;
    if (!decoded.fromBase64Encoding(text) || decoded.getSize() != count)
        return false;
    target.swapWith(decoded);
    return true;
}

} // namespace voskar
