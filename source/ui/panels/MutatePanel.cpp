/*
 * Builds the controls that change a pattern, shows the seed code and draws past results as small
 * bar charts that can be clicked to bring one back. Two tables describe controls and buttons; a
 * row's position is the index that the constructor, the layout and resized share. The buttons act
 * on the processor directly and leave the redraw to tick, which compares seed, history size, swap
 * count and current entry with what it last saw. paint and the mouse handlers take their cells
 * from historyCell, inside the area that resized last stored.
 */
#include "ui/panels/MutatePanel.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/SeedCodes.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/ParameterControls.h"

namespace voskar
{

namespace
{

enum class Kind
{
    choice,
    rotary,
    toggle
};

struct ControlRow
{
    Kind kind;
    const char* parameterId;
    const char* caption;
    const char* tooltip;
};

// A row's position is its control number in mutatePanelLayout: 0 goes beside the MUTATE button,
// 1..6 are the knobs, 7..11 the first line of small controls, 12..17 the line of targets, and 18
// takes the last place of the first line. Inserting a row in the middle moves the controls after
// it into other places.
const ControlRow controlRows[mutateControlCount] = {
    {Kind::choice, "seq.mut.mode", "MODE",
     "MUTATE changes part of the pattern; GENERATE makes a new one; EVOLVE changes it a little "
     "every N bars"},
    {Kind::rotary, "seq.mut.amount", "AMOUNT", "Share of the open steps that may change"},
    {Kind::rotary, "seq.mut.density", "DENSITY", "GENERATE: share of the steps with a note"},
    {Kind::rotary, "seq.mut.range", "RANGE",
     "How far new notes may move from the old ones, in semitones"},
    {Kind::rotary, "seq.mut.doseChance", "DOSE %", "Chance of a DOSE on a new step"},
    {Kind::rotary, "seq.mut.slideChance", "SLIDE %", "Chance of a slide on a new step"},
    {Kind::rotary, "seq.mut.evolveAmount", "EVOLVE", "How much EVOLVE changes each time"},
    {Kind::toggle, "seq.mut.keepScale", "IN SCALE",
     "New notes stay in the scale (SCALE and ROOT of the sequencer)"},
    {Kind::toggle, "seq.mut.keepFirst", "KEEP 1", "Step 1 never changes"},
    {Kind::toggle, "seq.mut.pageOnly", "PAGE ONLY", "Only the page that plays may change"},
    {Kind::toggle, "seq.mut.evolveOn", "EVOLVE ON",
     "EVOLVE: a small change every N bars while the pattern plays"},
    {Kind::choice, "seq.mut.evolveBars", "EVERY", "EVOLVE changes the pattern every N bars"},
    {Kind::toggle, "seq.mut.tgt.notes", "NOTES", "MUTATE may change the notes"},
    {Kind::toggle, "seq.mut.tgt.octave", "OCTAVE", "MUTATE may change the octaves"},
    {Kind::toggle, "seq.mut.tgt.rhythm", "RHYTHM", "MUTATE may change notes, rests and ties"},
    {Kind::toggle, "seq.mut.tgt.slide", "SLIDE", "MUTATE may change the slides"},
    {Kind::toggle, "seq.mut.tgt.dose", "DOSE", "MUTATE may change the DOSE accents"},
    {Kind::toggle, "seq.mut.tgt.vibrato", "VIBRATO", "MUTATE may change the vibrato"},
    {Kind::toggle, "seq.mut.acidRules", "ACID RULES",
     "GENERATE follows the rules of an acid line: step 1 plays, no long silences, strong beats "
     "lean to the root, slides only from a note into a note, at least one DOSE and three "
     "different notes"},
};

struct ButtonRow
{
    const char* text;
    bool translated;
    const char* tooltip;
};

// In the order of the button constants, since the constructor stores row i as button i and then
// attaches the actions by constant. Texts marked false are shown as they stand, without tr; the
// tooltips go through it in either case.
const ButtonRow buttonRows[8] = {
    {"MUTATE", false, "Run MUTATE now. While the pattern plays, the result starts at the next bar"},
    {"A", false, "Keep this pattern as snapshot A"},
    {"B", false, "Keep this pattern as snapshot B"},
    {"< A", false, "Bring snapshot A back"},
    {"< B", false, "Bring snapshot B back"},
    {"LOCK", true, "Lock the SEED: the same code makes the same result"},
    {"COPY", true, "Copy the SEED code"},
    {"PASTE", true, "Paste a SEED code (VK-XXXX-XXXX) and lock it"},
};

juce::Rectangle<int> narrowed(juce::Rectangle<int> slot)
{
    return slot.reduced(2, 0);
}

} // namespace

// Cuts strips off a shrinking rectangle, so the order of the cuts decides the result.
MutatePanelLayout mutatePanelLayout(int width, int height)
{
    MutatePanelLayout l;
    auto area = juce::Rectangle<int>(0, 0, width, height).reduced(12, 10);

    auto top = area.removeFromTop(30);
    l.controls[0] = top.removeFromLeft(130);
    top.removeFromLeft(8);
    l.buttons[mutateButton] = top.removeFromLeft(110);
    top.removeFromLeft(14);
    // Screen order differs from table order: each recall button stands right after its store
    // button.
    for (const int b : {storeA, recallA, storeB, recallB})
        l.buttons[static_cast<size_t>(b)] = narrowed(top.removeFromLeft(44));
    top.removeFromLeft(14);

    juce::Rectangle<int> seedRow;
    // The width here is inside the 12 px margins. The top row has used 452 px so far and the seed
    // group needs 150 + 3 * 58 = 324, together 776, so at 790 it still fits. Below that it gets a
    // strip at the bottom, cut before the history and the knobs so that they end above it.
    if (area.getWidth() >= 790)
        seedRow = top;
    else
    {
        seedRow = area.removeFromBottom(30);
        area.removeFromBottom(4);
    }
    l.seedArea = seedRow.removeFromLeft(150);
    for (const int b : {lockButton, copyButton, pasteButton})
        l.buttons[static_cast<size_t>(b)] = narrowed(seedRow.removeFromLeft(58));

    area.removeFromTop(6);
    l.historyArea = area.removeFromRight(juce::jmin(260, area.getWidth() / 3));
    area.removeFromRight(10);

    auto knobs = area.removeFromTop(juce::jmin(90, area.getHeight() / 2));
    const int c = area.getWidth() / 6;
    for (int i = 1; i <= 6; ++i)
        l.controls[static_cast<size_t>(i)] = knobs.removeFromLeft(c);

    area.removeFromTop(4);
    auto toggles = area.removeFromTop(28);
    for (const int i : {7, 8, 9, 10, 11})
        l.controls[static_cast<size_t>(i)] = toggles.removeFromLeft(c).reduced(2);
    // The last cell takes what the five before it left, including the pixels lost when the width
    // was divided by six.
    l.controls[18] = toggles.reduced(2);

    area.removeFromTop(4);
    auto targets = area.removeFromTop(28);
    for (int i = 12; i <= 17; ++i)
        l.controls[static_cast<size_t>(i)] = targets.removeFromLeft(c).reduced(2);
    return l;
}

// Two columns and three rows under a 16 px heading, numbered left to right, then down. In an area
// of 260 by 166 a cell is 130 by 50, so index 3 starts 130 px in and 66 px down. An area lower
// than the heading gives cells of height 0.
juce::Rectangle<int> historyCell(juce::Rectangle<int> historyArea, int index)
{
    const int w2 = historyArea.getWidth() / 2;
    const int r = juce::jmax(0, historyArea.getHeight() - 16) / 3;
    return {historyArea.getX() + w2 * (index % 2), historyArea.getY() + 16 + r * (index / 2), w2,
            r};
}

// Tests only cells that hold a result, so empty ones neither light up nor react to a click. The
// whole grid cell counts, including the 3 px border that paint leaves around it.
int historyCellAt(juce::Rectangle<int> historyArea, int filled, juce::Point<int> point)
{
    for (int i = 0; i < juce::jmin(filled, mutateHistoryCells); ++i)
        if (historyCell(historyArea, i).contains(point))
            return i;
    return -1;
}

// Each entry is compared with the bank pattern at its own patternIndex. The first match wins, so
// of two equal results the one with the lower index is marked. When no result equals its pattern,
// for instance after an edit, the answer is -1.
int currentHistoryIndex(const std::vector<MutateHistoryEntry>& history, const PatternBankData& bank)
{
    for (size_t i = 0; i < history.size(); ++i)
    {
        const auto& entry = history[i];
        const int at = juce::jlimit(0, patternsPerBank - 1, static_cast<int>(entry.patternIndex));
        if (samePattern(entry.pattern, bank.patterns[at]))
            return static_cast<int>(i);
    }
    return -1;
}

MutatePanel::MutatePanel(VoskarAudioProcessor& p)
    : processor(p)
    , bright(palette::accentMotion)
{
    setTitle("MUTATE");
    for (const auto& row : controlRows)
    {
        const auto tooltip = tr(row.tooltip);
        std::unique_ptr<juce::Component> control;
        switch (row.kind)
        {
        case Kind::choice:
            control = std::make_unique<ChoiceControl>(processor.parameters, row.parameterId,
                                                      row.caption, bright, tooltip);
            break;
        case Kind::rotary:
            control = std::make_unique<RotaryControl>(processor.parameters, row.parameterId,
                                                      row.caption, bright, tooltip, false);
            break;
        case Kind::toggle:
            control = std::make_unique<ToggleControl>(processor.parameters, row.parameterId,
                                                      row.caption, bright, tooltip);
            break;
        }
        addAndMakeVisible(*control);
        controls.push_back(std::move(control));
    }

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& row = buttonRows[i];
        auto b = std::make_unique<juce::TextButton>(row.translated ? tr(row.text)
                                                                   : juce::String(row.text));
        b->setTooltip(tr(row.tooltip));
        setAccent(*b, bright);
        addAndMakeVisible(*b);
        buttons[i] = std::move(b);
    }

    button(mutateButton).onClick = [this] {
        const auto* raw = processor.parameters.getRawParameterValue("seq.mut.mode");
        // The mode is read at the time of the click; a missing parameter counts as mode 0.
        const int mode = juce::jlimit(0, 2, juce::roundToInt(raw != nullptr ? raw->load() : 0.0f));
        processor.mutatePattern(mode);
    };
    button(storeA).onClick = [this] { processor.storePatternSnapshot(0); };
    button(storeB).onClick = [this] { processor.storePatternSnapshot(1); };
    button(recallA).onClick = [this] { processor.recallPatternSnapshot(0); };
    button(recallB).onClick = [this] { processor.recallPatternSnapshot(1); };

    auto& lock = button(lockButton);
    lock.setClickingTogglesState(true);
    // Shows the lock the processor already holds. tick does not watch mutateLocked, so code that
    // changes it elsewhere has to set this button too, as paste does.
    lock.setToggleState(processor.mutateLocked, juce::dontSendNotification);
    lock.onClick = [this] { processor.mutateLocked = button(lockButton).getToggleState(); };
    button(copyButton).onClick = [this] {
        juce::SystemClipboard::copyTextToClipboard(formatCode(processor.mutateSeed));
    };
    button(pasteButton).onClick = [this] { paste(); };
}

MutatePanel::~MutatePanel() = default;

void MutatePanel::paste()
{
    uint64_t value = 0;
    // Clipboard text that does not parse leaves seed and lock as they were.
    if (!parseCode(juce::SystemClipboard::getTextFromClipboard(), value))
        return;
    // No repaint is asked for here, since tick notices a changed seed.
    processor.mutateSeed = value & codeMask;
    processor.mutateLocked = true;
    button(lockButton).setToggleState(true, juce::dontSendNotification);
}

void MutatePanel::resized()
{
    const auto l = mutatePanelLayout(getWidth(), getHeight());
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setBounds(l.controls[i]);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(l.buttons[i]);
    seedArea = l.seedArea;
    historyArea = l.historyArea;
}

int MutatePanel::currentHistoryIndex() const
{
    // The namespace is needed: without it the member of the same name hides the free function.
    return voskar::currentHistoryIndex(processor.mutateHistory, *processor.patternBank.liveBank());
}

void MutatePanel::paint(juce::Graphics& g)
{
    g.setColour(palette::shade);
    g.fillRoundedRectangle(seedArea.toFloat(), 6.0f);
    g.setColour(bright);
    g.setFont(interfaceFont("Consolas", 14.0f));
    g.drawText(formatCode(processor.mutateSeed),
               juce::Rectangle<int>(seedArea.getX() + 40, seedArea.getY(),
                                    juce::jmax(0, seedArea.getWidth() - 40), seedArea.getHeight()),
               juce::Justification::centred, false);
    g.setColour(palette::textDim);
    g.setFont(uiFontSpaced(11.0f, 0.06f));
    g.drawText("SEED", juce::Rectangle<int>(seedArea.getX() + 6, seedArea.getY(), 36,
                                            seedArea.getHeight()),
               juce::Justification::centredLeft, false);
    g.setFont(uiFontSpaced(10.0f, 0.14f));
    g.drawText(tr("HISTORY"), historyArea.withHeight(14), juce::Justification::centredLeft, true);

    const auto& history = processor.mutateHistory;
    const int current = currentHistoryIndex();
    for (int i = 0; i < mutateHistoryCells; ++i)
    {
        const auto grid = historyCell(historyArea, i);
        const auto cell = juce::Rectangle<float>(
            static_cast<float>(grid.getX() + 3), static_cast<float>(grid.getY() + 3),
            static_cast<float>(juce::jmax(0, grid.getWidth() - 6)),
            static_cast<float>(juce::jmax(0, grid.getHeight() - 6)));
        g.setColour(palette::shade);
        g.fillRoundedRectangle(cell, 5.0f);
        if (i >= static_cast<int>(history.size()))
            continue;
        const auto& pattern = history[static_cast<size_t>(i)].pattern;
        const int n = juce::jlimit(1, 16, static_cast<int>(pattern.length));
        // The steps share the width inside 3 px margins: a 124 px cell with 16 steps gives 118 /
        // 16, about 7.4 px each, of which 1 px stays free as a gap. The length is held to 1 or
        // more, so this never divides by 0.
        const float pitch = (cell.getWidth() - 6.0f) / static_cast<float>(n);
        for (int j = 0; j < n; ++j)
        {
            const auto& step = pattern.steps[j];
            if ((step.flags & stepGate) == 0)
                continue;
            // Four octaves fill the height, starting one octave below zero: semitone 0 in octave 0
            // gives 12 / 48 = 0.25, an octave higher gives 0.5. The floor of 0.1 leaves a short
            // bar for the lowest notes, so that they do not look like rests.
            const float level = juce::jlimit(
                0.1f, 1.0f, (step.semitone + 12.0f * step.octave + 12.0f) / 48.0f);
            const float hb = (cell.getHeight() - 6.0f) * level;
            g.setColour((step.flags & stepDose) != 0 ? juce::Colour(0xffffb347)
                                                     : bright.withAlpha(juce::uint8(0xcc)));
            g.fillRect(cell.getX() + 3.0f + j * pitch, cell.getBottom() - 3.0f - hb,
                       juce::jmax(pitch - 1.0f, 1.0f), hb);
        }
        g.setColour(palette::textFaint);
        g.setFont(interfaceFont("Segoe UI", 11.0f));
        g.drawText(juce::String(i + 1),
                   cell.withTrimmedLeft(4.0f).withTrimmedTop(2.0f).withWidth(
                       juce::jmax(0.0f, cell.getWidth() - 8.0f)).withHeight(
                       juce::jmax(0.0f, cell.getHeight() - 4.0f)),
                   juce::Justification::topLeft, false);
        // Drawn after the bars, so the light wash lies over them. The current entry keeps its own
        // frame while the mouse is over it.
        if (i == current)
        {
            g.setColour(bright.withAlpha(juce::uint8(0x1a)));
            g.fillRoundedRectangle(cell, 5.0f);
            g.setColour(bright);
            g.drawRoundedRectangle(cell.reduced(0.75f), 5.0f, 1.5f);
        }
        else if (i == hoverIndex)
        {
            g.setColour(bright.withAlpha(juce::uint8(0x73)));
            g.drawRoundedRectangle(cell.reduced(0.5f), 5.0f, 1.0f);
        }
    }
}

void MutatePanel::tick()
{
    const uint64_t seed = processor.mutateSeed;
    const int size = static_cast<int>(processor.mutateHistory.size());
    // Raised by the audio thread when it swaps a waiting result in at a bar line.
    const int32_t swaps = processor.evolveSwapCount.load();
    const int index = currentHistoryIndex();
    // The size alone would miss an entry replaced by another, so seed, swap count and matching
    // entry are watched as well. The swap count was read before the index, so a swap that raises
    // it later still differs at the next tick.
    if (seed == seenSeed && size == seenHistorySize && swaps == seenSwapCount &&
        index == seenHistoryIndex)
        return;
    seenSeed = seed;
    seenHistorySize = size;
    seenSwapCount = swaps;
    seenHistoryIndex = index;
    ++tickRepaints;
    repaint();
}

void MutatePanel::mouseMove(const juce::MouseEvent& e)
{
    const int hovered = historyCellAt(historyArea, static_cast<int>(processor.mutateHistory.size()),
                                      e.getPosition());
    // Moves within one cell change nothing on screen, so they cause no repaint.
    if (hovered == hoverIndex)
        return;
    hoverIndex = hovered;
    setMouseCursor(hovered >= 0 ? juce::MouseCursor::PointingHandCursor
                                : juce::MouseCursor::NormalCursor);
    repaint();
}

void MutatePanel::mouseExit(const juce::MouseEvent&)
{
    if (hoverIndex == -1)
        return;
    hoverIndex = -1;
    repaint();
}

void MutatePanel::mouseUp(const juce::MouseEvent& e)
{
    // The place of the release decides, not that of the press. The cell number is also the history
    // index handed to the processor.
    const int i = historyCellAt(historyArea, static_cast<int>(processor.mutateHistory.size()),
                                e.getPosition());
    if (i < 0)
        return;
    processor.restoreMutateResult(i);
    repaint();
}

} // namespace voskar
