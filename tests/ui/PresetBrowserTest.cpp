// The preset browser inside a real editor on a real processor: its layout and texts, what the
// tick records (recent presets, the open category), tabs, search and filter boxes, clicks and
// tooltips of the list, favourites and recent presets through the settings file, the preview
// phrase and its release, the random and "..." menus, import and export in a temporary user
// folder, and snapshots of the open browser in both skins, English and Russian.

#include "ui/editor/PresetBrowser.h"
#include "presets/PresetManager.h"
#include "ui/editor/PresetList.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include "presets/UserPresetFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;
using test::useLanguageAndSkin;
using Editor = VoskarAudioProcessorEditor;

// Every note-on and note-off reaching the keyboard state, as "+36" and "-36".
struct NoteLog : juce::MidiKeyboardState::Listener
{
    // The three arrays grow at different rates. A note-on adds to notes, channels and velocities,
    // while a note-off adds to notes and channels alone, so velocities[n] belongs to the n-th
    // note-on and not to notes[n].
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        notes.add("+" + juce::String(note));
        channels.add(channel);
        velocities.add(velocity);
    }
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float) override
    {
        notes.add("-" + juce::String(note));
        channels.add(channel);
    }
    // Entries stay in the order of arrival, so a whole phrase can be compared as one list.
    // Clearing notes by itself, as the preview test does between phrases, leaves the other two
    // arrays with their older entries, and indices no longer match across them.
    juce::StringArray notes;
    juce::Array<int> channels;
    juce::Array<float> velocities;
};

// Fixture for tests that drive the browser through a whole editor. Components are touched inside
// onMessageThread, and a block has to end before letMessageLoopRun can deliver what was posted in
// it. That is why many tests are split into several blocks around a click.
class PresetBrowserTest : public test::UserPresetTest
{
protected:
    // The settings file is deleted before the base set-up runs, so favourites and recent presets
    // stored by an earlier test cannot reach this one. English and skin 0 are set last, before a
    // test builds its editor, because many expectations compare English texts.
    void SetUp() override
    {
        onMessageThread([] { UiSettings::settingsFile().deleteFile(); });
        test::UserPresetTest::SetUp();
        onMessageThread([] { useLanguageAndSkin("en", 0); });
    }
    // The editor was built on the processor by reference, so it goes before the base class tears
    // down. A test that already reset it loses nothing, since resetting an empty pointer does
    // nothing. The language and skin go back to the defaults because some tests leave Russian or
    // another skin behind.
    void TearDown() override
    {
        onMessageThread([this] {
            editor.reset();
            useLanguageAndSkin("en", 0);
        });
        test::UserPresetTest::TearDown();
    }

    // Builds a fresh editor at scale 1, so that the pixel positions in the tests hold, and shows
    // its browser. The returned reference belongs to that editor: it dies with editor.reset(),
    // with another call of open(), and when the editor rebuilds its contents.
    PresetBrowser& open()
    {
        onMessageThread([this] {
            editor = std::make_unique<Editor>(*processor);
            editor->setScale(1.0f);
            editor->setBrowserShown(true);
        });
        auto* browser = editor->getPresetBrowser();
        EXPECT_NE(browser, nullptr);
        return *browser;
    }

    // The row of the list that shows this preset, -1 when none.
    static int rowOf(const PresetBrowser& browser, int presetIndex)
    {
        // A linear search that returns the first match. Row numbers shift whenever the rows are
        // rebuilt, so a result is good until the next tick, click, search or filter change that
        // alters them.
        for (size_t r = 0; r < browser.rows.size(); ++r)
            if (browser.rows[r].presetIndex == presetIndex)
                return static_cast<int>(r);
        return -1;
    }
    // Finds a category's header by its exact label, for example "Bass" or "User / Imported", and
    // gives -1 when there is none. A preset row carrying the same label is passed over, because
    // the row must also be a header.
    static int headerRow(const PresetBrowser& browser, const juce::String& category)
    {
        for (size_t r = 0; r < browser.rows.size(); ++r)
            if (browser.rows[r].isHeader() && browser.rows[r].label == category)
                return static_cast<int>(r);
        return -1;
    }
    // Text typed into the search field (the field reports it asynchronously).
    static void type(PresetBrowser& browser, const juce::String& text)
    {
        // The text is set without a notification and the callback is then called by hand, so the
        // rows are already filtered when this returns and no message loop has to run. The
        // assertion leaves this helper alone, not the test that called it.
        browser.search.setText(text, false);
        ASSERT_TRUE(browser.search.onTextChange != nullptr);
        browser.search.onTextChange();
    }
    // Sends a mouse-up straight to the list, with no mouse-down before it. The x picks the column:
    // in a list 262 wide, 250 and 255 fall on the heart and 10 and 100 on the row's body. The row
    // may lie past the end, which one test uses on purpose.
    static void clickRow(PresetBrowser& browser, int row, int x, bool dragged = false)
    {
        auto& list = *browser.list;
        // Rows are 30 high and the click lands halfway down, so row 0 is hit at y 15 and row 2 at
        // y 75.
        const juce::Point<float> at(static_cast<float>(x), 30.0f * static_cast<float>(row) + 15.0f);
        list.mouseUp(test::mouseAt(list, at, test::left, at, dragged));
    }

    std::unique_ptr<Editor> editor;
};

// Checks the layout to the pixel, then the captions, then the save button twice: once with the
// handler the editor gave it and once with a handler of the test's own.
TEST_F(PresetBrowserTest, SitsInItsHolderWithTheChildrenWhereTheyBelong)
{
    auto& browser = open();
    int saves = 0;
    onMessageThread([&] {
        auto* holder = browser.getParentComponent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getName(), "Presets");
        EXPECT_TRUE(holder->isVisible());
        // The browser sits inside its holder with a margin of 14 at the sides and 12 above and
        // below: 300 - 28 gives the width 272, and 818 - 24 gives the height 794.
        EXPECT_EQ(holder->getBounds(), juce::Rectangle<int>(12, 70, 300, 818));
        EXPECT_EQ(browser.getBounds(), juce::Rectangle<int>(14, 12, 272, 794));

        struct Row
        {
            const char* what;
            juce::Rectangle<int> got, expected;
        };
        // The parts of a line add up to the width of 272: 133 + 6 + 133 for the boxes, 4 x 68 for
        // the tabs, 113 + 6 + 113 + 6 + 34 for the lower buttons. Downwards, the viewport ends at
        // 530, the card runs from 538 to 716, the buttons start at 724, and the save button ends
        // at 760 + 34 = 794, the browser's bottom edge. Changing one height means moving what lies
        // below it.
        const Row rows[] = {
            {"search", browser.search.getBounds(), {0, 26, 272, 34}},
            {"genre", browser.genreBox.getBounds(), {0, 68, 133, 28}},
            {"character", browser.characterBox.getBounds(), {139, 68, 133, 28}},
            {"all", browser.allTab.getBounds(), {0, 104, 68, 30}},
            {"favourites", browser.favouritesTab.getBounds(), {68, 104, 68, 30}},
            {"recent", browser.recentTab.getBounds(), {136, 104, 68, 30}},
            {"user", browser.userTab.getBounds(), {204, 104, 68, 30}},
            {"viewport", browser.viewport.getBounds(), {0, 142, 272, 388}},
            {"card", browser.cardArea, {0, 538, 272, 178}},
            {"random", browser.randomButton.getBounds(), {0, 724, 113, 30}},
            {"preview", browser.previewButton.getBounds(), {119, 724, 113, 30}},
            {"more", browser.moreButton.getBounds(), {238, 724, 34, 30}},
            {"save", browser.saveButton.getBounds(), {0, 760, 272, 34}},
        };
        for (const auto& row : rows)
            EXPECT_EQ(row.got, row.expected) << row.what;
        // The list is 10 narrower than its viewport and at least as tall. With 12 rows (360) it
        // keeps the viewport's 388, and from 13 rows (390) it grows past it and can scroll.
        EXPECT_EQ(browser.list->getWidth(), 262);
        EXPECT_EQ(browser.list->getHeight(),
                  juce::jmax(388, 30 * static_cast<int>(browser.rows.size())));
        EXPECT_EQ(browser.list->getTitle(), "Presets");

        const juce::TextButton* tabs[] = {&browser.allTab, &browser.favouritesTab,
                                          &browser.recentTab, &browser.userTab};
        // The component name keeps the full word where the button shows a shorter caption:
        // "Favorites" against "Fav". The other three tabs use one word for both.
        const char* names[] = {"All", "Favorites", "Recent", "User"};
        const char* captions[] = {"All", "Fav", "Recent", "User"};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(tabs[k]->getName(), names[k]);
            EXPECT_EQ(tabs[k]->getButtonText(), captions[k]);
            // Sharing one radio group makes the tabs exclusive: turning one on turns the others
            // off. The loop expects the first tab, k == 0, to be the one that is on in a new
            // browser.
            EXPECT_EQ(tabs[k]->getRadioGroupId(), 1);
            EXPECT_TRUE(static_cast<bool>(tabs[k]->getProperties()["flat"]));
            EXPECT_EQ(tabs[k]->getToggleState(), k == 0);
        }
        EXPECT_EQ(browser.search.getTextToShowWhenEmpty(), "Search presets...");
        EXPECT_EQ(browser.saveButton.getButtonText(), "+ Save as...");
        EXPECT_EQ(browser.previewButton.getTooltip(),
                  "Play a short phrase with the current preset, without a keyboard");
        EXPECT_EQ(browser.genreBox.getItemText(0), "Any genre");
        EXPECT_EQ(browser.characterBox.getItemText(0), "Any character");

        // The editor connects the save button to the header bar's save dialog.
        test::tolerateWindowPropertyErrors();
        // triggerClick posts the click instead of running it, so the dialog cannot exist before
        // this block has ended and the message loop has run. The same holds for the other
        // triggerClick calls in these tests.
        browser.saveButton.triggerClick();
    });
    test::letMessageLoopRun(30);
    onMessageThread([&] {
        auto* dialog =
            dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getName(), "Save Preset");
        // Leaves the dialog with result 0, as a cancel would. The loop runs once more afterwards,
        // so that the modal state is over before the next block checks that no modal component is
        // left.
        dialog->exitModalState(0);
    });
    test::letMessageLoopRun(30);
    onMessageThread([&] {
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        // Takes the place of the editor's handler, so the next click is counted instead of opening
        // the dialog again. The expected count is 1 because the first click went to the earlier
        // handler.
        browser.onSave = [&] { ++saves; };
        browser.saveButton.triggerClick();
    });
    test::letMessageLoopRun(30);
    EXPECT_EQ(saves, 1);
}

TEST_F(PresetBrowserTest, ALanguageChangeRebuildsTheBrowserAndKeepsItOpen)
{
    open();
    // The count is read before the change, so the test asks for exactly one rebuild. A rebuild on
    // each of the ticks waited for below would push the count past builds + 1.
    const int builds = onMessageThread([&] { return editor->getBuildCount(); });
    onMessageThread([] { setLanguage("ru"); });
    test::letMessageLoopRun(3 * Editor::tickMilliseconds);
    onMessageThread([&] {
        // The browser is fetched again because the rebuild replaces the components. The reference
        // returned by open() is not kept in this test for the same reason.
        auto* browser = editor->getPresetBrowser();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(editor->getBuildCount(), builds + 1);
        EXPECT_TRUE(editor->isBrowserShown());
        ASSERT_NE(browser->getParentComponent(), nullptr);
        EXPECT_TRUE(browser->getParentComponent()->isVisible());
        EXPECT_EQ(browser->search.getTextToShowWhenEmpty(), tr("Search presets..."));
        // Guards the check above it: if the Russian table had no entry and tr handed back the
        // English text, the comparison with tr would pass without proving that the language had
        // changed.
        EXPECT_NE(tr("Search presets..."), "Search presets...");
        editor->setBrowserShown(false);
        EXPECT_FALSE(browser->getParentComponent()->isVisible());
    });
}

TEST_F(PresetBrowserTest, TheTickRecordsRecentPresetsButNotInitAndOpensTheCurrentCategory)
{
    auto& browser = open();
    onMessageThread([&] {
        auto& presets = manager();
        const auto& list = presets.getPresets();
        // The test goes on to index the list directly at 7 and 12, so a short preset list has to
        // stop it here.
        ASSERT_GT(list.size(), 20u);
        // The shared settings object is the one the browser records into, so what the tick adds
        // can be read here at once, without going through the file.
        auto settings = UiSettings::shared();

        ASSERT_TRUE(presets.loadPreset(0));
        browser.tick();
        EXPECT_FALSE(settings->recentPresets.contains(list[0].name));

        // The newest preset goes to the front. After 7 and then 12 the recent list starts with 12,
        // 7, and loading Init afterwards must leave both places as they are.
        for (const int index : {7, 12})
        {
            ASSERT_TRUE(presets.loadPreset(index));
            browser.tick();
            EXPECT_EQ(settings->recentPresets[0], list[static_cast<size_t>(index)].name);
            EXPECT_EQ(browser.openCategories.count(list[static_cast<size_t>(index)].category), 1u);
            EXPECT_GE(rowOf(browser, index), 0) << "its category is open in the grouped view";
        }
        ASSERT_TRUE(presets.loadPreset(0));
        browser.tick();
        EXPECT_EQ(settings->recentPresets[0], list[12].name) << "Init leaves the list alone";
        EXPECT_EQ(settings->recentPresets[1], list[7].name);

        browser.recentTab.triggerClick();
    });
    test::letMessageLoopRun(30);
    onMessageThread([&] {
        EXPECT_EQ(browser.filter, presetFilter::recent);
        // The Recent tab keeps the order of use, 12 before 7, where the order of the preset list
        // would give 7 before 12. The whole vector is compared, so an extra row such as Init would
        // fail too.
        EXPECT_EQ(shownPresets(browser.rows), std::vector<int>({12, 7}));
    });
}

TEST_F(PresetBrowserTest, SearchTabsAndFilterBoxes)
{
    auto& browser = open();
    onMessageThread([&] {
        auto& presets = manager();
        ASSERT_TRUE(presets.loadPreset(5));
        browser.tick();
        // A copy, not a reference: the searches below rebuild the rows, and the size before them
        // is needed for the comparison once the search field is empty again.
        const auto grouped = browser.rows;
        ASSERT_TRUE(grouped.front().isHeader());

        type(browser, "zzzz nothing");
        EXPECT_TRUE(browser.rows.empty());
        type(browser, presets.getPresets()[5].name);
        EXPECT_GE(rowOf(browser, 5), 0);
        EXPECT_FALSE(browser.rows.front().isHeader()) << "a search lists presets flat";
        type(browser, "");
        EXPECT_EQ(browser.rows.size(), grouped.size()) << "the same categories open again";

        // The genre box: "any" first, then the manager's choices in its order.
        const auto genres = presets.getFilterChoices(true);
        ASSERT_FALSE(genres.isEmpty());
        ASSERT_EQ(browser.genreBox.getNumItems(), genres.size() + 1);
        EXPECT_EQ(browser.genreBox.getItemText(1), genres[0]);
        // Item ids are the position plus one, since a combo box uses id 0 for no selection. Id 1
        // is therefore "Any genre" and id 2 is genres[0].
        EXPECT_EQ(browser.genreBox.getItemId(1), 2);
        // The synchronous notification makes the box's change handler run inside this call, so the
        // rows can be checked on the next line.
        browser.genreBox.setSelectedId(2, juce::sendNotificationSync);
        ASSERT_FALSE(browser.rows.empty());
        for (const auto& row : browser.rows)
        {
            ASSERT_FALSE(row.isHeader());
            EXPECT_TRUE(
                presets.getPresets()[static_cast<size_t>(row.presetIndex)].meta.genres.contains(
                    genres[0]));
        }
        // Refilled (a rescan, an import) it keeps the chosen genre.
        browser.shownCount = -1;
        // With shownCount at -1, a number no preset list can have, the tick takes the list as
        // changed and fills the boxes again. The selection must come through that refill.
        browser.tick();
        EXPECT_EQ(browser.genreBox.getSelectedId(), 2);
        // Going back to id 1 lifts the filter, and the first row is a header again, which shows
        // that the grouped view has returned.
        browser.genreBox.setSelectedId(1, juce::sendNotificationSync);
        EXPECT_TRUE(browser.rows.front().isHeader());

        browser.userTab.triggerClick();
    });
    test::letMessageLoopRun(30);
    onMessageThread([&] {
        EXPECT_EQ(browser.filter, presetFilter::user);
        EXPECT_TRUE(browser.userTab.getToggleState());
        EXPECT_FALSE(browser.allTab.getToggleState());
        EXPECT_TRUE(browser.rows.empty()) << "no user presets yet";
    });
}

TEST_F(PresetBrowserTest, ListClicksTooltipsAndFavouritesThroughTheSettingsFile)
{
    auto& browser = open();
    juce::String favourite, loaded;
    onMessageThread([&] {
        auto& presets = manager();
        ASSERT_TRUE(presets.loadPreset(0));
        browser.tick();
        const auto bass = headerRow(browser, "Bass");
        ASSERT_GE(bass, 0);
        // The state is read rather than assumed, and the click must turn it round. If the category
        // was open, the first click closed it and the second click below opens it again, so both
        // cases go on with an open category. The header keeps its row number, because a toggle
        // changes the rows below it.
        const bool wasOpen = browser.rows[static_cast<size_t>(bass)].open;
        clickRow(browser, bass, 250); // at the heart column: a header still toggles
        EXPECT_NE(browser.rows[static_cast<size_t>(headerRow(browser, "Bass"))].open, wasOpen);
        if (wasOpen)
            clickRow(browser, bass, 10);
        ASSERT_TRUE(browser.rows[static_cast<size_t>(bass)].open);

        const auto first = browser.rows[static_cast<size_t>(bass + 1)].presetIndex;
        const auto second = browser.rows[static_cast<size_t>(bass + 2)].presetIndex;
        // Preset 0 is current at this point, so the row to be clicked must hold another one.
        // Otherwise the later check of the current index could not tell a load from no load.
        ASSERT_GT(first, 0);
        const auto& list = presets.getPresets();

        clickRow(browser, bass + 2, 255); // the heart: a favourite, nothing loaded
        favourite = list[static_cast<size_t>(second)].name;
        EXPECT_TRUE(browser.settings->isFavourite(favourite));
        EXPECT_EQ(presets.getCurrentIndex(), 0);

        // The same row and x are used twice, first as the end of a drag and then as a click, so
        // the drag flag is the one difference between doing nothing and loading.
        clickRow(browser, bass + 1, 100, true); // a drag that ends on a row does nothing
        EXPECT_EQ(presets.getCurrentIndex(), 0);
        clickRow(browser, bass + 1, 100);
        EXPECT_EQ(presets.getCurrentIndex(), first);
        loaded = list[static_cast<size_t>(first)].name;
        browser.tick();
        EXPECT_EQ(browser.settings->recentPresets[0], loaded);
        // The row number lies beyond the list's rows. There is nothing to compare afterwards: the
        // handler has to check its range before it reads a row.
        clickRow(browser, static_cast<int>(browser.rows.size()) + 3, 10); // past the rows

        // Tooltips: a preset row's details, nothing over a header.
        auto& l = *browser.list;
        const auto at = [](int row) { return juce::Point<float>(40.0f, 30.0f * row + 10.0f); };
        // The hover row decides the tooltip, so the mouse is moved over a preset, then over the
        // header above it, then out. Leaving sets the hover row to -1, which must give an empty
        // tooltip too.
        l.mouseMove(test::mouseAt(l, at(bass + 1)));
        EXPECT_EQ(l.getHover(), bass + 1);
        EXPECT_EQ(l.getTooltip(), presetTooltip(list[static_cast<size_t>(first)]));
        EXPECT_TRUE(l.getTooltip().startsWith(loaded));
        l.mouseMove(test::mouseAt(l, at(bass)));
        EXPECT_EQ(l.getTooltip(), "");
        l.mouseExit(test::mouseAt(l, at(bass)));
        EXPECT_EQ(l.getHover(), -1);
        EXPECT_EQ(l.getTooltip(), "");

        // Drops the editor's hold on the shared settings so that the file gets written. The
        // references browser and l point into the destroyed editor from here on and are not used
        // again.
        editor.reset();
    });
    onMessageThread([&] {
        // With its last holder gone the settings object has written its file.
        auto stored = juce::XmlDocument::parse(UiSettings::settingsFile());
        ASSERT_NE(stored, nullptr);
        // The file is in the XML form of a JUCE properties file: VALUE elements with a name and a
        // val attribute. They are gathered by name so the two lists can be looked up.
        juce::StringPairArray values;
        for (auto* value : stored->getChildWithTagNameIterator("VALUE"))
            values.set(value->getStringAttribute("name"), value->getStringAttribute("val"));
        // The favourite may stand anywhere in its list, but the recent preset must come first in
        // its own, because the newest is at the front.
        EXPECT_TRUE(values["favourites"].contains(favourite)) << values["favourites"];
        EXPECT_TRUE(values["recentPresets"].startsWith(loaded)) << values["recentPresets"];
    });

    auto& again = open();
    onMessageThread([&] { again.favouritesTab.triggerClick(); });
    test::letMessageLoopRun(30);
    onMessageThread([&] {
        ASSERT_EQ(again.rows.size(), 1u);
        // The new editor has read the file back, and its single favourite is compared by name,
        // which is also how the settings store it.
        EXPECT_EQ(manager().getPresets()[static_cast<size_t>(again.rows[0].presetIndex)].name,
                  favourite);
        // Taking away the heart removes the row from the tab at once, without a tick, because the
        // row no longer passes the filter.
        clickRow(again, 0, 255); // toggled off again from the Fav tab
        EXPECT_TRUE(again.rows.empty());
    });
}

TEST_F(PresetBrowserTest, ListRowsPaintTheCurrentPresetHoverAndHearts)
{
    auto& browser = open();
    onMessageThread([&] {
        auto& presets = manager();
        ASSERT_TRUE(presets.loadPreset(0));
        browser.tick();
        const int bass = headerRow(browser, "Bass");
        clickRow(browser, bass, 10);
        ASSERT_TRUE(browser.rows[static_cast<size_t>(bass)].open);
        // Three neighbouring rows under the open header, one for each state, so that one image
        // lets them be compared: current, favourite and plain.
        const int current = bass + 1, favourite = bass + 2, plain = bass + 3;
        clickRow(browser, current, 10);
        browser.tick();
        // Loading a preset and ticking can rebuild the rows. The row is looked up again to prove
        // that the numbers chosen above still fit before pixels are read from them.
        const int currentRow = rowOf(browser, presets.getCurrentIndex());
        ASSERT_EQ(currentRow, current);
        clickRow(browser, favourite, 255);

        auto& list = *browser.list;
        const int w = list.getWidth();
        // The centre of the heart column: with a width of 262, x is 247, and for row 2 y is 75.
        // The 14 by 14 heartBox below is centred on the same point, running from x 240 to 254.
        const auto heartAt = [&](int row) { return juce::Point<int>(w - 15, 30 * row + 15); };
        const auto image = test::renderComponent(list);
        EXPECT_LT(test::colourDistance(image.getPixelAt(heartAt(favourite).x, heartAt(favourite).y),
                                       palette::accentSequence),
                  30)
            << "a favourite's heart is filled";
        // The plain row is read by its alpha: where the list draws nothing, the image stays
        // transparent, so any heart or highlight would show as an alpha above 0.
        EXPECT_EQ(image.getPixelAt(heartAt(plain).x, heartAt(plain).y - 4).getAlpha(), 0)
            << "no heart on a plain row";
        EXPECT_GT(image.getPixelAt(3, 30 * current + 15).getAlpha(), 0)
            << "the current row's gradient";
        EXPECT_EQ(image.getPixelAt(3, 30 * plain + 15).getAlpha(), 0);
        const auto heartBox = [&](int row) {
            return juce::Rectangle<int>(w - 22, 30 * row + 8, 14, 14);
        };
        // Compares the heart boxes of two rows in one image. The plain row has nothing in its box,
        // so what differs is what the current row draws there.
        const auto outline = test::inkBetween(image.getClippedImage(heartBox(current)),
                                              image.getClippedImage(heartBox(plain)), 20);
        EXPECT_GT(outline.pixels, 10) << "the current row shows the heart's outline";

        list.mouseMove(test::mouseAt(list, {40.0f, 30.0f * plain + 10.0f}));
        const auto hovered = test::renderComponent(list);
        EXPECT_GT(hovered.getPixelAt(3, 30 * plain + 15).getAlpha(), 0) << "the hover highlight";
        EXPECT_GT(test::inkBetween(hovered.getClippedImage(heartBox(plain)),
                                   image.getClippedImage(heartBox(plain)), 20)
                      .pixels,
                  10)
            << "and the heart's outline on the hovered row";
        // The whole strip of the current row is compared with the image taken before any hover,
        // and not one pixel may differ. The check covers the heart as well as the background.
        list.mouseMove(test::mouseAt(list, {40.0f, 30.0f * current + 10.0f}));
        const auto overCurrent = test::renderComponent(list);
        EXPECT_EQ(test::inkBetween(overCurrent.getClippedImage({0, 30 * current, w, 30}),
                                   image.getClippedImage({0, 30 * current, w, 30}))
                      .pixels,
                  0)
            << "the current row never takes the hover highlight";
    });
}

TEST_F(PresetBrowserTest, ThePreviewPlaysItsPhraseAndNeverLeavesANoteHanging)
{
    auto& browser = open();
    NoteLog log;
    onMessageThread([&] {
        // The log is a local object, so it has to leave the keyboard state before this block ends.
        // It stays on until after editor.reset() because the processor and its keyboard state
        // outlive the editor.
        processor->keyboardState.addListener(&log);
        browser.togglePreview();
        EXPECT_EQ(log.notes, juce::StringArray({"+36"})) << "the first note sounds at once";
        EXPECT_EQ(log.channels[0], 1);
        EXPECT_FLOAT_EQ(log.velocities[0], 0.8f);
        EXPECT_EQ(browser.previewButton.getButtonText(), "Stop");
        // At 180 the first note is released and at 250 the second has begun. In the later runs a
        // single call with 500 lands in the third note, 48, and one with 760 in the fourth, 39.
        browser.advancePreview(180.0);
        browser.advancePreview(250.0);
        EXPECT_EQ(log.notes, juce::StringArray({"+36", "-36", "+36"}));

        browser.togglePreview(); // the second press stops it and releases the held note
        EXPECT_EQ(log.notes, juce::StringArray({"+36", "-36", "+36", "-36"}));
        EXPECT_FALSE(browser.isPreviewing());
        EXPECT_EQ(browser.previewButton.getButtonText(), "Preview");
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 36));

        log.notes.clear();
        browser.togglePreview();
        // One jump far past the end must still play the eight notes in order, each with its
        // release before the next begins, which makes 16 entries. Skipping to the end would lose
        // notes or leave one sounding.
        browser.advancePreview(1e6);
        EXPECT_EQ(log.notes,
                  juce::StringArray({"+36", "-36", "+36", "-36", "+48", "-48", "+39", "-39", "+36",
                                     "-36", "+43", "-43", "+46", "-46", "+36", "-36"}));
        EXPECT_EQ(browser.previewButton.getButtonText(), "Preview") << "a finished phrase";

        // Closing the browser mid-phrase.
        browser.togglePreview();
        // The note is checked as held before the browser closes. Without that, the check after
        // closing would pass even if no note had been sounding.
        browser.advancePreview(500.0);
        EXPECT_TRUE(processor->keyboardState.isNoteOn(1, 48));
        editor->setBrowserShown(false);
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 48));
        EXPECT_FALSE(browser.isPreviewing());

        // And the editor going mid-phrase.
        editor->setBrowserShown(true);
        browser.togglePreview();
        browser.advancePreview(760.0);
        EXPECT_TRUE(processor->keyboardState.isNoteOn(1, 39));
        editor.reset();
        EXPECT_FALSE(processor->keyboardState.isNoteOn(1, 39));
        processor->keyboardState.removeListener(&log);
    });
}

// A menu's items as "id text" ("-" after the id when disabled), submenus by their title.
juce::StringArray itemsOf(const juce::PopupMenu& menu)
{
    juce::StringArray items;
    // The iterator stands before the first item until next() is called, so the loop has no step
    // expression. It does not go into submenus: a submenu appears as one entry with id 0, and a
    // separator as "0 " with no text.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        items.add(juce::String(item.itemID) + (item.isEnabled ? " " : "- ") + item.text);
    }
    return items;
}

TEST_F(PresetBrowserTest, RandomMenuAndPick)
{
    auto& browser = open();
    onMessageThread([&] {
        auto& presets = manager();
        const auto categories = randomMenuCategories(presets.getUserCategories());
        // The arguments are the current category, whether the view is a flat list, and how many
        // presets it shows. An empty category drops entry 1, the grouped view drops entry 2, and a
        // flat list of 0 keeps entry 2 but disables it.
        EXPECT_EQ(itemsOf(PresetBrowser::randomMenu("Bass", false, 0, categories)),
                  juce::StringArray({"0 Random preset", "1 From this category (Bass)",
                                     "3 From all presets", "0 From a category"}))
            << "the grouped view has no list entry";
        EXPECT_EQ(itemsOf(PresetBrowser::randomMenu("", true, 0, categories)),
                  juce::StringArray({"0 Random preset", "2- From the list shown (0)",
                                     "3 From all presets", "0 From a category"}))
            << "no current category, and an empty flat list";
        EXPECT_EQ(itemsOf(PresetBrowser::randomMenu("", true, 12, categories))[1],
                  "2 From the list shown (12)");
        // The menu is kept in a variable because the iterator and the submenu pointers refer into
        // it, and a temporary would be gone before the loop body ran.
        const auto withCategories = PresetBrowser::randomMenu("", true, 0, categories);
        for (juce::PopupMenu::MenuItemIterator it(withCategories); it.next();)
            if (it.getItem().subMenu != nullptr)
            {
                const auto sub = itemsOf(*it.getItem().subMenu);
                ASSERT_EQ(sub.size(), categories.size());
                // Ids in the submenu are 100 plus the position in categories, so 109 is the tenth
                // entry. randomChosen gets the same list to turn an id back into its category, so
                // both calls need the categories in the same order.
                EXPECT_EQ(sub[0], "100 Bass");
                EXPECT_EQ(sub[9], "109 Experimental");
            }

        ASSERT_TRUE(presets.loadPreset(3));
        browser.tick();
        EXPECT_EQ(browser.currentCategory(), presets.getPresets()[3].category);
        ASSERT_TRUE(presets.loadPreset(0));
        browser.tick();
        EXPECT_EQ(browser.currentCategory(), "") << "Init has no category to pick from";

        // Result 0 is what a menu gives when it is closed without a choice. The third argument
        // holds the presets shown in the list, so with {4} a choice of 2 has one possible outcome.
        browser.randomChosen(0, "", {4}, categories);
        EXPECT_EQ(presets.getCurrentIndex(), 0) << "a dismissed menu";
        browser.randomChosen(2, "", {4}, categories);
        EXPECT_EQ(presets.getCurrentIndex(), 4);
        browser.randomChosen(2, "", {4}, categories);
        EXPECT_EQ(presets.getCurrentIndex(), 4) << "the only candidate, even when current";
        // The pick is random, so a single try could miss a repeat by luck. Twenty picks compare
        // each result with the one before it, which needs at least two presets in "Bass". The
        // shown list is empty here and plays no part in a category pick.
        for (int k = 0; k < 20; ++k)
        {
            const int before = presets.getCurrentIndex();
            browser.randomChosen(100, "", {}, categories); // "Bass"
            const int now = presets.getCurrentIndex();
            EXPECT_NE(now, before);
            EXPECT_EQ(presets.getPresets()[static_cast<size_t>(now)].category, "Bass");
        }
    });
}

TEST_F(PresetBrowserTest, MoreMenuImportAndExportRoundTrip)
{
    auto& browser = open();
    onMessageThread([&] {
        EXPECT_EQ(itemsOf(PresetBrowser::moreMenu(false)),
                  juce::StringArray({"1 Import presets...", "2- Export this preset...", "0 ",
                                     "3 Open the user preset folder", "4 Rescan User Presets"}));
        EXPECT_EQ(itemsOf(PresetBrowser::moreMenu(true))[1], "2 Export this preset...");

        juce::StringArray messages;
        // Messages are written into a list instead of being shown, as icon number, title and text
        // joined by "|". This keeps the test free of dialogs and lets it check that a successful
        // export says nothing.
        browser.showMessage = [&](juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& text) {
            messages.add(juce::String(static_cast<int>(icon)) + "|" + title + "|" + text);
        };

        auto& presets = manager();
        ASSERT_TRUE(presets.loadPreset(9));
        const auto name = presets.getPresets()[9].name;
        const auto exported = scratch().getChildFile("Out");
        ASSERT_TRUE(browser.exportChosen(9, exported));
        const auto file = exported.withFileExtension(".vskpreset");
        EXPECT_TRUE(file.existsAsFile()) << "the preset extension is added";
        EXPECT_TRUE(messages.isEmpty());

        const auto junk = write(scratch().getChildFile("junk.vskpreset"), "not a preset");
        // One real preset and one junk file: the bad file is skipped without stopping the other,
        // the return value counts the copies, and the message sets 1 against the 2 files chosen.
        const int copied = browser.importChosen({file, junk});
        EXPECT_EQ(copied, 1);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], juce::String(static_cast<int>(juce::MessageBoxIconType::InfoIcon)) +
                                   "|Import presets|1 / 2 presets imported to User / Imported");
        EXPECT_EQ(userList(), juce::StringArray({"User / Imported|" + name}));
        // The import brings the browser up to date by itself. No tick has run since, and the rows
        // checked below are already the new ones.
        EXPECT_EQ(browser.shownCount, static_cast<int>(presets.getPresets().size()));

        // The grouped view ends with the imported folder, open, holding the preset.
        const auto& rows = browser.rows;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[rows.size() - 2].label, "User / Imported");
        EXPECT_TRUE(rows[rows.size() - 2].open);
        // User presets follow the factory ones in the manager's list, so with a single user preset
        // its index equals the factory count.
        EXPECT_EQ(rows.back().presetIndex, presets.getFactoryCount());
        const auto imported = presets.getPresets()[static_cast<size_t>(presets.getFactoryCount())];
        EXPECT_EQ(imported.values, presets.getPresets()[9].values) << "the sound came back whole";

        // A file that cannot be written: a warning with its path, nothing else.
        const auto blocked = write(scratch().getChildFile("plain"), "a file, not a folder");
        // The target's parent is a plain file, so no folder can be there to write into. The
        // failure therefore does not depend on access rights.
        const auto target = blocked.getChildFile("Out.vskpreset");
        EXPECT_FALSE(browser.exportChosen(9, target));
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[1],
                  juce::String(static_cast<int>(juce::MessageBoxIconType::WarningIcon)) +
                      "|Export this preset...|The preset could not be saved to\n" +
                      target.getFullPathName());

        // Rescanning from the menu reads a preset laid into the folder meanwhile.
        writePreset("Late.vskpreset", "Late");
        browser.moreChosen(4);
        browser.tick();
        EXPECT_EQ(userList().size(), 2);
        // The last three rows are the closed "User" header, the open "User / Imported" header and
        // its one preset, which puts "User" at size - 3. Were "User" open, its preset "Late" would
        // push the header to size - 4.
        EXPECT_EQ(headerRow(browser, "User"), static_cast<int>(browser.rows.size()) - 3);

        // An import that copies nothing still refills the filter boxes.
        browser.genreBox.clear(juce::dontSendNotification);
        EXPECT_EQ(browser.importChosen({junk}), 0);
        EXPECT_EQ(messages[2].fromFirstOccurrenceOf("|", false, false),
                  "Import presets|0 / 1 presets imported to User / Imported");
        // The box was emptied by hand, so the full count can come only from a refill by this
        // import, although the number of presets has not changed.
        EXPECT_EQ(browser.genreBox.getNumItems(), presets.getFilterChoices(true).size() + 1);

        // The user presets rescanned away elsewhere (the header's menu) before the next tick:
        // the stale rows draw and click as nothing.
        const int stale = static_cast<int>(browser.rows.size()) - 1;
        // The last row must be a user preset: its index is then past the end of the list once the
        // user presets are gone, which is the case the following calls are about.
        ASSERT_GE(browser.rows.back().presetIndex, presets.getFactoryCount());
        folder().deleteRecursively();
        // A factory preset is made current before the rescan, so the checks below can tell that
        // neither click loaded anything.
        presets.loadPreset(2);
        presets.rescanUserPresets();
        // No tick has run since the rescan, so painting, both clicks and the hover work on rows
        // that still hold the old index. Each of these paths has to check the index against the
        // manager's list before using it.
        test::renderComponent(*browser.list);
        clickRow(browser, stale, 10);
        clickRow(browser, stale, 255);
        EXPECT_EQ(presets.getCurrentIndex(), 2);
        EXPECT_TRUE(browser.settings->favourites.isEmpty());
        browser.list->mouseMove(test::mouseAt(*browser.list, {10.0f, 30.0f * stale + 5.0f}));
        EXPECT_EQ(browser.list->getTooltip(), "");
        browser.tick();
        EXPECT_EQ(browser.rows.back().label, "User") << "the tick rebuilds the rows";
    });
}

// Every text of a button or box fits its width in the look's own font: inside a button's plate,
// and for a flat tab inside the rounded mark of the selected tab (inset by 3).
void expectBrowserTextsFit(PresetBrowser& browser, const juce::String& where)
{
    auto& look = browser.getLookAndFeel();
    for (auto* button :
         {&browser.allTab, &browser.favouritesTab, &browser.recentTab, &browser.userTab,
          &browser.randomButton, &browser.previewButton, &browser.moreButton, &browser.saveButton})
    {
        // A flat tab loses 3 at each side and a plated button 4. A tab of 68 leaves 62 for its
        // text, and the preview button of 113 leaves 105.
        const int margin = button->getProperties()["flat"] ? 6 : 8;
        EXPECT_LE(textWidth(look.getTextButtonFont(*button, button->getHeight()),
                            button->getButtonText()),
                  static_cast<float>(button->getWidth() - margin))
            << where << " " << button->getButtonText();
    }
    // The preview button swaps its caption while it plays, and the loop above sees just the one on
    // show, so both words are measured here in the current language.
    for (const auto* text : {"Stop", "Preview"})
        EXPECT_LE(textWidth(look.getTextButtonFont(browser.previewButton, 30), tr(text)),
                  static_cast<float>(browser.previewButton.getWidth() - 8))
            << where << " " << tr(text);
    // Item 0 is the "any" text, which the box shows while no filter is set. Of the box's 133
    // pixels, 30 are kept free, leaving 103 for the text.
    for (auto* box : {&browser.genreBox, &browser.characterBox})
        EXPECT_LE(textWidth(look.getComboBoxFont(*box), box->getItemText(0)),
                  static_cast<float>(box->getWidth() - 30))
            << where << " " << box->getItemText(0);
    EXPECT_LE(textWidth(uiFont(13.0f), tr("Search presets...")),
              static_cast<float>(browser.search.getWidth() - 20))
        << where;
}

// Pixels brighter than the field behind them, in a box of the image.
int brightPixels(const juce::Image& image, juce::Rectangle<int> box)
{
    int bright = 0;
    // Clipping to the image keeps the loops inside it. A box wholly outside gives an empty area
    // and a count of 0.
    const auto area = box.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            bright += image.getPixelAt(x, y).getBrightness() > 0.55f ? 1 : 0;
    return bright;
}

TEST_F(PresetBrowserTest, SnapshotsOfTheOpenBrowserInBothSkinsAndLanguages)
{
    for (const auto* language : {"en", "ru", "es"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            // The language and skin are set before open(), so the editor is built in them from the
            // start and needs no rebuild.
            onMessageThread([&] { useLanguageAndSkin(language, skin); });
            auto& browser = open();
            onMessageThread([&] {
                const juce::String where = juce::String(language) + " skin " + juce::String(skin);
                auto& presets = manager();
                // A preset with a full card: description, tags and macro hints.
                int rich = 1;
                // Starts at 1 to pass over Init and stops at the first preset that fills the card.
                // If none qualifies, rich stays 1 and the snapshot is taken with that preset.
                for (int i = 1; i < static_cast<int>(presets.getPresets().size()); ++i)
                {
                    const auto& meta = presets.getPresets()[static_cast<size_t>(i)].meta;
                    if (meta.description.isNotEmpty() && !meta.genres.isEmpty() &&
                        macroHintLines(meta).size() >= 2)
                    {
                        rich = i;
                        break;
                    }
                }
                ASSERT_TRUE(presets.loadPreset(rich));
                // Makes the chosen preset a favourite so that its heart is in the picture. The
                // same call near the end of the round takes it back: the settings outlast the
                // editor, and without it the next round's toggle would switch the heart off.
                browser.settings->toggleFavourite(
                    presets.getPresets()[static_cast<size_t>(rich)].name);
                browser.tick();
                expectBrowserTextsFit(browser, where);

                const auto image = test::renderComponent(*editor);
                // The clip is the holder's rectangle in the editor, the one the layout test
                // checks, so the snapshot shows the panel without the rest of the editor.
                const auto panel = image.getClippedImage({12, 70, 300, 818});
                test::writeSnapshot(panel, "browser-" + juce::String(language) + "-skin" +
                                               juce::String(skin));
                // Inside the panel the browser starts at (26, 82) of the editor.
                const auto local = [](juce::Rectangle<int> r) { return r.translated(14, 12); };
                // The minimum counts are loose on purpose of the check: they show that something
                // bright was drawn in the area, while the exact look is left to the snapshots.
                EXPECT_GT(brightPixels(panel, local({0, 0, 272, 20})), 15) << where << " caption";
                EXPECT_GT(brightPixels(panel, local(browser.cardArea.withHeight(24))), 20)
                    << where << " the card's name";
                EXPECT_GT(brightPixels(panel, local(browser.viewport.getBounds())), 200)
                    << where << " the list";
                EXPECT_GT(brightPixels(panel, local(browser.saveButton.getBounds())), 20)
                    << where << " save";

                // The list in the flat view, for the category line under each name.
                type(browser, "a");
                test::writeSnapshot(
                    test::renderComponent(*editor).getClippedImage({12, 70, 300, 818}),
                    "browser-flat-" + juce::String(language) + "-skin" + juce::String(skin));
                browser.settings->toggleFavourite(
                    presets.getPresets()[static_cast<size_t>(rich)].name);
                // The editor goes inside the round, so the next one changes the language and skin
                // with no editor alive and open() starts afresh.
                editor.reset();
            });
        }
}

TEST_F(PresetBrowserTest, SnapshotsOfTheRandomAndMoreMenusWithEveryTextInside)
{
    for (const auto* language : {"en", "ru"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            onMessageThread([&] { useLanguageAndSkin(language, skin); });
            auto& browser = open();
            onMessageThread([&] {
                const juce::String where = juce::String(language) + " skin " + juce::String(skin);
                ASSERT_TRUE(manager().loadPreset(1));
                browser.tick();
                const auto categories = randomMenuCategories(manager().getUserCategories());
                // A category, a flat list and 5 presets shown give the random menu its fullest
                // form, and true enables the export entry of the other menu, so the longest set of
                // texts is measured.
                auto randomMenu =
                    PresetBrowser::randomMenu(browser.currentCategory(), true, 5, categories);
                auto moreMenu = PresetBrowser::moreMenu(true);
                // In the editor's look, as the browser shows them.
                randomMenu.setLookAndFeel(&browser.getLookAndFeel());
                moreMenu.setLookAndFeel(&browser.getLookAndFeel());
                // Shown inside the editor rather than in windows of their own, so they can be
                // drawn; each beside its button.
                randomMenu.showMenuAsync(juce::PopupMenu::Options()
                                             .withTargetComponent(&browser.randomButton)
                                             .withParentComponent(editor.get()));
                // The second menu is placed away from its button, 300 to the right and 260 up, to
                // keep it clear of the first. The test checks below that the two do not overlap.
                moreMenu.showMenuAsync(
                    juce::PopupMenu::Options()
                        .withTargetScreenArea(
                            editor->getLocalArea(&browser, browser.moreButton.getBounds())
                                .translated(300, -260))
                        .withParentComponent(editor.get()));
                // With a parent component set, JUCE adds the menu windows to the editor as
                // children named "menu". They are found in the order in which they were shown, so
                // windows[0] is the random menu and windows[1] the other, matching menus[] below.
                std::vector<juce::Component*> windows;
                for (auto* child : editor->getChildren())
                    if (child->getName() == "menu")
                        windows.push_back(child);
                ASSERT_EQ(windows.size(), 2u) << where;

                test::writeSnapshot(test::renderComponent(*editor),
                                    "browser-menus-" + juce::String(language) + "-skin" +
                                        juce::String(skin));

                const auto font = editor->getLookAndFeel().getPopupMenuFont();
                const juce::PopupMenu* menus[] = {&randomMenu, &moreMenu};
                for (size_t m = 0; m < 2; ++m)
                {
                    EXPECT_TRUE(editor->getLocalBounds().contains(windows[m]->getBounds()))
                        << where;
                    // Measures the entries of the menu itself. Submenus are not entered, so the
                    // category names are not covered here. Separators have no text and are
                    // skipped.
                    for (juce::PopupMenu::MenuItemIterator it(*menus[m]); it.next();)
                    {
                        const auto& item = it.getItem();
                        if (!item.isSeparator)
                            EXPECT_LE(font.getStringWidthFloat(item.text),
                                      static_cast<float>(windows[m]->getWidth()))
                                << where << " " << item.text;
                    }
                }
                EXPECT_FALSE(windows[0]->getBounds().intersects(windows[1]->getBounds())) << where;
                juce::PopupMenu::dismissAllActiveMenus();
            });
            // Lets the dismissed menus finish closing before the editor, which is their parent, is
            // destroyed in the next block.
            test::letMessageLoopRun(30);
            onMessageThread([&] { editor.reset(); });
        }
}

} // namespace
} // namespace voskar
