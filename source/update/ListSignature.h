#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <optional>

namespace kdv::update
{

// The key text is "<exponent>,<modulus>", both hexadecimal. Anything else around the comma
// (blanks, signs, a second comma) makes it unusable, so a mistyped key refuses every list
// instead of turning into some other number.
bool isUsableKeyText(const juce::String& publicKeyText);

// The number after the first comma, read in hexadecimal; zero without a comma.
juce::BigInteger publicKeyModulus(const juce::String& publicKeyText);

// Base64url ("-" and "_", trailing "=" optional) to bytes; no value when it does not decode.
std::optional<juce::MemoryBlock> decodeBase64Url(const juce::String& text);

// The number the signature must turn into: 0x01, k - 35 bytes 0xFF, 0x00 and the SHA-256 of
// the message, most significant byte first (k - 1 bytes for a modulus of k bytes).
juce::BigInteger signatureBlock(const juce::MemoryBlock& message, int modulusBytes);

// True only when the signature proves that the key's owner signed exactly prefix + listText.
// The signature integer is stored least significant byte first.
bool verifyListSignature(const juce::String& prefix, const juce::String& listText,
                         const juce::String& signatureText, const juce::String& publicKeyText);

} // namespace kdv::update
