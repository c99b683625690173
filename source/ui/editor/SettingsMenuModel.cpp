/*
 * Turns a snapshot of the interface's state into a list of menu entries, and that list into a JUCE
 * popup menu. Keeping the two steps apart means the contents can be examined without showing a
 * menu. Ids tie the entries to settingsMenuChosen, which subtracts a range's first id to recover
 * the chosen index or level. The order within a range therefore has to match what the handler
 * expects. A separate helper formats the load figures as one line for the diagnostics log.
 */
#include "ui/editor/SettingsMenuModel.h"

#include "ui/toolkit/Localisation.h"

namespace voskar
{

namespace
{

using Entry = SettingsMenuEntry;

Entry item(int id, const juce::String& text, bool ticked = false)
{
    return {Entry::item, id, text, ticked, {}};
}

// The title carries id 0, the same value a dismissed menu returns, because choices are made on the
// entries inside.
Entry submenu(const juce::String& title, std::vector<Entry> entries)
{
    return {Entry::submenu, 0, title, false, std::move(entries)};
}

} // namespace

// A width of 1310 gives 0.9097 and still ticks 90 %, while 1311 gives 0.9104 and does not. The
// offered factors lie at least 0.1 apart, so two can't be ticked together, and a width between
// them ticks none.
bool isSizeTicked(int editorWidth, float factor)
{
    return std::abs(static_cast<double>(editorWidth) / 1440.0 - static_cast<double>(factor)) < 0.01;
}

std::vector<SettingsMenuEntry> settingsMenuModel(const SettingsMenuState& state)
{
    namespace ids = settingsMenuIds;
    std::vector<Entry> menu;
    // The version is the build's own, so that the header never disagrees with the deliverable.
    menu.push_back(
        {Entry::sectionHeader, 0, juce::String("VOSKAR ") + JucePlugin_VersionString, false, {}});

    // The id holds the position in getLanguages(), which the handler looks up again in the same
    // list. It accepts numLanguageItems ids from firstLanguage on, so that constant has to grow
    // with the list.
    std::vector<Entry> languages;
    const auto& list = getLanguages();
    for (size_t i = 0; i < list.size(); ++i)
        languages.push_back(item(ids::firstLanguage + static_cast<int>(i), list[i].second,
                                 list[i].first == state.languageCode));
    menu.push_back(submenu(tr("Language"), std::move(languages)));

    menu.push_back(submenu(tr("Colour"), {item(ids::firstSkin, "TOXIC", state.skin == 0),
                                          item(ids::firstSkin + 1, "SULFUR", state.skin == 1)}));

    std::vector<Entry> sizes;
    // Rounding keeps float error out of the label, so 0.9f reads as 90 %.
    for (size_t i = 0; i < settingsSizeFactors.size(); ++i)
        sizes.push_back(item(ids::firstSize + static_cast<int>(i),
                             juce::String(juce::roundToInt(settingsSizeFactors[i] * 100.0f)) + " %",
                             isSizeTicked(state.editorWidth, settingsSizeFactors[i])));
    menu.push_back(submenu(tr("Interface Size"), std::move(sizes)));

    // Clamping makes sure one level is ticked even for a stored number outside the range: 7 ticks
    // "Less motion".
    const int level = juce::jlimit(0, 2, state.reactorLevel);
    menu.push_back(submenu(tr("REACTOR Animation"),
                           {item(ids::firstReactorLevel, tr("Full (OpenGL)"), level == 0),
                            item(ids::firstReactorLevel + 1, tr("Simplified"), level == 1),
                            item(ids::firstReactorLevel + 2, tr("Less motion"), level == 2)}));

    menu.push_back(item(ids::tooltips, tr("Show Tooltips"), state.tooltipsShown));
    menu.push_back(item(ids::presetsBringIsotope, tr("Presets Bring Their ISOTOPE"),
                        state.presetsBringIsotope));

    if (state.hasLoopPlayer)
    {
        const auto format = state.recordFormat;
        menu.push_back(submenu(tr("Recording Format"),
                               {item(ids::firstRecordFormat, "WAV (24 bit)", format == 0),
                                item(ids::firstRecordFormat + 1, "FLAC", format == 1),
                                item(ids::firstRecordFormat + 2, "OGG", format == 2)}));
        menu.push_back(item(ids::recordingsFolder, tr("Open Recordings Folder")));
    }

    menu.push_back({Entry::separator, 0, {}, false, {}});
    menu.push_back(item(ids::userPresetFolder, tr("Open User Preset Folder")));
    menu.push_back(item(ids::diagnosticsLog, tr("Open Diagnostics Log")));
    // settingsMenuChosen does not test these two conditions itself; leaving the entries out is
    // what keeps their ids from being chosen.
    if (state.installKind != 0 && state.updatesConfigured)
    {
        menu.push_back(item(ids::checkForUpdates, tr("Check for updates...")));
        menu.push_back(item(ids::automaticUpdateChecks, tr("Check for updates automatically"),
                            state.updateAutoCheck));
    }
    menu.push_back(item(ids::about, tr("About VOSKAR")));
    return menu;
}

// Calls itself for submenus, so entries may nest to any depth. Items are added enabled; an entry
// that does not apply is left out by the model instead of being greyed.
juce::PopupMenu toPopupMenu(const std::vector<SettingsMenuEntry>& entries)
{
    juce::PopupMenu menu;
    for (const auto& entry : entries)
        switch (entry.kind)
        {
        case Entry::item:
            menu.addItem(entry.id, entry.text, true, entry.ticked);
            break;
        case Entry::sectionHeader:
            menu.addSectionHeader(entry.text);
            break;
        case Entry::separator:
            menu.addSeparator();
            break;
        case Entry::submenu:
            menu.addSubMenu(entry.text, toPopupMenu(entry.entries));
            break;
        }
    return menu;
}

// The load is limited to 0 to 1 before it becomes a percentage: 0.4567 reads "CPU 45.7 %", and an
// overloaded 1.3 reads "CPU 100.0 %".
juce::String diagnosticsLine(const LoadFigures& figures)
{
    return "CPU " + juce::String(juce::jlimit(0.0, 1.0, figures.load) * 100.0, 1) +
           " %, largest block " + juce::String(figures.largestBlock) + ", xruns " +
           juce::String(figures.overruns) + ", non-finite samples repaired " +
           juce::String(figures.repairedSamples);
}

} // namespace voskar
