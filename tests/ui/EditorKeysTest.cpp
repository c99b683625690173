// The editor's keys: undo and redo, the page keys and Escape, the focus frames, and the
// standalone program's computer keyboard played through a keyboard of the test's own.

#include "ui/editor/ComputerKeys.h"
#include "ui/editor/SourceBar.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/MouseEvents.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

#include <set>

namespace voskar
{
namespace
{

using test::onMessageThread;
using Editor = VoskarAudioProcessorEditor;

// Plays the editor's keys from a made-up keyboard and checks the notes, octave, page, undo and
// focus that result. A test changes the Keyboard struct, then calls keyStateChanged or
// timerCallback; the editor asks its TestKeyStates what is down and sends notes to the processor's
// keyboardState, which NoteLog and notesOn read. Commands go in through keyPressed, whose result
// tells whether the editor kept the key, or through a real window's peer. All of it runs on the
// message thread. This helper sets the stored skin and the current one together, so that they
// agree when an editor opens.
void useSkin(int skin)
{
    UiSettings::shared()->setSkin(skin);
    setSkin(skin);
}

// The keys the test holds down, and whether the program has the foreground.
struct Keyboard
{
    // Note and octave keys are held in upper case, as in computerKeys::noteRow. Changing the set
    // plays nothing by itself: the editor notices at its next key event or tick.
    std::set<juce::juce_wchar> down;
    bool foreground = true;
    bool ctrlOrAlt = false;
};

// Answers from the Keyboard it was given by reference, so a change in the test shows at the next
// question. The editor owns this object but not the Keyboard, which has to outlive it.
class TestKeyStates final : public platform::KeyStates
{
public:
    explicit TestKeyStates(const Keyboard& k)
        : keyboard(k)
    {
    }
    bool isCharacterKeyDown(juce::juce_wchar c) const override { return keyboard.down.count(c); }
    bool isCtrlOrAltDown() const override { return keyboard.ctrlOrAlt; }
    bool isForeground() const override { return keyboard.foreground; }

private:
    const Keyboard& keyboard;
};

// A note is 12 * octave + 24 + key, so key 7 at octave 2 is 24 + 24 + 7 = 55. Key 16 at octave 9
// would be 148, above the highest MIDI note, 127; the expected 124 is what that key gives at
// octave 7.
TEST(ComputerKeys, NotesOfTheRowAtEveryOctave)
{
    struct Case
    {
        int key, octave, note;
    };
    const Case cases[] = {{0, 1, 36}, {16, 1, 52}, {0, 4, 72},  {16, 4, 88}, {0, 0, 24},
                          {1, 0, 25}, {7, 2, 55},  {0, 7, 108}, {16, 9, 124}};
    for (const auto& c : cases)
        EXPECT_EQ(computerKeys::noteFor(c.key, c.octave), c.note) << c.key << " " << c.octave;
    // The position in this string is the key number: A is 0, J is 11 and the semicolon is 16,
    // which makes 17 keys.
    EXPECT_EQ(juce::String(computerKeys::noteRow), "AWSEDFTGYHUJKOLP;");
}

// octaveStep keeps no state: the caller hands in the latch and stores the one returned. The latch
// stays set while Z or X is down, which limits a press to one step, and clears once both are up.
// It is also set by a press made while inactive, so a key still held when the keys become active
// again causes no late step.
TEST(ComputerKeys, OctaveKeysMoveOncePerPressAndUpwardsWhenBothAreDown)
{
    struct Case
    {
        bool z, x, latched, active;
        int change;
        bool latchedAfter;
    };
    const Case cases[] = {
        {false, true, false, true, 1, true},   {true, false, false, true, -1, true},
        {true, true, false, true, 1, true},    {false, true, true, true, 0, true},
        {false, false, true, true, 0, false},  {false, true, false, false, 0, true},
        {false, false, false, false, 0, false}};
    for (const auto& c : cases)
    {
        Keyboard keyboard;
        if (c.z)
            keyboard.down.insert('Z');
        if (c.x)
            keyboard.down.insert('X');
        // The temporary key states refer to the row's own keyboard and last until the call is
        // over, which is long enough because the result is returned by value.
        const auto step = computerKeys::octaveStep(TestKeyStates(keyboard), c.latched, c.active);
        EXPECT_EQ(step.change, c.change) << c.z << c.x << c.latched << c.active;
        EXPECT_EQ(step.latched, c.latchedAfter) << c.z << c.x << c.latched << c.active;
    }
}

// The digits follow no simple offset: 4 opens page 6, 5 opens page 5 and 6 opens page 1. Any other
// character tested gives -1, meaning no page.
TEST(ComputerKeys, DigitsOpenTheirPages)
{
    const std::pair<int, int> cases[] = {{'1', 2}, {'2', 3},  {'3', 4},  {'4', 6}, {'5', 5},
                                         {'6', 1}, {'0', -1}, {'7', -1}, {'A', -1}};
    // The digit is an int, so the message casts it back to a character; otherwise it would print
    // the code, 49 for '1'.
    for (const auto& [digit, page] : cases)
        EXPECT_EQ(computerKeys::pageForDigit(digit), page) << static_cast<char>(digit);
}

// Every note-on and note-off the editor sends to the processor's keyboard.
struct NoteLog : juce::MidiKeyboardState::Listener
{
    struct Event
    {
        bool on;
        int channel, note;
        float velocity;
    };
    // MidiKeyboardState calls its listeners during noteOn and noteOff themselves, so the events
    // can be read as soon as the editor's call returns.
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        events.push_back({true, channel, note, velocity});
    }
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        events.push_back({false, channel, note, velocity});
    }
    // In the order they were sent. Tests clear it before the step they look at, so that index 0 is
    // the first event of that step.
    std::vector<Event> events;
};

// Holds the keyboard and the log before the editor, so they are destroyed after it: the editor's
// key states refer to the one, and closing the editor can still send note-offs to the other.
class EditorKeys : public test::ProcessorTest
{
protected:
    void SetUp() override
    {
        test::ProcessorTest::SetUp();
        onMessageThread([this] {
            // The stored octave is one higher than the editor's own, so storing 2 lets an editor
            // open at octave 1, where the A key plays 36. It has to be set before the editor is
            // made.
            UiSettings::shared()->setKeysOctave(2);
            processor->keyboardState.addListener(&log);
        });
    }
    void TearDown() override
    {
        onMessageThread([this] {
            // The editor goes first, since it works on the processor and ends its held notes when
            // it closes. The listener is taken off while the processor still exists, and the focus
            // flag is reset because it is global and would carry over into the next test.
            editor.reset();
            processor->keyboardState.removeListener(&log);
            focusFramesShown = false;
        });
        test::ProcessorTest::TearDown();
    }
    // Opens the editor as the standalone program or a plug-in shows it (message thread).
    Editor& open(bool standalone)
    {
        // Creating the loop player and recorder is what makes the editor act as in the standalone
        // program, and it has to come before the editor is built. The plug-in case leaves it out.
        if (standalone)
            processor->createLoopPlayerAndRecorder();
        editor = std::make_unique<Editor>(*processor);
        // Replaces the source of key states, so the machine's real keyboard cannot affect a test.
        editor->setKeyStates(std::make_unique<TestKeyStates>(keyboard));
        // R records through the source bar; what it would tell the user in a box is kept here.
        editor->getSourceBar()->onMessage = [this](const juce::String& title, const juce::String&) {
            barMessages.add(title);
        };
        return *editor;
    }
    // Presses or releases a key and lets the editor see it, as a key event does.
    void setKey(juce::juce_wchar c, bool down)
    {
        if (down)
            keyboard.down.insert(c);
        else
            keyboard.down.erase(c);
        // The event says only that some key went down or up. Which one, the editor finds by asking
        // its key states, so the set has to be changed before this call.
        editor->keyStateChanged(down);
    }
    void tap(juce::juce_wchar c)
    {
        setKey(c, true);
        setKey(c, false);
    }
    std::vector<int> notesOn() const
    {
        std::vector<int> notes;
        // Goes through all MIDI notes from low to high, so the result is sorted and can be
        // compared with a plain list. The mask 0xffff covers the 16 channels.
        for (int note = 0; note < 128; ++note)
            if (processor->keyboardState.isNoteOnForChannels(0xffff, note))
                notes.push_back(note);
        return notes;
    }

    Keyboard keyboard;
    NoteLog log;
    std::unique_ptr<Editor> editor;
    juce::StringArray barMessages;
};

// Goes through 5 octaves of 17 keys, and each key has to produce exactly one note-on and one
// note-off with the same note and channel.
TEST_F(EditorKeys, EveryKeyPlaysItsNoteAtEveryOctaveOnChannelOneWithVelocityPointEight)
{
    onMessageThread([&] {
        auto& e = open(true);
        for (int octave = 0; octave <= 4; ++octave)
        {
            e.setKeysOctave(octave);
            for (int key = 0; key < computerKeys::numNoteKeys; ++key)
            {
                const auto c = static_cast<juce::juce_wchar>(computerKeys::noteRow[key]);
                log.events.clear();
                setKey(c, true);
                // The formula is written out here, not taken from noteFor, so the two check each
                // other: D, key 4, at octave 3 is 36 + 24 + 4 = 64.
                const int note = 12 * octave + 24 + key;
                // An ASSERT, because the lines below read the first event and there must be one.
                ASSERT_EQ(log.events.size(), 1u) << octave << " " << key;
                EXPECT_TRUE(log.events[0].on);
                EXPECT_EQ(log.events[0].note, note);
                EXPECT_EQ(log.events[0].channel, 1);
                EXPECT_FLOAT_EQ(log.events[0].velocity, 0.8f);
                e.timerCallback(); // a held key is not played again
                EXPECT_EQ(log.events.size(), 1u);
                setKey(c, false);
                ASSERT_EQ(log.events.size(), 2u);
                EXPECT_FALSE(log.events[1].on);
                EXPECT_EQ(log.events[1].note, note);
                EXPECT_EQ(log.events[1].channel, 1);
            }
        }
        // The tick polls too: keys pressed between key events still play.
        e.setKeysOctave(1);
        keyboard.down = {'A', ';'};
        e.timerCallback();
        // At octave 1 the A key is 36 and the semicolon, key 16, is 52.
        EXPECT_EQ(notesOn(), (std::vector<int>{36, 52}));
    });
}

TEST_F(EditorKeys, ZAndXMoveTheOctaveOncePerPressWithinItsLimitsAndStoreIt)
{
    onMessageThread([&] {
        auto& e = open(true);
        // The stored 2 from SetUp, less one.
        ASSERT_EQ(e.getKeysOctave(), 1);
        // Four presses from octave 1: the fourth stays at 4, the upper limit, where the button for
        // a step up is disabled as well.
        const int expectedUp[] = {2, 3, 4, 4};
        for (const int expected : expectedUp)
        {
            setKey('X', true);
            e.timerCallback(); // held: no second step
            setKey('X', false);
            EXPECT_EQ(e.getKeysOctave(), expected);
        }
        EXPECT_FALSE(e.getOctaveButton(true)->isEnabled());
        // Five presses from 4, the last of them held at the lower limit 0.
        const int expectedDown[] = {3, 2, 1, 0, 0};
        for (const int expected : expectedDown)
        {
            tap('Z');
            EXPECT_EQ(e.getKeysOctave(), expected);
            // Stored one higher than shown, so octave 0 is written as 1, and it is written at each
            // press, not when the editor closes.
            EXPECT_EQ(UiSettings::shared()->getKeysOctave(), expected + 1);
        }
        EXPECT_FALSE(e.getOctaveButton(false)->isEnabled());
        EXPECT_EQ(e.getOctaveLabel()->getText(), juce::String::fromUTF8("C0 \xe2\x80\x93 C5"));

        // Starts at octave 0. The first tick moves up to 1 and sets the latch, the second finds it
        // set. When X is released Z is still down, so the latch holds and no step down follows; it
        // clears only with Z.
        keyboard.down = {'Z', 'X'};
        e.timerCallback();
        e.timerCallback();
        setKey('X', false);
        setKey('Z', false);
        EXPECT_EQ(e.getKeysOctave(), 1) << "Z and X together move once, upwards";
        EXPECT_EQ(UiSettings::shared()->getKeysOctave(), 2);
        EXPECT_EQ(e.getOctaveLabel()->getText(), juce::String::fromUTF8("C1 \xe2\x80\x93 C6"));
    });
}

// The editor remembers which note each held key started. Working the note out again at release
// would send 48 after the octave change and leave 36 sounding.
TEST_F(EditorKeys, AKeyHeldAcrossAnOctaveChangeKeepsItsNoteUntilReleased)
{
    onMessageThread([&] {
        auto& e = open(true);
        setKey('A', true);
        EXPECT_EQ(notesOn(), std::vector<int>{36});
        tap('X');
        EXPECT_EQ(e.getKeysOctave(), 2);
        EXPECT_EQ(notesOn(), std::vector<int>{36}) << "still the old note";
        // S is key 2, so at octave 2 it plays 24 + 24 + 2 = 50, beside the 36 still held from
        // octave 1.
        setKey('S', true);
        EXPECT_EQ(notesOn(), (std::vector<int>{36, 50})) << "a new key plays the new octave";
        log.events.clear();
        setKey('A', false);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0].note, 36) << "the note-off uses the remembered note";
        // Pressed afresh, the same key takes the octave now set: 24 + 24 + 0 = 48.
        setKey('A', true);
        EXPECT_EQ(notesOn(), (std::vector<int>{48, 50}));
    });
}

TEST_F(EditorKeys, HeldKeysEndWhenTheWindowLosesTheForegroundOnCtrlOrAltAndOnClose)
{
    onMessageThread([&] {
        auto& e = open(true);
        // A, J and P are keys 0, 11 and 15, so at octave 1 they play 36, 47 and 51.
        keyboard.down = {'A', 'J', 'P'};
        e.timerCallback();
        EXPECT_EQ(notesOn(), (std::vector<int>{36, 47, 51}));

        keyboard.foreground = false;
        e.timerCallback();
        EXPECT_TRUE(notesOn().empty()) << "the foreground went elsewhere";
        tap('X');
        EXPECT_EQ(e.getKeysOctave(), 1) << "nor do the octave keys act";
        // The keys are still down, so this tick shows that they do not start again while the
        // program is in the background.
        e.timerCallback();
        EXPECT_TRUE(notesOn().empty());

        keyboard.foreground = true;
        e.timerCallback();
        EXPECT_EQ(notesOn(), (std::vector<int>{36, 47, 51})) << "the keys still down play again";
        keyboard.ctrlOrAlt = true;
        e.timerCallback();
        EXPECT_TRUE(notesOn().empty()) << "Ctrl or Alt";

        keyboard.ctrlOrAlt = false;
        e.timerCallback();
        EXPECT_EQ(notesOn().size(), 3u);
        // The test keyboard still reports all three keys as down, so the note-offs can only come
        // from the editor being closed.
        editor.reset();
        EXPECT_TRUE(notesOn().empty()) << "closing the editor";
    });
}

// Opened without loop player and recorder, the editor ignores the held key both at the tick and at
// the key event. From keyPressed, false means that the key was not used and travels on, here to
// the host.
TEST_F(EditorKeys, APlugInLeavesTheComputerKeysRAndSpaceToTheHost)
{
    onMessageThread([&] {
        auto& e = open(false);
        keyboard.down = {'A'};
        e.timerCallback();
        e.keyStateChanged(true);
        EXPECT_TRUE(notesOn().empty());
        for (const auto& key : {juce::KeyPress('a'), juce::KeyPress('r'),
                                juce::KeyPress(juce::KeyPress::spaceKey), juce::KeyPress('x')})
            EXPECT_FALSE(e.keyPressed(key)) << key.getTextDescription();
    });
}

TEST_F(EditorKeys, TheStandaloneProgramKeepsItsKeysFromOtherControls)
{
    onMessageThread([&] {
        auto& e = open(true);
        // Q is neither in the note row nor a command, so even the standalone program passes it on.
        EXPECT_FALSE(e.keyPressed(juce::KeyPress('q')));
        keyboard.down = {'A'};
        // True because the A key is reported down, not because this call plays it. Keeping the key
        // stops it from reaching other controls while it serves as a note.
        EXPECT_TRUE(e.keyPressed(juce::KeyPress('a'))) << "a note key held";
        keyboard.down.clear();
        // The R key as a Russian layout reports it, with a key code and text character that differ
        // from the Latin letter.
        const juce::KeyPress russianR(0x043a, {}, 0x043a);
        for (const auto& key :
             {juce::KeyPress('r'), russianR, juce::KeyPress(juce::KeyPress::spaceKey)})
            EXPECT_TRUE(e.keyPressed(key)) << key.getTextDescription();
        // Both R keys came within one press: one record attempt, refused without a device.
        EXPECT_EQ(barMessages, juce::StringArray("Record"));
        EXPECT_TRUE(processor->transportPlaying.load()) << "Space started the sequencer";
        // Space with Shift and R with Alt are other shortcuts and are passed on.
        EXPECT_FALSE(e.keyPressed(
            juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0)));
        EXPECT_FALSE(e.keyPressed(juce::KeyPress('r', juce::ModifierKeys::altModifier, 0)));
    });
}

TEST_F(EditorKeys, CtrlZAndCtrlYUndoAndRedoOneStepEach)
{
    onMessageThread([&] {
        auto& e = open(false);
        auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
        ASSERT_NE(cutoff, nullptr);
        const float start = cutoff->getValue();
        // Each value gets a transaction of its own. Without a new one both changes would merge
        // into a single undo step, and the first Ctrl+Z would go straight back to the start.
        for (const float value : {0.25f, 0.75f})
        {
            processor->undoManager.beginNewTransaction("Cutoff");
            cutoff->setValueNotifyingHost(value);
            processor->parameters.copyState(); // the tree writes its undo steps lazily
        }
        const juce::KeyPress undo('z', juce::ModifierKeys::ctrlModifier, 0);
        const juce::KeyPress redo('y', juce::ModifierKeys::ctrlModifier, 0);
        EXPECT_TRUE(e.keyPressed(undo));
        EXPECT_NEAR(cutoff->getValue(), 0.25f, 1e-4f);
        // A capital Z counts as the same shortcut. After two undos the value is back where it was
        // before both transactions.
        EXPECT_TRUE(e.keyPressed(juce::KeyPress('Z', juce::ModifierKeys::ctrlModifier, 0)));
        EXPECT_NEAR(cutoff->getValue(), start, 1e-4f);
        EXPECT_TRUE(e.keyPressed(redo));
        EXPECT_NEAR(cutoff->getValue(), 0.25f, 1e-4f);
        EXPECT_TRUE(e.keyPressed(redo));
        EXPECT_NEAR(cutoff->getValue(), 0.75f, 1e-4f);
        // On many layouts AltGr arrives as Ctrl+Alt and is used for typing characters, so that
        // combination must not undo.
        EXPECT_FALSE(e.keyPressed(juce::KeyPress(
            'z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier, 0)));
        EXPECT_NEAR(cutoff->getValue(), 0.75f, 1e-4f) << "Ctrl+Alt+Z is no undo";
    });
}

TEST_F(EditorKeys, CtrlZRightAfterAKnobTurnUndoesThatTurnAndCtrlYBringsItBack)
{
    onMessageThread([&] {
        auto& e = open(false);
        // At scale 1 the distances dragged below are the same in the window and on the knob.
        e.setScale(1.0f);
        test::showOnDesktop(e);
        auto* peer = e.getPeer();
        ASSERT_NE(peer, nullptr);
        auto& knob = e.findKnob("snd.flt.cutoff")->getKnob();
        auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
        // Writes out anything the tree still holds back, then empties the history, so that the
        // first undo step there is belongs to the first turn.
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();

        // Two turns upwards through the window's own mouse dispatch, a second apart.
        auto time = juce::Time::currentTimeMillis();
        // Presses at the knob's centre, moves up by 10, 20, 30 and 40 pixels, and releases there.
        // The time is captured by reference and grows with each call; the second in between keeps
        // the next press from counting as a double click.
        const auto turn = [&] {
            const auto from = e.getLocalPoint(&knob, knob.getLocalBounds().getCentre()).toFloat();
            const juce::ModifierKeys down(juce::ModifierKeys::leftButtonModifier);
            time += 1000;
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, from, down,
                                   0.0f, 0.0f, time);
            for (int step = 1; step <= 4; ++step)
                peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                                       from.translated(0.0f, -10.0f * step), down, 0.0f, 0.0f,
                                       time + 10 * step);
            // The empty modifiers mean that no button is down any more, which is how the peer
            // recognises the release.
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                                   from.translated(0.0f, -40.0f), {}, 0.0f, 0.0f, time + 60);
            return cutoff->getValue();
        };
        const float start = cutoff->getValue();
        const float first = turn();
        // The turn has to move the value clearly, or the comparisons after undo and redo could
        // hold without proving anything.
        ASSERT_GT(first, start + 0.05f);
        processor->parameters.copyState(); // what the tree's timer records in the pause
        const float second = turn();
        ASSERT_GT(second, first + 0.05f);

        // The keys at once, before the tree's timer has recorded the second turn.
        ASSERT_TRUE(peer->handleKeyPress(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)));
        EXPECT_NEAR(cutoff->getValue(), first, 1e-4f) << "only the latest turn is undone";
        ASSERT_TRUE(peer->handleKeyPress(juce::KeyPress('y', juce::ModifierKeys::ctrlModifier, 0)));
        EXPECT_NEAR(cutoff->getValue(), second, 1e-4f) << "and redo brings that one back";
    });
}

// Escape works in two stages: an open browser is closed first, and only the next press leaves the
// page for the keys view, page 0. With neither to do, the key is passed on.
TEST_F(EditorKeys, DigitsAndEscapeSwitchThePageAndCloseTheBrowser)
{
    onMessageThread([&] {
        // Set before the editor is built, which opens on the page the processor holds.
        processor->page = 0;
        auto& e = open(false);
        const juce::KeyPress escape(juce::KeyPress::escapeKey);
        EXPECT_FALSE(e.keyPressed(escape)) << "on the keys view with the browser closed";
        EXPECT_EQ(e.getCurrentPage(), 0);

        const std::pair<int, int> digits[] = {{'1', 2}, {'2', 3}, {'3', 4},
                                              {'4', 6}, {'5', 5}, {'6', 1}};
        for (const auto& [digit, page] : digits)
        {
            // Shift does not stop a digit from switching pages, while Ctrl does, as the check with
            // '2' below shows.
            EXPECT_TRUE(e.keyPressed(juce::KeyPress(digit, juce::ModifierKeys::shiftModifier, 0)));
            EXPECT_EQ(e.getCurrentPage(), page);
            EXPECT_EQ(processor->page.load(), page);
            EXPECT_TRUE(e.getPageTab(page)->getToggleState());
        }
        EXPECT_FALSE(e.keyPressed(juce::KeyPress('2', juce::ModifierKeys::ctrlModifier, 0)));
        EXPECT_FALSE(e.keyPressed(juce::KeyPress('7')));
        // Still page 1 from the digit 6: the two refused keys changed nothing.
        EXPECT_EQ(e.getCurrentPage(), 1);

        e.setBrowserShown(true);
        EXPECT_TRUE(e.keyPressed(escape));
        EXPECT_FALSE(e.isBrowserShown()) << "the first Escape closes the browser";
        EXPECT_EQ(e.getCurrentPage(), 1);
        EXPECT_TRUE(e.keyPressed(escape));
        EXPECT_EQ(e.getCurrentPage(), 0) << "the second shows the keys view";
        e.setBrowserShown(true);
        EXPECT_TRUE(e.keyPressed(escape));
        EXPECT_FALSE(e.isBrowserShown()) << "on the keys view it closes the browser";
        // Going to the keys view does not overwrite the last page, which is still the one shown
        // before it.
        EXPECT_EQ(e.getLastPage(), 1);
    });
}

TEST_F(EditorKeys, TabShowsTheFocusFramesInBothSkinsAndAClickEndsThem)
{
    for (int skin = 0; skin < numSkins; ++skin)
        onMessageThread([&] {
            useSkin(skin);
            auto& e = open(false);
            e.setScale(1.0f);
            test::showOnDesktop(e);
            // A cast to a reference throws if the control is of another type, so the test cannot
            // go on with a null pointer.
            auto& knob = dynamic_cast<RotaryControl&>(*e.getControlsById().at("snd.flt.cutoff"));
            knob.getKnob().grabKeyboardFocus();
            ASSERT_TRUE(knob.getKnob().hasKeyboardFocus(false));
            const auto area = e.getLocalArea(&knob, knob.getLocalBounds()).expanded(8);
            // Taken with the knob already focused, so the later difference is the frame that Tab
            // switches on and not the focus itself. The area reaches 8 pixels beyond the control
            // to take in a frame drawn around it.
            const auto before = test::renderComponent(e).getClippedImage(area);

            ASSERT_FALSE(focusFramesShown);
            EXPECT_FALSE(e.keyPressed(juce::KeyPress(juce::KeyPress::tabKey)))
                << "Tab goes on to move the focus";
            EXPECT_TRUE(focusFramesShown);
            const auto framed = test::renderComponent(e).getClippedImage(area);
            EXPECT_GT(test::inkBetween(before, framed).pixels, 40) << "skin " << skin;
            test::SnapshotSheet sheet(2 * area.getWidth() + 30, area.getHeight() + 20,
                                      palette::background);
            sheet.add(before);
            sheet.add(framed);
            test::writeSnapshot(sheet.image(), "focus-frame-skin" + juce::String(skin));

            // A click anywhere in the editor ends them, through the framework's own dispatch.
            auto* peer = e.getPeer();
            ASSERT_NE(peer, nullptr);
            const auto at = e.getLocalPoint(e.getOpenPanelButton(), juce::Point<int>(4, 4));
            // A press with the left button, then a release with no button, at a point 4 pixels
            // inside the panel button and given in the editor's coordinates.
            for (const int mods : {int(juce::ModifierKeys::leftButtonModifier), 0})
                peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at.toFloat(),
                                       juce::ModifierKeys(mods), 0.0f, 0.0f,
                                       juce::Time::currentTimeMillis());
            EXPECT_FALSE(focusFramesShown);
            // Closed before skin 0 returns, so the next round opens a new editor in its own skin.
            editor.reset();
            useSkin(0);
        });
}

TEST_F(EditorKeys, NothingTypedIntoATextFieldPlaysSwitchesPagesOrUndoes)
{
    onMessageThread([&] {
        // Page 2 is not the page the digit 3 would open, which is 4, so a digit that slipped
        // through would show.
        processor->page = 2;
        auto& e = open(true);
        test::showOnDesktop(e);
        keyboard.down = {'A'};
        e.timerCallback();
        EXPECT_EQ(notesOn(), std::vector<int>{36});

        // A local component in the editor's canvas. It is destroyed at the end of this block,
        // while the editor still exists, and removes itself from its parent then.
        juce::TextEditor field;
        e.getCanvas().addAndMakeVisible(field);
        field.setBounds(400, 10, 200, 30);
        field.grabKeyboardFocus();
        ASSERT_TRUE(field.hasKeyboardFocus(false));
        // The tick is what notices the new focus and ends the note, as no key event has come.
        e.timerCallback();
        EXPECT_TRUE(notesOn().empty()) << "the held key ends when a text field takes the focus";
        setKey('S', true);
        EXPECT_TRUE(notesOn().empty());

        // Gives undo something to take back. Without a recorded step Ctrl+Z would leave the value
        // alone anyway, and the check for 0.9 would prove nothing.
        processor->undoManager.beginNewTransaction("Cutoff");
        processor->parameters.getParameter("snd.flt.cutoff")->setValueNotifyingHost(0.9f);
        processor->parameters.copyState();
        for (const auto& key :
             {juce::KeyPress('a'), juce::KeyPress('3'), juce::KeyPress('r'),
              juce::KeyPress(juce::KeyPress::spaceKey), juce::KeyPress(juce::KeyPress::escapeKey),
              juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)})
            EXPECT_FALSE(e.keyPressed(key)) << key.getTextDescription();
        EXPECT_EQ(e.getCurrentPage(), 2);
        EXPECT_NEAR(processor->parameters.getParameter("snd.flt.cutoff")->getValue(), 0.9f, 1e-4f);

        e.grabKeyboardFocus();
        e.timerCallback();
        // A was down throughout and S was pressed while the field had the focus. Both are still
        // held, so both start now: 36 and 36 + 2 = 38.
        EXPECT_EQ(notesOn(), (std::vector<int>{36, 38})) << "the field lost the focus";
    });
}

// The focus is on a button beside the editor, and the keys enter through the window's peer. They
// still have to reach the editor, although it is neither the focused component nor a parent of it.
TEST_F(EditorKeys, TheStandaloneWindowPassesKeysTypedElsewhereInIt)
{
    onMessageThread([&] {
        auto& e = open(true);
        juce::Component window;
        juce::TextButton other("other");
        other.setWantsKeyboardFocus(true);
        // The extra 100 pixels hold the button next to the editor, not on top of it.
        window.setSize(e.getWidth() + 100, e.getHeight());
        window.addAndMakeVisible(other);
        other.setBounds(e.getWidth(), 0, 100, 30);
        window.addAndMakeVisible(e);
        test::showOnDesktop(window);
        other.grabKeyboardFocus();
        ASSERT_TRUE(other.hasKeyboardFocus(false));

        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        EXPECT_TRUE(peer->handleKeyPress(juce::KeyPress('3')));
        EXPECT_EQ(e.getCurrentPage(), 4);
        keyboard.down = {'K'};
        // The peer passes on only that a key went down; the editor then finds K, key 12, in its
        // key states and plays 36 + 12 = 48.
        peer->handleKeyUpOrDown(true);
        EXPECT_EQ(notesOn(), std::vector<int>{48});

        // The editor leaves the window and is destroyed while the window lives on. From the reset
        // onwards the reference e is no longer valid, and a key sent to the window must find no
        // trace of the editor.
        window.removeChildComponent(&e);
        editor.reset();
        EXPECT_TRUE(notesOn().empty());
        EXPECT_FALSE(peer->handleKeyPress(juce::KeyPress('3'))) << "the editor is gone";
    });
}

} // namespace
} // namespace voskar
