/*
 * Covers the text form of forty-bit codes: writing a value, reading it back from loosely typed
 * text, and drawing a random one. Eight characters carry five bits each, and the prefix carries
 * none. Separate tests fix the written text and the accepted spellings, then a round trip ties
 * writing and reading together.
 */
#include "engine/SeedCodes.h"

#include "engine/SharedDsp.h"

#include <gtest/gtest.h>

#include <deque>

namespace voskar
{
namespace
{

TEST(FormatCode, WritesFortyBitsMostSignificantFirst)
{
    // The character 2 stands for 0 and Z for 31, so zero is all 2s and a full mask all Zs.
    EXPECT_EQ(formatCode(0), "VK-2222-2222");
    EXPECT_EQ(formatCode(codeMask), "VK-ZZZZ-ZZZZ");
    EXPECT_EQ(formatCode(1), "VK-2222-2223");
    EXPECT_EQ(formatCode(uint64_t{31} << 35), "VK-Z222-2222");
    // The 8 sits in bits 15 to 19, the fourth character from the right, and gives A; the 9 in the
    // lowest five bits gives B.
    EXPECT_EQ(formatCode(uint64_t{8} << 15 | 9), "VK-2222-A22B");
    // Bits from 40 upwards are ignored, not refused.
    EXPECT_EQ(formatCode(~uint64_t{0} << 40 | 5), formatCode(5));
}

TEST(ParseCode, ForgivesCaseSeparatorsAndTheMissingPrefix)
{
    uint64_t expected = 0;
    ASSERT_TRUE(parseCode("VK-ABCD-EFGH", expected));
    const juce::String spellings[] = {
        "vk-abcd-efgh",       "VK ABCD EFGH",    "ABCD-EFGH",           "abcd_efgh",
        "  Vk-AbCd-EfGh\t\n", "A-B-C-D-E-F-G-H", "V K A B C D E F G H",
    };
    for (const auto& text : spellings)
    {
        uint64_t value = 0;
        EXPECT_TRUE(parseCode(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(ParseCode, RefusesAnythingButEightCodeCharactersAndKeepsTheValue)
{
    // The last two entries lie outside ASCII. Unicode turns the long s into a plain S when
    // upper-casing, so folding case before checking the character must not let it in.
    const juce::String refused[] = {
        "VK-ABCD-EFG",   // seven characters
        "VK-ABCD-EFGI",  // I is not a code character
        "VK-ABCD-EFGO",  // nor is O
        "VK-ABCD-EF0H",  // nor 0
        "VK-ABCD-EF1H",  // nor 1
        "VK-ABCD-EFGHJ", // nine characters after the prefix
        "XX-ABCD-EFGH",  // ten characters without the prefix
        "VK.ABCD.EFGH",  // "." is no separator
        "",
        juce::String(juce::CharPointer_UTF8("VK-ABCD-EFG\xc3\x89")), // E with an accent
        juce::String(juce::CharPointer_UTF8("VK-ABCD-EFG\xc5\xbf")), // long s
    };
    for (const auto& text : refused)
    {
        // A recognisable starting value shows that a refused text leaves the output untouched.
        uint64_t value = 12345;
        EXPECT_FALSE(parseCode(text, value)) << text;
        EXPECT_EQ(value, 12345u) << text;
    }
}

TEST(ParseCode, TakesVKAsCodeCharactersInAnEightCharacterText)
{
    uint64_t value = 0;
    // With eight characters in total, VK has to be data: taking it off as a prefix would leave
    // only six.
    ASSERT_TRUE(parseCode("VKABCDEF", value));
    EXPECT_EQ(formatCode(value), "VK-VKAB-CDEF");
}

TEST(ParseCode, ReadsBackEveryFormattedValue)
{
    std::vector<uint64_t> values = {0, 1, codeMask, codeMask - 1, uint64_t{1} << 39};
    for (uint64_t i = 0; i < 500; ++i)
        values.push_back(mixHash(0xC0DE, 1, i) & codeMask);
    for (const auto x : values)
    {
        // Starts as the complement of x, so a parse that reports success without writing cannot
        // pass.
        uint64_t back = ~x;
        ASSERT_TRUE(parseCode(formatCode(x), back)) << x;
        EXPECT_EQ(back, x);
    }
}

TEST(RandomCode, BuildsFortyBitsFromTwoDrawsAndIsNeverZero)
{
    struct Case
    {
        uint32_t a, b;
        uint64_t code;
    };
    // The low byte of the first draw becomes bits 32 to 39 and the second draw fills the rest:
    // 0x12 and 0x89ABCDEF give 0x1289ABCDEF.
    const Case cases[] = {
        {0x00000012, 0x89ABCDEF, 0x1289ABCDEFull},
        {0xFFFFFF34, 0x00000001, 0x3400000001ull}, // only the low byte of the first draw
        {0xFFFFFF00, 0x00000000, 1},               // zero becomes 1
        {0, 0, 1},
    };
    for (const auto& c : cases)
    {
        std::deque<uint32_t> draws = {c.a, c.b};
        const auto code = randomCode([&draws] {
            const auto v = draws.front();
            draws.pop_front();
            return v;
        });
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(draws.empty());
    }

    // The value cannot be predicted here, so only its rules are checked: not zero, and nothing
    // above bit 39.
    const auto fromSystem = randomCode();
    EXPECT_NE(fromSystem, 0u);
    EXPECT_EQ(fromSystem & ~codeMask, 0u);
}

} // namespace
} // namespace voskar
