/*
 * Builds the factory library. Adders append their presets in turn; addCataloguePresets lets the
 * catalogue decide order and identity, and a matching recipe fill in the sound. Output trims go in
 * by code once the list is complete, and the finished list is kept so that later calls only copy
 * it.
 */
#include "presets/FactoryPresets.h"

#include "presets/FactoryBuilders.h"

#include <cstring>

namespace voskar
{

void addCataloguePresets(std::vector<Preset>& list, FactoryBuilder builder,
                         std::initializer_list<FactoryRecipeEntry> recipes)
{
    for (const auto& entry : factoryCatalogue)
    {
        if (entry.builder != builder)
            continue;
        // Stays null for a catalogue entry without a recipe, which is still added with an empty
        // description and default settings; of two recipes with the same code the last wins.
        const FactoryRecipeEntry* written = nullptr;
        for (const auto& recipe : recipes)
            if (std::strcmp(recipe.code, entry.code) == 0)
                written = &recipe;

        FactoryPresetRecipe recipe(entry.code, entry.name, entry.category, entry.subcategory,
                                   written != nullptr ? written->description : "");
        if (written != nullptr)
            written->fill(recipe);
        commitFactoryPreset(recipe, list);
        // The patch comes after the commit because it rewrites the extra element the commit
        // creates.
        if (written != nullptr && written->patch != nullptr)
            written->patch(list.back());
    }
}

std::vector<Preset> makeFactoryPresets()
{
    std::vector<Preset> list;
    list.reserve(factoryPresetCount);
    for (auto* add : {addInitPresets, addCorePresets, addLinePresets, addArpPresets,
                      addSignaturePresets, addUniquePresets, addN11Presets})
        add(list);

    const auto& trims = factoryTrimTable();
    for (auto& preset : list)
    {
        const auto found = trims.find(preset.meta.code);
        if (found == trims.end())
            continue;
        // A recipe may already hold a trim; overwriting it keeps the ID from being listed twice.
        bool listed = false;
        for (auto& [id, value] : preset.values)
            if (id == "snd.out.trim")
            {
                value = found->second;
                listed = true;
            }
        if (!listed)
            preset.values.emplace_back("snd.out.trim", found->second);
    }
    return list;
}

std::vector<Preset> buildFactoryPresets()
{
    // Every instance lists the same library: building it once keeps construction quick, and
    // the records it hands out share extra elements that nothing changes.
    static const std::vector<Preset> library = makeFactoryPresets();
    return library;
}

} // namespace voskar
