/*
 * Turns preset files into Preset records, and records back into metadata and file names. A scan
 * walks a folder, has readPresetFile fill a record from each file with the preset extension,
 * derives the category from the parent folder and sorts the result; a file that cannot be read is
 * left out and the scan goes on. Most META texts are read and written through one table, so both
 * directions agree on the attribute names.
 */
#include "presets/PresetFiles.h"

#include "platform/ProductFolders.h"
#include "core/SafeXml.h"
#include "core/StateTags.h"
#include "presets/PresetValueXml.h"

#include <algorithm>

namespace voskar
{

namespace
{

// PresetManager::restoreState cuts the saved name to 64 characters too and compares it with the
// listed one; with a larger limit here a long name would no longer match its index.
constexpr int maxNameLength = 64;
constexpr int maxMetaLength = 400;

juce::String readMetaText(const juce::XmlElement& meta, juce::StringRef name,
                          const juce::String& fallback = {})
{
    return meta.getStringAttribute(name, fallback).substring(0, maxMetaLength);
}

juce::StringArray readMetaList(const juce::XmlElement& meta, juce::StringRef name)
{
    juce::StringArray list;
    // The length cap applies to the joined text before it is split. " Warm ; ;Pad" gives "Warm"
    // and "Pad".
    list.addTokens(readMetaText(meta, name), ";", "");
    list.trim();
    list.removeEmptyStrings();
    return list;
}

// Pairs an attribute with the PresetMeta member it fills, so that one loop reads the texts and
// another writes them.
struct MetaText
{
    const char* attribute;
    juce::String PresetMeta::*field;
};

// The optional texts in the order META holds them.
constexpr MetaText metaTexts[] = {
    {"id", &PresetMeta::code},
    {"subcategory", &PresetMeta::subcategory},
    {"description", &PresetMeta::description},
    {"synthesis", &PresetMeta::synthesis},
    {"voicing", &PresetMeta::voicing},
    {"range", &PresetMeta::range},
    {"tempo", &PresetMeta::tempo},
    {"author", &PresetMeta::author},
    {"descriptionRu", &PresetMeta::descriptionRu},
    {"descriptionEs", &PresetMeta::descriptionEs},
};

// Natural order ignoring case, then the exact text, so that two folders "A" and "a" still
// sort in one strict order.
int compareNames(const juce::String& a, const juce::String& b)
{
    // Natural order puts "Pad 2" before "Pad 10".
    const int natural = a.compareNatural(b, false);
    return natural != 0 ? natural : a.compare(b);
}

bool comesBefore(const Preset& a, const Preset& b)
{
    if (a.category != b.category)
    {
        if (a.category == "User")
            return true;
        if (b.category == "User")
            return false;
        return compareNames(a.category, b.category) < 0;
    }
    if (const int byName = compareNames(a.name, b.name); byName != 0)
        return byName < 0;
    // Equal names can share a category, since only the nearest folder names it; the path then
    // fixes an order that does not depend on the scan.
    return a.file.getFullPathName() < b.file.getFullPathName();
}

} // namespace

bool readPresetFile(const juce::File& file, Preset& preset)
{
    const auto root = parseXmlFileSafely(file, maxPresetFileBytes);
    if (root == nullptr || !root->hasTagName(presetTag))
        return false;

    // Only a missing attribute falls back to the file name; one that is present but empty gives an
    // empty name.
    preset.name = root->hasAttribute("preset") ? root->getStringAttribute("preset")
                                               : file.getFileNameWithoutExtension();
    preset.name = preset.name.substring(0, maxNameLength);
    preset.isFactory = false;
    preset.file = file;
    preset.values.clear();
    preset.extra = nullptr;
    // A file without META keeps these defaults, author "User" and format version 1 among them.
    preset.meta = PresetMeta{};

    for (const auto* child : root->getChildIterator())
    {
        // The extra element is copied because root and its children are destroyed on return; of
        // several, the last one stays.
        if (child->hasTagName("META"))
            readPresetMeta(*child, preset.meta);
        else if (isExtraElement(*child))
            preset.extra = std::make_shared<juce::XmlElement>(*child);
    }
    readParamElements(*root, preset.values);
    return true;
}

void readPresetMeta(const juce::XmlElement& meta, PresetMeta& into)
{
    for (const auto& text : metaTexts)
        into.*text.field = readMetaText(meta, text.attribute);
    // The loop has left the author empty if the attribute is missing; reading it again with a
    // fallback makes that "User".
    into.author = readMetaText(meta, "author", "User");
    into.genres = readMetaList(meta, "genres");
    into.character = readMetaList(meta, "character");
    // Attribute numbers start at 1: macro[0] is "macro1" and macro[7] is "macro8".
    for (size_t m = 0; m < into.macro.size(); ++m)
        into.macro[m] = readMetaText(meta, "macro" + juce::String(m + 1));
    into.formatVersion = meta.getIntAttribute("formatVersion", 1);
}

void writePresetMeta(juce::XmlElement& parent, const Preset& preset)
{
    auto* meta = parent.createNewChildElement("META");
    meta->setAttribute("formatVersion", preset.meta.formatVersion);
    // readPresetMeta does not take this back; a scan goes by the folder the file lies in.
    meta->setAttribute("category", preset.category);
    for (const auto& text : metaTexts)
        if (const auto& value = preset.meta.*text.field; value.isNotEmpty())
            meta->setAttribute(text.attribute, value);
    meta->setAttribute("genres", preset.meta.genres.joinIntoString(";"));
    meta->setAttribute("character", preset.meta.character.joinIntoString(";"));
    for (size_t m = 0; m < preset.meta.macro.size(); ++m)
        if (preset.meta.macro[m].isNotEmpty())
            meta->setAttribute("macro" + juce::String(m + 1), preset.meta.macro[m]);
}

juce::File getUserPresetFolder()
{
    // An invalid base stays invalid instead of getting a child path, and scanning it gives an
    // empty list.
    const auto base = platform::productDataFolder();
    return base == juce::File() ? juce::File() : base.getChildFile("Presets");
}

std::vector<Preset> scanPresetFolder(const juce::File& folder)
{
    std::vector<Preset> found;
    if (!folder.isDirectory())
        return found;

    // Every file, matched on its extension ignoring case (as Windows does), through links
    // but never round a loop of them.
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*",
                                                  juce::File::FollowSymlinks::noCycles))
    {
        if (!file.hasFileExtension(presetExtension))
            continue;
        Preset preset;
        if (!readPresetFile(file, preset))
            continue;
        const auto parent = file.getParentDirectory();
        // Only the nearest folder counts: a file in Bass/Deep below folder gets "User / Deep".
        preset.category = parent.getFullPathName() == folder.getFullPathName()
                              ? juce::String("User")
                              : "User / " + parent.getFileName();
        found.push_back(std::move(preset));
    }
    std::sort(found.begin(), found.end(), comesBefore);
    return found;
}

juce::String presetFileName(const juce::String& name)
{
    auto legal = juce::File::createLegalFileName(name).trimCharactersAtStart("~").trim();
    return legal.isEmpty() ? juce::String("Preset") : legal;
}

juce::File presetFileIn(const juce::File& folder, const juce::String& name)
{
    const auto file = folder.getChildFile(presetFileName(name) + presetExtension);
    // getChildFile follows absolute paths and "../" steps, so the check is made on the resolved
    // file. Callers have to expect an invalid file.
    return file.getParentDirectory() == folder ? file : juce::File();
}

bool writePresetDocument(const juce::XmlElement& element, const juce::File& file)
{
    return element.writeTo(file, juce::XmlElement::TextFormat());
}

} // namespace voskar
