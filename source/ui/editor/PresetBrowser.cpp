/*
 * Runs the preset panel: search, filters, tabs, a scrolling list, a card about the current preset,
 * and buttons for random choice, preview, import, export and save. A change of search text, filter
 * or tab leads to rebuildList, which derives the rows from the preset manager and the shared
 * settings. The panel learns of a newly loaded preset or a changed preset count by polling in
 * tick, which also moves a running preview forward, so tick has to be called regularly. Menus and
 * file dialogs answer later, through a SafePointer, and their results are handled in separate
 * methods that take the chosen value.
 */
#include "ui/editor/PresetBrowser.h"

#include "core/StateTags.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "ui/editor/PresetList.h"
#include "ui/files/FileFlows.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

namespace
{

const juce::String importFolder = "Imported";

juce::String presetPattern()
{
    return juce::String("*") + presetExtension;
}

// Takes a row of this height (or what is left) off the top of the area.
juce::Rectangle<int> takeTop(juce::Rectangle<int>& area, int height)
{
    return area.removeFromTop(juce::jmin(height, area.getHeight()));
}

juce::Rectangle<int> takeBottom(juce::Rectangle<int>& area, int height)
{
    return area.removeFromBottom(juce::jmin(height, area.getHeight()));
}

} // namespace

PresetBrowser::PresetBrowser(PresetManager& p, juce::MidiKeyboardState& keys)
    : presets(p)
    , keyboardState(keys)
    , settings(UiSettings::shared())
    , list(std::make_unique<List>(*this))
{
    setAccent(*this, palette::accent);
    // Messages go through this member, which importChosen and exportChosen call. The box is
    // asynchronous, so they carry on before the user has answered it.
    showMessage = [this](juce::MessageBoxIconType icon, const juce::String& title,
                         const juce::String& text) {
        juce::AlertWindow::showMessageBoxAsync(icon, title, text, tr("OK"), this);
    };

    search.setFont(uiFont(13.0f));
    search.setTextToShowWhenEmpty(tr("Search presets..."), palette::textDim);
    search.setTooltip(
        tr("Search by name, category, genre, character or synthesis; every word must match"));
    // The editor's own background and outlines are made transparent because paint() draws the
    // inset field behind it.
    for (const auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                          juce::TextEditor::focusedOutlineColourId})
        search.setColour(id, juce::Colours::transparentBlack);
    search.setIndents(10, 7);
    search.setTitle("Search presets");
    search.onTextChange = [this] { rebuildList(); };
    addAndMakeVisible(search);

    genreBox.setTooltip(tr("Show only presets of one genre"));
    characterBox.setTooltip(tr("Show only presets with one character"));
    for (auto* box : {&genreBox, &characterBox})
    {
        box->onChange = [this] { rebuildList(); };
        addAndMakeVisible(*box);
    }

    struct TabText
    {
        const char* name;
        juce::String caption, tooltip;
    };
    // The position in this table is the filter value that tab() and rebuildList use, so the order
    // has to follow presetFilter. The component name stays untranslated, while caption and tooltip
    // are translated.
    const TabText tabs[] = {
        {"All", tr("All"), tr("All presets, by category")},
        {"Favorites", tr("Fav"), tr("Your favourite presets (the heart on a row)")},
        {"Recent", tr("Recent"), tr("The presets you loaded last, newest first")},
        {"User", tr("User"), tr("Your own and imported presets")},
    };
    for (int value = 0; value < 4; ++value)
    {
        auto& button = tab(value);
        button.setName(tabs[value].name);
        button.setButtonText(tabs[value].caption);
        button.setTooltip(tabs[value].tooltip);
        // Together with the radio group this keeps one tab lit: clicking another switches the old
        // one off, and clicking the lit one leaves it on.
        button.setClickingTogglesState(true);
        button.setRadioGroupId(1);
        button.getProperties().set("flat", true);
        button.onClick = [this, value] {
            filter = value;
            rebuildList();
            repaint();
        };
        addAndMakeVisible(button);
    }
    // Only marks the tab. Without a notification no click handler runs, so the list is not rebuilt
    // in the middle of construction.
    allTab.setToggleState(true, juce::dontSendNotification);

    randomButton.setButtonText(tr("Random"));
    randomButton.setTooltip(tr("Load a random preset"));
    randomButton.onClick = [this] { showRandomMenu(); };
    previewButton.setButtonText(tr("Preview"));
    previewButton.setTooltip(tr("Play a short phrase with the current preset, without a keyboard"));
    previewButton.onClick = [this] { togglePreview(); };
    moreButton.setButtonText("...");
    moreButton.setTooltip(tr("Import, export and the user preset folder"));
    moreButton.onClick = [this] { showMoreMenu(); };
    saveButton.setButtonText(tr("+ Save as..."));
    saveButton.setTooltip(tr("Save the current settings as a user preset"));
    saveButton.onClick = [this] {
        // The callback may be unset, and calling an empty std::function would throw.
        if (onSave)
            onSave();
    };
    for (auto* button : {&randomButton, &previewButton, &moreButton, &saveButton})
        addAndMakeVisible(*button);

    // The false leaves ownership with the unique_ptr; otherwise the viewport would delete the list
    // as well.
    viewport.setViewedComponent(list.get(), false);
    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(8);
    addAndMakeVisible(viewport);

    // A first pass once the widgets are set up, so the panel can take on the manager's current
    // preset without waiting for the next regular call.
    tick();
}

PresetBrowser::~PresetBrowser()
{
    // A phrase cut off here would leave its note sounding.
    stopPreview();
}

// A value without a case of its own falls back to the All tab, so paint() gets a valid button for
// whatever filter holds.
juce::TextButton& PresetBrowser::tab(int value)
{
    switch (value)
    {
    case presetFilter::favourites:
        return favouritesTab;
    case presetFilter::recent:
        return recentTab;
    case presetFilter::user:
        return userTab;
    default:
        return allTab;
    }
}

// Cuts strips off the top and then off the bottom, and the list gets what is left between them.
// Each strip is limited to the remaining height, so a very low panel yields empty areas rather
// than overlapping ones.
void PresetBrowser::resized()
{
    const int w = getWidth();
    auto area = getLocalBounds();

    // Kept free for the title that paint() draws.
    takeTop(area, 26);
    search.setBounds(takeTop(area, 34));
    takeTop(area, 8);
    auto filters = takeTop(area, 28);
    genreBox.setBounds(filters.removeFromLeft(juce::jmax(0, (w - 6) / 2)));
    filters.removeFromLeft(6);
    characterBox.setBounds(filters);
    takeTop(area, 8);
    auto tabs = takeTop(area, 30);
    for (int value = 0; value < 3; ++value)
        tab(value).setBounds(tabs.removeFromLeft(w / 4));
    // The last tab takes the remainder, so the rounding of w / 4 leaves no gap: a width of 250
    // gives 62, 62, 62 and 64.
    userTab.setBounds(tabs);
    takeTop(area, 8);

    saveButton.setBounds(takeBottom(area, 34));
    takeBottom(area, 6);
    auto buttons = takeBottom(area, 30);
    moreButton.setBounds(buttons.removeFromRight(34));
    buttons.removeFromRight(6);
    randomButton.setBounds(buttons.removeFromLeft(juce::jmax(0, (buttons.getWidth() - 6) / 2)));
    buttons.removeFromLeft(6);
    previewButton.setBounds(buttons);
    takeBottom(area, 8);

    // The card gets at most half of the remaining height and never more than 178, so the list
    // keeps its share: 300 left gives a card of 150, 500 gives 178.
    cardArea = takeBottom(area, juce::jmin(area.getHeight() / 2, 178));
    takeBottom(area, 8);
    viewport.setBounds(area);

    // Comes after the viewport has its new bounds, because the list's size is derived from them.
    rebuildList();
}

PresetQuery PresetBrowser::query() const
{
    PresetQuery q;
    q.text = search.getText().trim();
    // Real choices have ids from 2 up. Id 1 is the "any" entry and 0 means nothing is selected;
    // both leave the field as it starts, so it does not narrow the list.
    if (genreBox.getSelectedId() >= 2)
        q.genre = genreBox.getText();
    if (characterBox.getSelectedId() >= 2)
        q.character = characterBox.getText();
    return q;
}

// Puts the inputs of the rows into one request and replaces the rows as a whole. Call it after
// changing one of these inputs; the random menu reads the same rows, so its "list shown" agrees
// with the screen.
void PresetBrowser::rebuildList()
{
    PresetRowRequest request;
    request.query = query();
    request.filter = filter;
    request.userCategories = presets.getUserCategories();
    request.favourites = settings->favourites;
    request.recent = settings->recentPresets;
    request.openCategories = openCategories;
    rows = buildPresetRows(presets.getPresets(), request);

    // The width leaves 10 for the scroll bar of 8 and a small gap. The height is at least that of
    // the viewport, so a short or empty list still fills it.
    list->setSize(
        juce::jmax(0, viewport.getWidth() - 10),
        juce::jmax(viewport.getHeight(), presetRowHeight * static_cast<int>(rows.size())));
    list->repaint();
}

// Compares the manager's index and count with those last shown and does the costly work only on a
// difference. The preview part runs on each call.
void PresetBrowser::tick()
{
    const int i = presets.getCurrentIndex();
    const auto& all = presets.getPresets();
    const int n = static_cast<int>(all.size());

    // The boxes are refilled before rebuildList reads their selection. shownCount is still the old
    // value here, because the next comparison needs it too.
    if (n != shownCount)
    {
        fillFilterBox(genreBox, true, tr("Any genre"));
        fillFilterBox(characterBox, false, tr("Any character"));
    }
    if (i != shownIndex || n != shownCount)
    {
        shownIndex = i;
        shownCount = n;
        if (i >= 0 && i < n)
        {
            const auto& current = all[static_cast<size_t>(i)];
            // Opens the category of the current preset, so that its row is not hidden in a closed
            // group.
            openCategories.insert(current.category);
            // The Init preset is where every sound starts: it never enters the recent list.
            if (i > 0)
                settings->pushRecentPreset(current.name);
        }
        // Follows the updates of the open categories and the recent list, since the rows are built
        // from both.
        rebuildList();
        repaint(cardArea);
    }

    if (isPreviewing())
        advancePreview(juce::Time::getMillisecondCounterHiRes() - previewStart);
}

// Refills a box while keeping the user's choice, matched by text because ids can shift when the
// presets change. If "Pad" is now the second choice (k = 1), it is selected again as id 3; if it
// is gone, the selection falls back to id 1. Changes are made without notification, so onChange
// does not start a rebuild halfway.
void PresetBrowser::fillFilterBox(juce::ComboBox& box, bool genres, const juce::String& anyText)
{
    const auto remembered = box.getSelectedId() >= 2 ? box.getText() : juce::String();
    box.clear(juce::dontSendNotification);
    if (anyText.isNotEmpty())
        box.addItem(anyText, 1);
    const auto choices = presets.getFilterChoices(genres);
    int selected = 1;
    for (int k = 0; k < choices.size(); ++k)
    {
        // A ComboBox takes no empty item texts. The skipped position leaves a gap in the ids,
        // which does no harm because the filters read the text.
        if (choices[k].isEmpty())
            continue;
        box.addItem(choices[k], k + 2);
        if (selected == 1 && remembered.isNotEmpty() && choices[k] == remembered)
            selected = k + 2;
    }
    box.setSelectedId(selected, juce::dontSendNotification);
}

void PresetBrowser::togglePreview()
{
    if (isPreviewing())
    {
        stopPreview();
        return;
    }
    stopPreview();
    previewEvents = previewPhrase();
    previewPos = 0;
    // Event times count from this moment.
    previewStart = juce::Time::getMillisecondCounterHiRes();
    previewButton.setButtonText(tr("Stop"));
    // Plays what is due at the very start at once, instead of at the next regular call.
    tick();
}

// Sends the note-offs that are still to come, so a sounding note of the phrase ends. The remaining
// note-ons are dropped, and a note-off for a note that has not started has no effect in
// MidiKeyboardState.
void PresetBrowser::stopPreview()
{
    for (size_t k = previewPos; k < previewEvents.size(); ++k)
        if (!previewEvents[k].on)
            keyboardState.noteOff(1, previewEvents[k].note, 0.0f);
    // With the position at the end nothing is left to play, so calling this again sends no notes.
    previewPos = previewEvents.size();
    previewButton.setButtonText(tr("Preview"));
}

// Sends the events between the current position and the first one not yet due. A late call catches
// up in order: if due moves from 2 to 5, events 2, 3 and 4 go out together, so no note-off is
// lost.
void PresetBrowser::advancePreview(double elapsedMilliseconds)
{
    const bool wasPlaying = isPreviewing();
    const auto due = previewEventsDue(previewEvents, previewPos, elapsedMilliseconds);
    for (; previewPos < due; ++previewPos)
    {
        const auto& event = previewEvents[previewPos];
        if (event.on)
            keyboardState.noteOn(1, event.note, 0.8f);
        else
            keyboardState.noteOff(1, event.note, 0.0f);
    }
    // Resets the caption once, in the call in which the phrase runs out by itself; stopPreview
    // does it for a phrase that is cut short.
    if (wasPlaying && !isPreviewing())
        previewButton.setButtonText(tr("Preview"));
}

// Index 0, the Init preset, gives an empty category just as a missing preset does, and randomMenu
// then leaves out its "this category" item.
juce::String PresetBrowser::currentCategory() const
{
    const int i = presets.getCurrentIndex();
    const auto& all = presets.getPresets();
    return i > 0 && i < static_cast<int>(all.size()) ? all[static_cast<size_t>(i)].category
                                                     : juce::String();
}

// The ids are what randomChosen hands on to randomPool, so both sides must agree on them: 1 to 3
// for the fixed items and 100 + k for category k, so the third category is 102.
juce::PopupMenu PresetBrowser::randomMenu(const juce::String& category, bool flat, int shown,
                                          const juce::StringArray& categories)
{
    juce::PopupMenu menu;
    menu.addSectionHeader(tr("Random preset"));
    if (category.isNotEmpty())
        menu.addItem(1, tr("From this category") + " (" + tr(category) + ")");
    if (flat)
        menu.addItem(2, tr("From the list shown") + " (" + juce::String(shown) + ")", shown > 0);
    menu.addItem(3, tr("From all presets"));
    juce::PopupMenu byCategory;
    for (int k = 0; k < categories.size(); ++k)
        byCategory.addItem(100 + k, tr(categories[k]));
    menu.addSubMenu(tr("From a category"), byCategory);
    return menu;
}

void PresetBrowser::showRandomMenu()
{
    const auto category = currentCategory();
    const auto shown = shownPresets(rows);
    const auto categories = randomMenuCategories(presets.getUserCategories());
    auto menu =
        randomMenu(category, isFlatList(rows, filter), static_cast<int>(shown.size()), categories);
    // A menu of its own on the desktop would otherwise take the framework's default look.
    menu.setLookAndFeel(&getLookAndFeel());
    // The callback copies the category, the shown presets and the category list. The result is an
    // id that refers to them, and the rows may have been rebuilt while the menu was open.
    juce::Component::SafePointer<PresetBrowser> safe(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&randomButton),
                       [safe, category, shown, categories](int result) {
                           if (safe != nullptr && result != 0)
                               safe->randomChosen(result, category, shown, categories);
                       });
}

void PresetBrowser::randomChosen(int result, const juce::String& category,
                                 const std::vector<int>& shown, const juce::StringArray& categories)
{
    // 0 is the result of a menu closed without a choice.
    if (result == 0)
        return;
    const auto pool = randomPool(result, presets.getPresets(), category, shown, categories);
    const int chosen = presets.pickRandom(pool, random);
    // A negative number from pickRandom means there is nothing to load, and the current preset
    // stays.
    if (chosen >= 0)
        presets.loadPreset(chosen);
}

// The ids are the cases of moreChosen. Export is greyed out when there is no current preset.
juce::PopupMenu PresetBrowser::moreMenu(bool canExport)
{
    juce::PopupMenu menu;
    menu.addItem(1, tr("Import presets..."));
    menu.addItem(2, tr("Export this preset..."), canExport);
    menu.addSeparator();
    menu.addItem(3, tr("Open the user preset folder"));
    menu.addItem(4, tr("Rescan User Presets"));
    return menu;
}

void PresetBrowser::showMoreMenu()
{
    juce::Component::SafePointer<PresetBrowser> safe(this);
    auto menu = moreMenu(presets.getCurrentIndex() >= 0);
    menu.setLookAndFeel(&getLookAndFeel());
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&moreButton),
                       [safe](int result) {
                           if (safe != nullptr && result != 0)
                               safe->moreChosen(result);
                       });
}

void PresetBrowser::moreChosen(int result)
{
    switch (result)
    {
    case 1:
        importPresets();
        break;
    case 2:
        exportCurrent();
        break;
    case 3:
    {
        // Our own fixed folder: nothing user-named is handed to the system here.
        const auto folder = getUserPresetFolder();
        // Creates the folder if it does not exist yet, so there is something to open;
        // createDirectory also succeeds when it is already there.
        if (folder.createDirectory())
            folder.revealToUser();
        break;
    }
    case 4:
        presets.rescanUserPresets();
        break;
    default:
        break;
    }
}

void PresetBrowser::importPresets()
{
    // The chooser is a member because it has to outlive this method: destroying a FileChooser ends
    // its dialog. Import and export share it, so opening one replaces the other.
    chooser = std::make_unique<juce::FileChooser>(tr("Import presets"), files::documentsFolder(),
                                                  presetPattern());
    juce::Component::SafePointer<PresetBrowser> safe(this);
    chooser->launchAsync(juce::FileBrowserComponent::openMode |
                             juce::FileBrowserComponent::canSelectFiles |
                             juce::FileBrowserComponent::canSelectMultipleItems,
                         [safe](const juce::FileChooser& c) {
                             const auto files = c.getResults();
                             // A cancelled dialog gives an empty result, and then nothing is
                             // imported and no message appears.
                             if (safe != nullptr && !files.isEmpty())
                                 safe->importChosen(files);
                         });
}

// Copies the chosen files, updates the panel and reports the outcome. It returns the number
// copied, which the message sets against the number chosen: "3 / 5" means two files were not taken
// over.
int PresetBrowser::importChosen(const juce::Array<juce::File>& files)
{
    const int copied = presets.importPresets(files, importFolder);
    // Done before tick() rebuilds the rows, so the imported presets are listed in an open
    // category.
    openCategories.insert("User / " + importFolder);
    shownCount = -1; // the filter boxes and rows follow even when the count stayed the same
    tick();
    showMessage(juce::MessageBoxIconType::InfoIcon, tr("Import presets"),
                juce::String(copied) + " / " + juce::String(files.size()) + " " +
                    tr("presets imported to User / Imported"));
    return copied;
}

void PresetBrowser::exportCurrent()
{
    const int index = presets.getCurrentIndex();
    const auto& all = presets.getPresets();
    // Also covers an index of -1, which would turn into a huge number in the cast to size_t.
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    const auto suggested = files::documentsFolder().getChildFile(
        presetFileName(all[static_cast<size_t>(index)].name) + presetExtension);
    chooser = std::make_unique<juce::FileChooser>(tr("Export this preset..."), suggested,
                                                  presetPattern());
    juce::Component::SafePointer<PresetBrowser> safe(this);
    chooser->launchAsync(juce::FileBrowserComponent::saveMode |
                             juce::FileBrowserComponent::canSelectFiles |
                             juce::FileBrowserComponent::warnAboutOverwriting,
                         [safe, index](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 safe->exportChosen(index, file);
                         });
}

bool PresetBrowser::exportChosen(int index, const juce::File& chosen)
{
    // Replaces the extension that was typed or adds a missing one, so the file fits the pattern
    // that the import dialog looks for.
    const auto file = chosen.withFileExtension(presetExtension);
    if (presets.exportPreset(index, file))
        return true;
    showMessage(juce::MessageBoxIconType::WarningIcon, tr("Export this preset..."),
                tr("The preset could not be saved to") + "\n" + file.getFullPathName());
    return false;
}

// A component paints before its children, so the fields drawn here lie beneath the search editor
// and the tab buttons.
void PresetBrowser::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.setColour(palette::textDim);
    g.setFont(uiFontSpaced(11.0f, 0.2f));
    g.drawText(tr("PRESETS"), juce::Rectangle<int>(0, 0, w, juce::jmin(getHeight(), 20)),
               juce::Justification::centredLeft, true);

    paintInsetField(g, search.getBounds().toFloat().reduced(0.5f), 10.0f, false);
    paintCard(g);

    // The four tabs lie side by side in one row, so the union of the first and the last spans them
    // all and gives one common field.
    const auto tabs = allTab.getBounds().getUnion(userTab.getBounds()).toFloat().reduced(0.5f);
    paintInsetField(g, tabs, tabs.getHeight() / 2.0f, false);
    // The highlight follows filter rather than the button's toggle state, which is why a tab's
    // click handler repaints the whole panel.
    const auto selected = tab(filter).getBounds().toFloat().reduced(2.5f);
    g.setColour(palette::accentExposure.withAlpha(juce::uint8(0x52)));
    g.fillRoundedRectangle(selected, selected.getHeight() / 2.0f);
    g.setColour(palette::accentExposure);
    g.drawRoundedRectangle(selected, selected.getHeight() / 2.0f, 1.0f);
}

// Draws the card of the current preset, or nothing without a preset or room. Name and details are
// taken from the top, then author, hints and tags from the bottom, so the description gets the
// middle and is what shrinks. In a card of 178 with four hint lines, 166 - 18 - 15 - 14 - 52 - 14
// leaves 53, and the description gets 49.
void PresetBrowser::paintCard(juce::Graphics& g)
{
    const int index = presets.getCurrentIndex();
    const auto& all = presets.getPresets();
    if (cardArea.isEmpty() || index < 0 || index >= static_cast<int>(all.size()))
        return;
    const auto& preset = all[static_cast<size_t>(index)];
    const auto& meta = preset.meta;

    const auto card = cardArea.toFloat();
    g.setColour(juce::Colour(0x59000000));
    g.fillRoundedRectangle(card, 7.0f);
    g.setColour(juce::Colour(0xcc000000));
    g.drawRoundedRectangle(card, 7.0f, 1.0f);

    juce::Rectangle<int> text(cardArea.getX() + 10, cardArea.getY() + 6,
                              juce::jmax(0, cardArea.getWidth() - 20),
                              juce::jmax(0, cardArea.getHeight() - 12));
    const auto width = static_cast<float>(text.getWidth());

    g.setColour(palette::accent);
    g.setFont(fitFont(preset.name, width, 14.0f, true, 8.0f));
    g.drawText(preset.name, takeTop(text, 18), juce::Justification::centredLeft, true);
    g.setColour(palette::textDim);
    g.setFont(uiFont(11.0f, true));
    g.drawText(presetDetailLine(meta), takeTop(text, 15), juce::Justification::centredLeft, true);

    g.setFont(uiFont(11.0f));
    g.setColour(palette::textFaint);
    g.drawText(meta.author, takeBottom(text, 14), juce::Justification::centredLeft, true);
    const auto hints = macroHintLines(meta);
    // The hints are cut from the bottom as one block and then drawn from its top, which keeps them
    // in reading order.
    auto block = takeBottom(text, 13 * hints.size());
    g.setColour(palette::textDim);
    for (const auto& hint : hints)
        g.drawText(hint, takeTop(block, 13), juce::Justification::centredLeft, true);
    g.setColour(palette::accent.withAlpha(juce::uint8(0xcc)));
    g.drawText(presetTagsLine(meta), takeBottom(text, 14), juce::Justification::centredLeft, true);

    const juce::Rectangle<int> description(text.getX(), text.getY() + 2, text.getWidth(),
                                           juce::jmax(0, text.getHeight() - 4));
    g.setColour(palette::text);
    g.setFont(uiFont(11.5f));
    // At most four lines; a minimum scale of 1 keeps the letters from being squeezed, so a longer
    // text is shortened instead.
    g.drawFittedText(presetDescription(meta, getLanguageCode()), description,
                     juce::Justification::topLeft, 4, 1.0f);
}

} // namespace voskar
