#pragma once

// What the preset browser lists, picks and plays, as plain records and functions of the preset
// list and the interface settings, testable without a window: the rows of each tab and search,
// where a click on the list lands, the pools of a random pick, the preview phrase, and the
// texts of the card and the tooltips.

#include "presets/Preset.h"

#include <set>
#include <vector>

namespace voskar
{

// The browser's filter tabs.
namespace presetFilter
{
constexpr int all = 0, favourites = 1, recent = 2, user = 3;
}

// One line of the preset list: a category header of the grouped view, or a preset.
struct PresetRow
{
    juce::String label;   // a header's category; empty for a preset row
    int presetIndex = -1; // index into the preset list; -1 for a header
    bool open = false;    // headers: the category shows its presets
    int count = 0;        // headers: presets in the category

    bool isHeader() const { return presetIndex < 0; }
};

// What the rows are built from besides the preset list.
struct PresetRowRequest
{
    PresetQuery query;
    int filter = presetFilter::all;
    juce::StringArray userCategories; // the user presets' categories in list order
    juce::StringArray favourites;
    juce::StringArray recent; // newest first
    std::set<juce::String> openCategories;
};

// The recent tab lists the recent names that still name a preset, newest first; a search,
// a genre or character filter, the favourites and the user tab list matching presets in list
// order; otherwise the presets are grouped under a header per category, every header shown
// even when empty, the user categories last ("User" alone while there are none).
std::vector<PresetRow> buildPresetRows(const std::vector<Preset>& presets,
                                       const PresetRowRequest& request);

// A flat list shows each preset's category under its name; the grouped view does not (and is
// never empty: it has a header for every category).
bool isFlatList(const std::vector<PresetRow>& rows, int filter);

// The preset indices of the preset rows, in row order.
std::vector<int> shownPresets(const std::vector<PresetRow>& rows);

// --- the list's rows on screen ------------------------------------------------------------------
constexpr int presetRowHeight = 30;
constexpr int heartColumnWidth = 30;

enum class ListAction
{
    none,
    toggleCategory,
    loadPreset,
    toggleFavourite,
};

struct ListClick
{
    ListAction action = ListAction::none;
    int row = -1;
};

// What a mouse release at (x, y) on a list this wide does; nothing after a drag or below the
// last row. A header toggles across its whole width; a preset row's right end is its heart.
ListClick listClickAt(const std::vector<PresetRow>& rows, int x, int y, int width, bool dragged);

// --- random pick --------------------------------------------------------------------------------
// The categories of the random menu's submenu: the factory ones but "Init" and "User", then the
// user presets' categories.
juce::StringArray randomMenuCategories(const juce::StringArray& userCategories);

// The presets a random-menu result draws from: 1 the current category, 2 the shown list, 100 + k
// the k-th category of the submenu, any other positive result all presets. The Init preset
// (index 0) is never drawn from the list; an unknown category gives an empty pool.
std::vector<int> randomPool(int result, const std::vector<Preset>& presets,
                            const juce::String& currentCategory, const std::vector<int>& shown,
                            const juce::StringArray& categories);

// --- preview ------------------------------------------------------------------------------------
struct PreviewEvent
{
    double time; // milliseconds after the start
    int note;
    bool on;
};

// Eight notes a quarter of a second apart, each held 180 ms, in time order.
std::vector<PreviewEvent> previewPhrase();

// The position after every event from `position` that is due `elapsed` ms after the start.
size_t previewEventsDue(const std::vector<PreviewEvent>& events, size_t position, double elapsed);

// --- texts --------------------------------------------------------------------------------------
// A preset row's tooltip: name and subcategory, description, synthesis and voicing, genres,
// characters, each line only when it has something to say.
juce::String presetTooltip(const Preset& preset);

// The card's second line: subcategory, range and tempo.
juce::String presetDetailLine(const PresetMeta& meta);
// Genres then characters, for the card.
juce::String presetTagsLine(const PresetMeta& meta);
// "FLARE: ..." and the other three macro hints a preset gives.
juce::StringArray macroHintLines(const PresetMeta& meta);
// The description in the interface language when the preset has one in it.
juce::String presetDescription(const PresetMeta& meta, const juce::String& languageCode);

// A category as its header names it ("User / Drums" as the translated "User" and the folder)
// and as a flat row shows it under the preset's name (the folder alone).
juce::String categoryHeaderText(const juce::String& category);
juce::String categoryRowText(const juce::String& category);

} // namespace voskar
