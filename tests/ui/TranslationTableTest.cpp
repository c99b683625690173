// The line form of the translation tables.

#include "ui/toolkit/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voskar
{
namespace
{

// Passes the length along with the pointer, so the parser gets exactly the bytes of the case.
TranslationMap parse(const std::string& text)
{
    return parseTranslations(text.data(), text.size());
}

// One input and the whole table it must give; an empty expected list means that the line is
// skipped.
struct TableCase
{
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, std::string>> expected;
};

TEST(TranslationTable, ReadsTheLineForm)
{
    // In the R"(...)" cases the parser receives a backslash and a letter, and has to decode them
    // itself. In the ordinary literals \n and \r are real line breaks by the time it sees them.
    const std::vector<TableCase> cases{
        {"a plain pair", "\"Save\" = \"Guardar\"", {{"Save", "Guardar"}}},
        {"comment", "# \"Save\" = \"Guardar\"", {}},
        {"indented comment", "   \t# \"Save\" = \"Guardar\"", {}},
        {"line without quotes", "Save = Guardar\n\n", {}},
        {"only one quoted text", "\"Save\"", {}},
        {"empty translation", "\"Save\" = \"\"", {}},
        {"empty source", "\"\" = \"Guardar\"", {}},
        {"unclosed source quote", "\"Save = Guardar", {}},
        {"unclosed translation runs to the line end",
         "\"Save\" = \"Guar dar  \nnext",
         {{"Save", "Guar dar  "}}},
        {"later duplicate wins", "\"Save\" = \"A\"\n\"Save\" = \"B\"", {{"Save", "B"}}},
        {"escaped quote and backslash", R"("Say \"hi\"" = "a\\b")", {{"Say \"hi\"", "a\\b"}}},
        {"backslash n is a line feed, other escapes the letter",
         R"("Two\nlines" = "x\ty")",
         {{"Two\nlines", "xty"}}},
        {"backslash at the line end stands for itself", "\"a\" = \"b\\", {{"a", "b\\"}}},
        {"text outside the quotes is ignored", "junk \"a\" junk \"b\" junk", {{"a", "b"}}},
        {"CR LF and lone CR break lines",
         "\"a\" = \"1\"\r\n\"b\" = \"2\"\r\"c\" = \"3\"",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"UTF-8 text",
         "\"Reset\" = \"\xd0\xa1\xd0\xb1\xd1\x80\xd0\xbe\xd1\x81\"",
         {{"Reset", "\xd0\xa1\xd0\xb1\xd1\x80\xd0\xbe\xd1\x81"}}},
        {"keys keep their blanks and case",
         "\" Save \" = \"x\"\n\"save\" = \"y\"",
         {{" Save ", "x"}, {"save", "y"}}},
    };
    for (const auto& c : cases)
    {
        // Both sides are decoded from UTF-8, so the Cyrillic case compares characters and not
        // single bytes.
        TranslationMap expected;
        for (const auto& [source, translation] : c.expected)
            expected[juce::String::fromUTF8(source.c_str())] =
                juce::String::fromUTF8(translation.c_str());
        // Whole maps are compared, so a surplus entry fails as much as a missing one.
        EXPECT_EQ(parse(c.text), expected) << c.what;
    }
}

TEST(TranslationTable, AbsentDataGivesAnEmptyTable)
{
    // The null pointer comes with a length of 10, so the length alone must not lead to a read. The
    // second call is the reverse, good data with length 0.
    EXPECT_TRUE(parseTranslations(nullptr, 10).empty());
    EXPECT_TRUE(parseTranslations("\"a\" = \"b\"", 0).empty());
}

TEST(TranslationTable, QuotedTextLeavesThePositionAfterItsQuote)
{
    const juce::String line = R"(x "ab\"c" = "d")";
    // Position 2 is the opening quote. The escaped quote at 6 does not end the text, the one at 8
    // does, so the position becomes 9.
    int position = 2;
    EXPECT_EQ(readQuotedText(line, position), "ab\"c");
    EXPECT_EQ(position, 9);
    // Searching on from 9 finds the next opening quote at 12. Its text closes on the last
    // character, 14, which leaves the position at the length, 15.
    int open = line.indexOfChar(position, '"');
    EXPECT_EQ(readQuotedText(line, open), "d");
    EXPECT_EQ(open, line.length());
}

} // namespace
} // namespace voskar
