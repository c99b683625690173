#pragma once

// Preset files (.vskpreset): the reader, the META element, the user preset folder and its
// scan, and the safe file names presets are saved and imported under.

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace voskar
{

// Larger preset files are neither read nor imported.
constexpr juce::int64 maxPresetFileBytes = 4 * 1024 * 1024;

// Fills preset from a preset file: name, values, extra element and metadata (not the
// category, which comes from where the file lies). False, with preset untouched, when the
// file is too large, does not parse or is no preset.
bool readPresetFile(const juce::File& file, Preset& preset);

void readPresetMeta(const juce::XmlElement& meta, PresetMeta& into);

// Appends META with the preset's category and metadata.
void writePresetMeta(juce::XmlElement& parent, const Preset& preset);

// The application-data folder's Presets folder.
juce::File getUserPresetFolder();

// The user presets below folder, every subfolder included, with their categories, in list
// order ("User" first, then the "User / " folders, names in natural order).
std::vector<Preset> scanPresetFolder(const juce::File& folder);

// A name made a file name that stays inside the folder it is put in: the characters a file
// name may not hold removed and leading "~" dropped (a "~name" would be taken as a path in
// the home folder); "Preset" when nothing is left.
juce::String presetFileName(const juce::String& name);

// folder's child for a preset name, with the preset extension; an invalid file when that
// would not lie inside folder.
juce::File presetFileIn(const juce::File& folder, const juce::String& name);

// Writes a preset document: XML declaration, lines wrapped at 60 characters, CR LF line
// ends, through a temporary file that then replaces the target.
bool writePresetDocument(const juce::XmlElement& element, const juce::File& file);

} // namespace voskar
