#pragma once

#include "update/UpdateBuildSettings.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace kdv::update
{

// One verified update list: every field has passed its rule.
struct UpdateInfo
{
    juce::String version; // valid by isValidVersion
    juce::String date;    // as listed, at most 32 characters
    juce::String file;    // safe by isSafeInstallerName
    juce::String sha256;  // 64 lower-case hexadecimal characters
    juce::int64 size = 0; // 1 .. 1 GiB
    juce::String notesEn, notesRu, notesEs;

    // The notes for an interface language; English when that language has none.
    const juce::String& notesFor(const juce::String& languageCode) const;

    // The file exists, has exactly the listed size and the listed SHA-256.
    bool matchesFile(const juce::File& file) const;
};

inline constexpr juce::int64 maxInstallerSize = 1073741824;

// A usable prefix is ten bytes whose last one is a line feed; anything else (an unconfigured
// build) refuses every list.
bool isUsableListPrefix(const juce::String& prefix);

// The list's fields, read only after its signature has been verified; no value for any
// failed check.
std::optional<UpdateInfo> parseSignedList(const juce::String& listText,
                                          const juce::String& signatureText,
                                          const juce::String& publicKeyText,
                                          const juce::String& prefix = buildEndpoints.listPrefix);

// The content rules alone, for a list whose signature has been checked.
std::optional<UpdateInfo> readUpdateList(const juce::String& listText);

} // namespace kdv::update
