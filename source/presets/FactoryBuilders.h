#pragma once

// The seven builders of the factory library and what they share. Each appends the presets of
// its family in catalogue order.

#include "presets/FactoryCatalogue.h"
#include "presets/FactoryPresetRecipe.h"

#include <initializer_list>
#include <vector>

namespace voskar
{

// A preset written out in full. The catalogue gives its identity; fill sets its metadata and
// sound, patch (when given) rewrites the committed preset.
struct FactoryRecipeEntry
{
    const char* code;
    const char* description;
    void (*fill)(FactoryPresetRecipe&);
    void (*patch)(Preset&) = nullptr;
};

// Commits one recipe for every catalogue entry of builder, in catalogue order: the written
// recipe where there is one for its code, else the entry's identity alone.
void addCataloguePresets(std::vector<Preset>& list, FactoryBuilder builder,
                         std::initializer_list<FactoryRecipeEntry> recipes);

void addInitPresets(std::vector<Preset>& list);
void addCorePresets(std::vector<Preset>& list);
void addLinePresets(std::vector<Preset>& list);
void addArpPresets(std::vector<Preset>& list);
void addSignaturePresets(std::vector<Preset>& list);
void addUniquePresets(std::vector<Preset>& list);
void addN11Presets(std::vector<Preset>& list);

} // namespace voskar
