/*
 * Turns the preset list and the browser's settings into rows, click results, random pools, preview
 * events and display texts, keeping no state between calls. buildPresetRows makes the rows that
 * isFlatList, shownPresets and listClickAt then read. A preset travels as its index, so rows and
 * pools are meaningful only with the preset list they were built from. Likewise, randomPool needs
 * the category list whose positions were used to number the menu results. The preview is a
 * time-ordered event list, and the caller keeps the position that previewEventsDue advances.
 */
#include "ui/editor/PresetRows.h"

#include "presets/FactoryCatalogue.h"
#include "ui/toolkit/Localisation.h"

#include <algorithm>

namespace voskar
{

namespace
{

// The trailing space is part of the prefix, so plain "User" does not match; cutting its 7
// characters from "User / Drums" leaves "Drums".
const juce::String userFolderPrefix = "User / ";

bool hasQuery(const PresetQuery& query)
{
    return query.text.isNotEmpty() || query.genre.isNotEmpty() || query.character.isNotEmpty();
}

// The query and the tab must both agree. For the all and recent tabs only the query decides.
bool passes(const Preset& preset, const PresetRowRequest& request)
{
    if (!preset.matches(request.query))
        return false;
    if (request.filter == presetFilter::favourites && !request.favourites.contains(preset.name))
        return false;
    return request.filter != presetFilter::user || !preset.isFactory;
}

PresetRow presetRow(size_t index)
{
    PresetRow row;
    row.presetIndex = static_cast<int>(index);
    return row;
}

} // namespace

std::vector<PresetRow> buildPresetRows(const std::vector<Preset>& presets,
                                       const PresetRowRequest& request)
{
    std::vector<PresetRow> rows;
    if (request.filter == presetFilter::recent)
    {
        // The outer loop runs over the names, which keeps their order. If two presets share a
        // name, the first in the list is taken. The query still applies, so a search narrows this
        // tab too.
        for (const auto& name : request.recent)
        {
            const auto found = std::find_if(presets.begin(), presets.end(),
                                            [&](const Preset& p) { return p.name == name; });
            if (found != presets.end() && passes(*found, request))
                rows.push_back(presetRow(static_cast<size_t>(found - presets.begin())));
        }
        return rows;
    }

    if (hasQuery(request.query) || request.filter != presetFilter::all)
    {
        for (size_t i = 0; i < presets.size(); ++i)
            if (passes(presets[i], request))
                rows.push_back(presetRow(i));
        return rows;
    }

    auto categories = getPresetCategories();
    // "User" is taken out of the copied category list so that it can come back last, or give way
    // to the user categories: with "User / Drums" alone, that is the only user header.
    categories.removeString("User");
    if (request.userCategories.isEmpty())
        categories.add("User");
    else
        categories.addArray(request.userCategories);

    for (const auto& category : categories)
    {
        PresetRow header;
        header.label = category;
        header.open = request.openCategories.count(category) > 0;
        // The count covers closed categories too, so it cannot be taken from the rows that follow
        // the header.
        header.count =
            static_cast<int>(std::count_if(presets.begin(), presets.end(), [&](const Preset& p) {
                return p.category == category;
            }));
        rows.push_back(header);
        if (!header.open)
            continue;
        for (size_t i = 0; i < presets.size(); ++i)
            if (presets[i].category == category)
                rows.push_back(presetRow(i));
    }
    return rows;
}

bool isFlatList(const std::vector<PresetRow>& rows, int filter)
{
    // In the all tab the first row tells the views apart: grouped rows start with a header, while
    // search results hold presets only. No rows at all means a search without matches.
    return filter != presetFilter::all || rows.empty() || !rows.front().isHeader();
}

std::vector<int> shownPresets(const std::vector<PresetRow>& rows)
{
    std::vector<int> shown;
    for (const auto& row : rows)
        if (!row.isHeader())
            shown.push_back(row.presetIndex);
    return shown;
}

ListClick listClickAt(const std::vector<PresetRow>& rows, int x, int y, int width, bool dragged)
{
    // A negative y has to be refused before the division, which would round -10 / 30 to row 0.
    if (dragged || y < 0)
        return {};
    const int r = y / presetRowHeight;
    if (r >= static_cast<int>(rows.size()))
        return {};
    if (rows[static_cast<size_t>(r)].isHeader())
        return {ListAction::toggleCategory, r};
    // At a width of 300, x = 269 loads the preset and x = 270 toggles its heart.
    return {x < width - heartColumnWidth ? ListAction::loadPreset : ListAction::toggleFavourite, r};
}

juce::StringArray randomMenuCategories(const juce::StringArray& userCategories)
{
    auto categories = getPresetCategories();
    categories.removeString("Init");
    categories.removeString("User");
    categories.addArray(userCategories);
    return categories;
}

std::vector<int> randomPool(int result, const std::vector<Preset>& presets,
                            const juce::String& currentCategory, const std::vector<int>& shown,
                            const juce::StringArray& categories)
{
    std::vector<int> pool;
    // A popup menu dismissed without a choice returns 0.
    if (result <= 0)
        return pool;
    if (result == 2)
        return shown;

    const bool byCategory = result == 1 || result >= 100;
    // With 12 categories 111 is the last valid result. An index past the end would read as an
    // empty string and match presets that have no category.
    if (result >= 100 && result - 100 >= categories.size())
        return pool;
    // Results 3 to 99 give a negative index here, which StringArray answers with an empty string;
    // byCategory is false for them, so it is not used.
    const auto category = result == 1 ? currentCategory : categories[result - 100];
    for (size_t i = 1; i < presets.size(); ++i)
        if (!byCategory || presets[i].category == category)
            pool.push_back(static_cast<int>(i));
    return pool;
}

std::vector<PreviewEvent> previewPhrase()
{
    static constexpr int notes[] = {36, 36, 48, 39, 36, 43, 46, 36};
    std::vector<PreviewEvent> events;
    for (int k = 0; k < 8; ++k)
    {
        const double start = 250.0 * k;
        events.push_back({start, notes[k], true});
        events.push_back({start + 180.0, notes[k], false});
    }
    // A 180 ms hold within a 250 ms step is already in order. Should a hold equal the step, the
    // stable sort keeps each note's off ahead of the next note's on, which matters for the
    // repeated 36.
    std::stable_sort(events.begin(), events.end(),
                     [](const PreviewEvent& a, const PreviewEvent& b) { return a.time < b.time; });
    return events;
}

size_t previewEventsDue(const std::vector<PreviewEvent>& events, size_t position, double elapsed)
{
    // A late tick can pass several events at once: from position 0, an elapsed time of 440 passes
    // those at 0, 180, 250 and 430 and returns 4. Stopping at the first future event relies on the
    // time order.
    while (position < events.size() && elapsed >= events[position].time)
        ++position;
    return position;
}

juce::String presetTooltip(const Preset& preset)
{
    const auto& meta = preset.meta;
    juce::StringArray lines;
    lines.add(preset.name +
              (meta.subcategory.isNotEmpty() ? " - " + meta.subcategory : juce::String()));
    if (meta.description.isNotEmpty())
        lines.add(meta.description);
    // Voicing appears only together with synthesis; alone it adds no line.
    if (meta.synthesis.isNotEmpty())
        lines.add(meta.synthesis +
                  (meta.voicing.isNotEmpty() ? ", " + meta.voicing : juce::String()));
    if (!meta.genres.isEmpty())
        lines.add(meta.genres.joinIntoString(", "));
    if (!meta.character.isEmpty())
        lines.add(meta.character.joinIntoString(", "));
    return lines.joinIntoString("\n");
}

juce::String presetDetailLine(const PresetMeta& meta)
{
    juce::StringArray parts{meta.subcategory, meta.range, meta.tempo};
    // Empty parts go before the join, so a missing range leaves no doubled separator.
    parts.removeEmptyStrings();
    return parts.joinIntoString(juce::String::fromUTF8("  \xc2\xb7  "));
}

juce::String presetTagsLine(const PresetMeta& meta)
{
    auto tags = meta.genres;
    tags.addArray(meta.character);
    return tags.joinIntoString(" / ");
}

juce::StringArray macroHintLines(const PresetMeta& meta)
{
    // The names follow the order of meta.macro. Empty hints are skipped, so a line's position does
    // not tell which macro it belongs to.
    static const char* const names[] = {"FLARE", "BURN", "LINGER", "SWIRL"};
    juce::StringArray lines;
    for (size_t k = 0; k < 4; ++k)
        if (meta.macro[k].isNotEmpty())
            lines.add(juce::String(names[k]) + ": " + meta.macro[k]);
    return lines;
}

juce::String presetDescription(const PresetMeta& meta, const juce::String& languageCode)
{
    // The code must match exactly; another code, or an empty translation, falls through to the
    // default description.
    if (languageCode == "ru" && meta.descriptionRu.isNotEmpty())
        return meta.descriptionRu;
    if (languageCode == "es" && meta.descriptionEs.isNotEmpty())
        return meta.descriptionEs;
    return meta.description;
}

juce::String categoryHeaderText(const juce::String& category)
{
    // Only the "User" part is translated; the folder name stays as it is stored.
    if (category.startsWith(userFolderPrefix))
        return tr("User") + " / " + category.substring(userFolderPrefix.length());
    return tr(category);
}

juce::String categoryRowText(const juce::String& category)
{
    if (category.startsWith(userFolderPrefix))
        return category.substring(userFolderPrefix.length());
    return tr(category);
}

} // namespace voskar
