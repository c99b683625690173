/*
 * Holds the signature check of the update list to the exact signed text: a valid list, signature
 * and key pass, and variants with one thing changed are refused. Most signatures are made with
 * OpenSSL and not with the code under test, so a mistake shared by signing and checking would
 * show. The signature travels as base64 of a number with its least significant byte first, while
 * OpenSSL gives the most significant first, hence the reversals. Further tests pin the padded
 * block, the smallest modulus, the prefix rule and the base64 decoder.
 */
#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"

#include "update/ListSignature.h"
#include "update/UpdateList.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

using kdv::update::verifyListSignature;

// Cuts the text into pieces of 40 characters with line ends and blanks around them. A text of 342
// characters gives nine pieces, the last of 22, as substring() stops at the end of the text.
juce::String withLineBreaks(const juce::String& text)
{
    juce::String out = "  \t";
    for (int i = 0; i < text.length(); i += 40)
        out << text.substring(i, i + 40) << "\r\n  ";
    return out + " \n";
}

// BigInteger::toMemoryBlock() writes the least significant byte first, which is the order the
// verifier reads, so nothing is reversed here.
juce::String littleEndianBase64(const juce::BigInteger& value)
{
    return base64Url(value.toMemoryBlock());
}

struct SignatureCase
{
    const char* name;
    juce::String list;
    juce::String signature;
    juce::String key;
    bool accepted;
};

TEST(ListSignature, MatrixAgainstAnIndependentSigner)
{
    const juce::String list = ListFields{}.json();
    const juce::String key = testOnlyPublicKeyText;
    const auto bytes = opensslSignature(testListPrefix, list); // most significant first
    const auto signature = base64Url(reversed(bytes));
    // Without one of these two characters the standard-alphabet case below would differ from the
    // first case in its padding alone.
    ASSERT_TRUE(signature.containsAnyOf("-_")) << "the case needs the url-safe characters";

    const auto modulus = kdv::update::publicKeyModulus(key);
    // The key text is the exponent, a comma and the modulus, both in hex. The bare modulus is used
    // to build damaged keys.
    const auto modulusHex = key.fromFirstOccurrenceOf(",", false, false);
    // All zero but the first, least significant byte, so the number is merely 1. Its length is
    // what stands out, not a value above the modulus.
    juce::MemoryBlock tooLong(1025, true);
    tooLong[0] = 1;
    auto changed = list.replace("1.3.0", "1.3.1");

    // A signature must be a number below the modulus n, hence the cases at n and n + 1. In the
    // 63-byte case 126 hex digits make 63 bytes, and "Ag" decodes to the single byte 2, which is
    // below that modulus.
    const SignatureCase cases[] = {
        {"as signed", list, signature, key, true},
        {"over lines with blanks", list, withLineBreaks(signature), key, true},
        {"standard alphabet with padding", list,
         juce::Base64::toBase64(reversed(bytes).getData(), 256), key, true},
        {"one byte changed", changed, signature, key, false},
        {"trailing line feed added", list + "\n", signature, key, false},
        {"trailing line feed removed", list.dropLastCharacters(1), signature, key, false},
        {"most significant byte first", list, base64Url(bytes), key, false},
        {"1025 bytes", list, base64Url(tooLong), key, false},
        {"empty", list, "", key, false},
        {"not base64", list, signature.replaceSection(5, 1, "*"), key, false},
        {"s = n", list, littleEndianBase64(modulus), key, false},
        {"s > n", list, littleEndianBase64(modulus + juce::BigInteger(1)), key, false},
        {"zero", list, base64Url(juce::MemoryBlock(256, true)), key, false},
        {"key without a comma", list, signature, modulusHex, false},
        {"63-byte modulus", list, "Ag", "10001," + modulusHex.substring(0, 126), false},
        {"zero exponent", list, signature, "0," + modulusHex, false},
        {"zero modulus", list, "Ag", "10001,0", false},
        {"blank after the comma", list, signature, "10001, " + modulusHex, false},
        {"sign before the exponent", list, signature, "+10001," + modulusHex, false},
        {"second comma", list, signature, key + ",3", false},
        {"letter after the modulus", list, signature, key + "g", false},
        {"empty key", list, signature, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verifyListSignature(testListPrefix, c.list, c.signature, c.key), c.accepted)
            << c.name;

    // Another prefix, the same list and key.
    EXPECT_FALSE(verifyListSignature("VSKRLIST2\n", list, signature, key));
}

TEST(ListSignature, TheSmallestAcceptedModulusHas64Bytes)
{
    // A 512-bit key made here, signing the block the verifier expects: the size check alone
    // decides, as 63 bytes are refused above.
    juce::RSAKey publicKey, privateKey;
    // Fixed seeds give the same key in each run, so the length check below does not depend on
    // chance.
    const int seeds[] = {11, 22, 33, 44};
    juce::RSAKey::createKeyPair(publicKey, privateKey, 512, seeds, 4);
    const auto keyText = publicKey.toString();
    // getHighestBit() counts from 0: bit 511 gives 519 / 8 = 64 bytes, while bit 503 would give
    // 63.
    ASSERT_EQ((kdv::update::publicKeyModulus(keyText).getHighestBit() + 8) / 8, 64);

    const juce::String list = ListFields{}.json();
    // The prefix is signed along with the list, directly before it, so a signature made for one
    // prefix does not fit another.
    juce::MemoryBlock message;
    message.append(testListPrefix.toRawUTF8(), testListPrefix.getNumBytesAsUTF8());
    message.append(list.toRawUTF8(), list.getNumBytesAsUTF8());
    auto value = kdv::update::signatureBlock(message, 64);
    ASSERT_TRUE(privateKey.applyToValue(value));
    const auto signature = littleEndianBase64(value);
    EXPECT_TRUE(verifyListSignature(testListPrefix, list, signature, keyText));
    // One more blank is refused, so the acceptance above rests on the content and not just on the
    // key's size.
    EXPECT_FALSE(verifyListSignature(testListPrefix, list + " ", signature, keyText));
}

TEST(ListSignature, BlockLayoutForA2048BitModulus)
{
    juce::MemoryBlock message("abc", 3);
    const auto block = kdv::update::signatureBlock(message, 256).toMemoryBlock();
    // The full block is 256 bytes: 00, 01, 221 times FF, 00, then the 32-byte digest. The leading
    // 00 vanishes in a number, which leaves 255 bytes with the 01 at index 254.
    ASSERT_EQ(block.getSize(), 255u); // read least significant first
    const auto* b = static_cast<const juce::uint8*>(block.getData());
    EXPECT_EQ(b[254], 0x01);
    int ffCount = 0;
    // Walks down from index 253 to the first byte that is not FF. With 221 of them the run ends at
    // index 33, right above the zero at 32.
    while (b[253 - ffCount] == 0xFF)
        ++ffCount;
    EXPECT_EQ(ffCount, 221);
    EXPECT_EQ(b[32], 0x00);
    // The digest, last and most significant byte first: SHA-256("abc") begins ba7816bf.
    EXPECT_EQ(b[31], 0xba);
    EXPECT_EQ(b[30], 0x78);
    EXPECT_EQ(b[0], 0xad); // ... and ends f20015ad
}

TEST(ListSignature, ParseChecksThePrefixBeforeAnything)
{
    const juce::String list = ListFields{}.json();
    const auto signature = signList(list);
    // Blanks and line feeds around the signature do no harm, unlike those added to the list
    // itself.
    EXPECT_TRUE(kdv::update::parseSignedList(list, "\n " + signature + " \n", testOnlyPublicKeyText,
                                             testListPrefix)
                    .has_value());
    // An unconfigured build has no prefix (or a malformed one) and refuses every list.
    for (const juce::String& prefix : {juce::String(), juce::String("VSKRLIST1"),
                                       juce::String("VSKRLIST1\r"), juce::String("VSKRLIST12\n")})
        EXPECT_FALSE(kdv::update::parseSignedList(list, signature, testOnlyPublicKeyText, prefix))
            << prefix.quoted();
    // With the prefix argument left out the default applies, and it must refuse the list too.
    EXPECT_FALSE(kdv::update::parseSignedList(list, signature, testOnlyPublicKeyText));
    // Prefixes of another length are refused even with a list truly signed for them.
    for (const juce::String& prefix : {juce::String("VSKRLIST\n"), juce::String("VSKRLIST12\n")})
        EXPECT_FALSE(kdv::update::parseSignedList(list, signList(list, prefix),
                                                  testOnlyPublicKeyText, prefix))
            << prefix.quoted();
}

TEST(ListSignature, DecodesBase64UrlOrNothing)
{
    // The values 62, 63 and 60 are the bits 111110 111111 111100, which give FB, FF and two spare
    // bits.
    const auto decoded = kdv::update::decodeBase64Url("-_8");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->getSize(), 2u);
    EXPECT_EQ(static_cast<juce::uint8>((*decoded)[0]), 0xFB);
    EXPECT_EQ(static_cast<juce::uint8>((*decoded)[1]), 0xFF);
    // A single character carries 6 bits, too few for a byte, with or without padding, and the star
    // is outside the alphabet. Each gives no value at all, not a shortened one.
    for (const char* bad : {"A", "AB*D", "A==="})
        EXPECT_FALSE(kdv::update::decodeBase64Url(bad).has_value()) << bad;
}

} // namespace
} // namespace voskar::test
