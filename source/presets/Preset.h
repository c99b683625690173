#pragma once

#include "presets/ParameterValues.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace voskar
{

// What the preset browser shows and searches besides the name.
struct PresetMeta
{
    juce::String code; // catalogue code of a factory preset
    juce::String subcategory;
    juce::String description;
    juce::String synthesis;
    juce::String voicing;
    juce::String range;
    juce::String tempo;
    juce::String author{"User"};
    juce::String descriptionRu;
    juce::String descriptionEs;
    juce::StringArray genres;
    juce::StringArray character;
    std::array<juce::String, 8> macro; // what each macro does in this preset
    int formatVersion = 1;
};

// A search of the preset browser.
struct PresetQuery
{
    juce::String text;      // the words typed into the search box
    juce::String genre;     // empty: any genre
    juce::String character; // empty: any character tag
};

// One entry of the preset list.
struct Preset
{
    juce::String name;
    juce::String category{"User"};
    bool isFactory = true;
    juce::File file; // user presets only
    ParameterValues values;
    // The EXTRA element, shared by copies of the record and never changed once listed.
    std::shared_ptr<juce::XmlElement> extra;
    PresetMeta meta;

    // Both filters hold as whole entries (case counts) and every word of the text occurs,
    // case ignored, in the name, category, subcategory, synthesis, a genre or a character
    // tag. A phrase in double quotes is one word, quotes included.
    bool matches(const PresetQuery& query) const;
};

// Whether a child of a preset element is its extra element rather than a value, a compare
// side or the metadata.
bool isExtraElement(const juce::XmlElement& child);

} // namespace voskar
