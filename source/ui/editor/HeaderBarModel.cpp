/*
 * Turns preset data and peak values into the texts, menu entries and light levels the header
 * shows, without touching a component. presetMenuModel gives each preset the id index + 1, and the
 * header subtracts 1 again when an item is chosen, so a model fits only the list it was built
 * from.
 */
#include "ui/editor/HeaderBarModel.h"

#include "presets/FactoryCatalogue.h"
#include "ui/toolkit/Localisation.h"

#include <cmath>

namespace voskar
{

const std::vector<HeaderIcon>& headerIconTable()
{
    // The rows must keep the order of HeaderIcon::Which. The leading number is the icon that
    // iconPath draws and has nothing to do with the row's position.
    static const std::vector<HeaderIcon> table{
        {7, "Show or hide the preset panel", false},
        {0, "Previous preset", true},
        {1, "Next preset", true},
        {8, "Add this preset to your favourites", true},
        {2, "Save the current settings as a user preset", false},
        {3, "Reset to the Init preset. The session settings stay as they are", false},
        {4, "Undo", false},
        {5, "Redo", false},
        {6, "Settings", false},
        {19, "User guide", false},
        {20, "Bypass: silence the instrument", false},
    };
    return table;
}

juce::StringArray headerTextsForTranslation()
{
    juce::StringArray texts;
    for (const auto& button : headerIconTable())
        texts.add(button.tooltip);
    // The preset menu's submenus are titled with the translated category.
    texts.addArray(getPresetCategories());
    texts.add("Other");
    return texts;
}

PresetMenuModel presetMenuModel(const std::vector<Preset>& presets, int currentIndex)
{
    PresetMenuModel model;
    model.factoryHeader = tr("Factory");
    model.userHeader = tr("User");

    std::vector<juce::String> categories; // untranslated, parallel to model.factory
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets[i];
        const int index = static_cast<int>(i);
        PresetMenuItem item{index + 1, preset.name, index == currentIndex, true};
        if (!preset.isFactory)
        {
            model.user.push_back(item);
            continue;
        }
        const auto category = preset.category.isEmpty() ? juce::String("Other") : preset.category;
        // A linear search keeps the categories in the order of their first preset. A new one
        // extends categories and model.factory together, so the index at fits both.
        size_t at = 0;
        while (at < categories.size() && categories[at] != category)
            ++at;
        if (at == categories.size())
        {
            categories.push_back(category);
            model.factory.emplace_back();
        }
        auto& submenu = model.factory[at];
        submenu.ticked = submenu.ticked || item.ticked;
        submenu.items.push_back(item);
    }
    // The titles come last because they need the final counts: three presets in a category "Bass"
    // give "Bass  (3)". Grouping compares the untranslated names, so two categories with the same
    // translation stay apart.
    for (size_t at = 0; at < categories.size(); ++at)
        model.factory[at].title =
            tr(categories[at]) + "  (" + juce::String(model.factory[at].items.size()) + ")";

    if (model.user.empty())
        model.user.push_back({noUserPresetsId, tr("(no user presets yet)"), false, false});
    model.actions = {{savePresetAsId, tr("Save Preset As..."), false, true},
                     {rescanUserPresetsId, tr("Rescan User Presets"), false, true}};
    return model;
}

juce::String presetCaption(const juce::String& name, bool dirty)
{
    return dirty ? name + "  *" : name;
}

juce::String presetTooltip(bool dirty)
{
    return dirty ? tr("Preset modified - click to browse or save") : tr("Browse presets");
}

juce::String proposedPresetName(const juce::String& currentName, int currentIndex, int factoryCount)
{
    // Factory presets count as the first factoryCount entries of the list: with 40 of them, index
    // 39 gets the suffix and index 40 keeps its name. A negative index keeps it too.
    if (currentIndex >= 0 && currentIndex < factoryCount)
        return currentName + " " + tr("Copy");
    return currentName;
}

float activityLevel(float peak)
{
    // The threshold keeps zero away from the logarithm; -120 dB then ends at level 0. A peak of
    // 0.1 is -20 dB, and (-20 + 60) / 48 gives a level of about 0.83.
    const float db = peak > 1.0e-6f ? 20.0f * std::log10(peak) : -120.0f;
    return juce::jlimit(0.0f, 1.0f, (db + 60.0f) / 48.0f);
}

} // namespace voskar
