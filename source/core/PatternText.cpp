/*
 * Carries a pattern to base64 text and back through its encoded blob.
 */
#include "core/PatternText.h"

#include "engine/Base64.h"
#include "engine/PatternSerialisation.h"

namespace voskar
{

juce::String patternToText(const Pattern& pattern)
{
    return encodePattern(pattern).toBase64Encoding();
}

bool patternFromText(juce::StringRef text, Pattern& out)
{
    juce::MemoryBlock blob;
    if (!decodeBase64Block(text, maxPatternBlobBytes, blob))
        return false;
    // Decoded aside, so a blob that fails midway cannot leave out half filled.
    Pattern decoded;
    if (!decodePattern(decoded, blob))
        return false;
    out = decoded;
    return true;
}

} // namespace voskar
