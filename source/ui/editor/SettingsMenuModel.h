#pragma once

// The settings menu as data: what it holds for a given state of the interface, the program and
// the update checker, built anew at every click so that its ticks show the current state.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace voskar
{

// The item ids the menu's result handler acts on; a range's item i has the id first + i.
namespace settingsMenuIds
{
enum : int
{
    tooltips = 1,
    userPresetFolder = 2,
    about = 3,
    recordingsFolder = 5,
    diagnosticsLog = 7,
    presetsBringIsotope = 8,
    checkForUpdates = 9,
    automaticUpdateChecks = 10,
    firstSize = 100,
    firstSkin = 200,
    firstRecordFormat = 300,
    firstLanguage = 400,
    firstReactorLevel = 500,
};
}

// The window sizes the menu offers, as factors of the design size.
constexpr std::array<float, 6> settingsSizeFactors{0.75f, 0.9f, 1.0f, 1.25f, 1.5f, 2.0f};
constexpr int numLanguageItems = 3;

// Everything the menu's contents depend on.
struct SettingsMenuState
{
    juce::String languageCode;
    int skin = 0;
    int editorWidth = 1440;
    int reactorLevel = 0;
    bool tooltipsShown = true;
    bool presetsBringIsotope = false;
    bool hasLoopPlayer = false; // only the standalone program has one
    int recordFormat = 0;
    int installKind = 0; // 0: a packaged copy, which offers no update checks
    bool updatesConfigured = false; // the build has the addresses and key a check needs
    bool updateAutoCheck = true;
};

struct SettingsMenuEntry
{
    enum Kind
    {
        item,
        sectionHeader,
        separator,
        submenu,
    };
    Kind kind = item;
    int id = 0;
    juce::String text;
    bool ticked = false;
    std::vector<SettingsMenuEntry> entries; // a submenu's items
};

// The menu's entries, top to bottom, with their texts in the current language.
std::vector<SettingsMenuEntry> settingsMenuModel(const SettingsMenuState& state);
juce::PopupMenu toPopupMenu(const std::vector<SettingsMenuEntry>& entries);

// Whether a window this wide is shown at the size factor (within 1 % of the design width).
bool isSizeTicked(int editorWidth, float factor);

// The processor's load figures as the diagnostics log records them.
struct LoadFigures
{
    double load = 0.0; // 1 = the whole block time
    int largestBlock = 0;
    int overruns = 0;
    int64_t repairedSamples = 0;
};
juce::String diagnosticsLine(const LoadFigures& figures);

} // namespace voskar
