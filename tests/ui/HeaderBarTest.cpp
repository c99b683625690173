// The header bar on a real processor with an empty user preset folder: preset stepping, the
// caption and its tooltips, the preset menu, saving, compare and copy, bypass, the lights, the
// layout, its place in the editor, and snapshots in both skins, English and Russian.

#include "ui/editor/HeaderBar.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/CustomLookAndFeel.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include "presets/UserPresetFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;
using test::useLanguageAndSkin;

// Checks the header bar at two levels: its model functions through plain tables of input and
// result, and the component itself through clicks, ticks and real dialogs. A change in the
// processor or the preset manager reaches the bar's texts and lights on tick(), which the tests
// call themselves, so that no result waits for a timer. Checks of the undo history first flush the
// parameter tree with copyState(), since parameter changes are otherwise recorded later. Language
// and skin are shared by the whole process, so the fixture sets them before each test and puts
// them back afterwards.
class HeaderBarTest : public test::UserPresetTest
{
protected:
    void SetUp() override
    {
        test::tolerateWindowPropertyErrors(); // the save dialog and the failure box are real
                                              // windows
        test::UserPresetTest::SetUp();
        onMessageThread([this] {
            // Comes before the bar is built, because the bar makes its texts in the language that
            // is current at that moment.
            useLanguageAndSkin("en", 0);
            header = std::make_unique<HeaderBar>(*processor);
            // The design size: the same width and height the editor gives its own header bar, and
            // the one the layout test's numbers hold for.
            header->setBounds(0, 0, 1416, 54);
        });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The bar is built on *processor, so it goes before the base fixture's TearDown. A
            // test may already have reset it, as the save dialog test does; a second reset does
            // nothing.
            header.reset();
            useLanguageAndSkin("en", 0);
        });
        test::UserPresetTest::TearDown();
    }

    // A click as the button delivers it (through the message loop), then one tick.
    void click(juce::Button& button)
    {
        onMessageThread([&] { button.triggerClick(); });
        // triggerClick() posts the click as a message, so the tick is a call of its own that comes
        // after it. In the same call the tick would run first and show the state before the click.
        onMessageThread([&] { header->tick(); });
    }
    // Records what the tree has not yet recorded, then forgets every step.
    void clearUndo()
    {
        onMessageThread([this] {
            // Pending parameter values are written to the tree first. Without this they would be
            // recorded after the clearing and turn up as a step the test did not make.
            processor->parameters.copyState();
            processor->undoManager.clearUndoHistory();
        });
    }
    // The name of the transaction that undo() would take back next, or an empty string when there
    // is none.
    juce::String undoName()
    {
        return onMessageThread([this] {
            processor->parameters.copyState(); // what the tree's timer would record later
            return processor->undoManager.getUndoDescription();
        });
    }
    // Does not tick, so a test can look at the bar between the change and the next tick.
    void setValue(const juce::String& id, float value)
    {
        onMessageThread([&] { test::setParameter(*processor, id, value); });
    }
    // The raw value is in the parameter's own unit (Hz for the cutoff) and atomic, so it is read
    // without the message thread. The id must exist: an unknown one gives a null pointer, which is
    // dereferenced here.
    float valueOf(const juce::String& id)
    {
        return processor->parameters.getRawParameterValue(id)->load();
    }

    std::unique_ptr<HeaderBar> header;
};

// Stepping wraps at both ends, and no current preset (-1) steps as if index 0 were current. Of 5
// presets, next from -1 therefore gives 1 and previous gives 4. With a single preset the result is
// 0 in either direction, and with none it is -1.
TEST(PresetStepping, PreviousAndNextIndices)
{
    struct Case
    {
        int current, count;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {-1, 0, true, -1}, {0, 0, false, -1}, // nothing to load
        {-1, 1, true, 0},  {0, 1, true, 0},   {0, 1, false, 0}, {-1, 1, false, 0}, {-1, 5, true, 1},
        {0, 5, true, 1},   {3, 5, true, 4},   {4, 5, true, 0},  {-1, 5, false, 4}, {0, 5, false, 4},
        {1, 5, false, 0},  {4, 5, false, 3},  {0, 2, true, 1},  {1, 2, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steppedPresetIndex(c.current, c.count, c.forward), c.expected)
            << c.current << " of " << c.count << (c.forward ? " next" : " previous");
}

TEST_F(HeaderBarTest, PreviousAndNextStepThroughTheWholeListAsOneUndoStepEach)
{
    const int count = static_cast<int>(manager().getPresets().size());
    // With at least four presets the indices 0, 1, 2 and count - 1 used below are all different,
    // so a wrong step cannot land on the expected one by chance.
    ASSERT_GT(count, 3);
    struct Case
    {
        int from;
        HeaderIcon::Which button;
        int to;
    };
    // The same rules as in the index table above, here through the real buttons: from the last
    // preset next wraps to 0, and from 0 or from no preset previous goes to the last.
    const Case cases[] = {
        {-1, HeaderIcon::next, 1},
        {0, HeaderIcon::next, 1},
        {count - 1, HeaderIcon::next, 0},
        {-1, HeaderIcon::previous, count - 1},
        {0, HeaderIcon::previous, count - 1},
        {2, HeaderIcon::previous, 1},
    };
    for (const auto& c : cases)
    {
        onMessageThread([&] {
            // A sound of no preset, so that every load changes something.
            test::setParameter(*processor, "snd.flt.cutoff", 4321.0f);
            // Moves the current index without loading a sound. The name "x" is a marker: if the
            // click did not load, the caption would not match the expected preset's name.
            manager().setCurrent(c.from, "x");
            processor->parameters.copyState();
            // With the history empty, the name read after the click can only come from the step
            // that the click made.
            processor->undoManager.clearUndoHistory();
        });
        click(header->button(c.button));
        EXPECT_EQ(manager().getCurrentIndex(), c.to) << c.from;
        EXPECT_EQ(header->getPresetName().getButtonText(), manager().getPresetName(c.to));
        EXPECT_EQ(undoName(), "Load Preset");
    }

    // Init goes to index 0 from wherever the list stands, and is recorded under the same name as
    // any other load.
    onMessageThread([&] { manager().setCurrent(5, "x"); });
    click(header->button(HeaderIcon::init));
    EXPECT_EQ(manager().getCurrentIndex(), 0);
    EXPECT_EQ(undoName(), "Load Preset");
}

TEST_F(HeaderBarTest, DirtyCaptionAndTooltipsFollowOnTheNextTick)
{
    auto& name = header->getPresetName();
    // Loading alone leaves the caption as it was; the tick in the same call brings the bar up to
    // date before the checks.
    onMessageThread([&] {
        manager().loadPreset(2);
        header->tick();
    });
    const auto loaded = manager().getPresetName(2);
    EXPECT_EQ(name.getButtonText(), loaded);
    EXPECT_EQ(name.getTooltip(), "Browse presets");
    EXPECT_EQ(name.getTitle(), "Preset");
    EXPECT_EQ(header->getCompare().getTooltip(),
              "Compare two settings: press to switch between A and B");
    EXPECT_EQ(header->getCopy().getTooltip(), "Copy these settings to the other side");
    EXPECT_EQ(header->getLight(false).getTooltip(), "MIDI note activity");
    EXPECT_EQ(header->getLight(true).getTooltip(), "Audio output activity");
    EXPECT_EQ(header->button(HeaderIcon::init).getTooltip(),
              "Reset to the Init preset. The session settings stay as they are");

    // Any change of the sound after a load counts as a modification, which the caption shows as
    // two spaces and a star after the name.
    setValue("snd.flt.cutoff", 1234.0f);
    EXPECT_EQ(name.getButtonText(), loaded) << "only the tick writes the caption";
    onMessageThread([&] { header->tick(); });
    EXPECT_EQ(name.getButtonText(), loaded + "  *");
    EXPECT_EQ(name.getTooltip(), "Preset modified - click to browse or save");

    onMessageThread([&] {
        EXPECT_TRUE(manager().saveUserPreset("Mine", {}));
        header->tick();
    });
    EXPECT_EQ(name.getButtonText(), "Mine") << "saving clears the mark";

    setValue("snd.flt.cutoff", 800.0f);
    // One call covers both ticks: the first shows the mark on the saved preset, the second shows
    // that a load replaces the name and removes the mark together.
    onMessageThread([&] {
        header->tick();
        EXPECT_EQ(name.getButtonText(), "Mine  *");
        manager().loadPreset(1);
        header->tick();
    });
    EXPECT_EQ(name.getButtonText(), manager().getPresetName(1)) << "loading clears the mark";
    EXPECT_EQ(name.getTooltip(), "Browse presets");

    onMessageThread([&] {
        useLanguageAndSkin("ru", 0);
        // A new bar, built after the switch, since the fixture's own was made in English. The
        // language stays Russian at the end of this test; TearDown sets it back.
        HeaderBar russian(*processor);
        EXPECT_EQ(russian.getPresetName().getTooltip(), tr("Browse presets"));
        // Guards the check above: if the text had no translation, tr() would return the English
        // text and the comparison would pass without showing anything.
        EXPECT_NE(tr("Browse presets"), "Browse presets");
    });
}

// A preset with just the three fields that the menu model tests need; the rest keeps its defaults.
Preset listed(const juce::String& name, const juce::String& category, bool factory)
{
    Preset preset;
    preset.name = name;
    preset.category = category;
    preset.isFactory = factory;
    return preset;
}

// Categories appear in the order in which they first occur in the list, each with its count, and
// an empty category is shown as "Other". Item ids are the list index plus 1, which leaves 0 free
// for a dismissed menu: "Deep" at index 1 has id 2 and "Round" at index 4 has id 5.
TEST(PresetMenuModelTest, CategoriesInFirstOrderUserListAndActions)
{
    // A plain TEST has no fixture to set the language, so it does so itself.
    onMessageThread([] { setLanguage("en"); });
    const std::vector<Preset> presets{
        listed("Init", "Init", true),
        listed("Deep", "Bass", true),
        listed("Odd", "", true),
        listed("Sharp", "Lead", true),
        listed("Round", "Bass", true),
        listed("Mine", "User", false),
        listed("Sub", "User / Live", false),
    };
    // Index 4 is "Round", so both that item and its category "Bass" are to be ticked.
    const auto model = presetMenuModel(presets, 4);
    EXPECT_EQ(model.factoryHeader, "Factory");
    EXPECT_EQ(model.userHeader, "User");
    ASSERT_EQ(model.factory.size(), 4u);
    const char* titles[] = {"Init  (1)", "Bass  (2)", "Other  (1)", "Lead  (1)"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(model.factory[i].title, titles[i]);
        EXPECT_EQ(model.factory[i].ticked, i == 1) << "the current preset's category";
    }
    ASSERT_EQ(model.factory[1].items.size(), 2u);
    EXPECT_EQ(model.factory[1].items[0].id, 2);
    EXPECT_EQ(model.factory[1].items[1].id, 5);
    EXPECT_TRUE(model.factory[1].items[1].ticked);
    EXPECT_FALSE(model.factory[1].items[0].ticked);
    EXPECT_EQ(model.factory[2].items[0].text, "Odd");

    ASSERT_EQ(model.user.size(), 2u) << "one flat list, whatever the subfolder";
    EXPECT_EQ(model.user[0].id, 6);
    EXPECT_EQ(model.user[1].text, "Sub");
    ASSERT_EQ(model.actions.size(), 2u);
    // The ids of the two actions lie far above those of the presets, so one result number can tell
    // an action from a preset.
    EXPECT_EQ(model.actions[0].id, 10001);
    EXPECT_EQ(model.actions[0].text, "Save Preset As...");
    EXPECT_EQ(model.actions[1].id, 10002);
    EXPECT_EQ(model.actions[1].text, "Rescan User Presets");

    // Index 6 is the user preset "Sub". A tick in the flat user list must leave every factory
    // category without one.
    const auto userTicked = presetMenuModel(presets, 6);
    EXPECT_TRUE(userTicked.user[1].ticked);
    for (const auto& category : userTicked.factory)
        EXPECT_FALSE(category.ticked);

    // The first five entries are all factory presets, and -1 means that none is current. The user
    // section then holds one disabled placeholder row, so it is not empty; its id of -1 matches no
    // preset and no action.
    const auto factoryOnly = presetMenuModel({presets.begin(), presets.begin() + 5}, -1);
    ASSERT_EQ(factoryOnly.user.size(), 1u);
    EXPECT_EQ(factoryOnly.user[0].id, -1);
    EXPECT_EQ(factoryOnly.user[0].text, "(no user presets yet)");
    EXPECT_FALSE(factoryOnly.user[0].enabled);

    onMessageThread([&] {
        setLanguage("ru");
        const auto russian = presetMenuModel(presets, 4);
        EXPECT_EQ(russian.factory[1].title, tr("Bass") + "  (2)");
        EXPECT_NE(tr("Bass"), "Bass");
        EXPECT_EQ(russian.factory[1].items[0].text, "Deep") << "preset names stay English";
        EXPECT_EQ(russian.actions[0].text, tr("Save Preset As..."));
        // Put back by hand: without a fixture, the next test in the process would otherwise start
        // in Russian.
        setLanguage("en");
    });
}

TEST_F(HeaderBarTest, PresetMenuResults)
{
    onMessageThread([&] {
        manager().setCurrent(3, "x");
        header->presetMenuChosen(0);
        EXPECT_EQ(manager().getCurrentIndex(), 3) << "0 is a dismissed menu";
        // Id n stands for index n - 1, so the size itself is still the last preset and size + 1 is
        // the first id without one. Such an id can arrive if the list shrinks while the menu is
        // open.
        header->presetMenuChosen(static_cast<int>(manager().getPresets().size()) + 1);
        EXPECT_EQ(manager().getCurrentIndex(), 3) << "an index that is gone is refused";
        // Id 3 loads index 2, the same offset by one as in the menu model.
        header->presetMenuChosen(3);
        EXPECT_EQ(manager().getCurrentIndex(), 2);
    });
    writePreset("Later.vskpreset", "Later");
    // Counted after the file is on disk, so the growth by one below shows that the rescan found it
    // and not the writing.
    const auto before = manager().getPresets().size();
    onMessageThread([&] { header->presetMenuChosen(rescanUserPresetsId); });
    EXPECT_EQ(manager().getPresets().size(), before + 1);
}

// The proposal depends on where the preset stands: indices below the factory count get " Copy"
// added, while a user preset or a sound outside the list (-1) keeps its name. With 10 factory
// presets, index 9 is the last to be renamed and index 10 the first to be kept.
TEST(HeaderBarModelTest, SaveProposalAndActivityLevels)
{
    onMessageThread([] { setLanguage("en"); });
    EXPECT_EQ(proposedPresetName("Acid", 0, 10), "Acid Copy");
    EXPECT_EQ(proposedPresetName("Acid", 9, 10), "Acid Copy");
    EXPECT_EQ(proposedPresetName("Mine", 10, 10), "Mine") << "a user preset keeps its name";
    EXPECT_EQ(proposedPresetName("Restored", -1, 10), "Restored");

    EXPECT_EQ(presetCaption("Acid", true), "Acid  *");
    EXPECT_EQ(presetCaption("Acid", false), "Acid");

    struct Level
    {
        float peak, level;
    };
    // The level is linear in decibels from -60 dB (0) to -12 dB (1) and is clamped outside that
    // range. A peak of 0.0158489 is -36 dB, so (-36 + 60) / 48 = 0.5; 0.251189 is -12 dB and gives
    // 1. A peak of 0 has no finite decibel value and must still give 0.
    const Level levels[] = {{0.0f, 0.0f},       {1.0e-6f, 0.0f},   {0.001f, 0.0f},
                            {0.0158489f, 0.5f}, {0.251189f, 1.0f}, {4.0f, 1.0f}};
    for (const auto& l : levels)
        EXPECT_NEAR(activityLevel(l.peak), l.level, 1.0e-4f) << l.peak;
}

TEST_F(HeaderBarTest, SaveDialogProposesAndSavesUnderTheTypedName)
{
    onMessageThread([&] {
        // Index 1 is a factory preset, so the dialog is expected to propose its name with " Copy"
        // added.
        manager().loadPreset(1);
        header->savePreset();
    });
    const auto factoryName = manager().getPresetName(1);
    onMessageThread([&] {
        // The bar hands out no pointer to its dialog, so the test finds it as the current modal
        // component.
        auto* dialog =
            dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getName(), "Save Preset");
        auto* field = dialog->getTextEditor("name");
        EXPECT_EQ(field->getText(), factoryName + " Copy");
        EXPECT_TRUE(field->hasKeyboardFocus(false)) << "the name field has the focus";
        EXPECT_EQ(field->getHighlightedRegion(), juce::Range<int>(0, field->getTotalNumChars()))
            << "with the proposed name selected";
        // Typed at once, through the window's own key dispatch: the name replaces the proposal
        // and Return saves.
        auto* peer = dialog->getPeer();
        ASSERT_NE(peer, nullptr);
        // The spaces around the name are typed on purpose: the field keeps them, and the save has
        // to trim them. Each character is sent as both key code and text character, as a real key
        // press would be.
        for (const auto c : juce::String("  Night Acid  "))
            peer->handleKeyPress(juce::KeyPress(static_cast<int>(c), {}, c));
        EXPECT_EQ(field->getText(), "  Night Acid  ");
        peer->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    });
    // Return ends the modal state, but the answer reaches the header bar through the message loop,
    // so the loop must run before the result is checked.
    test::letMessageLoopRun(50);
    EXPECT_EQ(manager().getCurrentName(), "Night Acid") << "trimmed, saved and selected";
    // User presets come after the factory ones in the list, so an index from the factory count
    // upwards shows that the new preset is a user one.
    EXPECT_GE(manager().getCurrentIndex(), manager().getFactoryCount());
    EXPECT_TRUE(folder().getChildFile("Night Acid.vskpreset").existsAsFile());
    EXPECT_EQ(onMessageThread([] { return juce::Component::getCurrentlyModalComponent(); }),
              nullptr)
        << "the dialog is gone";

    // A user preset is proposed as it is; Cancel saves nothing.
    const auto count = manager().getPresets().size();
    onMessageThread([&] { header->savePreset(); });
    onMessageThread([&] {
        auto* dialog =
            dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTextEditorContents("name"), "Night Acid");
        // Changes the text before cancelling, so that a save made by mistake would add a preset
        // and change the count.
        dialog->getTextEditor("name")->setText("Other");
        dialog->exitModalState(0);
    });
    test::letMessageLoopRun(50);
    EXPECT_EQ(manager().getPresets().size(), count);

    // The header bar gone before the answer: nothing happens.
    onMessageThread([&] { header->savePreset(); });
    onMessageThread([&] {
        // The bar goes while its dialog is still open. The dialog must outlive it and be able to
        // answer without reaching the destroyed bar.
        header.reset();
        auto* dialog =
            dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(dialog, nullptr);
        dialog->getTextEditor("name")->setText("Orphan");
        // 1 is the answer that saves, together with a valid name, so the missing bar is the one
        // reason left for nothing to be stored.
        dialog->exitModalState(1);
    });
    test::letMessageLoopRun(50);
    EXPECT_EQ(manager().getPresets().size(), count);
    // The list alone would not show a file that was written but not yet scanned, so the folder is
    // checked as well.
    EXPECT_FALSE(folder().getChildFile("Orphan.vskpreset").existsAsFile());
}

TEST_F(HeaderBarTest, InitUndoneShowsThePreviousPresetModifiedAndSaveProposesFromIt)
{
    onMessageThread([&] {
        manager().loadPreset(2);
        // A transaction of its own keeps the cutoff change apart from the preset load before it.
        processor->undoManager.beginNewTransaction("Cutoff");
        test::setParameter(*processor, "snd.flt.cutoff", 2345.0f);
    });
    const auto name = manager().getPresetName(2);
    click(header->button(HeaderIcon::init));
    EXPECT_EQ(header->getPresetName().getButtonText(), "Init");
    // Undoing Init brings back more than the sound: the earlier preset's name returns too, still
    // marked as modified because of the cutoff change made after it was loaded.
    click(header->button(HeaderIcon::undo));
    EXPECT_EQ(header->getPresetName().getButtonText(), name + "  *");
    EXPECT_EQ(header->getPresetName().getTooltip(), "Preset modified - click to browse or save");

    onMessageThread([&] { header->savePreset(); });
    onMessageThread([&] {
        auto* dialog =
            dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(dialog, nullptr);
        // The proposal comes from the restored preset and not from Init. It ends in " Copy"
        // because that preset, at index 2, is a factory one.
        EXPECT_EQ(dialog->getTextEditorContents("name"), name + " Copy");
        dialog->exitModalState(0);
    });
    test::letMessageLoopRun(50);
}

TEST_F(HeaderBarTest, AFailedSaveShowsTheUserFolder)
{
    // Calls the dialog's handler directly, with the saving answer and a name of spaces. Nothing is
    // left of that name after trimming, so the save fails without any need for a folder that
    // cannot be written.
    onMessageThread([&] { header->saveDialogClosed(1, "   "); });
    test::letMessageLoopRun(50);
    onMessageThread([&] {
        auto* box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getName(), "Save Preset");
        // The message ends with the folder's full path, so the user can see where the save was
        // attempted.
        EXPECT_TRUE(box->getDescription().endsWith(getUserPresetFolder().getFullPathName()));
        EXPECT_TRUE(
            box->getDescription().startsWith("Save Preset. The preset could not be saved to\n"));
        // Closes the box, which would otherwise stay the current modal component and be found by
        // the next test that looks for a dialog.
        box->exitModalState(0);
    });
    test::letMessageLoopRun(50);
}

TEST_F(HeaderBarTest, CompareSwitchesSidesAndCopyFillsTheOtherWithoutAStep)
{
    auto& compare = header->getCompare();
    auto& copy = header->getCopy();
    EXPECT_EQ(compare.getButtonText(), "A");
    EXPECT_EQ(copy.getButtonText(), "A > B");

    setValue("snd.flt.cutoff", 500.0f);
    // Leaves 500 Hz on side A and moves to side B. The later value on side A shows whether the
    // copy replaced it.
    click(compare);
    EXPECT_EQ(manager().getCompareSide(), 1);
    EXPECT_EQ(compare.getButtonText(), "B");
    EXPECT_EQ(copy.getButtonText(), "B > A");

    setValue("snd.flt.cutoff", 2000.0f);
    // Removes the steps made so far, so that canUndo() below answers for the copy alone.
    clearUndo();
    click(copy);
    EXPECT_FLOAT_EQ(valueOf("snd.flt.cutoff"), 2000.0f) << "copy changes no sound";
    EXPECT_EQ(manager().getCompareSide(), 1);
    EXPECT_FALSE(onMessageThread([&] {
        // Flushed before asking: a change that the copy had left waiting in the parameters would
        // otherwise go unnoticed here.
        processor->parameters.copyState();
        return processor->undoManager.canUndo();
    })) << "copy is no undo step";

    // Moves side B on after the copy. The sides now hold 2000 Hz (A, copied) and 3000 Hz (B), so
    // the next switch shows which one is loaded, and that the copy did not follow later changes.
    setValue("snd.flt.cutoff", 3000.0f);
    clearUndo();
    click(compare);
    EXPECT_EQ(manager().getCompareSide(), 0);
    EXPECT_EQ(compare.getButtonText(), "A");
    EXPECT_EQ(copy.getButtonText(), "A > B");
    EXPECT_NEAR(valueOf("snd.flt.cutoff"), 2000.0f, 1.0f) << "side A holds the copied sound";
    EXPECT_EQ(undoName(), "Compare");
    onMessageThread([&] { processor->undoManager.undo(); });
    EXPECT_NEAR(valueOf("snd.flt.cutoff"), 3000.0f, 1.0f) << "one step back to side B's sound";
}

TEST_F(HeaderBarTest, BypassTurnsRedWithItsTooltipAndFollowsTheParameterBothWays)
{
    auto& bypass = header->button(HeaderIcon::bypass);
    // Paints the button alone on black and counts the pixels close to the warning red. This checks
    // what is really drawn, where litColour is just a setting.
    const auto redPixels = [&] {
        return onMessageThread([&] {
            // Moves the button to the origin at the size of the image; its position in the bar
            // does not matter to this test.
            bypass.setBounds(0, 0, 36, 36);
            const auto image =
                test::renderPainter(36, 36, juce::Colours::black, [&](juce::Graphics& g) {
                    bypass.paintEntireComponent(g, true);
                });
            int count = 0;
            for (int y = 0; y < 36; ++y)
                for (int x = 0; x < 36; ++x)
                    if (test::colourDistance(image.getPixelAt(x, y), juce::Colour(0xffff3b4e)) < 60)
                        ++count;
            return count;
        });
    };
    // The icon is lit while the instrument sounds, so the normal state is lit in the accent
    // colour, not dark.
    EXPECT_TRUE(bypass.isLit());
    EXPECT_EQ(bypass.litColour, palette::accentFallout);
    EXPECT_EQ(bypass.getTooltip(), "Bypass: silence the instrument");
    EXPECT_EQ(redPixels(), 0);

    setValue("main.bypass", 1.0f);
    // The parameter was changed from outside the bar, as a host's automation would do; the button
    // takes it over on the tick.
    onMessageThread([&] { header->tick(); });
    EXPECT_TRUE(bypass.getToggleState());
    EXPECT_EQ(bypass.litColour, juce::Colour(0xffff3b4e));
    EXPECT_EQ(bypass.getTooltip(),
              "Bypass is on: nothing is heard. Click to turn the sound back on.");
    EXPECT_GT(redPixels(), 10);

    clearUndo();
    // The other direction: the click writes the parameter, and the tick inside click() then brings
    // the colour back. The history was cleared before, so the step named below is the click's own.
    click(bypass);
    EXPECT_LT(valueOf("main.bypass"), 0.5f) << "the click turns the parameter off";
    EXPECT_EQ(bypass.litColour, palette::accentFallout);
    EXPECT_EQ(undoName(), "Bypass");
}

TEST_F(HeaderBarTest, UndoRedoFavouriteAndLights)
{
    auto& undo = header->button(HeaderIcon::undo);
    auto& redo = header->button(HeaderIcon::redo);
    clearUndo();
    // The enabled state of undo and redo is refreshed by the tick, so an emptied history shows
    // only after it.
    onMessageThread([&] { header->tick(); });
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());

    click(header->button(HeaderIcon::next));
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    // Noted before the second load. The undo has to come back to this sound, while the redo after
    // it returns to preset 0 and uses up the redo history.
    const auto loaded = valueOf("snd.flt.cutoff");
    onMessageThread([&] { manager().loadPreset(0); }); // a different sound to undo from
    click(undo);
    EXPECT_TRUE(redo.isEnabled());
    EXPECT_NEAR(valueOf("snd.flt.cutoff"), loaded, 0.5f);
    click(redo);
    EXPECT_FALSE(redo.isEnabled());

    // A knob turn the tree has not recorded yet is what undo takes back.
    const auto before = valueOf("snd.flt.cutoff");
    clearUndo();
    onMessageThread([&] {
        processor->undoManager.beginNewTransaction("ACIDITY");
        // Picks a value that is sure to differ from the current one: above 1000 Hz it takes 600,
        // otherwise 1500, so at least 400 Hz lie between them. A fixed value could equal the
        // loaded one, and then there would be nothing to undo.
        test::setParameter(*processor, "snd.flt.cutoff", before > 1000.0f ? 600.0f : 1500.0f);
    });
    // There is no copyState() before this click on purpose: the button itself has to get the
    // waiting change recorded before it undoes.
    click(undo);
    EXPECT_NEAR(valueOf("snd.flt.cutoff"), before, 0.5f);

    auto& heart = header->button(HeaderIcon::favourite);
    // Favourites are kept by preset name in the shared settings. The second click below removes
    // the entry again, so the settings are left as they were found.
    const auto name = manager().getCurrentName();
    EXPECT_FALSE(heart.isLit());
    click(heart);
    EXPECT_TRUE(UiSettings::shared()->isFavourite(name));
    EXPECT_TRUE(heart.isLit());
    click(heart);
    EXPECT_FALSE(UiSettings::shared()->isFavourite(name));
    EXPECT_FALSE(heart.isLit());

    // -36 dB on the second channel alone, which by the activity scale is a level of 0.5. A light
    // that read just the first channel would miss it.
    processor->outputPeak[1] = 0.0158489f;
    processor->midiActivity = 1.0f;
    onMessageThread([&] { header->tick(); });
    EXPECT_NEAR(header->getLight(true).getLevel(), 0.5f, 0.01f) << "the louder channel";
    EXPECT_NEAR(header->getLight(false).getLevel(), 1.0f, 0.01f);
    processor->midiActivity = 0.0f;
    processor->loopPeak = 0.0f;
    // With no activity left, a single tick takes the MIDI light to exactly 0.
    onMessageThread([&] { header->tick(); });
    EXPECT_EQ(header->getLight(false).getLevel(), 0.0f);
}

TEST_F(HeaderBarTest, LayoutAtDesignSizeAndWhenTooNarrow)
{
    onMessageThread([&] {
        struct Row
        {
            const char* what;
            juce::Rectangle<int> got, expected;
        };
        // Each row gives x, y, width and height at 1416 by 54. The outer margins are 12 on every
        // side: browse starts at 12, bypass ends at 1368 + 36 = 1404, and the 30 high buttons end
        // at 42. The previous button ends at 62 + 40 = 102, exactly where the name begins.
        const Row rows[] = {
            {"browse", header->button(HeaderIcon::browse).getBounds(), {12, 12, 36, 30}},
            {"previous", header->button(HeaderIcon::previous).getBounds(), {62, 12, 40, 30}},
            {"name", header->getPresetName().getBounds(), {102, 12, 246, 30}},
            {"favourite", header->button(HeaderIcon::favourite).getBounds(), {352, 18, 22, 18}},
            {"next", header->button(HeaderIcon::next).getBounds(), {378, 12, 36, 30}},
            {"save", header->button(HeaderIcon::save).getBounds(), {419, 15, 30, 24}},
            {"title", header->titleArea, {462, 12, 360, 30}},
            {"compare", header->getCompare().getBounds(), {832, 14, 34, 26}},
            {"copy", header->getCopy().getBounds(), {870, 14, 52, 26}},
            {"init", header->button(HeaderIcon::init).getBounds(), {1046, 12, 36, 30}},
            {"undo", header->button(HeaderIcon::undo).getBounds(), {1090, 12, 36, 30}},
            {"redo", header->button(HeaderIcon::redo).getBounds(), {1134, 12, 36, 30}},
            {"midi", header->getLight(false).getBounds(), {1182, 12, 36, 30}},
            {"out", header->getLight(true).getBounds(), {1218, 12, 46, 30}},
            {"settings", header->button(HeaderIcon::settings).getBounds(), {1280, 12, 36, 30}},
            {"help", header->button(HeaderIcon::help).getBounds(), {1324, 12, 36, 30}},
            {"bypass", header->button(HeaderIcon::bypass).getBounds(), {1368, 12, 36, 30}},
        };
        for (const auto& row : rows)
            EXPECT_EQ(row.got, row.expected) << row.what << " " << row.got.toString();

        // Sizes no host should ask for, down to a width below the left margin of 12 and a height
        // below the 42 that the buttons need. Widths and heights may shrink to 0 but must not
        // become negative.
        for (const int width : {300, 60, 10})
        {
            header->setSize(width, 20);
            for (auto* child : header->getChildren())
            {
                EXPECT_GE(child->getWidth(), 0) << width;
                EXPECT_GE(child->getHeight(), 0) << width;
            }
            EXPECT_GE(header->titleArea.getWidth(), 0);
        }
        header->setSize(300, 54);
        // The name is the part that gives way: once the fixed buttons have taken their share of
        // 300, nothing is left for it.
        EXPECT_EQ(header->getPresetName().getWidth(), 0) << "the fixed parts come first";
    });
}

TEST_F(HeaderBarTest, TheEditorPlacesTicksAndConnectsItsHeaderBar)
{
    // This editor has a header bar of its own besides the fixture's. click() ticks the fixture's
    // bar, so what is checked on the editor after a click does not come from that tick.
    std::unique_ptr<VoskarAudioProcessorEditor> editor;
    onMessageThread([&] { editor = std::make_unique<VoskarAudioProcessorEditor>(*processor); });
    onMessageThread([&] {
        auto* bar = editor->getHeaderBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getBounds(), juce::Rectangle<int>(12, 8, 1416, 54));
        EXPECT_EQ(bar->getParentComponent(), &editor->getCanvas());
        // The title area, moved by the bar's offset of (12, 8), has its centre at 12 + 462 + 180 =
        // 654 and 8 + 12 + 15 = 35. The button has the same centre: 549 + 105 and 15 + 20.
        EXPECT_EQ(editor->getMutateButton()->getBounds(), juce::Rectangle<int>(549, 15, 210, 40))
            << "MUTATE sits in the title area";

        manager().loadPreset(3);
        // Called directly, so the test does not depend on when the editor's timer next fires.
        editor->timerCallback();
        EXPECT_EQ(bar->getPresetName().getButtonText(), manager().getPresetName(3))
            << "the editor's tick reaches the header bar";

        EXPECT_FALSE(editor->isBrowserShown());
        EXPECT_FALSE(bar->isBrowserOpen());
    });
    click(editor->getHeaderBar()->button(HeaderIcon::browse));
    onMessageThread([&] {
        EXPECT_TRUE(editor->isBrowserShown());
        EXPECT_TRUE(editor->getHeaderBar()->isBrowserOpen());
    });
    // The same button closes the browser again.
    click(editor->getHeaderBar()->button(HeaderIcon::browse));
    EXPECT_FALSE(editor->isBrowserShown());
    // Help has nothing to show yet and settings goes to the editor's menu: neither may fail.
    click(editor->getHeaderBar()->button(HeaderIcon::help));
    click(editor->getHeaderBar()->button(HeaderIcon::settings));

    onMessageThread([&] {
        // Both change at once while the editor is open; it notices on its next tick and builds its
        // contents anew.
        useLanguageAndSkin("ru", 1);
        editor->timerCallback(); // the rebuild
        // The header bar is asked for again after the rebuild, since a pointer from before it may
        // be to a bar that is gone.
        ASSERT_NE(editor->getHeaderBar(), nullptr);
        EXPECT_EQ(editor->getHeaderBar()->button(HeaderIcon::undo).getTooltip(), tr("Undo"));
        EXPECT_EQ(editor->getMutateButton()->getBounds(), juce::Rectangle<int>(549, 15, 210, 40));
        editor.reset();
    });
}

TEST_F(HeaderBarTest, SnapshotsInBothSkinsAndLanguagesWithTextsInTheirBoxes)
{
    for (const auto* language : {"en", "ru", "es"})
        for (int skin = 0; skin < numSkins; ++skin)
            onMessageThread([&] {
                useLanguageAndSkin(language, skin);
                // The last factory preset with a changed cutoff, so that the caption carries the
                // modified mark and the picture shows the longer form.
                manager().loadPreset(manager().getFactoryCount() - 1);
                test::setParameter(*processor, "snd.flt.cutoff", 900.0f);
                processor->outputPeak[0] = 0.2f;
                // Declared before the bar, so that it is destroyed after it: a component must not
                // outlive the look it uses.
                CustomLookAndFeel look;
                HeaderBar bar(*processor);
                bar.setLookAndFeel(&look);
                bar.setBounds(0, 0, 1416, 54);
                bar.tick();
                const auto name = bar.getPresetName().getButtonText();
                EXPECT_TRUE(name.endsWith("  *"));

                const auto image =
                    test::renderPainter(1416, 54, palette::background, [&](juce::Graphics& g) {
                        bar.paintEntireComponent(g, true);
                    });
                const auto where = juce::String(language) + " skin " + juce::String(skin);
                test::writeSnapshot(image, "header-bar-" + juce::String(language) + "-skin" +
                                               juce::String(skin));

                // The preset name's ink lies inside its button, the field shows behind it.
                auto& nameButton = bar.getPresetName();
                const auto withName = image;
                // Set on the button directly and without a tick, which would write the caption
                // back. The two pictures then differ by the name alone, and their difference is
                // its ink.
                nameButton.setButtonText({});
                const auto withoutName =
                    test::renderPainter(1416, 54, palette::background, [&](juce::Graphics& g) {
                        bar.paintEntireComponent(g, true);
                    });
                const auto ink = test::inkBetween(withName, withoutName);
                // Guards the next check: without any ink, empty bounds would say nothing about
                // where the text lies.
                EXPECT_GT(ink.pixels, 20) << where;
                EXPECT_TRUE(nameButton.getBounds().contains(ink.bounds))
                    << where << " " << ink.bounds.toString();
                // Put back because the width check below reads the text from the button.
                nameButton.setButtonText(name);

                // Measured in the font that the look picks for each button's height. These are the
                // texts that change while the bar is in use.
                for (auto* text : {&bar.getPresetName(), &bar.getCompare(), &bar.getCopy()})
                    EXPECT_LE(textWidth(look.getTextButtonFont(*text, text->getHeight()),
                                        text->getButtonText()),
                              static_cast<float>(text->getWidth()))
                        << where << " " << text->getButtonText();
                // Every factory preset's name fits, with the modified mark.
                for (const auto& preset : manager().getPresets())
                    EXPECT_LE(textWidth(look.getTextButtonFont(nameButton, nameButton.getHeight()),
                                        presetCaption(preset.name, true)),
                              static_cast<float>(nameButton.getWidth()))
                        << preset.name;
                // Each light's whole label shows right of its dot: its ink spans the width of
                // the whole text (a letter left out would end it a letter earlier) and stays
                // inside the light.
                for (auto* light : {&bar.getLight(false), &bar.getLight(true)})
                {
                    const auto full = light->label;
                    const auto with = test::renderComponent(*light);
                    // The same two-picture method as for the name: rendering with and without the
                    // label leaves only the label's ink.
                    light->label = {};
                    const auto ink = test::inkBetween(with, test::renderComponent(*light)).bounds;
                    light->label = full;
                    const float width = textWidth(light->labelFont(), full);
                    EXPECT_LE(width, static_cast<float>(light->getWidth()) - ActivityLed::labelLeft)
                        << where << " " << full;
                    // The ink may end up to 1.5 pixels before the measured width, which leaves
                    // room for the blank edge of the last letter and for rounding.
                    EXPECT_GE(static_cast<float>(ink.getRight()),
                              ActivityLed::labelLeft + width - 1.5f)
                        << where << " " << full << " " << ink.toString();
                    EXPECT_GE(ink.getX(), static_cast<int>(ActivityLed::labelLeft)) << full;
                    EXPECT_LE(ink.getRight(), light->getWidth()) << where << " " << full;
                }
                if (juce::String(language) == "en")
                {
                    // The lights four times as large, to read the labels.
                    const auto lights = bar.getLight(false).getBounds().getUnion(
                        bar.getLight(true).getBounds());
                    const auto crop = image.getClippedImage(lights);
                    test::writeSnapshot(crop.rescaled(crop.getWidth() * 4, crop.getHeight() * 4,
                                                      juce::Graphics::lowResamplingQuality),
                                        "header-lights-skin" + juce::String(skin));
                }
                // The point (110, 20) lies in the name's rectangle, which spans 102 to 348 across
                // and 12 to 42 down, so plain background there would mean that the field was not
                // painted.
                EXPECT_GT(test::colourDistance(image.getPixelAt(110, 20), palette::background), 0)
                    << "the recessed field behind the name";
                bar.setLookAndFeel(nullptr);
            });
}

// Turns the finished popup into one line of text per row and compares it with the expected list,
// so order, ids, ticks and the disabled state are covered together.
TEST(PresetPopupMenu, FollowsTheModelItemByItem)
{
    onMessageThread([] { setLanguage("en"); });
    const std::vector<Preset> presets{listed("Init", "Init", true), listed("Deep", "Bass", true),
                                      listed("Round", "Bass", true), listed("Mine", "User", false)};
    const auto menu = presetPopupMenu(presetMenuModel(presets, 2));
    juce::StringArray top;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        // A row that only opens a submenu has the id 0, which is why the category rows below start
        // with "0".
        juce::String row = item.isSectionHeader ? "header " + item.text
                           : item.isSeparator   ? juce::String("separator")
                                                : juce::String(item.itemID) + " " + item.text;
        if (item.subMenu != nullptr)
        {
            row += " [";
            // Inside the brackets are the ids of the submenu, with a star after a ticked one: "[2
            // 3*]" is "Deep" and the current "Round", at index 2. The space after the last id is
            // trimmed off before the bracket closes.
            for (juce::PopupMenu::MenuItemIterator inner(*item.subMenu); inner.next();)
                row +=
                    juce::String(inner.getItem().itemID) + (inner.getItem().isTicked ? "* " : " ");
            row = row.trimEnd() + "]";
        }
        if (item.isTicked)
            row += " ticked";
        if (!item.isEnabled)
            row += " disabled";
        top.add(row);
    }
    // Joined into one string, so that a failure prints both menus in full.
    EXPECT_EQ(top.joinIntoString("\n"),
              juce::StringArray({"header Factory", "0 Init  (1) [1]", "0 Bass  (2) [2 3*] ticked",
                                 "header User", "4 Mine", "separator", "10001 Save Preset As...",
                                 "10002 Rescan User Presets"})
                  .joinIntoString("\n"));
}

TEST_F(HeaderBarTest, TheShownMenuInBothSkinsAndLanguagesAndADismissChangesNothing)
{
    for (const auto* language : {"en", "ru"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            CustomLookAndFeel look;
            // Lives outside the lambdas because all three calls use it: to count, to find the new
            // window and to see it gone.
            int before = 0;
            onMessageThread([&] {
                useLanguageAndSkin(language, skin);
                // The look exists before the skin is switched, so its colours are applied after
                // the switch.
                look.applyColours();
                header->setLookAndFeel(&look);
                manager().loadPreset(3);
                before = juce::Desktop::getInstance().getNumComponents();
                header->showPresetMenu();
            });
            // The menu is shown asynchronously; its window is checked after the loop has had time
            // to put it up.
            test::letMessageLoopRun(100);
            onMessageThread([&] {
                auto& desktop = juce::Desktop::getInstance();
                ASSERT_EQ(desktop.getNumComponents(), before + 1);
                // Desktop components are indexed from 0, so with one window added to the earlier
                // ones, the last index equals the old count.
                auto* window = desktop.getComponent(before);
                ASSERT_NE(window, nullptr);
                EXPECT_GE(window->getWidth(), header->getPresetName().getWidth());
                test::writeSnapshot(window->createComponentSnapshot(window->getLocalBounds()),
                                    "header-preset-menu-" + juce::String(language) + "-skin" +
                                        juce::String(skin));
                juce::PopupMenu::dismissAllActiveMenus();
            });
            // Dismissing also needs the loop: the window goes, and the menu's result is delivered,
            // after this call returns.
            test::letMessageLoopRun(100);
            onMessageThread([&] {
                EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), before);
                EXPECT_EQ(manager().getCurrentIndex(), 3) << "a dismissed menu loads nothing";
                // The header belongs to the fixture and outlives this look, so it has to let go of
                // it before the loop body ends.
                header->setLookAndFeel(nullptr);
            });
        }
}

TEST_F(HeaderBarTest, SaveDialogSnapshotsInBothSkinsAndLanguages)
{
    for (const auto* language : {"en", "ru"})
        for (int skin = 0; skin < numSkins; ++skin)
        {
            CustomLookAndFeel look;
            onMessageThread([&] {
                useLanguageAndSkin(language, skin);
                look.applyColours();
                header->setLookAndFeel(&look);
                manager().loadPreset(1);
                header->savePreset();
            });
            onMessageThread([&] {
                auto* dialog =
                    dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
                ASSERT_NE(dialog, nullptr);
                // The dialog is a window of its own, so it does not inherit the look from the bar
                // as a child would; it has to be given it.
                EXPECT_EQ(&dialog->getLookAndFeel(), &look) << "the editor's look";
                EXPECT_EQ(dialog->getName(), tr("Save Preset"));
                auto* name = dialog->getTextEditor("name");
                ASSERT_NE(name, nullptr);
                // Translated texts can change the dialog's layout, so the field is checked to lie
                // inside the window in each language.
                EXPECT_TRUE(dialog->getLocalBounds().contains(name->getBounds()));
                EXPECT_EQ(dialog->getNumButtons(), 2);
                test::writeSnapshot(dialog->createComponentSnapshot(dialog->getLocalBounds()),
                                    "header-save-dialog-" + juce::String(language) + "-skin" +
                                        juce::String(skin));
                // Cancels, so that no preset is written and the next round can find its own dialog
                // as the modal one.
                dialog->exitModalState(0);
            });
            test::letMessageLoopRun(50);
            // A call of its own, so that it still runs when an ASSERT has left the lambda above
            // early; the header must not keep a look that is about to be destroyed.
            onMessageThread([&] { header->setLookAndFeel(nullptr); });
        }
}

} // namespace
} // namespace voskar
