/*
 * Builds the lane's controls and turns mouse input into edits of the live pattern bank. resized
 * stores the layout in shape, which hit testing reads, so the lane needs its bounds before a press
 * can be placed. mouseDown sends a press to the song strip, the row labels or the grid; pressGrid
 * switches a flag at once, or remembers the step that mouseDrag keeps changing until mouseUp
 * forgets it. Edits end in editPattern or editBank, which change a copy and hand it to the
 * processor.
 */
#include "ui/steplane/StepLane.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/StepNote.h"
#include "ui/files/FileDrag.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace
{

const juce::Colour knobRecordingOrange{0xffffb347};

} // namespace

StepLane::StepLane(VoskarAudioProcessor& p)
    : processor(p)
{
    startExternalDrag = [](const juce::File& file, juce::Component& source) {
        files::startFileDrag(file, source);
    };
    buildChildren();
}

StepLane::~StepLane()
{
    // Notes stop being queued for a lane that is no longer there to take them.
    processor.stepEntryArmed.store(false);
    clipboard.reset();
    fileChooser.reset();
    // The attachment listens to the song button, so it goes while that button still exists.
    songAttachment.reset();
}

// Runs once, from the constructor. It only wires and shows the children; their positions come
// later from resized.
void StepLane::buildChildren()
{
    for (int i = 0; i < lane::pages; ++i)
    {
        auto& b = pageButtons[static_cast<size_t>(i)];
        b.setButtonText(juce::String(i + 1));
        // Steps are counted from 1 for the user: i = 1 reads "Page 2" and "steps 17-32".
        b.setTooltip(
            tr("Page {n} of the pattern (steps {from}-{to})", {{"n", juce::String(i + 1)},
                                                               {"from", juce::String(i * 16 + 1)},
                                                               {"to", juce::String(i * 16 + 16)}}));
        b.setRadioGroupId(71);
        b.setClickingTogglesState(true);
        setAccent(b, palette::accentSequence);
        b.onClick = [this, i] {
            // The radio group also "clicks" the button it turns off; only the one turned on
            // chooses the page.
            if (!pageButtons[static_cast<size_t>(i)].getToggleState())
                return;
            // A page chosen by hand ends the following of the playing page. This is done here and
            // not in setStepPage, so code that calls setStepPage directly leaves the following as
            // it was.
            followPlayingPage = false;
            setStepPage(i);
        };
    }
    // Without a notification onClick does not run, so followPlayingPage keeps its initial true.
    pageButtons[0].setToggleState(true, juce::dontSendNotification);

    setTitle("Steps");
    setDescription(tr("Steps of the pattern: drag a bar for the note; click GATE, DOSE, SLIDE "
                      "or TIE to switch them"));

    shorter.setTooltip(tr("Shorter pattern"));
    shorter.onClick = [this] {
        // At length 1 the result is 1 again, which editPattern sees as no change, so no empty undo
        // step is added. The longer button behaves the same at stepsPerPattern.
        editPattern([](Pattern& p) { p.length = juce::jmax(p.length - 1, 1); }, "Edit steps");
    };
    longer.setTooltip(tr("Longer pattern"));
    longer.onClick = [this] {
        editPattern([](Pattern& p) { p.length = juce::jmin(p.length + 1, stepsPerPattern); },
                    "Edit steps");
    };

    tools.setTooltip(tr("Pattern tools: shift, rhythm and melody apart, transpose, copy, extra "
                        "rows, MIDI files, pattern files"));
    tools.onClick = [this] { showMenu(); };

    // The lane watches the two drag-out buttons' mouse to tell their clicks from drags.
    const auto dragOutButton = [this](juce::TextButton& button, const juce::String& tooltip,
                                      DragOutGate& gate, void (StepLane::*exportFile)()) {
        button.setTooltip(tooltip);
        // As a mouse listener the lane gets the button's events in its own mouseDown, mouseDrag
        // and mouseUp, with eventComponent naming the button.
        button.addMouseListener(this, false);
        // The gate is captured by reference because the mouse handlers and this click must share
        // one state: a drag recorded in mouseDrag makes takeClick refuse the click that follows
        // the release.
        button.onClick = [this, &gate, exportFile] {
            if (gate.takeClick())
                (this->*exportFile)();
        };
    };
    dragOutButton(midi,
                  tr("Drag this pattern into your DAW as a MIDI clip, or click to save it as a "
                     "MIDI file"),
                  midiDrag, &StepLane::exportMidi);
    dragOutButton(wav,
                  tr("Drag this pattern into your DAW as audio (one pass with this sound and "
                     "its effect tails), or click to save it as a WAV file"),
                  wavDrag, &StepLane::exportWav);

    song.setButtonText(tr("SONG"));
    song.setClickingTogglesState(true);
    song.setTooltip(tr("Song: a chain of patterns plays instead of the PATTERN knob, each link "
                       "with its repeats and transposition. Click a link to change it, + adds "
                       "the pattern you see"));
    song.getProperties().set("parameterId", "seq.song");
    // Without the parameter there is no attachment, and songMode then stays false whatever the
    // button shows.
    if (auto* parameter = processor.parameters.getParameter("seq.song"))
        songAttachment = std::make_unique<juce::ButtonParameterAttachment>(*parameter, song,
                                                                           &processor.undoManager);
    // The layout depends on songMode, so it is worked out again here. JUCE calls a button's
    // listeners before onClick, so the attachment has already written the new value when resized
    // reads it.
    song.onClick = [this] {
        resized();
        repaint();
    };

    entry.setButtonText(tr("ENTRY"));
    entry.setClickingTogglesState(true);
    entry.setTooltip(tr("Step entry: play notes on a MIDI keyboard or the computer keys, each "
                        "goes into the framed step and the frame moves on. While the pattern "
                        "plays, each note goes into the step that plays nearest to it (live "
                        "recording). A hard press (velocity 100 or more) adds DOSE. Click a "
                        "step to move the frame"));
    entry.onClick = [this] {
        processor.stepEntryArmed.store(entry.getToggleState());
        repaint();
    };

    knob.setButtonText(juce::String::fromUTF8("\xe2\x97\x8f ") + tr("KNOB"));
    knob.setClickingTogglesState(true);
    knob.setTooltip(tr("Knob recording: while the pattern plays, turning ACIDITY, TOXICITY, "
                       "REACTION RATE, HALF-LIFE or DOSE writes its value into the playing step "
                       "(Extra rows in the menu shows and edits them)"));
    // Switching either way resets the recording state, with -1 for no step, so a new take does not
    // go on from the step where the last one stopped.
    knob.onClick = [this] {
        knobRecordingArmed = false;
        knobRecordingStep = -1;
    };

    for (juce::Button* b : std::initializer_list<juce::Button*>{&tools, &midi, &wav, &song, &entry})
        setAccent(*b, palette::accentSequence);
    setAccent(knob, knobRecordingOrange);

    for (auto& b : pageButtons)
        addAndMakeVisible(b);
    for (juce::Button* b : std::initializer_list<juce::Button*>{&shorter, &longer, &tools, &midi,
                                                                &song, &entry, &knob, &wav})
        addAndMakeVisible(*b);
}

// ---- the pattern shown ---------------------------------------------------------------------

int StepLane::currentPatternIndex() const
{
    // The parameter counts patterns from 1 and the bank from 0: a value of 3 gives index 2. A
    // missing parameter gives the first pattern.
    const auto* value = processor.parameters.getRawParameterValue("seq.pattern");
    const int number = value != nullptr ? juce::roundToInt(value->load()) : 1;
    return juce::jlimit(0, patternsPerBank - 1, number - 1);
}

// The reference points into the live bank, which can be replaced, so use it within one call and do
// not store it. currentPattern gives a copy that may be kept.
const Pattern& StepLane::livePattern() const
{
    return processor.patternBank.liveBank()->patterns[currentPatternIndex()];
}

Pattern StepLane::currentPattern() const
{
    return livePattern();
}

bool StepLane::songMode() const
{
    const auto* value = processor.parameters.getRawParameterValue("seq.song");
    return value != nullptr && value->load() >= 0.5f;
}

void StepLane::setStepPage(int newPage)
{
    page = juce::jlimit(0, lane::pages - 1, newPage);
    // The button is moved silently. With a notification its onClick would run, call back into this
    // method and end the following of the playing page.
    pageButtons[static_cast<size_t>(page)].setToggleState(true, juce::dontSendNotification);
    repaint();
}

// Returns whether anything was committed. change works on a private copy, so nothing it does
// reaches the live bank before commitPatternEdit.
bool StepLane::editPattern(const std::function<void(Pattern&)>& change,
                           const juce::String& undoName, bool newTransaction)
{
    // A copy by value: the audio thread may retire the live bank at any time after we return.
    auto bank = std::make_unique<PatternBankData>(*processor.patternBank.liveBank());
    auto& pattern = bank->patterns[currentPatternIndex()];
    // change works in place, so the earlier state has to be kept for the comparison below.
    const Pattern before = pattern;
    change(pattern);
    if (samePattern(before, pattern))
        return false;
    processor.commitPatternEdit(*bank, undoName, newTransaction);
    repaint();
    return true;
}

void StepLane::editBank(const std::function<void(PatternBankData&)>& change,
                        const juce::String& undoName, bool newTransaction)
{
    auto bank = std::make_unique<PatternBankData>(*processor.patternBank.liveBank());
    change(*bank);
    processor.commitPatternEdit(*bank, undoName, newTransaction);
    repaint();
}

// ---- layout and hit testing ----------------------------------------------------------------

void StepLane::resized()
{
    // Hit testing and value edits read this stored shape, so whatever alters the size or the song
    // mode has to come through here again.
    shape = lane::layout(getWidth(), getHeight(), songMode());
    for (int i = 0; i < lane::pages; ++i)
        pageButtons[static_cast<size_t>(i)].setBounds(shape.pageButtons[static_cast<size_t>(i)]);
    song.setBounds(shape.song);
    entry.setBounds(shape.entry);
    knob.setBounds(shape.knob);
    tools.setBounds(shape.tools);
    midi.setBounds(shape.midi);
    wav.setBounds(shape.wav);
    longer.setBounds(shape.longer);
    shorter.setBounds(shape.shorter);
}

StepLane::Row StepLane::rowAt(float y) const
{
    return lane::rowAt(shape.grid, extraRows, y);
}

int StepLane::stepAt(float x) const
{
    // The page goes in so that the answer is a step of the whole pattern, ready to index steps
    // with. A negative answer means x is on no step.
    return lane::stepAt(shape.grid, page, x);
}

// Turns a height inside the row into a 0..1 value and writes it to the step; the right button
// resets the step instead. Only the CHANCE and knob rows hold such values, so other rows are left
// alone. Both the press and the drag moves come through here.
void StepLane::setRowValue(Row row, int step, float y, bool rightButton)
{
    const float value = lane::valueInSpan(lane::rowSpan(shape.grid, extraRows, row), y);
    if (row == lane::chance)
    {
        const auto kind = static_cast<lane::ChanceKind>(chanceKind);
        editPattern([&](Pattern& p) { lane::setChance(p, step, kind, value, rightButton); },
                    kind == lane::mutateChance ? "MUTATE chance" : "Step chance");
    }
    else if (row == lane::knobValue)
    {
        const uint8_t knobId = valueKnob;
        editPattern([&](Pattern& p) { lane::setKnobLock(p, step, knobId, value, rightButton); },
                    "Knob lock");
    }
}

// ---- mouse ---------------------------------------------------------------------------------

void StepLane::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent == &midi)
        midiDrag.pressed();
    if (e.eventComponent == &wav)
        wavDrag.pressed();
    // A button's events carry positions relative to that button, so they must not be read as
    // places in the lane.
    if (e.eventComponent != this)
        return;

    const auto p = e.position;
    if (shape.songStrip.toFloat().contains(p))
        pressSongStrip(p);
    else if (p.x < static_cast<float>(shape.grid.getX()))
        pressLabel(rowAt(p.y));
    else
        pressGrid(e);
}

// The CHANCE and knob labels choose what their row shows; the labels of rows with a lane lock
// switch that lock. LOCK and RATCHET have neither, so a press there does nothing.
void StepLane::pressLabel(Row row)
{
    if (row == lane::chance)
        showChanceMenu();
    else if (row == lane::knobValue)
        showValueMenu();
    else if (lane::laneLockMask(row) != 0)
        editPattern([row](Pattern& p) { lane::toggleLaneLock(p, row); }, "Lane lock");
}

void StepLane::pressGrid(const juce::MouseEvent& e)
{
    const int step = stepAt(e.position.x);
    if (step < 0)
        return;
    const Row row = rowAt(e.position.y);
    const bool rightButton = e.mods.isRightButtonDown();
    switch (row)
    {
    case lane::pitch:
        // In step entry the press moves the frame and still starts a pitch drag, so the framed
        // step can be tuned in the same gesture.
        if (entry.getToggleState())
        {
            entryFrame = step;
            repaint();
        }
        pitchDragStep = step;
        pitchDragStartY = e.position.y;
        // The note at the press is the fixed base of the drag. Adding to the current note on each
        // move would pile up rounding errors.
        pitchDragStartNote = stepNote(livePattern().steps[step]);
        break;
    case lane::gate:
    case lane::dose:
    case lane::slide:
    case lane::tie:
    {
        const uint8_t flag = lane::rowFlag(row);
        editPattern([=](Pattern& p) { p.steps[step].flags ^= flag; }, "Edit steps");
        break;
    }
    case lane::lock:
        editPattern([=](Pattern& p) { p.steps[step].flags ^= lane::rowFlag(row); }, "Step lock");
        break;
    case lane::chance:
        // The right button resets the value, so no drag is started: a small movement before the
        // release would otherwise write a new value over the reset.
        chanceDragStep = rightButton ? -1 : step;
        setRowValue(row, step, e.position.y, rightButton);
        break;
    case lane::ratchet:
        editPattern([=](Pattern& p) { lane::cycleRatchet(p.steps[step], rightButton); }, "Ratchet");
        break;
    case lane::knobValue:
        knobDragStep = rightButton ? -1 : step;
        setRowValue(row, step, e.position.y, rightButton);
        break;
    case lane::noRow:
        break;
    }
}

void StepLane::mouseDrag(const juce::MouseEvent& e)
{
    if (e.eventComponent == &midi)
        dragOut(midiDrag, &StepLane::dragMidiOut, midi, e);
    else if (e.eventComponent == &wav)
        dragOut(wavDrag, &StepLane::dragWavOut, wav, e);
    if (e.eventComponent != this)
        return;

    // The step and row were fixed by the press and only y is read, so a drag that strays sideways
    // or into another row keeps changing the same value.
    if (chanceDragStep >= 0)
        setRowValue(lane::chance, chanceDragStep, e.position.y, false);
    else if (knobDragStep >= 0)
        setRowValue(lane::knobValue, knobDragStep, e.position.y, false);
    else if (pitchDragStep >= 0)
        dragPitch(e.position.y, e.mods.isCtrlDown());
}

void StepLane::dragPitch(float y, bool slow)
{
    const auto note = lane::pitchDragNote(pitchDragStartNote, pitchDragStartY, y,
                                          lane::pitchAreaHeight(shape.grid, extraRows), slow);
    // Stopping here spares a copy of the bank on moves too small to change the note. It also
    // leaves the gate of a silent step off until the note really differs, since setNote turns the
    // gate on.
    if (!note || *note == stepNote(livePattern().steps[pitchDragStep]))
        return;
    const int step = pitchDragStep, target = *note;
    editPattern([=](Pattern& p) { lane::setNote(p.steps[step], target); }, "Edit steps");
}

// write is called only when the gate opens, so the file is made once per press and not on each
// move. If no file results, no drag starts, but the gate stays marked as dragged and the release
// does not count as a click.
void StepLane::dragOut(DragOutGate& gate, juce::File (StepLane::*write)(),
                       juce::Component& source, const juce::MouseEvent& e)
{
    if (!gate.startsDrag(e.getDistanceFromDragStart()))
        return;
    const auto file = (this->*write)();
    if (file.existsAsFile() && startExternalDrag)
        startExternalDrag(file, source);
}

void StepLane::mouseUp(const juce::MouseEvent&)
{
    // This also runs for releases on the MIDI and WAV buttons. Their gates are left alone here
    // because takeClick still has to read them.
    pitchDragStep = chanceDragStep = knobDragStep = -1;
}

void StepLane::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    const int step = stepAt(e.position.x);
    if (step < 0 || rowAt(e.position.y) != lane::pitch)
        return;
    editPattern(
        [=](Pattern& p) {
            // Written directly and not through lane::setNote, which would also turn the gate on: a
            // double click resets the pitch and leaves the step's flags as they are.
            p.steps[step].semitone = 0;
            p.steps[step].octave = 0;
        },
        "Edit steps");
}

} // namespace voskar
