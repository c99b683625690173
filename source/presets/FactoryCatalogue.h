#pragma once

// Which factory presets exist: their order, identity and output trim.

#include <juce_core/juce_core.h>

#include <array>
#include <map>

namespace voskar
{

constexpr int factoryPresetCount = 184;

// The seven families of the factory library, in the order the library is built.
enum class FactoryBuilder
{
    init,
    core,
    line,
    arp,
    signature,
    unique,
    n11,
};

struct CatalogueEntry
{
    FactoryBuilder builder;
    const char* code;
    const char* name;
    const char* category;
    const char* subcategory;
    float trim; // snd.out.trim in dB
};

// Every factory preset in list order: a preset's position is its preset index and its host
// program number.
extern const std::array<CatalogueEntry, factoryPresetCount> factoryCatalogue;

// The trim of each catalogue code, built once per process on first use; a code listed twice
// would keep its first value.
const std::map<juce::String, float>& factoryTrimTable();

// The preset browser's category names in menu order, "User" last; the same object every call.
const juce::StringArray& getPresetCategories();

} // namespace voskar
