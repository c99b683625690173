// The SOUND, SEQUENCER and MUTATE pages: what they hold and where it goes.

#include "ui/pages/ModuleIds.h"
#include "ui/pages/ModulePages.h"
#include "ui/pages/PageGeometry.h"
#include "ui/pages/PageParts.h"

#include "core/ParameterEdit.h"
#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/ChipRow.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar
{

using namespace pages;
using Kind = ModulePages::Kind;
using Row = ModulePages::ControlRow;

namespace
{

// Decides which of the two CORE views a control belongs to: ids listed here show with TWEAKS off,
// the other ids of coreRows with it on. The strings have to match the row ids exactly. A new row
// also needs a place in layoutSound, or it becomes visible without bounds.
const juce::StringArray oscillatorGroup{"snd.osc.shape",   "snd.osc.pw",       "snd.osc.fine",
                                        "snd.noise.level", "snd.flt.keytrack", "snd.acc.attack"};

// The ids are complete parameter ids and also the keys for find(1, ...). The HAZARD wave has no
// row, because it is a parameter of its own that buildSound adds to the WAVE chips.
const Row coreRows[] = {
    {Kind::chips, "snd.osc.shape", "WAVE", &palette::accent,
     "Waveform of the oscillator: saw, pulse, or HAZARD - a square with sloped tops whose width "
     "follows the note",
     60},
    {Kind::knob, "snd.osc.pw", "PULSE WIDTH", &palette::accent,
     "Width of the pulse wave (with Pulse)"},
    {Kind::bipolarKnob, "snd.osc.fine", "FINE", &palette::accentExposure,
     "STABILITY Fine - fine tuning in cents"},
    {Kind::knob, "snd.noise.level", "NOISE", &palette::accent,
     "Noise mixed into the voice before the filter"},
    {Kind::knob, "snd.flt.keytrack", "KEY TRACK", &palette::accent,
     "Key tracking: higher notes open the filter further"},
    {Kind::knob, "snd.acc.attack", "DOSE ATTACK", &palette::accentExposure,
     "DOSE Attack - how fast an accented note reaches its peak"},
    {Kind::knob, "snd.tw.cutoffRange", "CUTOFF RANGE", &palette::accent,
     "Tweak: how wide the ACIDITY knob sweeps"},
    {Kind::knob, "snd.tw.bassBoost", "BASS BOOST", &palette::accent,
     "Tweak: keeps the lows full when TOXICITY is high"},
    {Kind::knob, "snd.tw.clip", "CLIP", &palette::accent, "Tweak: soft clipping inside the filter"},
    {Kind::knob, "snd.tw.vcaRelease", "VCA RELEASE", &palette::accent,
     "Tweak: how long the level takes to close after a note"},
    {Kind::chips, "snd.osc.phaseMode", "PHASE", &palette::accent,
     "Tweak: the oscillator runs freely, or starts each note at the same phase", 60},
    {Kind::chips, "snd.flt.peak", "PEAK", &palette::accent,
     "Tweak: the resonance peak. CLASSIC as before; CLEAN louder and cleaner; OPEN also keeps the "
     "lows out of the resonance, so the bass stays full and the peak moves with ACIDITY",
     36},
    {Kind::knob, "snd.acc.snap", "DOSE SNAP", &palette::accentExposure,
     "Tweak: an accented note snaps open and closes fast, darker after it"},
    {Kind::knob, "snd.acc.level", "DOSE LEVEL", &palette::accentExposure,
     "Tweak: how hard an accent hits; above 100 % it punches and rings on after the note"},
    {Kind::knob, "snd.acc.build", "DOSE BUILD", &palette::accentExposure,
     "Tweak: a run of accents climbs, each one brighter - more with high TOXICITY"},
};

// The vibrato knobs belong to this module too; layoutSound puts them in one row with the sub
// level.
const Row subRows[] = {
    {Kind::knob, "snd.sub.level", "LEVEL", &palette::accentSequence,
     "SUB REACTOR - level of the sub oscillator."},
    {Kind::chips, "snd.sub.octave", "OCTAVE", &palette::accentSequence,
     "SUB REACTOR - one or two octaves below the note.", 58},
    {Kind::chips, "snd.sub.shape", "SHAPE", &palette::accentSequence,
     "SUB REACTOR - waveform of the sub oscillator.", 58},
    {Kind::knob, "snd.vib.depth", "DEPTH", &palette::accentSequence,
     "VIBRATO - depth of the vibrato"},
    {Kind::knob, "snd.vib.rate", "RATE", &palette::accentSequence,
     "VIBRATO - speed of the vibrato"},
};

// The character row passes no caption, and its chips get their colours and column count in
// buildSound after the row exists.
const Row driveRows[] = {
    {Kind::chips, "snd.drv.character", nullptr, &palette::accent,
     "CONTAMINATION - character of the distortion: GLOW, SMOLDER, PLASMA, ARC, CORRODE, "
     "MELTDOWN."},
    {Kind::knob, "snd.drv.drive", "DRIVE", &palette::accent,
     "CONTAMINATION - how hard the voice is driven."},
    {Kind::knob, "snd.drv.mix", "MIX", &palette::accent,
     "CONTAMINATION - blend of the clean and the distorted voice."},
    {Kind::bipolarKnob, "snd.drv.tone", "TONE", &palette::accent,
     "CONTAMINATION - tilts the spectrum after the distortion: darker to the left, brighter to "
     "the right."},
    {Kind::knob, "snd.drv.lowKeep", "LOW KEEP", &palette::accent,
     "CONTAMINATION - the lows below this frequency pass around the distortion. 0 Hz is off."},
};

// The order here does not decide the position: layoutSequencer places each control by its id, so a
// new row stays without bounds until it is named there. The slide time is a sound parameter by its
// id but is shown with the sequencer.
const Row sequencerRows[] = {
    {Kind::toggle, "seq.on", "SEQ", &palette::accentSequence,
     "Sequencer on or off. With it off, MIDI notes play the voice"},
    {Kind::choice, "seq.mode", "MODE", &palette::accentSequence,
     "Seq plays the pattern; Arp plays the keys you hold in turn; Ext plays your MIDI notes"},
    {Kind::choice, "seq.sync", "SYNC", &palette::accentSequence,
     "Auto starts and stops with the DAW transport; Manual runs on its own"},
    {Kind::choice, "seq.rate", "RATE", &palette::accentSequence,
     "Length of a step: 1/32 ... 1/4, triplets (T) and dotted (D)"},
    {Kind::toggle, "seq.hold", "HOLD", &palette::accentSequence,
     "Hold: the pattern or the arpeggio goes on after you let go of the keys, until you press "
     "Hold again"},
    {Kind::choice, "seq.direction", "DIRECTION", &palette::accentSequence,
     "Order of the steps: forward, backward, ping-pong or random (the same random order every "
     "time)"},
    {Kind::choice, "seq.scale", "SCALE", &palette::accentSequence,
     "Every note of the pattern is moved to the nearest note of this scale"},
    {Kind::choice, "seq.root", "ROOT", &palette::accentSequence, "The root note of the scale"},
    {Kind::knob, "seq.pattern", "PATTERN", &palette::accentSequence,
     "Pattern 1-16 of the bank; it changes at the chosen boundary"},
    {Kind::knob, "seq.gate", "GATE", &palette::accentSequence, "How long each step's note lasts"},
    {Kind::knob, "seq.swing", "SWING", &palette::accentSequence, "Every second step comes later"},
    {Kind::knob, "snd.slide.time", "SLIDE", &palette::accentExposure,
     "Slide time: how long the pitch takes to glide to the next note"},
    {Kind::choice, "seq.switch.boundary", "SWITCH AT", &palette::accentSequence,
     "When a new pattern starts: at the bar, at the end of the pattern, or at once"},
    {Kind::choice, "seq.groove", "GROOVE", &palette::accentSequence,
     "Groove: Swing uses the SWING knob; the templates move each step of the bar by its own "
     "amount (Shuffle, Push, Laid Back, Broken, Drag)"},
    {Kind::bipolarKnob, "seq.transpose", "TRANSPOSE", &palette::accentSequence,
     "Moves the whole pattern up or down in semitones"},
    {Kind::toggle, "seq.lock", "LOCK", &palette::accentSequence,
     "Sequence Lock: loading a preset keeps the pattern and the play settings"},
    {Kind::toggle, "seq.vibrato", "VIBRATO", &palette::accentSequence,
     "The VIBRATO lane of the steps: on, steps marked with vibrato get it"},
    {Kind::toggle, "seq.swingGate", "SWING GATE", &palette::accentSequence,
     "Swing Gate: with swing, each note lasts its share of the time to the next step, so the "
     "long step of a swung pair is longer (as on hardware). Off: every note the same length"},
};

// Unlike the sequencer rows, these are laid out in table order. Each row uses 44 pixels of the
// column, 40 for the control and 4 for the gap, which the hint below loses.
const Row arpRows[] = {
    {Kind::choice, "arp.order", "ORDER", &palette::accentSequence,
     "Order of the arpeggio: up, down, up and down, as played, random"},
    {Kind::choice, "arp.octaves", "OCTAVES", &palette::accentSequence,
     "How many octaves the arpeggio climbs"},
    {Kind::choice, "arp.holdMode", "WITH HOLD", &palette::accentSequence,
     "With Hold: Add puts new keys into the chord; Replace starts a new chord with the next key"},
};

} // namespace

// Makes the controls of both CORE views at once. Switching TWEAKS later creates and destroys
// nothing; layoutSound only changes which ones are visible and where they sit.
void ModulePages::buildSound()
{
    auto& core = module(1, "CORE", palette::accent, "CORE");
    core.parameterIds = coreIds();
    for (const auto& row : coreRows)
        addRow(1, row, row.id);
    // The extra chip is bound to a second parameter, so the WAVE row shows and sets two parameters
    // as if they were one choice. The cast skips this step if the control is missing or is no chip
    // row.
    if (auto* wave = dynamic_cast<ChipRow*>(find(1, "snd.osc.shape")))
        wave->addExtraChip(state.getParameter("snd.osc.square"), "HAZARD");

    auto* tweaks =
        makeButton(tr("TWEAKS"),
                   tr("TWEAKS: deeper settings of the voice and of DOSE instead of the oscillator"),
                   palette::accent, tweaksButton);
    tweaks->setClickingTogglesState(true);
    // The click has already flipped the button, so its state is the new view. The flag is set
    // before resized() because layoutSound reads it, and onLayoutChanged comes last so that its
    // receiver meets the finished layout.
    tweaks->onClick = [this] {
        tweaksShown = tweaksButton->getToggleState();
        resized();
        if (onLayoutChanged)
            onLayoutChanged();
    };
    // The first number is the picture's kind, here the filter curve; the second picks a modulator
    // and matters for kind 3.
    addToPage(1, makeModulePicture(processor, 0, 0), "picture.core");

    module(1, "SUB REACTOR", palette::accentSequence, "SUB REACTOR").parameterIds = subReactorIds();
    for (const auto& row : subRows)
        addRow(1, row, row.id);
    addToPage(1, makeModulePicture(processor, 1, 0), "picture.sub");

    module(1, "CONTAMINATION", palette::accent, "CONTAMINATION").parameterIds = contaminationIds();
    for (const auto& row : driveRows)
        addRow(1, row, row.id);
    if (auto* character = dynamic_cast<ChipRow*>(find(1, "snd.drv.character")))
    {
        // Six colours for the six characters, in chip order. Three columns make two lines of
        // chips, which is why layoutSound gives this control a band of 60 pixels instead of 28.
        character->setChipColours({juce::Colour(0xffc8ff1a), juce::Colour(0xff8fb31c),
                                   juce::Colour(0xffeaff9a), juce::Colour(0xff7cff4f),
                                   juce::Colour(0xfff0e43a), juce::Colour(0xffff7a2a)});
        character->setColumns(3);
    }
    addToPage(1, makeModulePicture(processor, 2, 0), "picture.drive");
}

// Also builds the MUTATE module, which lives on page 6 and not on page 2 with the sequencer and
// the arpeggiator.
void ModulePages::buildSequence()
{
    module(2, "SEQUENCER", palette::accentSequence, "SEQUENCER").parameterIds = sequencerIds();
    for (const auto& row : sequencerRows)
        addRow(2, row, row.id);

    stepLane = makeStepLane(processor);
    // Without a step lane the page still works: its place stays empty and layoutSequencer tests
    // for null again. As with the mutate panel below, animatedParts gets a plain pointer, so the
    // lane has to stay alive as long as it is listed.
    if (stepLane != nullptr)
    {
        addChildComponent(*stepLane);
        animatedParts.push_back(stepLane.get());
    }

    module(2, "ARPEGGIATOR", palette::accentSequence, "ARPEGGIATOR").parameterIds =
        arpeggiatorIds();
    for (const auto& row : arpRows)
        addRow(2, row, row.id);

    // The button has no parameter id of its own. It writes the same seq.mode that the MODE box
    // shows, by way of clickArp.
    auto* arp =
        makeButton("ARP", tr("ARP: the arpeggiator on or off. On is MODE Arp, off is MODE Seq"),
                   palette::accentSequence, arpButton);
    arp->setTitle("ARP");
    arp->setClickingTogglesState(true);
    arp->onClick = [this] { clickArp(); };

    arpHint = std::make_unique<juce::Label>(
        juce::String(),
        tr("ARP on: hold keys, the arpeggiator plays them in turn on the step grid."));
    arpHint->setFont(uiFont(12.0f));
    arpHint->setColour(juce::Label::textColourId, palette::textDim);
    arpHint->setJustificationType(juce::Justification::topLeft);
    addChildComponent(*arpHint);

    module(6, "MUTATE", palette::accentMotion, "MUTATE").parameterIds = mutateIds();
    mutatePanel = makeMutatePanel(processor);
    if (mutatePanel != nullptr)
    {
        addChildComponent(*mutatePanel);
        animatedParts.push_back(mutatePanel.get());
    }
}

// Runs after the click has flipped the button, so the toggle state read here is the wanted one,
// not the old one.
void ModulePages::clickArp()
{
    // One step named after the button, recorded at once: the parameter tree's own late record
    // could otherwise merge two quick clicks into one step or land after the next action.
    auto* mode = state.getParameter("seq.mode");
    if (mode == nullptr)
        return;
    auto edit = std::make_unique<ParameterEdit>(state);
    // Mode 1 is Arp and 0 is Seq. Switching ARP off therefore always leads to Seq, even if the
    // mode was Ext before ARP was switched on. The edit takes normalised values, hence the
    // conversion: in a range of 0 to 2, mode 1 is stored as 0.5.
    edit->addChange(mode, mode->convertTo0to1(arpButton->getToggleState() ? 1.0f : 0.0f));
    commitParameterEdit(processor.undoManager, "ARP", std::move(edit));
}

void ModulePages::layoutSound(juce::Rectangle<int> area)
{
    const int w = area.getWidth();
    auto rest = area;
    // The two gaps of 10 come off first, then CORE gets 44 %, SUB REACTOR 24 % and CONTAMINATION
    // the rest. At w = 1020 that is 440, 240 and 320. Below a width of 20 the formulas turn
    // negative, which takeLeft treats as 0.
    const auto coreColumn = takeLeft(rest, juce::jmin(w, (44 * w - 880) / 100));
    takeLeft(rest, 10);
    const auto subColumn = takeLeft(rest, (24 * w - 480) / 100);
    takeLeft(rest, 10);
    const auto driveColumn = rest;

    const auto c = modulePanel("CORE", coreColumn);
    if (auto* m = findModule(1, "CORE"))
    {
        // The button goes left of the module's reset button, 74 wide with a gap of 6. It reads
        // that button's present bounds, so the reset button has to be placed before this point.
        const auto reset = m->resetButton->getBounds();
        place(tweaksButton.get(), reset.getX() - 80, reset.getY(), 74, reset.getHeight());
    }
    auto content = c;
    // The picture column is 34 % of the content, and the picture itself as wide as 34 % of what is
    // left, centred in the column. At a content width of 400, p is 136, q is 89 and the picture
    // starts 23 pixels in. Its height stops at 170, also centred.
    const int p = c.getWidth() * 34 / 100;
    const auto pictureColumn = takeLeft(content, p);
    {
        const int q = (c.getWidth() - p) * 34 / 100;
        const int height = juce::jmin(c.getHeight(), 170);
        place(find(1, "picture.core"), pictureColumn.getX() + (p - q) / 2,
              c.getY() + (c.getHeight() - height) / 2, q, height);
    }
    takeLeft(content, 10);
    const auto r = subPanel(tweaksShown ? "TWEAKS" : "OSCILLATOR", content, palette::accent);

    // The comparison works as an exclusive or: a control shows when it is in the group and TWEAKS
    // is off, or not in the group and TWEAKS is on. snd.osc.pw thus hides when TWEAKS goes on,
    // just as snd.acc.snap appears. Hidden controls keep their old bounds, which does no harm
    // while they are invisible.
    for (const auto& row : coreRows)
        if (auto* control = find(1, row.id))
            control->setVisible(oscillatorGroup.contains(row.id) != tweaksShown);

    // The strips are taken from the top in drawing order, so the order of these lines is the
    // layout. When the group is too low, the second knob row shrinks first.
    auto rows = r;
    takeTop(rows, 4);
    const auto band = takeTop(rows, 28);
    // The two tweak chip rows each take a band of the group's whole width: side by side, half a
    // group wide, their chips have no room for their names.
    const auto secondBand =
        tweaksShown ? takeTop(rows, 32).withTrimmedTop(4) : juce::Rectangle<int>();
    takeTop(rows, 8);
    const auto knobs1 = takeTop(rows, 86);
    const auto knobs2 = takeTop(rows, 86);
    if (!tweaksShown)
    {
        place(find(1, "snd.osc.shape"), r.getX() + 4, band.getY(), r.getWidth() - 8,
              band.getHeight());
        placeRow({"snd.osc.pw", "snd.osc.fine", "snd.noise.level"}, knobs1, 96);
        placeRow({"snd.flt.keytrack", "snd.acc.attack"}, knobs2, 96);
    }
    else
    {
        place(find(1, "snd.osc.phaseMode"), r.getX(), band.getY(), r.getWidth(), band.getHeight());
        place(find(1, "snd.flt.peak"), r.getX(), secondBand.getY(), r.getWidth(),
              secondBand.getHeight());
        placeRow({"snd.tw.cutoffRange", "snd.tw.bassBoost", "snd.tw.clip", "snd.tw.vcaRelease"},
                 knobs1, 96);
        placeRow({"snd.acc.snap", "snd.acc.level", "snd.acc.build"}, knobs2, 96);
    }

    auto s = modulePanel("SUB REACTOR", subColumn);
    // The controls below need 156 pixels, so the picture leaves them 160 while it can, but does
    // not go under 60 unless the module itself is lower. A height of 300 gives a picture of 140,
    // 200 gives 60, and 50 gives 50 with nothing left for the controls.
    const int subPicture = juce::jmin(s.getHeight(), juce::jmax(s.getHeight() - 160, 60));
    const auto subTop = takeTop(s, subPicture);
    place(find(1, "picture.sub"), subTop.getX(), subTop.getY(), subTop.getWidth(),
          subTop.getHeight());
    takeTop(s, 6);
    placeRow({"snd.sub.level", "snd.vib.depth", "snd.vib.rate"}, takeTop(s, 86), 96);
    takeTop(s, 4);
    const auto octave = takeTop(s, 28);
    // takeTop changes only the top and the height of s, so its left edge and width still hold for
    // each strip taken from it.
    place(find(1, "snd.sub.octave"), s.getX() + 2, octave.getY(), s.getWidth() - 4,
          octave.getHeight());
    takeTop(s, 4);
    const auto shape = takeTop(s, 28);
    place(find(1, "snd.sub.shape"), s.getX() + 2, shape.getY(), s.getWidth() - 4,
          shape.getHeight());

    auto d = modulePanel("CONTAMINATION", driveColumn);
    // Same rule as for the sub picture: 158 is exactly what follows (6 + 60 + 6 + 86). At a height
    // of 300 the picture gets 142. At 200 it keeps its minimum of 56, and the knob row, taken
    // last, is left with 72 instead of 86.
    const auto drivePicture =
        takeTop(d, juce::jmin(d.getHeight(), juce::jmax(d.getHeight() - 158, 56)));
    place(find(1, "picture.drive"), drivePicture.getX(), drivePicture.getY(),
          drivePicture.getWidth(), drivePicture.getHeight());
    takeTop(d, 6);
    const auto chips = takeTop(d, 60);
    place(find(1, "snd.drv.character"), chips.getX(), chips.getY(), chips.getWidth(),
          chips.getHeight());
    takeTop(d, 6);
    placeRow({"snd.drv.drive", "snd.drv.mix", "snd.drv.tone", "snd.drv.lowKeep"}, takeTop(d, 86),
             96);
}

void ModulePages::layoutSequencer(juce::Rectangle<int> area)
{
    auto rest = area;
    // The arpeggiator has a fixed width and is taken first, so the sequencer panel absorbs a
    // change of the page width.
    const auto arpColumn = takeRight(rest, 220);
    takeRight(rest, 10);
    const auto c = modulePanel("SEQUENCER", rest);

    auto content = c;
    // The controls take up to 410 pixels and the step lane what remains. On a narrow page the lane
    // therefore shrinks to nothing before the controls lose width.
    const auto block = takeLeft(content, 410);
    takeLeft(content, 10);
    if (stepLane != nullptr)
        stepLane->setBounds(content);

    const int b = block.getWidth();
    // The first cell holds the SEQ and HOLD switches: wide enough for their names in every
    // language.
    const int g = juce::jmin(b, 84);
    // Three equal cells follow the switch cell, and the last takes the rounding. With b = 410, g
    // is 84, t is 108 and the last cell is 410 - 84 - 216 = 110 wide.
    const int t = (b - g) / 3;
    const int x = block.getX();
    // Lays out one row: a switch in the first cell, inset by 6 above and below, so 28 high in a
    // row of 40, then three boxes at full height. The order of the ids is the order on screen. An
    // id that find does not know leaves its cell empty, because place ignores null.
    const auto cells = [&](juce::Rectangle<int> row, const char* first, const char* second,
                           const char* third, const char* fourth) {
        place(find(2, first), x + 2, row.getY() + 6, g - 4, row.getHeight() - 12);
        const std::array<const char*, 3> ids{second, third, fourth};
        for (int i = 0; i < 3; ++i)
        {
            const int cx = x + g + i * t;
            const int cw = i == 2 ? b - g - 2 * t : t;
            place(find(2, ids[static_cast<size_t>(i)]), cx + 2, row.getY(), cw - 4,
                  row.getHeight());
        }
    };
    auto rows = block;
    cells(takeTop(rows, 40), "seq.on", "seq.mode", "seq.sync", "seq.rate");
    takeTop(rows, 4);
    cells(takeTop(rows, 40), "seq.hold", "seq.direction", "seq.scale", "seq.root");
    takeTop(rows, 4);
    placeRow({"seq.pattern", "seq.gate", "seq.swing", "snd.slide.time", "seq.transpose"},
             takeTop(rows, 86), 82);
    takeTop(rows, 4);
    // SWITCH AT and GROOVE share row 4 and the three switches get a row of their own below:
    // in a third of the row that is left beside the two boxes their names have no room.
    auto row4 = takeTop(rows, 40);
    // takeLeft cuts the half out of row4 itself, so from here on row4 is the right half, which
    // GROOVE uses.
    const auto boundary = takeLeft(row4, b / 2);
    place(find(2, "seq.switch.boundary"), boundary.getX() + 2, row4.getY(), boundary.getWidth() - 4,
          row4.getHeight());
    place(find(2, "seq.groove"), row4.getX() + 2, row4.getY(), row4.getWidth() - 4,
          row4.getHeight());
    takeTop(rows, 4);
    auto row5 = takeTop(rows, 28);
    const int third = row5.getWidth() / 3;
    const std::array<const char*, 3> toggles{"seq.lock", "seq.vibrato", "seq.swingGate"};
    // The last switch takes whatever is left of the row, so no pixel is lost to the division: a
    // width of 410 gives cells of 136, 136 and 138.
    for (int i = 0; i < 3; ++i)
    {
        const auto cell = i == 2 ? row5 : takeLeft(row5, third);
        place(find(2, toggles[static_cast<size_t>(i)]), cell.getX() + 2, cell.getY(),
              cell.getWidth() - 4, cell.getHeight());
    }

    auto a = modulePanel("ARPEGGIATOR", arpColumn);
    const int ax = a.getX() + 2, aw = a.getWidth() - 4;
    const auto arpRow = takeTop(a, 28);
    place(arpButton.get(), ax, arpRow.getY(), aw, arpRow.getHeight());
    takeTop(a, 6);
    // Walks the same table that built the boxes, so a row added there finds its place without a
    // change here.
    for (const auto& row : arpRows)
    {
        const auto cell = takeTop(a, 40);
        place(find(2, row.id), ax, cell.getY(), aw, cell.getHeight());
        takeTop(a, 4);
    }
    // The hint comes last because it fills the rest of the column, which starts 166 pixels down:
    // 28 + 6 for the button and three times 44 for the boxes. On a low page it is the first part
    // to vanish.
    place(arpHint.get(), ax, a.getY(), aw, a.getHeight());
}

} // namespace voskar
