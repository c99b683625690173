// The lane's four popup menus: pattern tools, a song link, the knob-lock row and the CHANCE row.
// Each is modeless; a choice that arrives after the lane has gone does nothing.

#include "ui/steplane/StepLane.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/Localisation.h"

namespace voskar
{

namespace
{

// Shared by the four menus. The call returns at once and the choice arrives later on the callback,
// which is why the lane is held by a SafePointer and the function is copied into the lambda. JUCE
// reports 0 for a dismissed menu, so no item may use 0 as its id.
void showAsync(StepLane& lane, juce::PopupMenu menu, juce::Component* target,
               std::function<void(StepLane&, int)> choose)
{
    menu.setLookAndFeel(&lane.getLookAndFeel());
    juce::Component::SafePointer<StepLane> safe(&lane);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(target),
                       [safe, choose](int result) {
                           if (safe != nullptr && result != 0)
                               choose(*safe, result);
                       });
}

} // namespace

juce::PopupMenu StepLane::buildToolsMenu() const
{
    // The length is read when the menu is built; it sets how many Euclidean items there are and
    // the number after the slash.
    const int length = livePattern().length;
    juce::PopupMenu menu;
    menu.addItem(lane::shiftLeftItem, tr("Shift left"));
    menu.addItem(lane::shiftRightItem, tr("Shift right"));
    menu.addItem(lane::rhythmLeftItem, tr("Shift the rhythm left (the melody stays)"));
    menu.addItem(lane::rhythmRightItem, tr("Shift the rhythm right (the melody stays)"));
    menu.addItem(lane::melodyLeftItem, tr("Shift the melody left (the rhythm stays)"));
    menu.addItem(lane::melodyRightItem, tr("Shift the melody right (the rhythm stays)"));
    menu.addItem(lane::insertRestItem, tr("Insert a rest at the framed step (pushes the melody)"));
    juce::PopupMenu euclid;
    // The ids start at 401 for one note, so k = 5 becomes 405, shown as "5 / 16" in a 16 step
    // pattern.
    for (int k = 1; k <= lane::euclideanItemCount(length); ++k)
        euclid.addItem(lane::euclideanFirstItem + k - 1,
                       juce::String(k) + " / " + juce::String(length));
    menu.addSubMenu(tr("Euclidean rhythm (notes / steps)"), euclid);
    menu.addSeparator();
    menu.addItem(lane::transposeUpItem, tr("Transpose +1 semitone"));
    menu.addItem(lane::transposeDownItem, tr("Transpose -1 semitone"));
    menu.addItem(lane::octaveUpItem, tr("Transpose +12 (octave up)"));
    menu.addItem(lane::octaveDownItem, tr("Transpose -12 (octave down)"));
    menu.addSeparator();
    menu.addItem(lane::copyItem, tr("Copy pattern"));
    // Greyed out until something has been copied in this lane.
    menu.addItem(lane::pasteItem, tr("Paste pattern"), clipboard != nullptr);
    menu.addItem(lane::clearItem, tr("Clear pattern"));
    menu.addSeparator();
    menu.addItem(lane::extraRowsItem, tr("Extra rows: ratchets and knob locks"), true, extraRows);
    menu.addSeparator();
    menu.addItem(lane::exportMidiItem, tr("Export MIDI file..."));
    menu.addItem(lane::importMidiItem, tr("Import MIDI file..."));
    menu.addItem(lane::savePatternItem, tr("Save pattern file..."));
    menu.addItem(lane::loadPatternItem, tr("Load pattern file..."));
    return menu;
}

void StepLane::showMenu()
{
    showAsync(*this, buildToolsMenu(), &tools,
              [](StepLane& l, int item) { l.applyToolsChoice(item); });
}

void StepLane::applyToolsChoice(int item)
{
    // Items that need the clipboard, a file dialog or only a view change are dealt with here and
    // return; the rest fall through to the pattern edit below.
    switch (item)
    {
    case lane::copyItem:
        // The clipboard owns its own copy, so later edits to the pattern do not change what gets
        // pasted.
        clipboard = std::make_unique<Pattern>(livePattern());
        return;
    case lane::pasteItem:
        if (clipboard != nullptr)
        {
            const Pattern copy = *clipboard;
            editPattern([&](Pattern& p) { p = copy; }, "Paste pattern");
        }
        return;
    case lane::extraRowsItem:
        // Only changes what is shown, so it repaints without an edit or an undo name.
        extraRows = !extraRows;
        repaint();
        return;
    case lane::exportMidiItem:
        exportMidi();
        return;
    case lane::importMidiItem:
        importMidi();
        return;
    case lane::savePatternItem:
        savePatternFile();
        return;
    case lane::loadPatternItem:
        loadPatternFile();
        return;
    default:
        break;
    }
    // The undo name doubles as the test for a pattern-changing item: an id without a name stops
    // here and makes no edit.
    const auto name = lane::toolItemUndoName(item);
    if (name.isEmpty())
        return;
    const int frame = entryFrame;
    editPattern([&](Pattern& p) { p = lane::applyToolItem(p, item, frame); }, name);
}

juce::PopupMenu StepLane::buildLinkMenu(int link) const
{
    const auto& bank = *processor.patternBank.liveBank();
    // An index outside the array falls back to a default link, so the ticks below come from its
    // values and nothing is read out of bounds.
    const SongLink l = link >= 0 && link < maxSongLinks ? bank.song[link] : SongLink{};
    juce::PopupMenu patterns, repeats, transpose, menu;
    // Ids and the stored pattern count from 0 while the text counts from 1: item 102 reads
    // "Pattern 3".
    for (int p = 0; p < patternsPerBank; ++p)
        patterns.addItem(lane::linkPatternItem + p, tr("Pattern") + " " + juce::String(p + 1), true,
                         l.pattern == p);
    for (int n = 1; n <= 16; ++n)
        repeats.addItem(lane::linkRepeatsItem + n, "x" + juce::String(n), true, l.repeats == n);
    // Counts down so that the highest transposition is on top. The ids run from 300 (-12) to 324
    // (+12), centred on 312, which keeps them positive and clear of the repeats at 201 to 216.
    for (int t = 12; t >= -12; --t)
        transpose.addItem(lane::linkTransposeItem + t,
                          (t > 0 ? "+" : "") + juce::String(t) + " " + tr("st"), true,
                          l.transpose == t);
    menu.addSubMenu(tr("Pattern"), patterns);
    menu.addSubMenu(tr("Repeats"), repeats);
    menu.addSubMenu(tr("Transpose"), transpose);
    menu.addSeparator();
    // Disabled once the song has maxSongLinks links, as there is no place for another.
    menu.addItem(lane::duplicateLinkItem, tr("Insert a copy after it"),
                 bank.songLength < maxSongLinks);
    menu.addItem(lane::removeLinkItem, tr("Remove this link"));
    return menu;
}

void StepLane::showLinkMenu(int link)
{
    // The link's index is fixed when the menu opens and travels with the callback to
    // applyLinkChoice().
    showAsync(*this, buildLinkMenu(link), this,
              [link](StepLane& l, int item) { l.applyLinkChoice(link, item); });
}

void StepLane::applyLinkChoice(int link, int item)
{
    if (item == 0)
        return;
    // Captures by value, so the edit carries its own link index and item id.
    editBank([=](PatternBankData& b) { b = lane::applyLinkItem(b, link, item); }, "Song link");
}

juce::PopupMenu StepLane::buildValueMenu() const
{
    const auto& pattern = livePattern();
    juce::PopupMenu menu;
    menu.addSectionHeader(tr("The knob this row locks per step"));
    for (int id = 1; id <= knobs; ++id)
    {
        // A star means that the pattern has a slot for this knob; the tick shows which knob the
        // row displays. A knob can have either without the other.
        const bool hasSlot = lane::findKnobSlot(pattern, static_cast<uint8_t>(id)) >= 0;
        menu.addItem(id, juce::String(lane::knobCaption(id)) + (hasSlot ? " *" : ""), true,
                     valueKnob == id);
    }
    menu.addSeparator();
    menu.addItem(100, tr("Clear this knob's locks"), lane::findKnobSlot(pattern, valueKnob) >= 0);
    return menu;
}

void StepLane::showValueMenu()
{
    showAsync(*this, buildValueMenu(), this,
              [](StepLane& l, int item) { l.applyValueChoice(item); });
}

void StepLane::applyValueChoice(int item)
{
    if (item == 100)
    {
        const uint8_t shown = valueKnob;
        editPattern([shown](Pattern& p) { lane::clearKnobLocks(p, shown); }, "Clear knob locks");
    }
    else if (item >= 1 && item <= knobs)
    {
        // Picks the knob to display and leaves the pattern alone; clearing above is the only
        // choice here that edits it.
        valueKnob = static_cast<uint8_t>(item);
        repaint();
    }
}

juce::PopupMenu StepLane::buildChanceMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader(tr("The CHANCE row shows"));
    const juce::String texts[] = {tr("MUTATE: the chance a step changes"), tr("DOSE when played"),
                                  tr("Slide when played"), tr("Octave up when played")};
    // Item ids are the ChanceKind plus one, because 0 means dismissed. The texts must stay in the
    // order of that enum: id 3 shows texts[2] and stands for slideChance, 2.
    for (int id = 1; id <= 4; ++id)
        menu.addItem(id, texts[id - 1], true, chanceKind == id - 1);
    return menu;
}

void StepLane::showChanceMenu()
{
    showAsync(*this, buildChanceMenu(), this,
              [](StepLane& l, int item) { l.applyChanceChoice(item); });
}

void StepLane::applyChanceChoice(int item)
{
    if (item < 1 || item > 4)
        return;
    // Undoes the offset of the menu ids, after the range check has ruled out values that are no
    // ChanceKind.
    chanceKind = item - 1;
    repaint();
}

} // namespace voskar
