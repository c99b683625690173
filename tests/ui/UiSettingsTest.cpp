// The interface settings file: where it lives, its form, the recent and favourite lists and the
// values mended when read.

#include "ui/toolkit/UiSettings.h"
#include "ui/toolkit/Localisation.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace voskar
{
namespace
{

// Gives every test a fresh application-data folder (on Linux a temporary XDG_CONFIG_HOME).
class UiSettingsFile : public ::testing::Test
{
protected:
    // The settings path is worked out from XDG_CONFIG_HOME, so the variable must be set before the
    // first settingsFile() call. On other systems nothing is redirected and the deletion alone
    // gives the empty start.
    void SetUp() override
    {
#if JUCE_LINUX || JUCE_BSD
        // Copied into a std::string at once, because the text getenv points to may be changed by
        // the setenv below. An unset variable leaves the optional empty.
        if (const auto* value = std::getenv("XDG_CONFIG_HOME"))
            savedConfigHome = value;
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("voskar-ui-settings-" + juce::Uuid().toString());
        folder.createDirectory();
        setenv("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
#endif
        UiSettings::settingsFile().deleteFile();
    }

    // The file has to go while the variable still names the temporary folder; after the restore,
    // settingsFile() would name a file under the user's own configuration folder.
    void TearDown() override
    {
        UiSettings::settingsFile().deleteFile();
#if JUCE_LINUX || JUCE_BSD
        if (savedConfigHome)
            setenv("XDG_CONFIG_HOME", savedConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        folder.deleteRecursively();
#endif
    }

    // Writes the file as the framework stores it, before any object reads it.
    static void writeStored(const juce::StringPairArray& values)
    {
        juce::XmlElement root("PROPERTIES");
        for (const auto& key : values.getAllKeys())
        {
            auto* value = root.createNewChildElement("VALUE");
            value->setAttribute("name", key);
            value->setAttribute("val", values[key]);
        }
        // In a fresh folder the subfolders of the settings path don't exist yet, and the write
        // would fail without them.
        UiSettings::settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE(root.writeTo(UiSettings::settingsFile()));
    }

    static std::unique_ptr<juce::XmlElement> readStored()
    {
        return juce::XmlDocument::parse(UiSettings::settingsFile());
    }

    juce::File folder;
    std::optional<std::string> savedConfigHome;
};

// Checks the two halves apart: first the raw XML that the setters left, then a new object that
// reads it. A mistake made the same way in writing and reading would pass the second check but not
// the first.
TEST_F(UiSettingsFile, RoundTripsThroughTheApplicationDataFolder)
{
    test::onMessageThread([&] {
#if JUCE_LINUX || JUCE_BSD
        EXPECT_EQ(UiSettings::settingsFile(),
                  folder.getChildFile("KELDORANVISTRUM/VOSKAR/VOSKAR.settings"));
#endif
        {
            // Skin 1, octave 5 and auto-check off differ from the values given for missing keys
            // (0, 2 and on), so a lost value can't pass as a stored one.
            auto settings = UiSettings::shared();
            settings->setLanguage("ru");
            settings->setSkin(1);
            settings->setReactorLevel(2);
            settings->setRecordFormat(2);
            settings->setKeysOctave(5);
            settings->setUpdateAutoCheck(false);
            settings->setUpdateLastCheck("2026-12-26");
            settings->setUpdateSkipVersion("1.3.0");
            settings->toggleFavourite("Acid Rain");
            settings->toggleFavourite(juce::String::fromUTF8("Ржавчина"));
            settings->pushRecentPreset("Init");
            settings->pushRecentPreset("Acid Rain");
        } // the last holder saves

        const auto xml = readStored();
        ASSERT_NE(xml, nullptr);
        EXPECT_TRUE(xml->hasTagName("PROPERTIES"));
        juce::StringPairArray stored;
        for (auto* value : xml->getChildWithTagNameIterator("VALUE"))
            stored.set(value->getStringAttribute("name"), value->getStringAttribute("val"));
        EXPECT_EQ(stored["language"], "ru");
        EXPECT_EQ(stored["skin"], "1");
        EXPECT_EQ(stored["updateAutoCheck"], "0");
        // A list is stored as one text, a name to a line. Recent presets put the newest first, so
        // "Init" then "Acid Rain" comes out reversed, while favourites keep the order they were
        // added in.
        EXPECT_EQ(stored["recentPresets"], "Acid Rain\nInit");
        EXPECT_EQ(stored["favourites"], "Acid Rain\n" + juce::String::fromUTF8("Ржавчина"));

        // The first object was released at the end of the scope above, so this call builds another
        // from the file and the getters can't answer from memory.
        auto settings = UiSettings::shared();
        EXPECT_EQ(settings->getLanguage(), "ru");
        EXPECT_EQ(settings->getSkin(), 1);
        EXPECT_EQ(settings->getReactorLevel(), 2);
        EXPECT_EQ(settings->getRecordFormat(), 2);
        EXPECT_EQ(settings->getKeysOctave(), 5);
        EXPECT_FALSE(settings->getUpdateAutoCheck());
        EXPECT_EQ(settings->getUpdateLastCheck(), "2026-12-26");
        EXPECT_EQ(settings->getUpdateSkipVersion(), "1.3.0");
        juce::StringArray expectedFavourites;
        expectedFavourites.add("Acid Rain");
        expectedFavourites.add(juce::String::fromUTF8("Ржавчина"));
        EXPECT_EQ(settings->favourites, expectedFavourites);
        EXPECT_TRUE(settings->isFavourite("Acid Rain"));
        EXPECT_FALSE(settings->isFavourite("acid rain"));
        EXPECT_EQ(settings->recentPresets, juce::StringArray({"Acid Rain", "Init"}));
    });
}

// Both holders must be alive together: a change through one is then seen at once by the other,
// with no save and reload between.
TEST_F(UiSettingsFile, HoldersShareOneObject)
{
    test::onMessageThread([&] {
        auto first = UiSettings::shared();
        auto second = UiSettings::shared();
        EXPECT_EQ(first.get(), second.get());
        first->toggleFavourite("Shared");
        EXPECT_TRUE(second->isFavourite("Shared"));
    });
}

// A pushed name moves to the front and its older copy goes: A, B, A gives A, B. An empty name is
// ignored.
TEST_F(UiSettingsFile, RecentPresetsKeepTheNewestTwentyOnce)
{
    test::onMessageThread([&] {
        auto settings = UiSettings::shared();
        settings->pushRecentPreset("A");
        settings->pushRecentPreset("B");
        settings->pushRecentPreset("A");
        EXPECT_EQ(settings->recentPresets, juce::StringArray({"A", "B"}));
        settings->pushRecentPreset("");
        EXPECT_EQ(settings->recentPresets, juce::StringArray({"A", "B"}));

        // With A and B, 22 more names than the first are in play: P21 to P2 fill the twenty
        // places, and P1, A and B fall off the end.
        for (int i = 1; i <= 21; ++i)
            settings->pushRecentPreset("P" + juce::String(i));
        ASSERT_EQ(settings->recentPresets.size(), UiSettings::maxRecentPresets);
        EXPECT_EQ(settings->recentPresets[0], "P21");
        EXPECT_EQ(settings->recentPresets[19], "P2");

        // The name already first writes nothing: a value written into the file behind the
        // object's back survives, since the object has nothing to save over it.
        settings.reset();
        settings = UiSettings::shared();
        {
            // Added after the object has loaded the file, so the object doesn't know this key and
            // a save would write the file without it.
            auto xml = readStored();
            ASSERT_NE(xml, nullptr);
            auto* marker = xml->createNewChildElement("VALUE");
            marker->setAttribute("name", "marker");
            marker->setAttribute("val", "kept");
            ASSERT_TRUE(xml->writeTo(UiSettings::settingsFile()));
        }
        settings->pushRecentPreset("P21");
        settings.reset();
        EXPECT_TRUE(readStored()->toString().contains("marker"));
    });
}

TEST_F(UiSettingsFile, FavouritesToggleAndDropEmptyLines)
{
    test::onMessageThread([&] {
        writeStored([] {
            juce::StringPairArray values;
            // Splits into "One", "", two spaces, "Two" and ""; blank lines are dropped, with
            // spaces in them or not.
            values.set("favourites", "One\n\n  \nTwo\n");
            values.set("recentPresets", "\nX\n\nY");
            return values;
        }());
        auto settings = UiSettings::shared();
        EXPECT_EQ(settings->favourites, juce::StringArray({"One", "Two"}));
        EXPECT_EQ(settings->recentPresets, juce::StringArray({"X", "Y"}));
        // Adding puts a name at the end and removing closes the gap: One, Two, Three, then Two,
        // Three.
        settings->toggleFavourite("Three");
        settings->toggleFavourite("One");
        EXPECT_EQ(settings->favourites, juce::StringArray({"Two", "Three"}));
        settings->toggleFavourite("Three");
        EXPECT_FALSE(settings->isFavourite("Three"));
    });
}

TEST_F(UiSettingsFile, StoredValuesAreMendedWhenRead)
{
    test::onMessageThread([&] {
        using Getter = std::function<juce::var(const UiSettings&)>;
        // The getters return juce::var so that whole-number and boolean settings can share one
        // table.
        const Getter skin = [](const UiSettings& s) { return s.getSkin(); };
        const Getter level = [](const UiSettings& s) { return s.getReactorLevel(); };
        const Getter format = [](const UiSettings& s) { return s.getRecordFormat(); };
        const Getter octave = [](const UiSettings& s) { return s.getKeysOctave(); };
        const Getter autoCheck = [](const UiSettings& s) { return s.getUpdateAutoCheck(); };
        struct Case
        {
            const char* key;
            const char* stored; // nullptr: missing
            Getter get;
            juce::var expected;
        };
        // The table fixes the ranges: skin 0 to 1, reactor level 0 to 2, octave 0 to 7. Text that
        // isn't a number reads as 0, as "blue" does; a missing octave gives 2 and a missing
        // auto-check gives true. The record format comes back as stored, even 7 or -1.
        const Case cases[] = {
            {"skin", "5", skin, 1},
            {"skin", "-2", skin, 0},
            {"skin", nullptr, skin, 0},
            {"skin", "blue", skin, 0},
            {"reactorLevel", "-3", level, 0},
            {"reactorLevel", "9", level, 2},
            {"recordFormat", "7", format, 7},
            {"recordFormat", "-1", format, -1},
            {"keysOctave", "9", octave, 7},
            {"keysOctave", "-1", octave, 0},
            {"keysOctave", nullptr, octave, 2},
            {"updateAutoCheck", nullptr, autoCheck, true},
            {"updateAutoCheck", "0", autoCheck, false},
            {"updateAutoCheck", "1", autoCheck, true},
        };
        for (const auto& c : cases)
        {
            juce::StringPairArray values;
            if (c.stored != nullptr)
                values.set(c.key, c.stored);
            values.set("unrelated", "x"); // the file is never empty
            writeStored(values);
            // Made in each pass and released at its end; an object that outlived its pass would
            // answer the next case from the earlier file.
            auto settings = UiSettings::shared();
            EXPECT_EQ(c.get(*settings), c.expected)
                << c.key << " = " << (c.stored ? c.stored : "-");
        }
    });
}

TEST_F(UiSettingsFile, SettersClampWhereTheyShould)
{
    test::onMessageThread([&] {
        auto settings = UiSettings::shared();
        settings->setKeysOctave(12);
        EXPECT_EQ(settings->getKeysOctave(), 7);
        // The test compares a difference, so earlier changes don't matter. -4 becomes 0 and the 0
        // after it changes nothing, yet both calls count, which makes 2.
        const auto changes = settings->reactorLevelChanges;
        settings->setReactorLevel(-4);
        settings->setReactorLevel(0); // unchanged value still counts
        EXPECT_EQ(settings->getReactorLevel(), 0);
        EXPECT_EQ(settings->reactorLevelChanges, changes + 2);
    });
}

// "es" is set first so that the empty text has something to remove.
TEST_F(UiSettingsFile, AnEmptyLanguageFollowsTheSystemAgain)
{
    test::onMessageThread([&] {
        auto settings = UiSettings::shared();
        settings->setLanguage("es");
        EXPECT_EQ(settings->getLanguage(), "es");
        settings->setLanguage("");
        EXPECT_EQ(settings->getLanguage(), getSystemLanguage());
        settings.reset();
        const auto xml = readStored();
        ASSERT_NE(xml, nullptr);
        // The key must be gone and not hold the language found now, or a later change of the
        // system's language would not be followed.
        for (auto* value : xml->getChildWithTagNameIterator("VALUE"))
            EXPECT_NE(value->getStringAttribute("name"), "language");
    });
}

} // namespace
} // namespace voskar
