#pragma once

// What the header bar shows, as plain functions of the preset list and the processor's values:
// the preset menu, the caption of the preset name, the name proposed when saving and the
// brightness of the activity lights. No window needed.

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace voskar
{

// The header's buttons: icon, English tooltip (translated by the button) and whether it goes
// without a plate. In the order of the header bar's members.
struct HeaderIcon
{
    enum Which
    {
        browse,
        previous,
        next,
        favourite,
        save,
        init,
        undo,
        redo,
        settings,
        help,
        bypass,
        count
    };
    int icon;
    const char* tooltip;
    bool bare;
};

const std::vector<HeaderIcon>& headerIconTable();

// The header's texts that reach tr through a variable (the icon buttons' tooltips).
juce::StringArray headerTextsForTranslation();

// Ids of the preset menu's own items; a preset's item has its index + 1.
constexpr int savePresetAsId = 10001;
constexpr int rescanUserPresetsId = 10002;
constexpr int noUserPresetsId = -1;

struct PresetMenuItem
{
    int id = 0;
    juce::String text;
    bool ticked = false;
    bool enabled = true;
};

struct PresetMenuModel
{
    struct Category
    {
        juce::String title; // translated, with the number of its presets
        bool ticked = false;
        std::vector<PresetMenuItem> items;
    };
    juce::String factoryHeader, userHeader;
    std::vector<Category> factory;       // in the order in which the categories first occur
    std::vector<PresetMenuItem> user;    // flat; the disabled placeholder when there is none
    std::vector<PresetMenuItem> actions; // save as, rescan (after a separator)
};

// Built fresh for every click, with the texts of the current language.
PresetMenuModel presetMenuModel(const std::vector<Preset>& presets, int currentIndex);

// The preset name's caption and tooltip (translated).
juce::String presetCaption(const juce::String& name, bool dirty);
juce::String presetTooltip(bool dirty);

// What the save dialog proposes: a factory preset's name gets " Copy" (translated), a user
// preset's name or an unlisted sound's stays as it is.
juce::String proposedPresetName(const juce::String& currentName, int currentIndex,
                                int factoryCount);

// A peak (linear) as a light's level: -60 dB and below is 0, -12 dB and above is 1.
float activityLevel(float peak);

} // namespace voskar
