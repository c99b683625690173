// The lane's gestures with real mouse input on a real editor: each click, drag and double click
// changes the live bank by exactly what it should, as one step with its undo name.

#include "ui/steplane/LaneHost.h"

#include "engine/StepNote.h"

namespace voskar
{
namespace
{

using lane::Row;
using test::onMessageThread;

// Sends presses, drags, clicks and double clicks to the lane at points worked out from its
// geometry, then compares the live pattern and the undo names with what each gesture should cause.
// Fractions passed to cell and rowY run from 0 at the top of a row to 1 at its bottom. Tests call
// forgetUndo or setPattern between gestures so that each undo check sees only the latest ones. The
// last test drives DragOutGate alone, the small state machine by which the MIDI and WAV buttons
// tell a click from a drag.
class StepLaneMouse : public test::LaneHost
{
};

TEST_F(StepLaneMouse, ClicksOnTheRowsEditTheStepUnderThemAsOneNamedStep)
{
    // A default Step has its gate on, which is why the gate case below goes from set to clear
    // while the others go from clear to set.
    setPattern([](Pattern& p) {
        for (auto& s : p.steps)
            s = Step{};
    });
    const auto field = [](const Step& s, Row row) -> int {
        // Indexed by Row, so the order must match the enum: pitch, gate, dose, slide, tie, lock.
        // Later rows such as chance have no entry here.
        const uint8_t flags[] = {0, stepGate, stepDose, stepSlide, stepTie, stepLocked};
        return s.flags & flags[row];
    };
    const struct
    {
        Row row;
        int column, before, after;
        const char* undo;
    } toggles[] = {{lane::gate, 3, stepGate, 0, "Edit steps"},
                   {lane::dose, 4, 0, stepDose, "Edit steps"},
                   {lane::slide, 5, 0, stepSlide, "Edit steps"},
                   {lane::tie, 15, 0, stepTie, "Edit steps"},
                   {lane::lock, 0, 0, stepLocked, "Step lock"}};
    for (const auto& t : toggles)
    {
        ASSERT_EQ(field(live().steps[t.column], t.row), t.before) << t.row;
        click(cell(t.column, t.row));
        EXPECT_EQ(field(live().steps[t.column], t.row), t.after) << t.row;
        EXPECT_EQ(undoSteps(), juce::StringArray(t.undo)) << t.row;
        // The other 15 columns must still hold the default, so a click that spills into a
        // neighbour fails here.
        for (int other = 0; other < 16; ++other)
        {
            if (other != t.column)
            {
                EXPECT_EQ(field(live().steps[other], t.row), field(Step{}, t.row))
                    << t.row << " " << other;
            }
        }
        forgetUndo();
    }

    // On page 3 the same column is step 32 + column.
    click(centreOf(lane->pageButton(2)));
    EXPECT_EQ(lane->getStepPage(), 2);
    click(cell(1, lane::gate));
    // Column 1 on the third page is 32 + 1 = 33, and step 1 on the hidden first page keeps its
    // gate.
    EXPECT_EQ(live().steps[33].flags & stepGate, 0);
    EXPECT_EQ(live().steps[1].flags & stepGate, stepGate);
}

TEST_F(StepLaneMouse, ChanceRatchetAndKnobLockRowsTakeTheHeightOfThePress)
{
    // Without the extra rows the RATCHET and knob-lock rows cannot be hit.
    const float belowChance = rowY(lane::chance) + lane::rowHeight(grid(), false) * 1.2f;
    // 1.2 row heights below a point in CHANCE is past that row's bottom edge, where no row exists
    // until the extra ones are shown.
    click({columnX(2), belowChance});
    EXPECT_TRUE(undoSteps().isEmpty());

    click(cell(2, lane::chance, 0.75f)); // a quarter of the way up
    // The tolerance allows for the row being only some pixels high, so that a press cannot name an
    // exact percentage.
    EXPECT_NEAR(live().steps[2].mutateChance, 25, 4);
    EXPECT_EQ(undoSteps(), juce::StringArray("MUTATE chance"));
    rightClick(cell(2, lane::chance));
    // A right click puts back the default, which is 100 for MUTATE; for DOSE further down it is
    // chanceNotSet.
    EXPECT_EQ(live().steps[2].mutateChance, 100);

    // A drag along the row writes the step where it began.
    forgetUndo();
    press(cell(6, lane::chance, 0.9f));
    dragTo(cell(9, lane::chance, 0.0f));
    release(cell(9, lane::chance, 0.0f));
    EXPECT_EQ(live().steps[6].mutateChance, 100);
    EXPECT_EQ(live().steps[9].mutateChance, 100) << "untouched";
    // The press writes a low value at once and the drag then writes 100, which makes two entries;
    // the release adds none.
    EXPECT_EQ(undoSteps().size(), 2);

    onMessageThread([this] { lane->applyChanceChoice(2); }); // DOSE when played
    forgetUndo();
    click(cell(2, lane::chance, 0.0f));
    EXPECT_EQ(live().steps[2].doseChance, 100);
    EXPECT_EQ(undoSteps(), juce::StringArray("Step chance"));
    rightClick(cell(2, lane::chance));
    EXPECT_EQ(live().steps[2].doseChance, chanceNotSet);

    onMessageThread([this] { lane->applyToolsChoice(lane::extraRowsItem); });
    ASSERT_TRUE(extra());
    forgetUndo();
    // The ratchet starts at 1 and goes round through 4 back to 1, with one undo entry for each
    // click.
    for (const int expected : {2, 3, 4, 1})
    {
        click(cell(7, lane::ratchet));
        EXPECT_EQ(live().steps[7].ratchet, expected);
    }
    EXPECT_EQ(undoSteps().size(), 4);
    EXPECT_EQ(undoSteps()[0], "Ratchet");

    forgetUndo();
    rightClick(cell(8, lane::knobValue));
    EXPECT_TRUE(undoSteps().isEmpty()) << "clearing a knob without a slot changes nothing";
    // The first value given to a knob without a slot also claims one for it. The test looks up
    // which slot that is, as the number is not fixed.
    click(cell(8, lane::knobValue, 0.0f));
    const int slot = lane::findKnobSlot(live(), 1);
    ASSERT_GE(slot, 0);
    EXPECT_GE(live().steps[8].knobValue[slot], 250);
    EXPECT_EQ(undoSteps(), juce::StringArray("Knob lock"));
}

TEST_F(StepLaneMouse, APitchDragEditsTheStepWhereItBeganClampsAndSlowsWithCtrl)
{
    // Starts as a rest so that the gate found after the drag must come from the drag itself.
    setPattern([](Pattern& p) {
        p.steps[2] = Step{};
        p.steps[2].flags = 0; // a rest: the drag gives it a gate
    });
    const float perSemitone = lane::pitchAreaHeight(grid(), false) / 47.0f;
    const auto start = cell(2, lane::pitch);
    const auto before = live();

    press(start);
    EXPECT_TRUE(undoSteps().isEmpty()) << "a press alone edits nothing";
    dragTo(start.translated(0.0f, -perSemitone));
    // The moves stand for +1, +2 and 0 semitones from the note at the press. Each changes the note
    // and so makes its own undo entry, though the last brings back the starting value.
    dragTo(start.translated(250.0f, -2.0f * perSemitone)); // over another column
    dragTo(start);
    release(start);
    EXPECT_EQ(stepNote(live().steps[2]), 0);
    EXPECT_EQ(live().steps[2].flags & stepGate, stepGate);
    EXPECT_EQ(undoSteps(), juce::StringArray({"Edit steps", "Edit steps", "Edit steps"}));
    for (int other = 0; other < stepsPerPattern; ++other)
    {
        if (other != 2)
        {
            EXPECT_EQ(stepNote(live().steps[other]), stepNote(before.steps[other])) << other;
        }
    }

    forgetUndo();
    press(start);
    // 0.3 of a semitone rounds to no change, and since the step already has its gate there is
    // nothing to write.
    dragTo(start.translated(0.0f, -0.3f * perSemitone));
    release(start);
    EXPECT_TRUE(undoSteps().isEmpty()) << "a drag that never changes the note: " << undoSteps().joinIntoString("|");

    // The same travel of 4 semitones gives 4 plain and 1 with Ctrl. The 100s overshoot the range
    // on purpose and stop at its ends, 35 and -12.
    const struct
    {
        float semitonesUp;
        bool ctrl;
        int note;
    } drags[] = {{4.0f, false, 4}, {4.0f, true, 1}, {100.0f, false, 35}, {-100.0f, false, -12}};
    for (const auto& d : drags)
    {
        // Drags are relative, so each case has to start again from note 0.
        setPattern([](Pattern& p) { setStepNote(p.steps[2], 0); });
        const juce::ModifierKeys mods(juce::ModifierKeys::leftButtonModifier |
                                      (d.ctrl ? juce::ModifierKeys::ctrlModifier : 0));
        press(start);
        dragTo(start.translated(0.0f, -d.semitonesUp * perSemitone), mods);
        // The release comes back at the starting point, yet the note stays: only drag moves set
        // it.
        release(start);
        EXPECT_EQ(stepNote(live().steps[2]), d.note) << d.semitonesUp << " ctrl " << d.ctrl;
    }
    // The last case left -12, stored as octave -1 and semitone 0.
    EXPECT_EQ(live().steps[2].octave, -1);
    EXPECT_EQ(live().steps[2].semitone, 0);
}

TEST_F(StepLaneMouse, LengthAndPageButtonsKeepTheirBounds)
{
    const struct
    {
        int length;
        bool longer;
        int after;
        bool step;
    } cases[] = {
        {16, true, 17, true}, {16, false, 15, true}, {1, false, 1, false}, {64, true, 64, false}};
    // Length stays within 1 to 64; a press at either end changes nothing and leaves no undo entry.
    for (const auto& c : cases)
    {
        setPattern([&](Pattern& p) { p.length = c.length; });
        click(c.longer ? lane->longerButton() : lane->shorterButton());
        EXPECT_EQ(live().length, c.after) << c.length << (c.longer ? " +" : " -");
        EXPECT_EQ(undoSteps(), c.step ? juce::StringArray("Edit steps") : juce::StringArray())
            << c.length;
    }

    for (const int p : {3, 1, 0})
    {
        click(lane->pageButton(p));
        EXPECT_EQ(lane->getStepPage(), p);
        for (int other = 0; other < lane::pages; ++other)
            EXPECT_EQ(lane->pageButton(other).getToggleState(), other == p) << p << " " << other;
        // Picking a page by hand stops the lane from following the playing one, which would
        // otherwise move the view away again.
        EXPECT_FALSE(lane->followsPlayingPage());
    }
    // An index past the last page is clamped, so 9 becomes 3.
    onMessageThread([this] { lane->setStepPage(9); });
    EXPECT_EQ(lane->getStepPage(), 3);
}

TEST_F(StepLaneMouse, RowLabelsToggleLaneLocksAndADoubleClickLeftOfTheGridChangesNothing)
{
    // PITCH sets two lock bits at once, while GATE and TIE share a single one, so either label
    // toggles the same rhythm lock.
    const struct
    {
        Row row;
        uint8_t mask;
    } labels[] = {{lane::pitch, lockNotes | lockOctave},
                  {lane::gate, lockRhythm},
                  {lane::tie, lockRhythm},
                  {lane::slide, lockSlide},
                  {lane::dose, lockDose}};
    for (const auto& l : labels)
    {
        click({20.0f, rowY(l.row, l.row == lane::pitch ? 0.05f : 0.5f)});
        EXPECT_EQ(live().lockedRows, l.mask) << l.row;
        EXPECT_EQ(undoSteps(), juce::StringArray("Lane lock"));
        // The second click releases the lock, so the next label starts from a mask of 0.
        click({20.0f, rowY(l.row, l.row == lane::pitch ? 0.05f : 0.5f)});
        EXPECT_EQ(live().lockedRows, 0) << l.row;
        forgetUndo();
    }
    click({20.0f, rowY(lane::lock)});
    EXPECT_TRUE(undoSteps().isEmpty()) << "LOCK has no lane lock";

    setPattern([](Pattern& p) { setStepNote(p.steps[0], 7); });
    const auto before = live();
    // Over the labels, less than one column left of the grid: not step 1.
    doubleClick({static_cast<float>(grid().getX()) - 10.0f, rowY(lane::pitch, 0.3f)});
    // Ten pixels left of the grid is a small negative fraction of a column. Cutting it to an
    // integer would give 0, the first step; rounding down gives -1, no step.
    EXPECT_TRUE(samePattern(live(), before));

    doubleClick(cell(0, lane::pitch, 0.3f));
    // The double click resets the note from 7 to 0 and leaves gate and the other flags alone.
    EXPECT_EQ(stepNote(live().steps[0]), 0);
    EXPECT_EQ(live().steps[0].flags, before.steps[0].flags);
    EXPECT_EQ(undoSteps()[0], "Edit steps");
}

TEST_F(StepLaneMouse, APitchClickWithEntryOnMovesTheFrame)
{
    click(cell(5, lane::pitch));
    // With ENTRY off, a pitch click leaves the frame at step 0.
    EXPECT_EQ(lane->entryFrameStep(), 0) << "ENTRY is off";
    click(lane->entryToggle());
    ASSERT_TRUE(lane->entryToggle().getToggleState());
    // The toggle also sets the processor's atomic flag, the part of step entry that lives outside
    // the lane.
    EXPECT_TRUE(processor->stepEntryArmed.load());
    click(cell(5, lane::pitch));
    EXPECT_EQ(lane->entryFrameStep(), 5);
    // Moving the frame only says where the next entry goes; the pattern is not edited.
    EXPECT_TRUE(undoSteps().isEmpty());
    click(lane->entryToggle());
    EXPECT_FALSE(processor->stepEntryArmed.load());

    // A lane that goes away stops the queueing of notes for it.
    click(lane->entryToggle());
    ASSERT_TRUE(processor->stepEntryArmed.load());
    // Destroying the lane has to clear the flag, since the processor outlives it.
    onMessageThread([this] { lane.reset(); });
    EXPECT_FALSE(processor->stepEntryArmed.load());
}

TEST_F(StepLaneMouse, MidiAndWavButtonsTellAClickFromADrag)
{
    // The save dialog is modal: it is closed again before the next press reaches the lane.
    const auto closeDialog = [this](const char* why) {
        onMessageThread([&] {
            EXPECT_TRUE(lane->fileDialogOpen()) << why;
            lane->closeFileDialog();
        });
    };
    int drags = 0;
    // Replaces the hand-over to the system with a counter, so no real drag leaves the test.
    onMessageThread([&] { lane->startExternalDrag = [&](const juce::File&, juce::Component&) { ++drags; }; });
    for (auto* button : {&lane->midiButton(), &lane->wavButton()})
    {
        // Each button has a gate of its own, so the counts start from zero for the second button
        // too.
        const auto& gate = button == &lane->midiButton() ? lane->midiGate() : lane->wavGate();
        const auto at = centreOf(*button);
        press(at);
        dragTo(at.translated(4.0f, 0.0f));
        release(at.translated(4.0f, 0.0f));
        EXPECT_EQ(gate.clicksServed(), 1) << "a move under 7 px is a click";
        EXPECT_FALSE(gate.dragStarted());
        closeDialog("the click saves the file through a dialog");

        press(at);
        // Exactly 7 px is enough to start a drag; the 4 px move above was not.
        dragTo(at.translated(0.0f, 7.0f));
        EXPECT_TRUE(gate.dragStarted());
        release(at.translated(0.0f, 7.0f));
        EXPECT_EQ(gate.clicksServed(), 1) << "the release that ends a drag is no click";
        // The release clears the drag state, so the gate is ready for the next press.
        EXPECT_FALSE(gate.dragStarted());

        // A drag that ends away from the button does not swallow the next click.
        press(at);
        dragTo(at.translated(0.0f, -80.0f));
        release(at.translated(0.0f, -80.0f));
        click(at);
        // One click from the first gesture and one from here; neither drag was counted.
        EXPECT_EQ(gate.clicksServed(), 2);
        closeDialog("the click after a drag saves too");
    }
    EXPECT_EQ(drags, 4) << "each of the two drags per button hands its file over once";
    EXPECT_TRUE(undoSteps().isEmpty());
}

TEST_F(StepLaneMouse, ALaneNarrowerThanItsLabelsTakesNoStepEdits)
{
    // The labels take 52 px, so a lane 40 px wide has no room for any grid.
    openLane(40, laneHeight);
    ASSERT_EQ(grid().getWidth(), 0);
    const auto before = live();
    // x = 39 is the last pixel column inside the lane. The long upward drag would change a note if
    // the press were matched to a step.
    for (const float y : {rowY(lane::pitch, 0.5f), rowY(lane::gate), rowY(lane::chance)})
    {
        for (int twice = 0; twice < 2; ++twice)
        {
            press({39.0f, y});
            dragTo({39.0f, y - 100.0f});
            release({39.0f, y - 100.0f});
        }
        doubleClick({39.0f, y});
    }
    // Only the labels answer: PITCH's and GATE's locks, toggled four times each.
    EXPECT_TRUE(samePattern(live(), before));
}

TEST(DragOutGate, OneDragAPressAndNoClickAfterIt)
{
    DragOutGate gate;
    gate.pressed();
    // 6.49 rounds to 6 and stays a click, while 6.5 rounds to 7 and becomes a drag.
    EXPECT_FALSE(gate.startsDrag(6.49f));
    EXPECT_TRUE(gate.startsDrag(6.5f)) << "the distance is rounded";
    EXPECT_FALSE(gate.startsDrag(30.0f)) << "once a press";
    // The release that ends a drag is refused, and refusing it clears the drag state, so the next
    // call counts as a click.
    EXPECT_FALSE(gate.takeClick());
    EXPECT_TRUE(gate.takeClick());
    gate.startsDrag(10.0f);
    // A drag whose release never reached the gate is forgotten at the next press, so that press
    // can still become a click.
    gate.pressed();
    EXPECT_TRUE(gate.takeClick());
    // Only the two accepted clicks are counted, not the refused one.
    EXPECT_EQ(gate.clicksServed(), 2);
}

} // namespace
} // namespace voskar
