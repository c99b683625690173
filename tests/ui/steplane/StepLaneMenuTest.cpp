// The lane's menus as they are built for the pattern shown, and what their choices do to the
// live bank and the undo history.

#include "ui/steplane/LaneHost.h"

#include "engine/StepNote.h"

namespace voskar
{
namespace
{

using test::onMessageThread;

// Builds the lane's popup menus, reads them as flat lists of items, and applies choices by id to
// see what they do to the live pattern, the song and the undo history. Most tests skip the menu
// window and call the lane's apply methods directly; the last two open menus with real clicks, and
// the final one answers them through the modal window. A list is a snapshot, so it has to be
// rebuilt after a choice to show new ticks and enabled states. The undo list has its newest entry
// first, and setPattern leaves it empty.
struct Item
{
    int id;
    juce::String text;
    bool enabled, ticked;
};

// Every item with an id, submenus flattened, in menu order.
std::vector<Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // The true makes the iterator descend into submenus, so nested items are found by id like the
    // others.
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const auto& i = it.getItem();
        // Separators and headers carry id 0, and a menu result of 0 means dismissed, so 0 can
        // never name a choice.
        if (i.itemID != 0)
            items.push_back({i.itemID, i.text, i.isEnabled, i.isTicked});
    }
    return items;
}

// Null when no item has the id. The pointer reaches into the list passed in, so with a temporary,
// as in find(tools(), id)->ticked, it is good only until the end of that statement.
const Item* find(const std::vector<Item>& items, int id)
{
    for (const auto& i : items)
        if (i.id == id)
            return &i;
    return nullptr;
}

class StepLaneMenus : public test::LaneHost
{
protected:
    std::vector<Item> tools()
    {
        // The menu is built and read in one trip to the message thread; the items hold copies of
        // its texts and outlive it.
        return onMessageThread([this] { return itemsOf(lane->buildToolsMenu()); });
    }
    void choose(int item)
    {
        onMessageThread([&] { lane->applyToolsChoice(item); });
    }
};

TEST_F(StepLaneMenus, EuclideanItemsFollowThePatternLength)
{
    const struct
    {
        int length;
        const char* first;
        const char* last;
        int count;
    } cases[] = {
        {5, "1 / 5", "5 / 5", 5}, {40, "1 / 40", "16 / 40", 16}, {16, "1 / 16", "16 / 16", 16}};
    // The ids reserve 16 places, so a pattern of 5 steps offers 5 rhythms while one of 40 stops at
    // 16.
    for (const auto& c : cases)
    {
        setPattern([&](Pattern& p) { p.length = c.length; });
        std::vector<Item> euclid;
        for (const auto& i : tools())
            if (i.id >= lane::euclideanFirstItem && i.id < lane::euclideanFirstItem + 16)
                euclid.push_back(i);
        ASSERT_EQ(static_cast<int>(euclid.size()), c.count) << c.length;
        EXPECT_EQ(euclid.front().text, c.first);
        EXPECT_EQ(euclid.back().text, c.last);
    }
    // Relies on the last case having left the length at 16. Two hits over 16 steps fall 8 apart,
    // on indexes 0 and 8.
    choose(lane::euclideanFirstItem + 1); // 2 / 16
    EXPECT_EQ(undoSteps(), juce::StringArray("Euclidean rhythm"));
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(live().steps[s].flags & stepGate, s == 0 || s == 8 ? stepGate : 0) << s;
}

TEST_F(StepLaneMenus, CopyPasteClearAndTransposeAsUndoSteps)
{
    ASSERT_FALSE(find(tools(), lane::pasteItem)->enabled) << "nothing copied yet";
    setPattern([](Pattern& p) {
        // A slot stores the number of the knob it locks, with 0 for a free slot; each step keeps
        // its value for that slot at the same index.
        p.knobLockSlot[2] = 4;
        p.steps[6].knobValue[2] = 200;
        p.length = 12;
        p.lockedRows = lockDose;
    });
    const auto copied = live();
    choose(lane::copyItem);
    EXPECT_TRUE(undoSteps().isEmpty()) << "copying changes nothing";
    EXPECT_TRUE(find(tools(), lane::pasteItem)->enabled);

    choose(lane::clearItem);
    // Clearing keeps the length but empties every step of the array, also those past step 12.
    EXPECT_EQ(live().length, 12);
    for (const auto& s : live().steps)
        EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(live().knobLockSlot[2], 0);
    EXPECT_EQ(undoSteps(), juce::StringArray("Clear pattern"));

    choose(lane::pasteItem);
    EXPECT_TRUE(samePattern(live(), copied)) << "knob-lock slots and locks come back too";
    EXPECT_EQ(undoSteps()[0], "Paste pattern");

    // 35 is the highest note, so transposing up can change nothing and must not leave an undo
    // entry.
    setPattern([](Pattern& p) {
        for (auto& s : p.steps)
            setStepNote(s, 35);
    });
    choose(lane::transposeUpItem);
    EXPECT_TRUE(undoSteps().isEmpty()) << "every step already at the top";
    choose(lane::transposeDownItem);
    // Index 40 is on the third page, which shows that the transpose reaches beyond the 16 steps in
    // view.
    EXPECT_EQ(stepNote(live().steps[40]), 34);
    EXPECT_EQ(undoSteps(), juce::StringArray("Transpose"));

    // Shift left with the frame-free items; insert a rest at the frame even with ENTRY off.
    forgetUndo();
    setPattern([](Pattern& p) {
        p.length = 4;
        for (int i = 0; i < 4; ++i)
            setStepNote(p.steps[i], i);
    });
    // The notes 0, 1, 2, 3 become 1, 2, 3, 0: the first step wraps round to the end of the 4-step
    // length.
    choose(lane::shiftLeftItem);
    EXPECT_EQ(stepNote(live().steps[3]), 0);
    EXPECT_EQ(undoSteps(), juce::StringArray("Shift left"));

    EXPECT_FALSE(find(tools(), lane::extraRowsItem)->ticked);
    // The extra rows are a setting of the view, and the item's tick follows it.
    choose(lane::extraRowsItem);
    EXPECT_TRUE(lane->extraRowsShown());
    EXPECT_TRUE(find(tools(), lane::extraRowsItem)->ticked);
}

TEST_F(StepLaneMenus, TheLinkMenuEditsTheSongAlwaysAsAStep)
{
    // A link is pattern, repeats and transpose: the first plays pattern index 3 twice, 5 semitones
    // down.
    setBank([](PatternBankData& b) {
        b.songLength = 2;
        b.song[0] = {3, 2, -5};
        b.song[1] = {7, 1, 0};
    });
    const auto items = onMessageThread([this] { return itemsOf(lane->buildLinkMenu(0)); });
    // Pattern ids count from 0, so +15 reads "Pattern 16"; repeat ids add the count itself, and
    // transpose ids lie on both sides of their base.
    EXPECT_TRUE(find(items, lane::linkPatternItem + 3)->ticked);
    EXPECT_FALSE(find(items, lane::linkPatternItem + 2)->ticked);
    EXPECT_EQ(find(items, lane::linkPatternItem + 15)->text, "Pattern 16");
    EXPECT_TRUE(find(items, lane::linkRepeatsItem + 2)->ticked);
    EXPECT_EQ(find(items, lane::linkRepeatsItem + 16)->text, "x16");
    EXPECT_TRUE(find(items, lane::linkTransposeItem - 5)->ticked);
    EXPECT_EQ(find(items, lane::linkTransposeItem + 12)->text, "+12 st");
    EXPECT_EQ(find(items, lane::linkTransposeItem)->text, "0 st");
    EXPECT_EQ(find(items, lane::linkTransposeItem - 5)->text, "-5 st");
    EXPECT_TRUE(find(items, lane::duplicateLinkItem)->enabled);

    onMessageThread([this] { lane->applyLinkChoice(0, lane::linkPatternItem + 3); });
    EXPECT_EQ(undoSteps(), juce::StringArray("Song link")) << "the same pattern again is a step";
    onMessageThread([this] { lane->applyLinkChoice(1, lane::linkTransposeItem + 4); });
    EXPECT_EQ(bank().song[1].transpose, 4);
    onMessageThread([this] { lane->applyLinkChoice(0, lane::removeLinkItem); });
    // Removing link 0 moves the second one down, so pattern 7 is now first.
    EXPECT_EQ(bank().songLength, 1);
    EXPECT_EQ(bank().song[0].pattern, 7);

    // Duplicating needs a free place, which a song of maximum length does not have.
    setBank([](PatternBankData& b) { b.songLength = maxSongLinks; });
    const auto full = onMessageThread([this] { return itemsOf(lane->buildLinkMenu(5)); });
    EXPECT_FALSE(find(full, lane::duplicateLinkItem)->enabled);
}

TEST_F(StepLaneMenus, ValueAndChanceRowMenus)
{
    setPattern([](Pattern& p) {
        p.knobLockSlot[1] = 3;
        p.steps[2].knobValue[1] = 9;
    });
    auto items = onMessageThread([this] { return itemsOf(lane->buildValueMenu()); });
    EXPECT_EQ(find(items, 1)->text, "ACIDITY");
    EXPECT_TRUE(find(items, 1)->ticked);
    EXPECT_EQ(find(items, 3)->text, "REACTION *");
    // Item 100 clears the locks of the knob the row shows. That is knob 1 at first, and only knob
    // 3 holds a slot.
    EXPECT_FALSE(find(items, 100)->enabled) << "ACIDITY has no slot";

    // Choosing a knob only changes what the row shows, hence no undo entry; it also makes item 100
    // available.
    onMessageThread([this] { lane->applyValueChoice(3); });
    EXPECT_EQ(lane->valueRowKnob(), 3);
    EXPECT_TRUE(undoSteps().isEmpty());
    items = onMessageThread([this] { return itemsOf(lane->buildValueMenu()); });
    EXPECT_TRUE(find(items, 100)->enabled);
    onMessageThread([this] { lane->applyValueChoice(100); });
    // Clearing frees the slot and zeroes the step values kept in it.
    EXPECT_EQ(live().knobLockSlot[1], 0);
    EXPECT_EQ(live().steps[2].knobValue[1], 0);
    EXPECT_EQ(undoSteps(), juce::StringArray("Clear knob locks"));

    items = onMessageThread([this] { return itemsOf(lane->buildChanceMenu()); });
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].ticked);
    // Ids start at 1, so choice 4 is the item at index 3.
    onMessageThread([this] { lane->applyChanceChoice(4); });
    EXPECT_EQ(lane->chanceRowKind(), lane::octaveUpChance);
    items = onMessageThread([this] { return itemsOf(lane->buildChanceMenu()); });
    EXPECT_TRUE(items[3].ticked);
    EXPECT_FALSE(items[0].ticked);
}

TEST_F(StepLaneMenus, LabelsAndTheToolsButtonOpenTheirMenus)
{
    const struct
    {
        juce::Point<float> at;
        const char* what;
    } presses[] = {{{20.0f, rowY(lane::chance)}, "the CHANCE label"},
                   {centreOf(lane->toolsButton()), "the tools button"}};
    for (const auto& p : presses)
    {
        click(p.at);
        // dismissAllActiveMenus returns true only if a menu was open, so it proves the click
        // worked and also clears the way for the next press.
        EXPECT_TRUE(onMessageThread([] { return juce::PopupMenu::dismissAllActiveMenus(); }))
            << p.what;
    }
    // The knob-value row and its label exist only while the extra rows are shown.
    onMessageThread([this] { lane->applyToolsChoice(lane::extraRowsItem); });
    click({20.0f, rowY(lane::knobValue)});
    EXPECT_TRUE(onMessageThread([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
    EXPECT_TRUE(undoSteps().isEmpty());
}

// The menu that a real press opened answers as if its item were chosen: through the lane's own
// callback, as the menu window delivers it.
TEST_F(StepLaneMenus, ChoicesArriveThroughTheOpenedMenusAndNotAfterTheLaneIsGone)
{
    const auto answer = [](int item) {
        const bool open = onMessageThread([item] {
            auto* menu = juce::Component::getCurrentlyModalComponent();
            if (menu == nullptr)
                return false;
            // The result reaches the menu's callback asynchronously, so the message loop has to
            // run before anything is checked.
            menu->exitModalState(item);
            return true;
        });
        test::letMessageLoopRun(50);
        return open;
    };

    click(lane->toolsButton());
    ASSERT_TRUE(answer(lane::clearItem));
    EXPECT_EQ(undoSteps(), juce::StringArray("Clear pattern"));
    for (const auto& s : live().steps)
        EXPECT_EQ(s.flags, 0);

    click({20.0f, rowY(lane::chance)});
    ASSERT_TRUE(answer(2));
    EXPECT_EQ(lane->chanceRowKind(), lane::doseChance);

    setBank([](PatternBankData& b) { b.songLength = 1; });
    click(lane->songToggle());
    // Forgets what came before, so that the single "Song link" entry below can only come from the
    // menu.
    forgetUndo();
    click(lane::linkBox(lane->geometry().songStrip, 0, 1).getCentre());
    ASSERT_TRUE(answer(lane::linkRepeatsItem + 4));
    EXPECT_EQ(bank().song[0].repeats, 4);
    EXPECT_EQ(undoSteps(), juce::StringArray("Song link"));

    click(lane->toolsButton());
    // The one entry left is the link edit from before; a dismissed menu adds none.
    ASSERT_TRUE(answer(0)); // dismissed
    EXPECT_EQ(undoSteps().size(), 1);

    // The lane gone before the answer: nothing happens.
    forgetUndo();
    click(lane->toolsButton());
    const auto before = live();
    // The lane is destroyed while its menu waits for an answer, so the callback must not reach
    // into it. Whether a menu is still open by then is not asserted.
    onMessageThread([this] { lane.reset(); });
    answer(lane::transposeUpItem);
    EXPECT_TRUE(samePattern(live(), before));
    EXPECT_TRUE(undoSteps().isEmpty());
}

} // namespace
} // namespace voskar
