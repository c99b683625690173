// Step entry, live recording, knob recording and the song strip, on a real editor: notes come
// through the processor's played-step queue as the audio thread leaves them, the sequencer's
// position through its telemetry, knob turns from the main view's own knobs.

#include "ui/steplane/LaneHost.h"

#include "engine/StepNote.h"
#include "ui/toolkit/Knob.h"
#include "ui/toolkit/ParameterControls.h"

#include <atomic>
#include <functional>

namespace voskar
{
namespace
{

using test::onMessageThread;

class StepLaneRecording : public test::LaneHost
{
protected:
    // Turns the knob by real mouse events through the editor: move, press, drag, release. Positive
    // pixels drag upwards, as y falls towards the top. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void turnCutoffKnob(float pixels)
    {
        auto& knob =
            dynamic_cast<RotaryControl&>(*editor->getControlsById().at("snd.flt.cutoff")).getKnob();
        const auto at = onMessageThread([&] {
            return editor->getLocalArea(&knob, knob.getLocalBounds()).getCentre().toFloat();
        });
        ASSERT_FALSE(onMessageThread([&] {
            return editor->getLocalArea(lane.get(), lane->getLocalBounds()).toFloat().contains(at);
        })) << "the lane covers the knob";
        // Sets this turn apart in time from the mouse events before it.
        clock += 1000;
        sendToEditor(at, {});
        sendToEditor(at, juce::ModifierKeys::leftButtonModifier);
        sendToEditor(at.translated(0.0f, -pixels), juce::ModifierKeys::leftButtonModifier);
        sendToEditor(at.translated(0.0f, -pixels), {});
        // The parameter tree takes changed values over from a timer. copyState() does it at once,
        // so the turn is in the undo history before the next tick looks for moved knobs.
        onMessageThread([this] { processor->parameters.copyState(); }); // the tree's timer
    }
    // Gives -1 when the knob has no slot in the pattern, 0 when it has one but this step holds no
    // lock, and otherwise 1 to 255. A parameter value v is stored as round(v * 254) + 1, so 0.5
    // becomes 128.
    int lockAt(int step, uint8_t knobId, int pattern = 0) const
    {
        const int slot = lane::findKnobSlot(live(pattern), knobId);
        return slot < 0 ? -1 : live(pattern).steps[step].knobValue[slot];
    }
};

TEST_F(StepLaneRecording, StepEntryWritesTheFramedStepAndMovesTheFrameOn)
{
    setValue("main.accentThreshold", 90.0f);
    setPattern([](Pattern& p) { p.length = 20; });
    queueNote(50, 100);
    tick();
    EXPECT_TRUE(undoSteps().isEmpty()) << "with ENTRY off the queue is dropped";

    click(lane->entryToggle());
    // The page has to be chosen before the cell: column 3 on page index 1 is step index 16 + 3 =
    // 19, the last of the 20.
    click(lane->pageButton(1));
    click(cell(3, lane::pitch)); // step 20, the last one
    ASSERT_EQ(lane->entryFrameStep(), 19);
    // The rows depend on their order, as each note goes where the previous one left the frame: 19,
    // then 0 by wrapping at length 20, then 1. Offsets count from note 36: 48 gives 12, while 20
    // and 80 would give -16 and 44 and are held to -12 and 35. Velocity 90 meets the threshold and
    // sets the dose, 89 does not.
    const struct
    {
        int note, velocity, step, offset;
        bool dose;
        int frameAfter;
    } notes[] = {{48, 90, 19, 12, true, 0}, {20, 89, 0, -12, false, 1}, {80, 127, 1, 35, true, 2}};
    for (const auto& n : notes)
    {
        queueNote(n.note, n.velocity);
        tick();
        const auto& s = live().steps[n.step];
        EXPECT_EQ(stepNote(s), n.offset) << n.note;
        EXPECT_EQ((s.flags & stepDose) != 0, n.dose) << n.note;
        // The mask checks two things at once: the gate is set and a tie is not.
        EXPECT_EQ(s.flags & (stepGate | stepTie), stepGate) << n.note;
        EXPECT_EQ(lane->entryFrameStep(), n.frameAfter) << n.note;
        EXPECT_EQ(lane->getStepPage(), 0) << "the frame wrapped to step 1 on page 1";
    }
    EXPECT_EQ(undoSteps(), juce::StringArray({"Step entry", "Step entry", "Step entry"}));
    EXPECT_FALSE(lane->followsPlayingPage());

    // A frame beyond a pattern made shorter writes into its last step.
    click(cell(10, lane::pitch));
    setPattern([](Pattern& p) { p.length = 5; });
    queueNote(43, 60);
    tick();
    EXPECT_EQ(stepNote(live().steps[4]), 7);
    EXPECT_EQ(lane->entryFrameStep(), 0);
}

TEST_F(StepLaneRecording, LiveNotesOfOneRunAreOneUndoStepInThePatternThatPlayed)
{
    click(lane->entryToggle());
    const auto shownBefore = live(0);
    playing(true, 5, 2);
    // The last two arguments are the pattern and step the note was played at. They decide where it
    // is written, not the sequencer's current position: steps 9 and 63 get their notes while it
    // stands at 5.
    queueNote(40, 100, 2, 5);
    queueNote(43, 50, 2, 9);
    tick();
    queueNote(31, 110, 2, 63);
    tick();
    EXPECT_EQ(stepNote(live(2).steps[5]), 4);
    EXPECT_EQ(live(2).steps[5].flags & stepDose, stepDose);
    EXPECT_EQ(stepNote(live(2).steps[9]), 7);
    EXPECT_EQ(live(2).steps[9].flags & stepDose, 0);
    EXPECT_EQ(stepNote(live(2).steps[63]), -5);
    EXPECT_TRUE(samePattern(live(0), shownBefore))
        << "the pattern shown is not the one that played";
    EXPECT_EQ(undoSteps(), juce::StringArray("Live recording"));

    playing(false);
    // The lane learns of the stop only by a tick. Without this one the two runs would follow each
    // other unseen, and the last note would join the first undo step.
    tick();
    playing(true, 0, 2);
    queueNote(45, 100, 2, 0);
    tick();
    EXPECT_EQ(undoSteps(), juce::StringArray({"Live recording", "Live recording"}))
        << "a new run is a new step";
    onMessageThread([this] { processor->undoManager.undo(); });
    // The undo takes back the second run alone: step 5 keeps its 4 from the first, and step 0
    // loses the offset 45 - 36 = 9.
    EXPECT_EQ(stepNote(live(2).steps[5]), 4);
    EXPECT_NE(stepNote(live(2).steps[0]), 9);
}

TEST_F(StepLaneRecording, KnobLocksJoinTheTransactionOfTheKnobTurnThatMadeThem)
{
    click(lane->knobToggle());
    tick(); // arms: the first look only takes the values
    turnCutoffKnob(30.0f);
    tick();
    EXPECT_EQ(lane::findKnobSlot(live(), 1), -1) << "a knob turned while the sequencer stands";

    // The knob was moved before the start. The first tick of the run must not take that old move
    // for a recorded one.
    playing(true, 3, 0);
    tick();
    EXPECT_EQ(lane::findKnobSlot(live(), 1), -1) << "starting writes only later moves";
    forgetUndo();

    turnCutoffKnob(40.0f);
    tick();
    const float first = processor->parameters.getParameter("snd.flt.cutoff")->getValue();
    // The value is read back from the parameter instead of being worked out from the pixels, so
    // the test does not depend on how far the knob turns for a given drag.
    EXPECT_EQ(lockAt(3, 1), juce::roundToInt(first * 254.0f) + 1);
    EXPECT_EQ(lane->valueRowKnob(), 1);

    playing(true, 5, 0);
    turnCutoffKnob(-70.0f);
    tick();
    const float second = processor->parameters.getParameter("snd.flt.cutoff")->getValue();
    EXPECT_EQ(lockAt(5, 1), juce::roundToInt(second * 254.0f) + 1);

    // The take's first write opens its own step; later writes join the step of the knob turn
    // that made them, so one undo takes back a turn with the locks it wrote.
    const auto steps = undoSteps();
    // The three steps are the first turn, the take's opening write, and the second turn with its
    // lock. The outer two carry the knob's own name, the middle one the name of the recording.
    ASSERT_EQ(steps.size(), 3) << steps.joinIntoString(" | ");
    EXPECT_EQ(steps[1], "Knob recording");
    EXPECT_EQ(steps[0], steps[2]);
    EXPECT_EQ(steps[0], "ACIDITY");
    onMessageThread([this] { processor->undoManager.undo(); });
    // The result is 0 and not -1: the knob keeps its slot, since the lock on step 3 is still
    // there.
    EXPECT_EQ(lockAt(5, 1), 0);
    EXPECT_EQ(lockAt(3, 1), juce::roundToInt(first * 254.0f) + 1);
    EXPECT_NEAR(processor->parameters.getParameter("snd.flt.cutoff")->getValue(), first, 1e-4f);

    // Another pattern playing: nothing goes into the one shown.
    playing(true, 7, 4);
    turnCutoffKnob(20.0f);
    tick();
    EXPECT_EQ(lockAt(7, 1), 0);

    // Switching KNOB off ends the take.
    click(lane->knobToggle());
    playing(true, 8, 0);
    turnCutoffKnob(20.0f);
    tick();
    EXPECT_EQ(lockAt(8, 1), 0);
}

TEST_F(StepLaneRecording, AFifthKnobWithFourSlotsInUseIsIgnored)
{
    setPattern([](Pattern& p) {
        // Slots are taken by knob ids 2 and up, each with a value on step 12, so none of them
        // counts as free. The cutoff, id 1, finds neither a slot of its own nor an empty one.
        for (int slot = 0; slot < knobLockSlots; ++slot)
        {
            p.knobLockSlot[slot] = static_cast<uint8_t>(slot + 2);
            p.steps[12].knobValue[slot] = 100;
        }
    });
    click(lane->knobToggle());
    playing(true, 2, 0);
    tick();
    const auto before = live();
    turnCutoffKnob(50.0f);
    tick();
    EXPECT_TRUE(samePattern(live(), before));
    EXPECT_EQ(undoSteps(), juce::StringArray("ACIDITY")) << "only the knob's own step";
}

TEST_F(StepLaneRecording, TheSongStripFollowsSeqSongAndItsUndoWithinOneTick)
{
    EXPECT_TRUE(lane->geometry().songStrip.isEmpty());
    click(lane->songToggle());
    EXPECT_FALSE(lane->geometry().songStrip.isEmpty()) << "the click lays the lane out at once";
    EXPECT_GE(processor->parameters.getRawParameterValue("seq.song")->load(), 0.5f);

    onMessageThread([this] {
        // The switch must reach the tree before undo() is called, otherwise there would be no step
        // for it to take back. The lane then sees the changed parameter on the next tick.
        processor->parameters.copyState(); // the tree records the switch
        processor->undoManager.undo();
    });
    tick();
    EXPECT_TRUE(lane->geometry().songStrip.isEmpty());
    onMessageThread([this] { processor->undoManager.redo(); });
    tick();
    ASSERT_FALSE(lane->geometry().songStrip.isEmpty());

    // The add box appends the pattern shown.
    setValue("seq.pattern", 4.0f);
    setBank([](PatternBankData& b) { b.songLength = 0; });
    const auto strip = lane->geometry().songStrip;
    // linkBox() takes the box index and the number of links. An index equal to that number is the
    // add box, so it moves from box 0 to box 1 after the first click.
    click(lane::linkBox(strip, 0, 0).getCentre());
    ASSERT_EQ(bank().songLength, 1);
    EXPECT_EQ(bank().song[0].pattern, 3);
    EXPECT_EQ(undoSteps(), juce::StringArray("Song link"));
    click(lane::linkBox(strip, 1, 1).getCentre());
    EXPECT_EQ(bank().songLength, 2);

    // A link opens its menu and adds nothing.
    forgetUndo();
    click(lane::linkBox(strip, 0, 2).getCentre());
    EXPECT_TRUE(undoSteps().isEmpty());
    // The call returns true only if a menu was open, which proves that the click opened one. It
    // also closes it, so that it does not outlive the test.
    EXPECT_TRUE(onMessageThread([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
}

// Counts the paints of the window area it covers, as the framework repaints whatever lies
// under a region asked for.
struct PaintCounter : juce::Component
{
    // The counter lies over the lane and must let the clicks through to it.
    PaintCounter() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics&) override { ++paints; }
    // Atomic, because paint() runs on the message thread while the test resets and reads the count
    // from its own.
    std::atomic<int> paints{0};
};

TEST_F(StepLaneRecording, TheTickRepaintsTheLaneWhenItsBankIsReplacedBehindIt)
{
    PaintCounter counter;
    onMessageThread([&] {
        editor->getCanvas().addAndMakeVisible(counter);
        counter.setBounds(lane->getBounds());
    });
    const auto paintsOfATick = [&] {
        // The first wait lets paints already asked for finish before the count is reset. The
        // second gives the repaint requested by the tick time to arrive, as painting happens later
        // through the message loop.
        test::letMessageLoopRun(100);
        counter.paints = 0;
        tick();
        test::letMessageLoopRun(150);
        return counter.paints.load();
    };
    setPattern([](Pattern& p) { p.steps[1].flags = static_cast<uint8_t>(p.steps[1].flags & ~stepDose); });
    paintsOfATick(); // the first tick takes in what the lane shows
    EXPECT_EQ(paintsOfATick(), 0) << "nothing changed";

    click(cell(1, lane::dose));
    ASSERT_TRUE(live().steps[1].flags & stepDose);
    paintsOfATick();

    struct Change
    {
        const char* what;
        std::function<void()> change;
        bool accentAfter;
    };
    // Each change builds on the state the one before it left: the undo takes back the click's
    // dose, the redo restores it, and the new bank clears it without any undo step.
    const Change changes[] = {
        {"an undo", [&] { onMessageThread([&] { processor->undoManager.undo(); }); }, false},
        {"a redo", [&] { onMessageThread([&] { processor->undoManager.redo(); }); }, true},
        {"a bank a restored state publishes",
         [&] { setPattern([](Pattern& p) { p.steps[1].flags = static_cast<uint8_t>(p.steps[1].flags & ~stepDose); }); }, false},
    };
    for (const auto& c : changes)
    {
        c.change();
        ASSERT_EQ((live().steps[1].flags & stepDose) != 0, c.accentAfter) << c.what;
        EXPECT_GT(paintsOfATick(), 0) << c.what;
        // A second tick must be quiet again, which shows that the lane remembers the bank it has
        // drawn and does not repaint at each tick.
        EXPECT_EQ(paintsOfATick(), 0) << "after " << c.what;
    }
    // The counter lives on the test's stack, so it is taken off the canvas on the message thread
    // before it goes out of scope.
    onMessageThread([&] { editor->getCanvas().removeChildComponent(&counter); });
}

TEST_F(StepLaneRecording, ThePageFollowsThePlayingStepUntilAPageIsChosen)
{
    setPattern([](Pattern& p) { p.length = 64; });
    playing(true, 37, 0);
    tick();
    // Page index is the step index divided by 16: 37 gives 2, and 50 further down gives 3.
    EXPECT_EQ(lane->getStepPage(), 2);
    playing(true, 37, 5);
    tick();
    EXPECT_EQ(lane->getStepPage(), 2) << "it follows the step number whatever pattern plays";
    click(lane->pageButton(0));
    playing(true, 50, 0);
    tick();
    EXPECT_EQ(lane->getStepPage(), 0);
    playing(false);
    // The stop has to be seen by a tick. It is what cancels the chosen page and lets the next run
    // lead again.
    tick();
    playing(true, 50, 0);
    tick();
    EXPECT_EQ(lane->getStepPage(), 3) << "a stop lets it follow again";
}

} // namespace
} // namespace voskar
