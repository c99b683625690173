/*
 * Checks an RSA signature over the update list. The signature text becomes an integer, the public
 * key turns it into another, and that one must equal a padded SHA-256 block rebuilt from prefix
 * and list. Key text, signature size and number ranges are tested first, so the key is applied
 * only to input that fits it.
 */
#include "update/ListSignature.h"

namespace kdv::update
{
namespace
{

constexpr size_t maxSignatureBytes = 1024;
constexpr int minModulusBytes = 64;

bool isHexRun(const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly("0123456789abcdefABCDEF");
}

juce::BigInteger fromHex(const juce::String& text)
{
    juce::BigInteger value;
    value.parseString(text, 16);
    return value;
}

} // namespace

// The comma is at -1 when missing and at 0 when the exponent is empty, so comma > 0 refuses both.
// A second comma falls into the modulus part, where isHexRun() refuses it.
bool isUsableKeyText(const juce::String& publicKeyText)
{
    const int comma = publicKeyText.indexOfChar(',');
    return comma > 0 && isHexRun(publicKeyText.substring(0, comma)) &&
           isHexRun(publicKeyText.substring(comma + 1));
}

juce::BigInteger publicKeyModulus(const juce::String& publicKeyText)
{
    if (!publicKeyText.containsChar(','))
        return {};
    return fromHex(publicKeyText.fromFirstOccurrenceOf(",", false, false));
}

std::optional<juce::MemoryBlock> decodeBase64Url(const juce::String& text)
{
    auto standard = text.replaceCharacter('-', '+').replaceCharacter('_', '/');
    // Restores dropped padding: 6 characters gain two "=" to reach 8, and 8 stay as they are.
    while (standard.length() % 4 != 0)
        standard << "=";

    juce::MemoryOutputStream bytes;
    if (!juce::Base64::convertFromBase64(bytes, standard))
        return std::nullopt;
    return bytes.getMemoryBlock();
}

juce::BigInteger signatureBlock(const juce::MemoryBlock& message, int modulusBytes)
{
    constexpr int digestBytes = 32;
    if (modulusBytes < digestBytes + 3)
        return {};

    const juce::SHA256 digest(message);
    const auto hash = digest.getRawData();

    // Laid out most significant byte first, then reversed for the framework, which reads
    // raw bytes least significant first.
    juce::MemoryBlock block(static_cast<size_t>(modulusBytes - 1), true);
    auto* bytes = static_cast<juce::uint8*>(block.getData());
    bytes[0] = 0x01;
    // For a 256-byte modulus this is 221, and the block is 1 + 221 + 1 + 32 = 255 bytes long.
    const int padding = modulusBytes - 35;
    for (int i = 0; i < padding; ++i)
        bytes[1 + i] = 0xFF;
    bytes[1 + padding] = 0x00;
    std::memcpy(bytes + 2 + padding, hash.getData(), digestBytes);
    std::reverse(bytes, bytes + block.getSize());

    juce::BigInteger value;
    value.loadFromMemoryBlock(block);
    return value;
}

bool verifyListSignature(const juce::String& prefix, const juce::String& listText,
                         const juce::String& signatureText, const juce::String& publicKeyText)
{
    // The framework asserts and clears the value on a zero exponent or modulus, so a key is
    // only ever used once both parts are known to be real numbers.
    if (!isUsableKeyText(publicKeyText))
        return false;

    const auto decoded = decodeBase64Url(signatureText.removeCharacters(" \t\r\n"));
    if (!decoded || decoded->getSize() < 1 || decoded->getSize() > maxSignatureBytes)
        return false;

    const auto exponent = fromHex(publicKeyText.upToFirstOccurrenceOf(",", false, false));
    const auto modulus = publicKeyModulus(publicKeyText);
    // Rounds the bit length up to whole bytes: a highest bit of 2047 gives 2055 / 8 = 256. A zero
    // modulus reports -1, which gives 0 and is refused below.
    const int modulusBytes = (modulus.getHighestBit() + 8) / 8;
    if (modulusBytes < minModulusBytes || exponent.isZero())
        return false;

    juce::BigInteger value;
    value.loadFromMemoryBlock(*decoded);
    // The signature must lie between 1 and modulus - 1; applyToValue() would split a larger number
    // into several blocks instead of doing one RSA step.
    if (value.isZero() || value.compareAbsolute(modulus) >= 0)
        return false;

    const juce::RSAKey key(publicKeyText);
    if (!key.applyToValue(value))
        return false;

    juce::MemoryBlock message;
    message.append(prefix.toRawUTF8(), prefix.getNumBytesAsUTF8());
    message.append(listText.toRawUTF8(), listText.getNumBytesAsUTF8());
    return value == signatureBlock(message, modulusBytes);
}

} // namespace kdv::update
