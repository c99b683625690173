// What the preset browser searches and filters by.

#include "presets/PresetManager.h"

#include <algorithm>
#include <map>

namespace voskar
{

namespace
{

// An exact match is enough for the choices from getFilterChoices, which keep the entries' own
// spelling.
bool holdsEntry(const juce::StringArray& list, const juce::String& entry)
{
    return list.contains(entry, false);
}

bool anyHolds(const juce::StringArray& list, const juce::String& word)
{
    for (const auto& entry : list)
        if (entry.containsIgnoreCase(word))
            return true;
    return false;
}

} // namespace

bool Preset::matches(const PresetQuery& query) const
{
    if (query.genre.isNotEmpty() && !holdsEntry(meta.genres, query.genre))
        return false;
    if (query.character.isNotEmpty() && !holdsEntry(meta.character, query.character))
        return false;

    juce::StringArray words;
    words.addTokens(query.text, " ", "\"");
    // Each word may be found in a different field: "warm pad" matches a preset with the character
    // "Warm" and the category "Pads". A query without words passes.
    for (const auto& word : words)
    {
        // Two spaces in a row produce an empty token, which sets no condition.
        if (word.trim().isEmpty())
            continue;
        const bool found = name.containsIgnoreCase(word) || category.containsIgnoreCase(word) ||
                           meta.subcategory.containsIgnoreCase(word) ||
                           meta.synthesis.containsIgnoreCase(word) || anyHolds(meta.genres, word) ||
                           anyHolds(meta.character, word);
        if (!found)
            return false;
    }
    return true;
}

juce::StringArray PresetManager::getFilterChoices(bool genres) const
{
    std::map<juce::String, int> counts; // ordered by text, character codes
    for (const auto& preset : presets)
        for (const auto& entry : genres ? preset.meta.genres : preset.meta.character)
            ++counts[entry];

    std::vector<std::pair<juce::String, int>> ordered(counts.begin(), counts.end());
    // The map hands the entries over in text order and the stable sort keeps it among equal
    // counts: Ambient 3, Bass 5, Dark 5 becomes Bass, Dark, Ambient.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    juce::StringArray choices;
    for (const auto& [entry, count] : ordered)
        if (count > 2)
            choices.add(entry);
    return choices;
}

juce::StringArray PresetManager::getUserCategories() const
{
    juce::StringArray categories;
    // User presets lie behind the factory ones. Case counts in the comparison, so "User / Bass"
    // and "User / bass" are both listed.
    for (size_t i = static_cast<size_t>(factoryCount); i < presets.size(); ++i)
        categories.addIfNotAlreadyThere(presets[i].category, false);
    return categories;
}

} // namespace voskar
