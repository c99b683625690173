// Every text the interface passes through tr has an entry in both tables: the literals in the
// sources, every choice name of every choice parameter and the texts passed to tr from
// elsewhere. Knob captions, units and preset names are never passed to tr, and texts without a
// letter (channel numbers, "1/16") read the same in every language.

#include "core/ParameterLayout.h"
#include "presets/FactoryCatalogue.h"
#include "ui/editor/EditorTexts.h"
#include "ui/editor/HeaderBarModel.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

// The first argument of every tr call that is a string literal (adjacent literals joined,
// escapes read as the compiler does for the ones interface texts use).
juce::StringArray trLiterals(const juce::String& code)
{
    juce::StringArray found;
    const auto isIdentifier = [](juce::juce_wchar c) {
        return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_';
    };
    const auto length = code.length();
    // The search resumes two characters after each hit, not after the whole call, so a tr nested
    // in the arguments of another tr is found as well.
    for (int at = code.indexOf("tr"); at >= 0; at = code.indexOf(at + 2, "tr"))
    {
        // The letter before it rules out "str(", while "voskar::tr" passes because a colon is no
        // identifier character and the one before it is a colon too.
        if ((at > 0 && isIdentifier(code[at - 1])) ||
            (at > 0 && code[at - 1] == ':' && at > 1 && code[at - 2] != ':'))
            continue;
        int i = at + 2;
        const auto skipBlanks = [&] {
            while (i < length && juce::CharacterFunctions::isWhitespace(code[i]))
                ++i;
        };
        // Blanks may stand between the name and its bracket. A longer name such as "translate"
        // drops out here, since a letter and not '(' follows its "tr".
        skipBlanks();
        if (i >= length || code[i] != '(')
            continue;
        ++i;
        skipBlanks();
        juce::String text;
        bool any = false;
        // Each turn appends one literal and then skips blanks and line breaks, so a text split
        // over several lines comes out whole. A comma ends the loop, which leaves out strings in
        // later arguments.
        while (i < length && code[i] == '"')
        {
            any = true;
            for (++i; i < length && code[i] != '"'; ++i)
            {
                // The backslash takes the next character with it, so \" adds a quote to the text
                // and does not end the literal.
                if (code[i] == '\\' && i + 1 < length)
                {
                    ++i;
                    const auto c = code[i];
                    text += c == 'n'   ? juce::String("\n")
                            : c == 't' ? juce::String("\t")
                                       : juce::String::charToString(c);
                }
                else
                    text += juce::String::charToString(code[i]);
            }
            ++i;
            skipBlanks();
        }
        // A call such as tr(name) has no literal and adds nothing; its texts have to be listed by
        // hand in the coverage test.
        if (any)
            found.add(text);
    }
    return found;
}

// getAndAdvance moves the pointer, so the loop needs no step of its own. An empty text gives
// false.
bool hasLetter(const juce::String& text)
{
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (juce::CharacterFunctions::isLetter(p.getAndAdvance()))
            return true;
    return false;
}

TEST(TranslationCoverage, FindsTrLiterals)
{
    // In the raw string \" and \n are still two characters each, as in a source file, so the
    // escapes are decoded by trLiterals and not by the compiler.
    const juce::String code = R"(a = tr("One"); b = tr ( "Two \"x\"\n"
        "joined", {{"k", v}}); c = str("Not"); d = tr(name); e = voskar::tr("Three");)";
    EXPECT_EQ(trLiterals(code), juce::StringArray({"One", "Two \"x\"\njoined", "Three"}));
}

TEST(TranslationCoverage, EveryInterfaceTextHasBothTranslations)
{
    // A set, so a text used in many places is looked up, and reported if missing, only once.
    std::set<juce::String> texts;

    const juce::File sources(juce::String(VOSKAR_SOURCE_DIR) + "/source");
    // Without this stop a wrong path would yield no literals, and the loop below would pass
    // without having checked them.
    ASSERT_TRUE(sources.isDirectory()) << sources.getFullPathName();
    for (const auto& entry : juce::RangedDirectoryIterator(sources, true, "*.cpp;*.h"))
        for (const auto& text : trLiterals(entry.getFile().loadFileAsString()))
            texts.insert(text);

    for (const auto& spec : parameterTable())
        if (spec.kind == ParameterKind::choice)
            for (const auto& choice : spec.choices)
                texts.insert(choice);

    // Texts that reach tr from a variable.
    texts.insert(Metal::taglineText());
    // The scan sees only literals, so a list whose texts reach tr through a variable must be
    // inserted here, or a missing entry goes unnoticed.
    for (const auto& text : tableTextsForTranslation())
        texts.insert(text);
    for (const auto& text : headerTextsForTranslation())
        texts.insert(text);
    for (const auto& category : getPresetCategories())
        texts.insert(category);

    const auto& tables = getTranslationTables();
    // The checks below index the tables by position: 0 is the empty one, 1 Russian, 2 Spanish. A
    // wrong size ends the test before they are read.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_TRUE(tables[0].empty());
    for (const auto& text : texts)
    {
        if (!hasLetter(text))
            continue;
        // EXPECT rather than ASSERT, so one run names every missing text.
        EXPECT_EQ(tables[1].count(text), 1u) << "no Russian entry for \"" << text << "\"";
        EXPECT_EQ(tables[2].count(text), 1u) << "no Spanish entry for \"" << text << "\"";
    }
}

TEST(TranslationCoverage, BothTablesListTheSameTexts)
{
    const auto& tables = getTranslationTables();
    std::set<juce::String> russian, spanish;
    for (const auto& [source, translation] : tables[1])
        russian.insert(source);
    for (const auto& [source, translation] : tables[2])
        spanish.insert(source);
    // Two empty tables would be equal, so the comparison alone could pass with nothing loaded.
    EXPECT_FALSE(russian.empty());
    EXPECT_EQ(russian, spanish);
}

TEST(TranslationCoverage, TextResourcesAreUtf8WithCrLf)
{
    const juce::File folder(juce::String(VOSKAR_SOURCE_DIR) + "/resources/text");
    for (const auto* name : {"translation-ru.txt", "translation-es.txt", "guide-en.txt",
                             "guide-ru.txt", "guide-es.txt"})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(folder.getChildFile(name).loadFileAsData(bytes)) << name;
        const auto* data = static_cast<const char*>(bytes.getData());
        const auto size = bytes.getSize();
        // The size check comes before data[0] and data[1] are read.
        ASSERT_GT(size, 3u) << name;
        // These bytes begin the UTF-8 byte order mark. The casts matter where char is signed: 0xef
        // would be negative there and never match.
        EXPECT_FALSE(juce::uint8(data[0]) == 0xef && juce::uint8(data[1]) == 0xbb) << name;
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(data, static_cast<int>(size))) << name;
        for (size_t i = 0; i < size; ++i)
        {
            // Looking back from LF and ahead from CR needs both checks, as each finds a break the
            // other misses. An LF as first byte or a CR as last fails on the index test, before a
            // byte outside the data is read.
            if (data[i] == '\n')
            {
                ASSERT_TRUE(i > 0 && data[i - 1] == '\r') << name << ": bare LF at byte " << i;
            }
            if (data[i] == '\r')
            {
                ASSERT_TRUE(i + 1 < size && data[i + 1] == '\n') << name << ": bare CR at " << i;
            }
        }
    }
}

} // namespace
} // namespace voskar
