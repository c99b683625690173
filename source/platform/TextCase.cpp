#include "platform/TextCase.h"

namespace voskar::platform
{

namespace
{

// Blocks where the capital and the small letter sit side by side, the capital at the even or
// the odd code point.
struct PairedBlock
{
    juce::juce_wchar first, last;
    bool capitalEven;
};

constexpr PairedBlock pairedBlocks[] = {
    {0x0100, 0x012f, true},  // Ā ā .. Į į
    {0x0132, 0x0137, true},  // Ĳ ĳ .. Ķ ķ
    {0x0139, 0x0148, false}, // Ĺ ĺ .. Ň ň
    {0x014a, 0x0177, true},  // Ŋ ŋ .. Ŷ ŷ
    {0x0179, 0x017e, false}, // Ź ź .. Ž ž
    {0x0460, 0x0481, true},  // Ѡ ѡ .. Ҁ ҁ
    {0x048a, 0x04bf, true},  // Ҋ ҋ .. Ҿ ҿ
    {0x04c1, 0x04ce, false}, // Ӂ ӂ .. Ӎ ӎ
    {0x04d0, 0x052f, true},  // Ӑ ӑ .. Ԯ ԯ
};

} // namespace

juce::juce_wchar upperCaseLetter(juce::juce_wchar c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c >= 0x00e0 && c <= 0x00fe && c != 0x00f7) // à .. þ, not the division sign
        return c - 0x20;
    if (c == 0x00ff) // ÿ
        return 0x0178;
    if (c == 0x0131) // dotless ı
        return 'I';
    if (c == 0x017f) // long s
        return 'S';
    if (c >= 0x0430 && c <= 0x044f) // а .. я
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045f) // ѐ .. џ
        return c - 0x50;
    if (c == 0x04cf) // palochka
        return 0x04c0;
    for (const auto& block : pairedBlocks)
        if (c >= block.first && c <= block.last)
        {
            const bool isEven = (c % 2) == 0;
            return isEven == block.capitalEven ? c : c - 1;
        }
    return c;
}

juce::String upperCaseText(const juce::String& text)
{
    juce::String result;
    result.preallocateBytes(text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        result += juce::String::charToString(upperCaseLetter(p.getAndAdvance()));
    return result;
}

} // namespace voskar::platform
