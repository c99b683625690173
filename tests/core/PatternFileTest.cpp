// Pattern files as written to disk and read back, and what a damaged or foreign file does.

#include "core/PatternFile.h"
#include "core/PatternText.h"
#include "engine/PatternSerialisation.h"
#include "support/AudioFiles.h"
#include "support/PatternSamples.h"

#include <gtest/gtest.h>


namespace voskar::test
{
namespace
{

// The folder is made on the first call and then shared by the tests below, so files stay from one
// test to the next. Each test therefore uses file names of its own, and "missing.vskpattern" must
// not be written by any of them.
juce::File folder()
{
    static const auto f = freshFolder("pattern-files");
    return f;
}

TEST(PatternFile, WritesTheChosenNameWithThePatternExtensionAndReadsEverythingBack)
{
    // All three choices have to end in the same file: the extension is added to a bare name,
    // replaces a different one, and is not doubled when already there.
    for (const char* chosen : {"bass", "bass.xml", "bass.vskpattern"})
    {
        const auto file = folder().getChildFile("bass.vskpattern");
        // Without this the file of the previous round would satisfy the existence check.
        file.deleteFile();
        ASSERT_TRUE(writePatternFile(folder().getChildFile(chosen), patternWithEverything())) << chosen;
        ASSERT_TRUE(file.existsAsFile()) << chosen;
        EXPECT_FALSE(folder().getChildFile("bass.xml").exists()) << chosen;

        const auto xml = juce::parseXML(file.loadFileAsString());
        ASSERT_NE(xml, nullptr);
        // The name attribute is the file name without its extension, whichever form was chosen.
        EXPECT_EQ(xml->getStringAttribute("name"), "bass");

        Pattern read;
        ASSERT_TRUE(readPatternFile(file, read)) << chosen;
        EXPECT_TRUE(samePattern(read, patternWithEverything())) << chosen;
    }
}

// A three-step pattern with one note moved, seed 42: the whole file, byte for byte.
TEST(PatternFile, TheFileIsTheFrameworksDefaultXmlAroundTheEncodedPattern)
{
    // Everything not set here keeps the defaults of Pattern, so a changed default changes the
    // expected text as well.
    Pattern p;
    p.length = 3;
    p.steps[1].semitone = 7;
    p.seed = 42;
    const auto file = folder().getChildFile("fixture.vskpattern");
    ASSERT_TRUE(writePatternFile(file, p));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(file.loadFileAsData(bytes));
    // The number before the first dot is the count of encoded bytes, 794, as JUCE writes it ahead
    // of its own base64 form. A change to the layout of an encoded pattern, to the attributes or
    // to the line endings fails here, and would also concern files already on users' disks.
    const juce::String expected =
        juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                     "<VOSKAR_PATTERN format=\"1\" name=\"fixture\">") +
        "794.AL.DP.ADP.A.....p............D.YG.P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF."
        ".D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF."
        ".D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF."
        ".D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF."
        ".D.Y..P.jA..APF..D.Y..P.jA..APF..D.Y..P.jA..APF..D.YXE......++++A.....v+++e....."
        ".7+++G......++++A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++"
        "A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++A.....v+++e....."
        ".7+++G......++++A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++"
        "A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++A.....v+++e....."
        ".7+++G......++++A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++"
        "A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++A.....v+++e....."
        ".7+++G......++++A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++"
        "A.....v+++e......7+++G......++++A.....v+++e......7+++G......++++A.....v+++e....."
        ".7+++G......++++A......" +
        "</VOSKAR_PATTERN>\r\n";
    EXPECT_EQ(bytes.toString(), expected);
}

TEST(PatternFile, ForeignDamagedAndHostileFilesAreRefusedAndChangeNothing)
{
    const auto good = patternToText(patternWithEverything());
    // Wraps inner in a root element. root may carry attributes, so the closing tag takes just the
    // part before the first blank.
    const auto body = [](const juce::String& root, const juce::String& inner) {
        return "<?xml version=\"1.0\"?>\n<" + root + ">" + inner + "</" +
               root.upToFirstOccurrenceOf(" ", false, false) + ">";
    };
    auto laterVersion = encodePattern(patternWithEverything());
    // The first encoded byte holds the format. Changing it to 2 gets the file refused, while a
    // root attribute of format="7" still loads, so the byte decides and the attribute does not.
    laterVersion[0] = 2;
    // Blanks around the text are accepted, as a case below shows, so this file can only be refused
    // for its size: the padding alone is as long as the limit.
    const juce::String hugeText =
        body("VOSKAR_PATTERN", good + juce::String::repeatedString(" ", maxPatternFileBytes));

    struct Case
    {
        const char* name;
        juce::String text;
        bool loads;
    };
    // The cases with a false count cut the real one off at the first dot and keep the data. 99999
    // bytes need 133332 characters, so the 133400 given are enough and the refusal comes from the
    // count, not from missing text. In the last case the pattern itself is intact and the document
    // type alone causes the refusal.
    const Case cases[] = {
        {"no attributes", body("VOSKAR_PATTERN", good), true},
        {"root tag in other letter case", body("voskar_Pattern format=\"7\"", good), true},
        {"blanks and line breaks around the text", body("VOSKAR_PATTERN", "\r\n  " + good + "\n"),
         true},
        {"an empty extra element", body("VOSKAR_PATTERN", good + "<EXTRA kind=\"x\"/>"), true},
        // All text inside the root counts: after the pattern it is left over, before it the
        // count no longer leads.
        {"text in an extra element after the pattern",
         body("VOSKAR_PATTERN", good + "<EXTRA>more</EXTRA>"), true},
        {"text in an extra element before the pattern",
         body("VOSKAR_PATTERN", "<EXTRA>1</EXTRA>" + good), false},
        {"another root tag", body("VOSKAR_PRESET", good), false},
        {"no text", body("VOSKAR_PATTERN", ""), false},
        {"not XML", "794." + good, false},
        {"empty file", "", false},
        {"count -1", body("VOSKAR_PATTERN", "-1." + good.fromFirstOccurrenceOf(".", false, false)),
         false},
        {"count 3000000000",
         body("VOSKAR_PATTERN", "3000000000." + good.fromFirstOccurrenceOf(".", false, false)),
         false},
        {"count 99999",
         body("VOSKAR_PATTERN", "99999." + juce::String::repeatedString("A", 133400)), false},
        {"cut short", body("VOSKAR_PATTERN", good.dropLastCharacters(30)), false},
        {"a later format", body("VOSKAR_PATTERN", laterVersion.toBase64Encoding()), false},
        {"a file the size limit refuses", hugeText, false},
        {"a document type naming another file",
         "<!DOCTYPE x SYSTEM \"/etc/passwd\">" + body("VOSKAR_PATTERN", good), false},
    };
    // A recognisable pattern: a refused file must leave the caller's target exactly like this,
    // neither reset nor half filled.
    Pattern before;
    before.length = 5;
    before.seed = 77;
    for (const auto& c : cases)
    {
        const auto file = folder().getChildFile("case.vskpattern");
        // The null line ending keeps the text's own line breaks; the default would rewrite them.
        ASSERT_TRUE(file.replaceWithText(c.text, false, false, nullptr)) << c.name;
        // A new copy for each case, so that a pattern loaded by an earlier one cannot pass for
        // this one's result.
        Pattern target = before;
        EXPECT_EQ(readPatternFile(file, target), c.loads) << c.name;
        EXPECT_TRUE(samePattern(target, c.loads ? patternWithEverything() : before)) << c.name;
    }
    // Paths that cannot be read as a file, because nothing is there or because it is a folder,
    // follow the same rule.
    Pattern target = before;
    EXPECT_FALSE(readPatternFile(folder().getChildFile("missing.vskpattern"), target));
    EXPECT_FALSE(readPatternFile(folder(), target)) << "a folder";
    EXPECT_TRUE(samePattern(target, before));
}

} // namespace
} // namespace voskar::test
