// The settings menu: its contents per deliverable and state as data, what each chosen item does
// to the settings file, the editor and the processor, that dismissed, unknown and late results
// do nothing, and snapshots of the open menu in both skins, English and Russian.

#include "ui/editor/SettingsMenuModel.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/DiagnosticsLog.h"
#include "platform/ProductFolders.h"
#include "presets/PresetFiles.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using test::useLanguageAndSkin;
using Editor = VoskarAudioProcessorEditor;
using Entry = SettingsMenuEntry;

// The top level in one line: "H:" a section header, "S:" a submenu, "-" a separator, else an id.
juce::String outline(const std::vector<Entry>& menu)
{
    juce::StringArray parts;
    // An item shows only its id, and submenus are not entered, so changed item texts do not upset
    // the outlines.
    for (const auto& entry : menu)
        parts.add(entry.kind == Entry::sectionHeader ? "H:" + entry.text
                  : entry.kind == Entry::submenu     ? "S:" + entry.text
                  : entry.kind == Entry::separator   ? juce::String("-")
                                                     : juce::String(entry.id));
    return parts.joinIntoString("|");
}

// Walks the submenus too and puts all ids into one set, which works because ids do not repeat
// between submenus.
void collectTicked(const std::vector<Entry>& menu, std::set<int>& ticked)
{
    for (const auto& entry : menu)
    {
        if (entry.ticked)
            ticked.insert(entry.id);
        collectTicked(entry.entries, ticked);
    }
}

std::set<int> tickedIds(const SettingsMenuState& state)
{
    std::set<int> ticked;
    collectTicked(settingsMenuModel(state), ticked);
    return ticked;
}

// The pointer leads into the vector passed in, so the caller must keep that menu alive while using
// it. Gives null when no submenu has the title.
const Entry* submenuTitled(const std::vector<Entry>& menu, const juce::String& title)
{
    for (const auto& entry : menu)
        if (entry.kind == Entry::submenu && entry.text == title)
            return &entry;
    return nullptr;
}

// Null gives an empty string, so an absent submenu shows up as a failed text comparison instead of
// a crash.
juce::String itemsOf(const Entry* submenu)
{
    juce::StringArray parts;
    if (submenu != nullptr)
        for (const auto& entry : submenu->entries)
            parts.add(juce::String(entry.id) + " " + entry.text);
    return parts.joinIntoString(", ");
}

TEST(SettingsMenuModel, ContentsPerDeliverableAndInstallKind)
{
    onMessageThread([] {
        setLanguage("en");
        // The part shared by all cases. Ids 1 and 8 are the switches for tooltips and for presets
        // bringing the isotope. In the tails, 2 opens the preset folder, 5 the recordings folder
        // and 7 the diagnostics log, 9 and 10 are the update items and 3 is About. The header
        // holds the version, so this text changes with it.
        const juce::String head = "H:VOSKAR 1.2.0|S:Language|S:Colour|S:Interface Size|"
                                  "S:REACTOR Animation|1|8|";
        struct Case
        {
            bool standalone;
            int installKind;
            bool configured; // the build has update addresses and a key
            juce::String expected;
        };
        // The loop player brings the recording format and the recordings folder. The update items
        // appear for install kind 2 with updates configured; kind 0 or a build without addresses
        // leaves them out, and the separators stay as they are.
        const Case cases[] = {
            {false, 0, true, head + "-|2|7|3"},
            {false, 2, true, head + "-|2|7|9|10|3"},
            {false, 2, false, head + "-|2|7|3"},
            {true, 0, true, head + "S:Recording Format|5|-|2|7|3"},
            {true, 2, true, head + "S:Recording Format|5|-|2|7|9|10|3"},
            {true, 1, false, head + "S:Recording Format|5|-|2|7|3"},
        };
        for (const auto& c : cases)
        {
            SettingsMenuState state;
            state.hasLoopPlayer = c.standalone;
            state.installKind = c.installKind;
            state.updatesConfigured = c.configured;
            EXPECT_EQ(outline(settingsMenuModel(state)), c.expected)
                << c.standalone << " " << c.installKind << " " << c.configured;
        }

        // Each submenu has its own block of ids, and the id is the block's start plus the position
        // of the choice: 201 is skin 1, 302 is recording format 2.
        SettingsMenuState state;
        state.hasLoopPlayer = true;
        const auto menu = settingsMenuModel(state);
        EXPECT_EQ(itemsOf(submenuTitled(menu, "Language")),
                  juce::String::fromUTF8("400 English, 401 Русский, 402 Español"));
        EXPECT_EQ(itemsOf(submenuTitled(menu, "Colour")), "200 TOXIC, 201 SULFUR");
        EXPECT_EQ(itemsOf(submenuTitled(menu, "Interface Size")),
                  "100 75 %, 101 90 %, 102 100 %, 103 125 %, 104 150 %, 105 200 %");
        EXPECT_EQ(itemsOf(submenuTitled(menu, "REACTOR Animation")),
                  "500 Full (OpenGL), 501 Simplified, 502 Less motion");
        EXPECT_EQ(itemsOf(submenuTitled(menu, "Recording Format")),
                  "300 WAV (24 bit), 301 FLAC, 302 OGG");
    });
}

TEST(SettingsMenuModel, TicksFollowTheState)
{
    onMessageThread([] {
        setLanguage("en");
        // Only the language is given. The other defaults amount to tooltips on, full size, the
        // first skin and the first animation level.
        SettingsMenuState plain;
        plain.languageCode = "en";
        EXPECT_EQ(tickedIds(plain), (std::set<int>{1, 102, 200, 400, 500}));

        // Each field differs from its default, so every tick has to move: 1296 is 90 % of 1440,
        // which gives 101, and hidden tooltips take 1 out of the set.
        SettingsMenuState other;
        other.languageCode = "ru";
        other.skin = 1;
        other.editorWidth = 1296;
        other.reactorLevel = 2;
        other.tooltipsShown = false;
        other.presetsBringIsotope = true;
        other.hasLoopPlayer = true;
        other.recordFormat = 2;
        other.installKind = 2;
        other.updatesConfigured = true;
        other.updateAutoCheck = false;
        EXPECT_EQ(tickedIds(other), (std::set<int>{8, 101, 201, 302, 401, 502}));
        // The state is carried on, so only the two changed fields may alter the set: 10 joins and
        // 302 becomes 301.
        other.updateAutoCheck = true;
        other.recordFormat = 1;
        EXPECT_EQ(tickedIds(other), (std::set<int>{8, 10, 101, 201, 301, 401, 502}));
        // updateAutoCheck is still true here. The tick goes because the item itself is no longer
        // in the menu.
        other.installKind = 0;
        EXPECT_EQ(tickedIds(other).count(10), 0u) << "no update items in a packaged copy";

        // The window size is ticked within 1 % of the design width.
        const std::pair<int, int> widths[] = {{1296, 101}, {1300, 101}, {1350, 0},
                                              {1080, 100}, {1440, 102}, {1800, 103},
                                              {2160, 104}, {2880, 105}, {1008, 0}};
        // The design width is 1440. A width of 1300 is 90.3 % and still counts as 90 %, but 1350
        // is 93.75 % and matches no entry. An id of 0 in the table means that no size is ticked.
        for (const auto& [width, id] : widths)
        {
            SettingsMenuState state;
            state.editorWidth = width;
            std::set<int> sizes;
            // Other ticks, such as tooltips or language, are passed over; the six sizes are 100 to
            // 105.
            for (const int ticked : tickedIds(state))
                if (ticked >= 100 && ticked < 106)
                    sizes.insert(ticked);
            EXPECT_EQ(sizes, id == 0 ? std::set<int>{} : std::set<int>{id}) << width;
        }

        // An unknown language ticks no language at all instead of falling back to English.
        SettingsMenuState unknown;
        unknown.languageCode = "de";
        unknown.reactorLevel = 7;
        const auto ticked = tickedIds(unknown);
        EXPECT_EQ(ticked.count(400) + ticked.count(401) + ticked.count(402), 0u);
        EXPECT_EQ(ticked.count(502), 1u) << "the stored level is clamped to 0..2";
    });
}

TEST(SettingsMenuModel, TextsInRussianAndThePopupMenuMirrorsTheModel)
{
    onMessageThread([] {
        // The texts are translated while the model is built and then kept as plain strings.
        // Switching back to English straight afterwards shows this: the model stays Russian for
        // the checks below.
        setLanguage("ru");
        SettingsMenuState state;
        state.languageCode = "ru";
        state.hasLoopPlayer = true;
        state.installKind = 2;
        const auto model = settingsMenuModel(state);
        setLanguage("en");

        EXPECT_EQ(model.front().text, "VOSKAR 1.2.0");
        EXPECT_EQ(itemsOf(submenuTitled(model, juce::String::fromUTF8("Язык"))),
                  juce::String::fromUTF8("400 English, 401 Русский, 402 Español"))
            << "language names stay native";
        EXPECT_EQ(itemsOf(submenuTitled(model, juce::String::fromUTF8("Цвет"))),
                  "200 TOXIC, 201 SULFUR");
        EXPECT_EQ(itemsOf(submenuTitled(model, juce::String::fromUTF8("Формат записи"))),
                  "300 WAV (24 bit), 301 FLAC, 302 OGG");
        EXPECT_EQ(model.back().text, juce::String::fromUTF8("О программе VOSKAR"));

        // The popup menu holds the same entries, submenus included.
        std::function<void(const juce::PopupMenu&, const std::vector<Entry>&)> compare =
            [&](const juce::PopupMenu& menu, const std::vector<Entry>& entries) {
                // Counts the popup's items in step with the model. The check after the loop
                // catches a popup that is shorter than its model.
                size_t at = 0;
                for (juce::PopupMenu::MenuItemIterator it(menu); it.next(); ++at)
                {
                    // Leaves this call of the lambda when the popup has more items than the model,
                    // before entries[at] would read past the end.
                    ASSERT_LT(at, entries.size());
                    const auto& item = it.getItem();
                    const auto& entry = entries[at];
                    EXPECT_EQ(item.isSectionHeader, entry.kind == Entry::sectionHeader);
                    EXPECT_EQ(item.isSeparator, entry.kind == Entry::separator);
                    EXPECT_EQ(item.text, entry.text);
                    EXPECT_EQ(item.isTicked, entry.ticked) << entry.text;
                    EXPECT_TRUE(item.isEnabled) << entry.text;
                    // Headers, separators and submenu titles carry id 0, which is also what a
                    // dismissed menu returns, so none of them can be taken for a choice.
                    EXPECT_EQ(item.itemID, entry.kind == Entry::item ? entry.id : 0);
                    EXPECT_EQ(item.subMenu != nullptr, entry.kind == Entry::submenu);
                    if (item.subMenu != nullptr)
                        compare(*item.subMenu, entry.entries);
                }
                EXPECT_EQ(at, entries.size());
            };
        compare(toPopupMenu(model), model);
    });
}

TEST(SettingsMenuModel, DiagnosticsLine)
{
    // The load is a fraction, limited to 0..1 before it becomes a percentage: 1.7 prints 100.0,
    // 0.256 prints 25.6 and -0.5 prints 0.0. The count of 5000000000 does not fit into 32 bits, so
    // it must stay 64 bits wide all the way into the text.
    const std::pair<LoadFigures, const char*> cases[] = {
        {{1.7, 512, 3, 9},
         "CPU 100.0 %, largest block 512, xruns 3, non-finite samples repaired 9"},
        {{0.256, 64, 0, 0}, "CPU 25.6 %, largest block 64, xruns 0, non-finite samples repaired 0"},
        {{-0.5, 0, 0, 5000000000},
         "CPU 0.0 %, largest block 0, xruns 0, non-finite samples "
         "repaired 5000000000"},
    };
    for (const auto& [figures, line] : cases)
        EXPECT_EQ(diagnosticsLine(figures), line);
}

// Holds a real processor and editor, sends menu results straight to the editor's handler and
// records what would have been opened on the desktop. Editor work runs on the message thread.
class SettingsMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        onMessageThread([] { useLanguageAndSkin("en", 0); });
    }
    void TearDown() override
    {
        // The editor works on the processor and has to go first. The settings are shared and
        // stored in a file, so what a test changed is put back here or it would reach the next
        // test.
        onMessageThread([this] {
            editor.reset();
            useLanguageAndSkin("en", 0);
            auto settings = UiSettings::shared();
            settings->setReactorLevel(0);
            settings->setRecordFormat(0);
            settings->setUpdateAutoCheck(true);
        });
        test::destroyOnMessageThread(processor);
    }
    // The loop player and recorder are created before the editor is built. The returned reference
    // is to the current editor: after reopen() or a reset it is dangling, and the tests use the
    // member instead.
    Editor& open(bool standalone)
    {
        processor = standalone ? test::makeStandaloneProcessor() : test::makeProcessor();
        onMessageThread([&] {
            if (standalone)
                processor->createLoopPlayerAndRecorder();
            reopen();
        });
        return *editor;
    }
    void reopen()
    {
        // The old editor goes before the new one is made. Assigning alone would build the second
        // editor while the first still exists on the same processor.
        editor.reset();
        editor = std::make_unique<Editor>(*processor);
        // Takes the place of the desktop: the path is noted, nothing is opened, and success is
        // reported.
        editor->desktopOpener = [this](const juce::File& location) {
            opened.add(location.getFullPathName());
            return true;
        };
    }
    // The same static handler takes the result of the real menu, so a test can send ids that the
    // menu would not offer.
    void choose(int id) { Editor::settingsMenuChosen(editor.get(), id); }

    std::unique_ptr<VoskarAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
    juce::StringArray opened;
};

TEST_F(SettingsMenuTest, TheEditorsStateReachesTheModel)
{
    auto& e = open(false);
    onMessageThread([&] {
        // 1.25 times the design width of 1440 is the 1800 expected below.
        e.setScale(1.25f);
        processor->presetsBringIsotope = true;
        const auto state = e.getSettingsMenuState();
        EXPECT_EQ(state.languageCode, "en");
        EXPECT_EQ(state.skin, 0);
        EXPECT_EQ(state.editorWidth, 1800);
        EXPECT_TRUE(state.tooltipsShown);
        EXPECT_TRUE(state.presetsBringIsotope);
        EXPECT_FALSE(state.hasLoopPlayer) << "a plug-in has no loop player";
        EXPECT_EQ(state.installKind, e.getUpdateInstallKind());
        EXPECT_NE(state.installKind, 0) << "a plug-in is no packaged copy";
        EXPECT_FALSE(state.updatesConfigured) << "this build has no update addresses";
        EXPECT_TRUE(state.updateAutoCheck) << "true while the key is missing";

        // A build that cannot check offers neither check: they would do nothing.
        const auto menu = e.buildSettingsMenu();
        std::set<int> ids;
        // With true the iterator goes into the submenus as well, so the ids are looked for in the
        // whole menu.
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            ids.insert(it.getItem().itemID);
        for (const int id : {int(settingsMenuIds::recordingsFolder),
                             int(settingsMenuIds::checkForUpdates),
                             int(settingsMenuIds::automaticUpdateChecks)})
            EXPECT_EQ(ids.count(id), 0u) << id;
        EXPECT_EQ(ids.count(settingsMenuIds::about), 1u);
    });
    // The first processor is destroyed here because open() assigns a new one outside the message
    // thread, and that assignment would delete the old one there. From here on "e" is no longer
    // valid.
    onMessageThread([&] { editor.reset(); });
    test::destroyOnMessageThread(processor);
    auto& standalone = open(true);
    onMessageThread([&] { EXPECT_TRUE(standalone.getSettingsMenuState().hasLoopPlayer); });
}

TEST_F(SettingsMenuTest, ChoicesAreStoredUnderTheirKeysAndRebuildOnTheNextTick)
{
    auto& e = open(true);
    onMessageThread([&] {
        auto settings = UiSettings::shared();
        // Both counters are compared with their value at the start, since building the editor and
        // earlier tests may already have moved them.
        const int builds = e.getBuildCount();
        const int levelChanges = settings->reactorLevelChanges;

        // The choice is stored and applied to the global skin at once; only the editor's own
        // rebuild is put off. The timer is called by hand below, so the test decides when the tick
        // comes.
        choose(201);
        EXPECT_EQ(settings->getSkin(), 1);
        EXPECT_EQ(getSkin(), 1);
        choose(401);
        EXPECT_EQ(settings->getLanguage(), "ru");
        EXPECT_EQ(getLanguageCode(), "ru");
        EXPECT_EQ(e.getBuildCount(), builds) << "the rebuild waits for the tick";
        e.timerCallback();
        EXPECT_EQ(e.getBuildCount(), builds + 1) << "one rebuild for both changes";
        EXPECT_EQ(e.getPanicButton()->getButtonText(), juce::String::fromUTF8("ПАНИКА"));
        // A tick without a new change must not rebuild again.
        e.timerCallback();
        EXPECT_EQ(e.getBuildCount(), builds + 1);

        choose(502);
        EXPECT_EQ(settings->getReactorLevel(), 2);
        EXPECT_EQ(settings->reactorLevelChanges, levelChanges + 1);
        choose(501);
        EXPECT_EQ(settings->getReactorLevel(), 1);
        EXPECT_EQ(settings->reactorLevelChanges, levelChanges + 2);

        choose(302);
        EXPECT_EQ(settings->getRecordFormat(), 2);
        choose(301);
        EXPECT_EQ(settings->getRecordFormat(), 1);

        EXPECT_TRUE(settings->getUpdateAutoCheck());
        // This build has no update addresses, so its menu does not show this item, but the handler
        // still flips the stored value.
        choose(10);
        EXPECT_FALSE(settings->getUpdateAutoCheck());

        // The choices from here up decide what the file must hold below: Spanish, skin 1, level 1,
        // format 1 and automatic checks off.
        choose(400);
        EXPECT_EQ(getLanguageCode(), "en");
        choose(402);
        EXPECT_EQ(getLanguageCode(), "es");
        EXPECT_EQ(e.getSettingsMenuState().languageCode, "es");
        EXPECT_EQ(tickedIds(e.getSettingsMenuState()).count(402), 1u);
    });

    // Once the last holder lets go, the file holds the keys.
    onMessageThread([&] { editor.reset(); });
    const auto file = onMessageThread([] { return UiSettings::settingsFile(); });
    const auto xml = juce::XmlDocument::parse(file.loadFileAsString());
    ASSERT_NE(xml, nullptr) << file.getFullPathName();
    // The settings file keeps each value as an element with a name and a val attribute. The
    // "(missing)" text tells an absent key from one stored empty.
    const auto stored = [&](const char* key) {
        const auto* value = xml->getChildByAttribute("name", key);
        return value != nullptr ? value->getStringAttribute("val") : juce::String("(missing)");
    };
    EXPECT_EQ(stored("skin"), "1");
    EXPECT_EQ(stored("language"), "es");
    EXPECT_EQ(stored("reactorLevel"), "1");
    EXPECT_EQ(stored("recordFormat"), "1");
    EXPECT_EQ(stored("updateAutoCheck"), "0");
}

TEST_F(SettingsMenuTest, SizeTooltipsAndTheIsotopeFlag)
{
    auto& e = open(false);
    onMessageThread([&] {
        // Kept for the end of the test, where a reopened editor has to come back at this size.
        const auto firstSize = e.getBounds();
        // The sizes are percentages of 1440 by 900: 75 % gives 1080 by 675 and 200 % gives 2880 by
        // 1800.
        const std::pair<int, juce::Rectangle<int>> sizes[] = {
            {100, {0, 0, 1080, 675}},  {101, {0, 0, 1296, 810}},  {102, {0, 0, 1440, 900}},
            {103, {0, 0, 1800, 1125}}, {104, {0, 0, 2160, 1350}}, {105, {0, 0, 2880, 1800}},
        };
        for (const auto& [id, bounds] : sizes)
        {
            choose(id);
            EXPECT_EQ(e.getBounds(), bounds) << id;
            EXPECT_EQ(tickedIds(e.getSettingsMenuState()).count(id), 1u) << id;
        }
        choose(102);
        EXPECT_EQ(e.getBounds(), juce::Rectangle<int>(0, 0, 1440, 900));

        EXPECT_TRUE(e.hasTooltipWindow());
        choose(1);
        EXPECT_FALSE(e.hasTooltipWindow());
        EXPECT_FALSE(e.getSettingsMenuState().tooltipsShown);
        choose(1);
        EXPECT_TRUE(e.hasTooltipWindow());
        // Tooltips are left off on purpose: only then does the check after reopening show that a
        // new editor starts with them on.
        choose(1);

        // The flag is an atomic on the processor, so it is read there as well as through the
        // editor's menu state.
        EXPECT_FALSE(processor->presetsBringIsotope.load());
        choose(8);
        EXPECT_TRUE(processor->presetsBringIsotope.load());
        EXPECT_TRUE(e.getSettingsMenuState().presetsBringIsotope);
        choose(8);
        EXPECT_FALSE(processor->presetsBringIsotope.load());

        // Neither the size nor the tooltips outlive the editor.
        choose(105);
        // This destroys the editor that "e" refers to, so the checks after it go through the
        // member.
        reopen();
        EXPECT_EQ(editor->getBounds(), firstSize);
        EXPECT_TRUE(editor->hasTooltipWindow());
    });
}

TEST_F(SettingsMenuTest, FoldersAndTheLogOpenThroughTheOpenerOnly)
{
    open(true);
    onMessageThread([&] {
        const auto presets = getUserPresetFolder();
        const auto recordings = platform::recordingsFolder();
        const auto home = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}));
        // These assertions have to stand before the deletions below. If a folder lay outside the
        // test home, the test would otherwise delete someone's real presets or recordings.
        ASSERT_TRUE(presets.isAChildOf(home)) << "tests stay in their own home";
        ASSERT_TRUE(recordings.isAChildOf(home));
        EXPECT_EQ(recordings.getFileName(), "VOSKAR");
        // With both folders gone, the choices below have to create them before opening them.
        presets.deleteRecursively();
        recordings.deleteRecursively();

        choose(2);
        EXPECT_TRUE(presets.isDirectory()) << "made when missing";
        choose(5);
        EXPECT_TRUE(recordings.isDirectory());
        EXPECT_EQ(opened,
                  juce::StringArray(presets.getFullPathName(), recordings.getFullPathName()));
        opened.clear();

        // Written straight into the processor, so that the logged line has known numbers without
        // any audio being played.
        processor->largestBlock = 480;
        processor->nonFiniteCount = 12;
        choose(7);
        const auto log = diagnosticsLogFile();
        ASSERT_TRUE(log.isAChildOf(home));
        juce::StringArray lines;
        log.readLines(lines);
        // Drops the blank lines, so that the last entry is a real log line. Only its ending is
        // compared, which leaves open what the log puts in front of the figures.
        lines.removeEmptyStrings();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[lines.size() - 1].endsWith(
            "  CPU 0.0 %, largest block 480, xruns 0, non-finite samples repaired 12"))
            << lines[lines.size() - 1];
        EXPECT_EQ(opened, juce::StringArray(log.getFullPathName()));

        // The list was not cleared after the log was opened, so its one path is still there and
        // the count stays at 1.
        choose(3);
        EXPECT_EQ(opened.size(), 1) << "About opens nothing";
    });
}

TEST_F(SettingsMenuTest, APlugInHasNoRecordingsFolderToOpen)
{
    open(false);
    onMessageThread([&] {
        // The plug-in's menu does not offer this id. The handler has to turn it down by itself,
        // not rely on the menu.
        choose(5);
        EXPECT_TRUE(opened.isEmpty());
    });
}

TEST_F(SettingsMenuTest, DismissedUnknownAndLateResultsDoNothing)
{
    auto& e = open(true);
    onMessageThread([&] {
        auto settings = UiSettings::shared();
        // Puts the settings and editor state that a choice could change into one string. Despite
        // its name it is called again after each id, and the result is compared with the first
        // one.
        const auto before = [&] {
            return juce::StringArray(getLanguageCode(), juce::String(getSkin()),
                                     e.getBounds().toString(),
                                     juce::String(settings->getReactorLevel()),
                                     juce::String(settings->reactorLevelChanges),
                                     juce::String(settings->getRecordFormat()),
                                     juce::String(int(settings->getUpdateAutoCheck())),
                                     juce::String(int(e.hasTooltipWindow())),
                                     juce::String(int(processor->presetsBringIsotope.load())))
                .joinIntoString(" ");
        };
        const auto state = before();
        // The counters are watched besides the values, so a skin or language switch that ends on
        // the old value does not go unnoticed if it moved them.
        const int generations = getSkinGeneration() + getLanguageGeneration();
        // 0 is a dismissed menu. The others lie in gaps or right beside a block: 99 and 106
        // enclose the sizes 100 to 105, 199 and 202 the two skins. An off-by-one in a range check
        // would show here.
        for (const int id :
             {0, -1, 4, 6, 11, 99, 106, 199, 202, 299, 303, 399, 403, 499, 503, 1000, 10001})
        {
            choose(id);
            EXPECT_EQ(before(), state) << id;
        }
        EXPECT_EQ(getSkinGeneration() + getLanguageGeneration(), generations);
        EXPECT_TRUE(opened.isEmpty());

        // A SafePointer turns null when its component is deleted, as when the editor is closed
        // while its menu is still open. The ids below are valid ones, so only the null pointer can
        // stop them.
        juce::Component::SafePointer<Editor> gone(editor.get());
        editor.reset();
        for (const int id : {201, 401, 102, 1, 8, 2, 7})
            Editor::settingsMenuChosen(gone, id);
        EXPECT_EQ(getSkin(), 0);
        EXPECT_EQ(getLanguageCode(), "en");
        EXPECT_FALSE(processor->presetsBringIsotope.load());
        EXPECT_TRUE(opened.isEmpty());
    });
}

// The menu windows open inside the editor, in the order they opened.
std::vector<juce::Component*> menuWindowsIn(juce::Component& parent)
{
    std::vector<juce::Component*> windows;
    // JUCE names its menu windows "menu". They are direct children only when settingsMenuParent is
    // the editor, so a test sets that before it opens the menu.
    for (auto* child : parent.getChildren())
        if (child->getName() == "menu" && child->isVisible())
            windows.push_back(child);
    return windows;
}

TEST_F(SettingsMenuTest, AnItemChosenInTheOpenMenuIsCarriedOut)
{
    auto& e = open(false);
    // Declared outside the blocks because the menu is still open when the first one ends; the
    // anchor has to last until the final block removes it.
    juce::Component anchor;
    onMessageThread([&] {
        e.addAndMakeVisible(anchor);
        anchor.setBounds(1380, 12, 40, 40);
        // Makes the menu a child of the editor instead of a desktop window, so menuWindowsIn can
        // find it.
        e.settingsMenuParent = &e;
        e.showSettingsMenu(&anchor);
        const auto windows = menuWindowsIn(e);
        ASSERT_EQ(windows.size(), 1u);
        // Language, Colour, Interface Size, REACTOR Animation, then Show Tooltips.
        for (int i = 0; i < 5; ++i)
            windows.front()->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        windows.front()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    });
    // The menu hands over its result through the message loop. The wait is outside
    // onMessageThread, since blocking that thread would keep the result from arriving.
    test::letMessageLoopRun(100);
    onMessageThread([&] {
        EXPECT_FALSE(e.hasTooltipWindow());
        EXPECT_TRUE(menuWindowsIn(e).empty());

        // Dismissed: nothing changes.
        e.showSettingsMenu(&anchor);
        // Tooltips are already off from the first choice. Had the dismissal been taken for that
        // item, they would be on again.
        juce::PopupMenu::dismissAllActiveMenus();
    });
    test::letMessageLoopRun(100);
    onMessageThread([&] {
        EXPECT_FALSE(e.hasTooltipWindow());
        EXPECT_TRUE(menuWindowsIn(e).empty());
        // Detached on the message thread, before the local anchor goes out of scope.
        e.removeChildComponent(&anchor);
    });
}

TEST_F(SettingsMenuTest, SnapshotsOfTheOpenMenu)
{
    auto& e = open(true);
    test::SnapshotSheet sheet(1500, 260, juce::Colours::darkgrey);
    const std::pair<const char*, int> looks[] = {{"en", 0}, {"en", 1}, {"ru", 0}, {"ru", 1}};
    for (const auto& [language, skin] : looks)
    {
        // The two names are captured as copies of their own, because C++17 does not let a lambda
        // capture structured bindings directly.
        onMessageThread([&, language = language, skin = skin] {
            useLanguageAndSkin(language, skin);
            // The tick rebuilds the editor in the new language and skin before the menu opens over
            // it.
            e.timerCallback();

            juce::Component anchor;
            e.addAndMakeVisible(anchor);
            anchor.setBounds(1380, 12, 40, 40);
            e.settingsMenuParent = &e;
            e.showSettingsMenu(&anchor);
            auto windows = menuWindowsIn(e);
            ASSERT_EQ(windows.size(), 1u) << language << skin;
            // The language submenu, opened from the keyboard.
            windows.front()->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
            windows.front()->keyPressed(juce::KeyPress(juce::KeyPress::rightKey));
            // Collected again because the submenu is a window of its own. The windows come in the
            // order they opened, so the second is the language list.
            windows = menuWindowsIn(e);
            ASSERT_EQ(windows.size(), 2u) << language << skin;
            // Both windows are drawn into images before the menu is dismissed, as the window
            // pointers must not be used after that.
            const auto menu = test::renderComponent(*windows[0]);
            const auto languages = test::renderComponent(*windows[1]);
            juce::PopupMenu::dismissAllActiveMenus();
            e.removeChildComponent(&anchor);

            // Lower bounds only, so that other fonts or longer translations do not fail the test.
            EXPECT_GT(menu.getWidth(), 180) << language << skin;
            EXPECT_GT(menu.getHeight(), 200) << language << skin;
            for (const auto* image : {&menu, &languages})
            {
                // Three pixels above the bottom edge, in the middle, there is background and no
                // text. Alpha is set to full so that only the colour is compared.
                EXPECT_EQ(image->getPixelAt(image->getWidth() / 2, image->getHeight() - 3)
                              .withAlpha(1.0f),
                          palette::surface)
                    << "the skin's menu background";
                // Text is drawn inside the menu, in the skin's text colour.
                int textPixels = 0;
                // The two outer pixels are left out to keep the edge from counting as text. Each
                // comparison adds 1 or 0, and the distance of 60 lets in the softened edges of
                // letters. The short language list needs fewer hits than the main menu.
                for (int y = 2; y < image->getHeight() - 2; ++y)
                    for (int x = 2; x < image->getWidth() - 2; ++x)
                        textPixels +=
                            test::colourDistance(image->getPixelAt(x, y), palette::text) < 60;
                EXPECT_GT(textPixels, image == &menu ? 400 : 60) << language << skin;
            }
            sheet.add(menu);
            sheet.add(languages);
        });
        // Gives the dismissed menu time to close, so that the next look finds just one open
        // window.
        test::letMessageLoopRun(20);
    }
    EXPECT_TRUE(test::writeSnapshot(sheet.image(), "settings-menu"));
}

} // namespace
} // namespace voskar
