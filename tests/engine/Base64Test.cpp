#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <cstring>

namespace voskar
{
namespace
{

juce::MemoryBlock sampleBytes(size_t size)
{
    juce::MemoryBlock block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = static_cast<char>(i * 151 + 7);
    return block;
}

// The framework's own comparison hands null pointers to memcmp for empty blocks.
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

TEST(DecodeBase64Block, ReadsWhatTheFrameworkWritesUpToTheBound)
{
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{794}, maxBase64BlockBytes})
    {
        const auto bytes = sampleBytes(size);
        juce::MemoryBlock out = sampleBytes(5);
        ASSERT_TRUE(decodeBase64Block(bytes.toBase64Encoding(), size, out)) << size;
        EXPECT_TRUE(sameBytes(out, bytes)) << size;
    }
}

TEST(DecodeBase64Block, RefusesBadCountsAndCutTextsAndKeepsTheTarget)
{
    const juce::String full = sampleBytes(20).toBase64Encoding(); // "20." and 27 characters
    const std::pair<const char*, juce::String> cases[] = {
        {"negative", "-1.AAAA"},
        {"plus sign", "+3.AAAA"},
        {"leading blank", " 3.AAAA"},
        {"huge", "99999999999."},
        {"beyond int", "2000000000.x"},
        {"twenty digits", "18446744073709551617.AAAA"},
        {"over the bound", "21." + full.fromFirstOccurrenceOf(".", false, false) + "AA"},
        {"no count", ".AAAA"},
        {"no dot", "20"},
        {"letters", "2O.AAAA"},
        {"empty", ""},
        {"cut short", full.dropLastCharacters(1)},
        {"non-ASCII digit", juce::String(juce::CharPointer_UTF8("\xd9\xa3.AAAA"))},
        {"empty block", "0."},
        {"zero count", "0.AAAA"},
    };
    const auto before = sampleBytes(9);
    for (const auto& [name, text] : cases)
    {
        juce::MemoryBlock out = before;
        EXPECT_FALSE(decodeBase64Block(text, 20, out)) << name;
        EXPECT_TRUE(sameBytes(out, before)) << name;
    }
}

// The counts a hostile file would use to make the framework allocate (or throw) before it has
// decoded anything, each followed by enough characters to fill what it claims.
TEST(DecodeBase64Block, RefusesCountsBeyondFiveDigitsOrTheProductWideBound)
{
    const juce::String filler = juce::String::repeatedString("AAAA", 30000);
    const char* counts[] = {"-1.", "3000000000.", "99999.", "65537.", "000001.", "2000000000."};
    for (const char* count : counts)
    {
        juce::MemoryBlock out = sampleBytes(3);
        EXPECT_FALSE(decodeBase64Block(count + filler, size_t{1} << 40, out)) << count;
        EXPECT_TRUE(sameBytes(out, sampleBytes(3))) << count;
    }
    // Five digits with leading zeros are still a count the writer could have meant.
    const auto one = sampleBytes(1);
    const auto text = one.toBase64Encoding();
    juce::MemoryBlock out;
    ASSERT_TRUE(decodeBase64Block("0000" + text, 1, out));
    EXPECT_TRUE(sameBytes(out, one));
}

TEST(DecodeBase64Block, SkipsWhatTheFrameworkSkipsAndIgnoresExtraCharacters)
{
    const auto bytes = sampleBytes(6);
    const juce::String text = bytes.toBase64Encoding();
    const juce::String spaced =
        text.substring(0, 4) + " \n" + text.substring(4) + "AAAA"; // after the count
    juce::MemoryBlock out;
    ASSERT_TRUE(decodeBase64Block(spaced, 6, out));
    EXPECT_TRUE(sameBytes(out, bytes));
}

} // namespace
} // namespace voskar
