// The lane draws over the module panel behind it (no background of its own): the pattern
// caption, the song strip, the row labels with their locks and the sixteen step columns.

#include "ui/steplane/StepLane.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace
{

juce::Font labelFont(float height)
{
    return uiFont(height, true).withExtraKerningFactor(0.06f);
}

juce::Colour lockColour()
{
    return palette::accentMotion;
}

void outline(juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    g.setColour(palette::hairline);
    g.drawRoundedRectangle(r, corner, 1.0f);
}

juce::String noteName(const Step& s)
{
    static const char* const names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    // Octave 0 is written as 2, so semitone 0 in octave 0 reads "C2" and semitone 3 in octave 1
    // reads "D#3". The remainder wraps semitones of 12 and more back into the table without
    // raising the octave number.
    return juce::String(names[s.semitone % 12]) + juce::String(s.octave + 2);
}

// The label changes with the chosen kind; mutateChance takes the default branch and keeps the
// plain row name.
juce::String chanceLabel(int kind)
{
    switch (kind)
    {
    case lane::doseChance:
        return "DOSE %";
    case lane::slideChance:
        return tr("SLIDE") + " %";
    case lane::octaveUpChance:
        return tr("OCT") + " %";
    default:
        return tr("CHANCE");
    }
}

// DOSE and slide chances use the colours of their own switch rows, so the bar can be matched to
// the row it affects. Mutation takes the default branch and shares the colour of the locks.
juce::Colour chanceColour(int kind)
{
    switch (kind)
    {
    case lane::doseChance:
        return palette::warning;
    case lane::slideChance:
        return palette::accentExposure;
    case lane::octaveUpChance:
        return palette::accentSequence;
    default:
        return lockColour();
    }
}

// A cell with a value bar from the bottom up to `level` of its height.
void valueBar(juce::Graphics& g, juce::Rectangle<float> cell, float level, juce::Colour colour)
{
    // The dark backing is filled first, so a level of 0 still shows as an empty cell. withTop()
    // keeps the bottom edge in place: level 0.25 in a cell 20 high fills the lowest 5 pixels.
    g.setColour(palette::shade.brighter(0.1f));
    g.fillRect(cell);
    g.setColour(colour);
    g.fillRect(cell.withTop(cell.getBottom() - cell.getHeight() * juce::jlimit(0.0f, 1.0f, level)));
}

} // namespace

void StepLane::paint(juce::Graphics& g)
{
    const auto* bank = processor.patternBank.liveBank(); // read once for the whole paint
    const auto& pattern = bank->patterns[currentPatternIndex()];
    // One snapshot serves the whole paint, so the song strip and all columns agree on the playing
    // pattern and step.
    const auto t = processor.telemetry.snapshot();

    paintCaption(g, pattern);
    // The strip is empty while song mode is off. When the sequencer is stopped, -1 is passed as a
    // pattern number that lights no link.
    if (!shape.songStrip.isEmpty())
        paintSongStrip(g, *bank, t.sequencerRunning ? t.currentPattern : -1);
    paintLabels(g, pattern);
    for (int c = 0; c < lane::stepsPerPage; ++c)
    {
        // Page 1, column 3 is step 19. The cursor needs the playing pattern to be the shown one as
        // well, since the sequencer can be in a different pattern at the same step number.
        const int s = page * lane::stepsPerPage + c;
        const bool playing =
            t.sequencerRunning && t.currentStep == s && t.currentPattern == currentPatternIndex();
        paintColumn(g, pattern, c, playing);
    }
}

void StepLane::paintCaption(juce::Graphics& g, const Pattern& pattern) const
{
    g.setColour(palette::textDim);
    g.setFont(uiFont(11.0f));
    g.drawFittedText(tr("Pattern") + " " + juce::String(currentPatternIndex() + 1) + " - " +
                         juce::String(pattern.length) + " " + tr("steps"),
                     shape.caption, juce::Justification::centred, 1, 0.7f);
}

void StepLane::paintSongStrip(juce::Graphics& g, const PatternBankData& bank,
                              int playingPattern) const
{
    const auto& strip = shape.songStrip;
    g.setColour(palette::textFaint);
    g.setFont(labelFont(9.0f));
    g.drawFittedText(tr("SONG"),
                     {strip.getX(), strip.getY(), lane::songCaptionWidth, strip.getHeight()},
                     juce::Justification::centredLeft, 1, 0.6f);

    // The length is limited to the array before it is used as an index bound. The loop goes one
    // further for the add box, but the second condition drops that box when the song is full.
    const int length = juce::jlimit(0, maxSongLinks, bank.songLength);
    for (int i = 0; i <= length && i < maxSongLinks; ++i)
    {
        const auto box = lane::linkBox(strip, i, length);
        // Boxes start 50 pixels apart and a link is 46 wide, so once one does not fit, no later
        // one can, and the loop may end.
        if (box.getRight() > static_cast<float>(strip.getRight()))
            break; // only boxes that fit whole
        const bool addBox = i == length;
        // The add box is ruled out first, so the entry past the last link is not looked at. The
        // comparison is by pattern, so every link that uses the playing pattern lights up, not
        // just the one being played.
        const bool lit = !addBox && bank.song[i].pattern == playingPattern;
        g.setColour(lit ? palette::accentSequence.withAlpha(0.25f)
                        : palette::shade.brighter(0.08f));
        g.fillRoundedRectangle(box, 4.0f);
        g.setColour(lit ? palette::accentSequence : palette::hairline);
        g.drawRoundedRectangle(box, 4.0f, 1.0f);
        g.setColour(lit ? palette::accentSequence : palette::text);
        g.setFont(uiFont(10.5f, true));
        g.drawFittedText(addBox ? juce::String("+") : lane::linkLabel(bank.song[i]),
                         box.toNearestInt(), juce::Justification::centred, 1, 0.6f);
    }
}

void StepLane::paintLabels(juce::Graphics& g, const Pattern& pattern) const
{
    // Relies on the enum order: chance is the last basic row, and the two extra rows follow it
    // directly.
    const int lastRow = extraRows ? lane::knobValue : lane::chance;
    for (int r = lane::pitch; r <= lastRow; ++r)
    {
        const auto row = static_cast<Row>(r);
        juce::String text;
        switch (row)
        {
        case lane::pitch:
            text = tr("PITCH");
            break;
        case lane::gate:
            text = tr("GATE");
            break;
        case lane::dose:
            text = "DOSE";
            break;
        case lane::slide:
            text = tr("SLIDE");
            break;
        case lane::tie:
            text = tr("TIE");
            break;
        case lane::lock:
            text = tr("LOCK");
            break;
        case lane::chance:
            text = chanceLabel(chanceKind);
            break;
        case lane::ratchet:
            text = tr("RATCHET");
            break;
        case lane::knobValue:
            text = lane::knobCaption(valueKnob);
            break;
        case lane::noRow:
            break;
        }
        if (row == lane::chance || row == lane::knobValue)
            text << juce::String::fromUTF8(" \xe2\x96\xbe"); // these labels open menus

        const bool locked = lane::rowLocked(pattern, row);
        // A lock wins over the other colours. Without one, the knob row, and the CHANCE row when
        // it shows something other than mutation, stand out from the faint labels.
        const auto colour =
            locked ? lockColour()
            : (row == lane::chance && chanceKind != lane::mutateChance) || row == lane::knobValue
                ? palette::accentSequence
                : palette::textFaint;
        const auto span = lane::rowSpan(shape.grid, extraRows, row);
        // A locked label moves 11 pixels right to make room for the padlock and gets narrower by
        // as much, so its right edge stays at 50, short of the grid at 52.
        const float x = locked ? 11.0f : 0.0f;
        // The pitch span is the tall area of the note bars, so its label is kept to the top 16
        // pixels instead of being centred in it.
        const juce::Rectangle<float> box(x, span.top, juce::jmax(50.0f - x, 0.0f),
                                         row == lane::pitch ? 16.0f : span.height);
        g.setColour(colour);
        g.setFont(labelFont(9.0f));
        g.drawFittedText(text, box.toNearestInt(), juce::Justification::centredLeft, 1, 0.6f);
        if (locked)
        {
            // The top of the padlock's body, just above the middle of the label; the shackle
            // starts 4 pixels higher and reaches 1 pixel into the body.
            const float cy = box.getY() + box.getHeight() / 2.0f - 1.0f;
            g.fillRect(1.0f, cy, 8.0f, 6.0f);
            juce::Path shackle;
            shackle.addRoundedRectangle(2.5f, cy - 4.0f, 5.0f, 5.0f, 2.0f);
            g.strokePath(shackle, juce::PathStrokeType(1.2f));
        }
    }
}

void StepLane::paintColumn(juce::Graphics& g, const Pattern& pattern, int c, bool playing) const
{
    const int s = page * lane::stepsPerPage + c;
    const auto& step = pattern.steps[s];
    const auto cell = lane::pitchCell(shape.grid, extraRows, c);

    // Marks groups of four: columns 4 to 7 and 12 to 15 take the brightened shade, unless the step
    // is playing.
    const bool darkerGroup = (c / 4) % 2 == 1;
    g.setColour(playing       ? palette::accent.withAlpha(static_cast<juce::uint8>(0x40))
                : darkerGroup ? palette::shade.brighter(0.05f)
                              : palette::shade);
    g.fillRoundedRectangle(cell, 3.0f);

    // Steps past the end get a veil over their cell and nothing else: returning here also skips
    // the entry frame and all the small rows. With a length of 12, columns 12 to 15 of the first
    // page look like this.
    if (s >= pattern.length)
    {
        g.setColour(palette::background.withAlpha(static_cast<juce::uint8>(0x99)));
        g.fillRoundedRectangle(cell, 3.0f);
        return;
    }

    // The framed step is shown only while note entry is switched on. It is drawn one pixel outside
    // the cell, before the note bar.
    if (entry.getToggleState() && s == entryFrame)
    {
        g.setColour(palette::warning);
        g.drawRoundedRectangle(cell.expanded(1.0f), 3.0f, 2.0f);
    }

    // Maps 48 semitones to the height, starting an octave below C2: octave 0, semitone 0 gives 12
    // / 47, about 0.26, and octave 2, semitone 11 gives 1. The lower limit of 0.05 keeps a sliver
    // visible for the lowest note.
    const float level = juce::jlimit(
        0.05f, 1.0f, static_cast<float>(step.semitone + 12 * (step.octave + 1)) / 47.0f);
    // The bar stands on the bottom of the cell, so its top moves down as the level falls.
    const juce::Rectangle<float> bar(
        cell.getX() + 3.0f, cell.getY() + (1.0f - level) * cell.getHeight(),
        juce::jmax(cell.getWidth() - 6.0f, 0.0f), level * cell.getHeight());
    // Only a gated step shows its pitch. A rest gets a dot at the bottom, even though its note and
    // flags remain stored and the rows below still show them.
    if ((step.flags & stepGate) != 0)
    {
        g.setColour(((step.flags & stepTie) != 0 ? palette::accentSequence : palette::text)
                        .withAlpha(0.8f));
        g.fillRoundedRectangle(bar, 2.0f);
        // DOSE is a strip along the top of the bar, cut to the bar's height so that it does not
        // hang below a very low note.
        if ((step.flags & stepDose) != 0)
        {
            g.setColour(palette::warning);
            g.fillRect(bar.withHeight(juce::jmin(5.0f, bar.getHeight())));
        }
        g.setColour(palette::background);
        g.setFont(uiFont(10.0f, true));
        g.drawFittedText(
            noteName(step),
            juce::Rectangle<float>(bar.getX(), bar.getY() + 4.0f, bar.getWidth(), 16.0f)
                .toNearestInt(),
            juce::Justification::centredTop, 1, 0.6f);
    }
    else
    {
        g.setColour(palette::textFaint);
        g.fillEllipse(cell.getCentreX() - 2.5f, cell.getBottom() - 10.5f, 5.0f, 5.0f);
    }

    const float innerX = cell.getX() + 3.0f, innerW = juce::jmax(cell.getWidth() - 6.0f, 0.0f);
    // Places a small row's cell under the note bar with the same side margins. The vertical margin
    // comes off both ends, and the height stops at 0 when a small grid makes the row thinner than
    // its margins.
    const auto rowCell = [&](Row row, float vertical) {
        const auto span = lane::rowSpan(shape.grid, extraRows, row);
        return juce::Rectangle<float>(innerX, span.top + vertical, innerW,
                                      juce::jmax(span.height - 2.0f * vertical, 0.0f));
    };

    // Ties each plain on/off row to its flag and colour, so one loop draws all four. LOCK is left
    // out because it has its own symbol.
    const struct
    {
        Row row;
        uint8_t flag;
        juce::Colour on;
    } switches[] = {{lane::gate, stepGate, palette::text.withAlpha(static_cast<juce::uint8>(0xb2))},
                    {lane::dose, stepDose, palette::warning},
                    {lane::slide, stepSlide, palette::accentExposure},
                    {lane::tie, stepTie, palette::accentSequence}};
    for (const auto& sw : switches)
    {
        const auto r = rowCell(sw.row, 3.0f);
        if ((step.flags & sw.flag) != 0)
        {
            g.setColour(sw.on);
            g.fillRoundedRectangle(r, 3.0f);
        }
        else
            outline(g, r, 3.0f);
    }

    const auto lockCell = rowCell(lane::lock, 2.0f);
    if ((step.flags & stepLocked) != 0)
    {
        // The padlock is at most 12 pixels wide and centred. Body and shackle each take 55% of the
        // height, from the bottom and from the top, so they overlap by a tenth and look joined.
        // The shackle's 22% inset and 56% width leave equal margins on both sides.
        const float gw = juce::jmin(lockCell.getWidth(), 12.0f);
        const float bodyH = lockCell.getHeight() * 0.55f;
        const juce::Rectangle<float> body(lockCell.getCentreX() - gw / 2.0f,
                                          lockCell.getBottom() - bodyH, gw, bodyH);
        g.setColour(lockColour());
        g.fillRect(body);
        juce::Path shackle;
        shackle.addRoundedRectangle(body.getX() + 0.22f * gw, lockCell.getY(), 0.56f * gw, bodyH,
                                    2.5f);
        g.strokePath(shackle, juce::PathStrokeType(1.3f));
    }
    else
        outline(g, lockCell, 3.0f);

    const auto chanceCell = rowCell(lane::chance, 2.0f);
    const auto chance = lane::chanceOf(step, static_cast<lane::ChanceKind>(chanceKind));
    // Not set differs from 0%: unset draws an outline with a dash, while 0 draws a bar cell
    // without any fill.
    if (chance == chanceNotSet)
    {
        outline(g, chanceCell, 2.0f);
        // The dash covers the middle 40% of the cell. Its y is cut to a whole pixel so that the
        // one pixel line stays sharp.
        g.fillRect(juce::Rectangle<float>(chanceCell.getX() + chanceCell.getWidth() * 0.3f,
                                          std::trunc(chanceCell.getCentreY()),
                                          chanceCell.getWidth() * 0.4f, 1.0f));
    }
    else
        valueBar(g, chanceCell, static_cast<float>(chance) / 100.0f,
                 chanceColour(chanceKind).withAlpha(static_cast<juce::uint8>(0xcc)));

    // Without the extra rows the two spans below are empty, so there is no area to draw them in.
    if (!extraRows)
        return;

    const auto ratchetCell = rowCell(lane::ratchet, 2.0f);
    // Both 0 and 1 mean no repeat to show; the number appears from x2 upwards.
    if (step.ratchet < 2)
        outline(g, ratchetCell, 3.0f);
    else
    {
        g.setColour(palette::accentSequence);
        g.fillRoundedRectangle(ratchetCell, 3.0f);
        g.setColour(palette::background);
        g.setFont(uiFont(9.5f, true));
        g.drawFittedText("x" + juce::String(step.ratchet), ratchetCell.toNearestInt(),
                         juce::Justification::centred, 1, 0.6f);
    }

    const auto knobCell = rowCell(lane::knobValue, 2.0f);
    const int slot = lane::findKnobSlot(pattern, valueKnob);
    // A stored 0 means that the step has no lock, and a knob without a slot is treated the same
    // way. Real values therefore use 1 to 255 and are shifted by one for the bar: 1 gives 0, 128
    // gives 0.5 and 255 gives 1. A lock at the minimum thus still shows a bar cell instead of the
    // outline.
    const uint8_t v = slot >= 0 ? step.knobValue[slot] : 0;
    if (v != 0)
        valueBar(g, knobCell, static_cast<float>(v - 1) / 254.0f, palette::accent.withAlpha(0.85f));
    else
        outline(g, knobCell, 2.0f);
}

} // namespace voskar
