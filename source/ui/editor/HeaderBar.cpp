/*
 * Builds the header's children, wires their clicks to the preset manager, the undo manager and the
 * editor's callbacks, and keeps the display up to date. Click handlers mostly change the model and
 * leave the display to tick, which polls the preset manager, the undo manager and the processor's
 * peaks. The preset menu and the save dialog run asynchronously and come back through
 * presetMenuChosen and saveDialogClosed, behind safe pointers, because the header may be gone by
 * then. resized cuts fixed slots from both ends, and paint draws the recessed field behind the
 * children that resized placed.
 */
#include "ui/editor/HeaderBar.h"

#include "core/VoskarAudioProcessor.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

namespace
{

// Lit colour of the bypass button while bypass is on; tick swaps it with accentFallout.
const juce::Colour bypassOnColour{0xffff3b4e};

} // namespace

void undoLatest(VoskarAudioProcessor& processor, bool redo)
{
    // The parameter tree records knob turns into the undo manager from a timer, up to half a
    // second late: record them first, so that undo takes back the latest turn.
    processor.parameters.copyState();
    redo ? processor.undoManager.redo() : processor.undoManager.undo();
}

HeaderBar::HeaderBar(VoskarAudioProcessor& p)
    : processor(p)
    , presets(*p.presetManager)
    , settings(UiSettings::shared())
    , midiLight("MIDI", palette::accentSequence)
    , outLight("OUT", palette::accentFallout)
{
    // The table's rows stand in the order of HeaderIcon::Which, so icons[i] is what button(which)
    // returns. A row moved in one of the two places alone would give buttons the wrong icon and
    // click handler.
    const auto& table = headerIconTable();
    for (size_t i = 0; i < icons.size(); ++i)
    {
        icons[i] = std::make_unique<IconButton>(table[i].icon, table[i].tooltip, table[i].bare);
        addAndMakeVisible(*icons[i]);
    }

    for (auto* text : {&presetName, &compare, &copy})
    {
        setAccent(*text, palette::accent);
        addAndMakeVisible(*text);
    }
    presetName.getProperties().set("flat", true);
    presetName.setTitle("Preset");
    presetName.setTooltip(tr("Browse presets"));
    compare.setButtonText("A");
    compare.setTooltip(tr("Compare two settings: press to switch between A and B"));
    copy.setButtonText("A > B");
    copy.setTooltip(tr("Copy these settings to the other side"));

    midiLight.setTooltip(tr("MIDI note activity"));
    outLight.setTooltip(tr("Audio output activity"));
    addAndMakeVisible(midiLight);
    addAndMakeVisible(outLight);

    auto& bypass = button(HeaderIcon::bypass);
    bypass.setClickingTogglesState(true);
    // Bypass stays lit in both states; on and off differ in litColour, which tick sets from the
    // toggle state.
    bypass.setLit(true);
    bypass.litColour = palette::accentFallout;
    // Keeps the toggle state and the parameter in step in both directions, so tick can read the
    // button instead of the parameter, also after a change from the host.
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(
        processor.parameters, "main.bypass", bypass);

    auto* undoManager = &processor.undoManager;
    // The callback is looked up at the click, so the editor may install it after construction;
    // while it is unset the click does nothing.
    browse().onClick = [this] {
        if (onBrowse)
            onBrowse();
    };
    button(HeaderIcon::previous).onClick = [this] { stepPreset(false); };
    button(HeaderIcon::next).onClick = [this] { stepPreset(true); };
    // Favourites are toggled and looked up by preset name, so two presets of the same name share
    // one mark here. The button is lit at once, without waiting for the next tick.
    button(HeaderIcon::favourite).onClick = [this] {
        const auto name = presets.getCurrentName();
        settings->toggleFavourite(name);
        button(HeaderIcon::favourite).setLit(settings->isFavourite(name));
    };
    button(HeaderIcon::save).onClick = [this] { savePreset(); };
    button(HeaderIcon::init).onClick = [this] { presets.loadPreset(0); };
    button(HeaderIcon::undo).onClick = [this] { undoLatest(processor, false); };
    button(HeaderIcon::redo).onClick = [this] { undoLatest(processor, true); };
    button(HeaderIcon::settings).onClick = [this] {
        if (onSettings)
            onSettings(&button(HeaderIcon::settings));
    };
    button(HeaderIcon::help).onClick = [this] {
        if (onHelp)
            onHelp();
    };
    // The attachment has opened an unnamed undo step for the click by now (its listener runs
    // before onClick); the step takes the parameter's name.
    bypass.onClick = [undoManager, this] {
        if (auto* parameter = processor.parameters.getParameter("main.bypass"))
            undoManager->setCurrentTransactionName(parameter->getName(64));
    };
    presetName.onClick = [this] { showPresetMenu(); };
    compare.onClick = [this] { presets.toggleCompare(); };
    copy.onClick = [this] { presets.copyToOtherSide(); };

    // Sets the captions, colours and enabled states now, so the header does not appear with blank
    // texts before its first regular tick.
    tick();
}

HeaderBar::~HeaderBar()
{
    // The attachment refers to the bypass button and must go before it. The present member order
    // would see to that too, as icons is declared first; the explicit reset keeps it true if the
    // members are rearranged.
    bypassAttachment.reset();
}

void HeaderBar::stepPreset(bool forward)
{
    forward ? presets.nextPreset() : presets.previousPreset();
}

void HeaderBar::setBrowserOpen(bool open)
{
    browse().setLit(open);
}

void HeaderBar::tick()
{
    const auto name = presets.getCurrentName();
    const bool dirty = presets.isDirty();
    // The caption and the tooltip are built again only when the name or the modified mark differs
    // from the pair last shown.
    if (name != shownName || dirty != shownDirty)
    {
        shownName = name;
        shownDirty = dirty;
        presetName.setButtonText(presetCaption(name, dirty));
        presetName.setTooltip(presetTooltip(dirty));
    }

    // Asked on every tick, because the preset or the shared settings may have changed without a
    // click on this button. setLit repaints only on a real change, so the repeated call costs
    // little.
    button(HeaderIcon::favourite).setLit(settings->isFavourite(name));

    auto& bypass = button(HeaderIcon::bypass);
    const bool bypassed = bypass.getToggleState();
    const auto colour = bypassed ? bypassOnColour : palette::accentFallout;
    // litColour is a plain field whose assignment draws nothing, so the repaint has to be
    // requested here, and only when the colour differs.
    if (bypass.litColour != colour)
    {
        bypass.litColour = colour;
        bypass.repaint();
    }
    bypass.setTooltip(bypassed ? tr("Bypass is on: nothing is heard. Click to turn the sound "
                                    "back on.")
                               : tr("Bypass: silence the instrument"));

    // Side 1 is B. The copy button names the direction from the side in use to the other, so both
    // captions change together and comparing one of them is enough.
    const bool sideB = presets.getCompareSide() == 1;
    const juce::String side = sideB ? "B" : "A";
    if (compare.getButtonText() != side)
    {
        compare.setButtonText(side);
        copy.setButtonText(sideB ? "B > A" : "A > B");
    }

    button(HeaderIcon::undo).setEnabled(processor.undoManager.canUndo());
    button(HeaderIcon::redo).setEnabled(processor.undoManager.canRedo());

    // A light moves only for a step of more than 0.01, about half a decibel on its 48 dB range,
    // which saves repaints for tiny changes. The comparison is with the level last shown, so a
    // slow drift still adds up to a step.
    const auto follow = [](ActivityLed& light, float peak) {
        const float level = activityLevel(peak);
        if (std::abs(level - light.getLevel()) > 0.01f)
            light.setLevel(level);
    };
    // The MIDI light shows the greater of note activity and loop peak. Relaxed loads are enough,
    // because each value is used by itself and no other data depends on the order.
    follow(midiLight, juce::jmax(processor.midiActivity.load(std::memory_order_relaxed),
                                 processor.loopPeak.load(std::memory_order_relaxed)));
    follow(outLight, juce::jmax(processor.outputPeak[0].load(std::memory_order_relaxed),
                                processor.outputPeak[1].load(std::memory_order_relaxed)));
}

// Places browse at the left, then the fixed slots from the right, then the preset field, and
// leaves the rest as titleArea. The slots take 582 pixels, browse with its gap 50, the field with
// its gap 400 and the margins 24, so full sizes need a width of 1056. At 1200 wide, titleArea gets
// the remaining 144. In a narrower header the remove calls hand out what is left, so titleArea
// vanishes first and the field shrinks next.
void HeaderBar::resized()
{
    juce::Rectangle<int> area(12, 12, juce::jmax(0, getWidth() - 24),
                              juce::jmax(0, getHeight() - 24));
    const int h = area.getHeight();
    // Insets a slot by 2 pixels at the top and the bottom: with h at 36 the icon buttons cover 12
    // to 48 and the compare pair 14 to 46.
    const auto lowered = [h](juce::Rectangle<int> r) {
        return r.withY(14).withHeight(juce::jmax(0, h - 4));
    };

    browse().setBounds(area.removeFromLeft(36));
    area.removeFromLeft(14);

    // From the right end; an empty slot is a gap.
    struct Slot
    {
        juce::Component* child;
        int width;
        bool lowered;
    };
    // The first entry lies furthest right, so the list reads from right to left on screen.
    // Changing a width moves everything after it and changes what is left for the field and
    // titleArea.
    const Slot fromRight[] = {
        {&button(HeaderIcon::bypass), 36, false},
        {nullptr, 8, false},
        {&button(HeaderIcon::help), 36, false},
        {nullptr, 8, false},
        {&button(HeaderIcon::settings), 36, false},
        {nullptr, 16, false},
        {&outLight, 46, false},
        {&midiLight, 36, false},
        {nullptr, 12, false},
        {&button(HeaderIcon::redo), 36, false},
        {nullptr, 8, false},
        {&button(HeaderIcon::undo), 36, false},
        {nullptr, 8, false},
        {&button(HeaderIcon::init), 36, false},
        {nullptr, 8 + 108 + 8, false},
        {&copy, 52, true},
        {nullptr, 4, false},
        {&compare, 34, true},
        {nullptr, 10, false},
    };
    for (const auto& slot : fromRight)
    {
        const auto taken = area.removeFromRight(slot.width);
        if (slot.child != nullptr)
            slot.child->setBounds(slot.lowered ? lowered(taken) : taken);
    }

    auto field = area.removeFromLeft(392);
    area.removeFromLeft(8);
    titleArea = {area.getX(), 12, area.getWidth(), h};

    // The buttons are cut off first and the name gets the rest: 392 - 40 - 40 - 36 - 30 leaves 246
    // pixels. When the field is too narrow, the name therefore shrinks before the buttons do.
    button(HeaderIcon::previous).setBounds(field.removeFromLeft(40));
    // presetField adds the 5 and 3 back to find the field's right end; change both places
    // together.
    button(HeaderIcon::save).setBounds(field.removeFromRight(40).reduced(5, 3));
    button(HeaderIcon::next).setBounds(field.removeFromRight(36));
    button(HeaderIcon::favourite).setBounds(field.removeFromRight(30).reduced(4, 6));
    presetName.setBounds(field);
}

// Derives the field from the bounds of its children, so resized need not store it. Previous marks
// the left end and save the right end; empty parts are left out, as their position would stretch
// the union.
juce::Rectangle<int> HeaderBar::presetField() const
{
    juce::Rectangle<int> field;
    for (const auto part : {button(HeaderIcon::previous).getBounds(), presetName.getBounds(),
                            button(HeaderIcon::save).getBounds().expanded(5, 3)})
        if (!part.isEmpty())
            field = field.isEmpty() ? part : field.getUnion(part);
    return field;
}

void HeaderBar::paint(juce::Graphics& g)
{
    const auto field = presetField();
    if (field.isEmpty())
        return;
    // Half a pixel inwards puts a one-pixel outline on pixel centres, where it draws sharp.
    const auto r = field.toFloat().reduced(0.5f);
    paintInsetField(g, r, (r.getHeight()) / 2.0f, false);
}

juce::PopupMenu presetPopupMenu(const PresetMenuModel& model)
{
    const auto add = [](juce::PopupMenu& menu, const PresetMenuItem& item) {
        menu.addItem(item.id, item.text, item.enabled, item.ticked);
    };
    juce::PopupMenu menu;
    menu.addSectionHeader(model.factoryHeader);
    for (const auto& category : model.factory)
    {
        juce::PopupMenu submenu;
        for (const auto& item : category.items)
            add(submenu, item);
        // The category's tick shows where the current preset lies while the submenu is still
        // closed.
        menu.addSubMenu(category.title, submenu, true, nullptr, category.ticked);
    }
    menu.addSectionHeader(model.userHeader);
    for (const auto& item : model.user)
        add(menu, item);
    menu.addSeparator();
    for (const auto& item : model.actions)
        add(menu, item);
    return menu;
}

void HeaderBar::showPresetMenu()
{
    auto menu = presetPopupMenu(presetMenuModel(presets.getPresets(), presets.getCurrentIndex()));
    // A menu of its own on the desktop would otherwise take the framework's default look.
    menu.setLookAndFeel(&getLookAndFeel());
    // The menu stays open after this function returns. The safe pointer turns null when the header
    // is deleted meanwhile, and the result is then dropped.
    juce::Component::SafePointer<HeaderBar> safe(this);
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetScreenArea(presetName.getScreenBounds())
                           .withMinimumWidth(presetName.getWidth()),
                       [safe](int result) {
                           if (safe != nullptr)
                               safe->presetMenuChosen(result);
                       });
}

void HeaderBar::presetMenuChosen(int result)
{
    // 0 means that the menu was dismissed; the negative id of the placeholder for an empty user
    // list ends here too.
    if (result <= 0)
        return;
    // The action ids must be tested before the id is turned into an index: 10001 would otherwise
    // ask for preset 10000. Item 1 is preset 0.
    if (result == savePresetAsId)
        savePreset();
    else if (result == rescanUserPresetsId)
        presets.rescanUserPresets();
    else
        presets.loadPreset(result - 1); // refused when the list has shrunk since
}

void HeaderBar::savePreset()
{
    const auto proposed = proposedPresetName(presets.getCurrentName(), presets.getCurrentIndex(),
                                             presets.getFactoryCount());
    // Allocated with new because the dialog outlives this call; the final true given to
    // enterModalState has it deleted once it is dismissed.
    auto* window = new juce::AlertWindow(tr("Save Preset"), tr("Name for the new user preset:"),
                                         juce::MessageBoxIconType::NoIcon, this);
    window->setLookAndFeel(&getLookAndFeel()); // held weakly: the editor's look may go first
    window->addTextEditor("name", proposed);
    // The numbers 1 and 0 are the results that saveDialogClosed receives; Return and Escape work
    // as the two buttons do.
    window->addButton(tr("Save"), 1, juce::KeyPress(juce::KeyPress::returnKey));
    window->addButton(tr("Cancel"), 0, juce::KeyPress(juce::KeyPress::escapeKey));

    juce::Component::SafePointer<HeaderBar> safe(this);
    // The name is read from the dialog inside the callback, so the dialog must still exist then,
    // just as the header must.
    juce::Component::SafePointer<juce::AlertWindow> dialog(window);
    window->enterModalState(true, juce::ModalCallbackFunction::create([safe, dialog](int result) {
                                if (safe != nullptr && dialog != nullptr)
                                    safe->saveDialogClosed(result,
                                                           dialog->getTextEditorContents("name"));
                            }),
                            true);
    // The dialog hands the focus to its first button: a name typed at once would go nowhere.
    // The field selects its whole text when it takes the focus, so typing replaces it.
    if (auto* field = window->getTextEditor("name"))
        field->grabKeyboardFocus();
}

void HeaderBar::saveDialogClosed(int result, const juce::String& name)
{
    if (result != 1)
        return;
    // Whatever makes the manager return false leads to the same message. The dialog is closed by
    // then, so another try begins with savePreset and a newly proposed name.
    if (!presets.saveUserPreset(name, {}))
        showSaveFailure();
}

void HeaderBar::showSaveFailure()
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, tr("Save Preset"),
                                           tr("The preset could not be saved to") + "\n" +
                                               getUserPresetFolder().getFullPathName(),
                                           tr("OK"), this);
}

} // namespace voskar
