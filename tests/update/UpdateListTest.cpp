/*
 * Checks how a signed update list is turned into an UpdateInfo: which values are accepted, how
 * long texts are cut and which language's notes are returned. Lists are built from ListFields,
 * changed in one or two places, signed with the test key and parsed, so a rejection comes from the
 * content and not from the signature. The language choice is tested on an UpdateInfo filled by
 * hand.
 */
#include "TestOnlySigningKey.h"
#include "UpdateTestSupport.h"

#include "update/UpdateList.h"

#include <gtest/gtest.h>

#include <functional>

namespace voskar::test
{
namespace
{

// Signs whatever it is given, even text that is not JSON, so that parsing gets past the signature
// and has to judge the content.
std::optional<kdv::update::UpdateInfo> parseSigned(const juce::String& list)
{
    return kdv::update::parseSignedList(list, signList(list), testOnlyPublicKeyText,
                                        testListPrefix);
}

struct ContentCase
{
    const char* name;
    // Changes a fresh, valid set of fields. The values are raw JSON text, so strings carry their
    // own quotes and null takes the place of a missing value.
    std::function<void(ListFields&)> change;
    bool accepted;
};

TEST(UpdateList, ContentMatrixOnValidlySignedLists)
{
    const std::string upperDigest = "\"" + std::string(64, 'A') + "\"";
    // Limits are tested on both sides: 1073741824 is 1024 * 1024 * 1024 and passes, one more
    // fails; 96 letters plus ".exe" make 100 characters and pass, 97 make 101 and fail. 1e300 is a
    // valid JSON number that no integer type holds. The last row puts a second key into the text
    // of the format value.
    const ContentCase cases[] = {
        {"as given", [](ListFields&) {}, true},
        {"format 2", [](ListFields& f) { f.format = "2"; }, false},
        {"format missing", [](ListFields& f) { f.format = "null"; }, false},
        {"format far out of range", [](ListFields& f) { f.format = "1e300"; }, false},
        {"setup a string", [](ListFields& f) { f.setup = "\"VOSKAR.exe\""; }, false},
        {"version invalid", [](ListFields& f) { f.version = "\"1.3.a\""; }, false},
        {"sha256 upper case", [&](ListFields& f) { f.sha256 = upperDigest; }, true},
        {"sha256 63 characters",
         [](ListFields& f) { f.sha256 = "\"" + std::string(63, 'a') + "\""; }, false},
        {"sha256 65 characters",
         [](ListFields& f) { f.sha256 = "\"" + std::string(65, 'a') + "\""; }, false},
        {"sha256 not hex", [](ListFields& f) { f.sha256 = "\"" + std::string(63, 'a') + "g\""; },
         false},
        {"size 1", [](ListFields& f) { f.size = "1"; }, true},
        {"size 1 GiB", [](ListFields& f) { f.size = "1073741824"; }, true},
        {"size 0", [](ListFields& f) { f.size = "0"; }, false},
        {"size one over 1 GiB", [](ListFields& f) { f.size = "1073741825"; }, false},
        {"size far out of range", [](ListFields& f) { f.size = "1e300"; }, false},
        {"size negative", [](ListFields& f) { f.size = "-5"; }, false},
        {"file a/b.exe", [](ListFields& f) { f.file = "\"a/b.exe\""; }, false},
        {"file a\\b.exe", [](ListFields& f) { f.file = "\"a\\\\b.exe\""; }, false},
        {"file x.EXE", [](ListFields& f) { f.file = "\"x.EXE\""; }, false},
        {"file a b.exe", [](ListFields& f) { f.file = "\"a b.exe\""; }, false},
        {"file a..b.exe", [](ListFields& f) { f.file = "\"a..b.exe\""; }, false},
        {"file .x.exe", [](ListFields& f) { f.file = "\".x.exe\""; }, false},
        {"file C:x.exe", [](ListFields& f) { f.file = "\"C:x.exe\""; }, false},
        {"file 101 characters",
         [](ListFields& f) { f.file = "\"" + std::string(97, 'a') + ".exe\""; }, false},
        {"file 100 characters",
         [](ListFields& f) { f.file = "\"" + std::string(96, 'a') + ".exe\""; }, true},
        {"notes missing", [](ListFields& f) { f.notes = "null"; }, true},
        {"other keys ignored", [](ListFields& f) { f.format = "1, \"extra\": [1, 2]"; }, true},
    };
    for (const auto& c : cases)
    {
        ListFields fields;
        c.change(fields);
        EXPECT_EQ(parseSigned(fields.json()).has_value(), c.accepted) << c.name;
    }

    const auto upper = [&] {
        ListFields f;
        f.sha256 = upperDigest;
        return parseSigned(f.json());
    }();
    ASSERT_TRUE(upper.has_value());
    // An upper case digest is accepted but handed on in lower case, so later comparisons meet one
    // spelling.
    EXPECT_EQ(upper->sha256, juce::String(std::string(64, 'a')));

    // Not an object at the root, although signed.
    EXPECT_FALSE(parseSigned("[1, 2]\n").has_value());
    EXPECT_FALSE(parseSigned("not json").has_value());
}

TEST(UpdateList, ReadsEveryFieldAndCutsDateAndNotes)
{
    ListFields fields;
    // Texts that are too long are cut, not rejected: 40 characters of date become 32 and 5000 of
    // notes become 1200.
    fields.date = "\"" + std::string(40, 'd') + "\"";
    fields.notes = "{\"en\": \"" + std::string(5000, 'e') + "\", \"ru\": \"" +
                   "\xd0\x9d\xd0\xbe\xd0\xb2\xd0\xbe\xd0\xb5" + "\"}";
    const auto info = parseSigned(fields.json());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->version, "1.3.0");
    EXPECT_EQ(info->file, "VOSKAR-Setup-1.3.0.exe");
    EXPECT_EQ(info->size, 4096);
    EXPECT_EQ(info->date.length(), 32);
    EXPECT_EQ(info->notesEn.length(), 1200);
    EXPECT_EQ(info->notesRu, juce::String::fromUTF8("\xd0\x9d\xd0\xbe\xd0\xb2\xd0\xbe\xd0\xb5"));
    EXPECT_TRUE(info->notesEs.isEmpty());

    // Russian and Spanish notes are cut at 1,200 characters too, counted as characters.
    std::string ru;
    // This letter takes two bytes in UTF-8, so 1300 of them are 2600 bytes. A cut at 1200 bytes
    // would leave 600 letters, and the length expected below would show it.
    for (int i = 0; i < 1300; ++i)
        ru += "\xd0\x96";
    fields.notes = "{\"ru\": \"" + ru + "\", \"es\": \"" + std::string(1300, 's') + "\"}";
    const auto cut = parseSigned(fields.json());
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->notesRu.length(), 1200);
    EXPECT_EQ(cut->notesEs.length(), 1200);
}

TEST(UpdateList, NotesForALanguage)
{
    kdv::update::UpdateInfo info;
    info.notesEn = "en";
    info.notesEs = "es";
    // With no Russian notes set, "ru" falls back to English, as does an unknown code. Codes are
    // compared with their case, so "ES" does not find the Spanish notes.
    const std::pair<const char*, const char*> table[] = {
        {"en", "en"}, {"ru", "en"}, {"es", "es"}, {"de", "en"}, {"", "en"}, {"ES", "en"},
    };
    for (const auto& [code, expected] : table)
        EXPECT_EQ(info.notesFor(code), expected) << code;
    // Once Russian notes exist, the same code returns them instead of the English ones.
    info.notesRu = "ru";
    EXPECT_EQ(info.notesFor("ru"), "ru");
}

} // namespace
} // namespace voskar::test
