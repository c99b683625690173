// The user part of the preset list: scanning the user folder, saving, exporting, importing.

#include "core/StateTags.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "presets/PresetValueXml.h"

namespace voskar
{

namespace
{

// The user preset folder, or its subfolder named by text; an invalid file when the name
// would lead anywhere but a direct child of the folder ("..").
juce::File destinationFolder(const juce::String& subfolder)
{
    // Legal-name cleaning comes first, then leading tildes go because JUCE takes a path starting
    // with "~" as absolute. An empty result means the user folder itself. The parent check catches
    // what is left: ".." resolves to the folder's parent, whose own parent is not the folder, so
    // an invalid file comes back.
    const auto folder = getUserPresetFolder();
    const auto name = juce::File::createLegalFileName(subfolder.trim()).trimCharactersAtStart("~");
    if (name.trim().isEmpty())
        return folder;
    const auto child = folder.getChildFile(name);
    return child.getParentDirectory() == folder ? child : juce::File();
}

} // namespace

// Scans before taking listLock, so the lock is held just while the list changes. Entries below
// factoryCount stay put and all later ones are replaced, so a user index taken before the call may
// name another preset afterwards.
void PresetManager::rescanUserPresets()
{
    auto found = scanPresetFolder(getUserPresetFolder());
    const juce::ScopedLock lock(listLock);
    presets.erase(presets.begin() + factoryCount, presets.end());
    for (auto& preset : found)
        presets.push_back(std::move(preset));
}

bool PresetManager::saveUserPreset(const juce::String& givenName, const juce::String& subfolder)
{
    const auto name = givenName.trim().substring(0, 64);
    if (name.isEmpty())
        return false;
    const auto folder = destinationFolder(subfolder);
    if (folder == juce::File() || !folder.createDirectory())
        return false;
    const auto file = presetFileIn(folder, name);
    if (file == juce::File())
        return false;

    // The current state serves as the preset's body, so what belongs to the session (list
    // position, edit mark, comparison side) has to be taken out of it.
    auto element = createStateXml();
    element->setAttribute("preset", name);
    for (const char* attribute : {"index", "dirty", "compareSide"})
        element->removeAttribute(attribute);
    element->deleteAllChildElementsWithTagName("COMPARE");

    Preset preset;
    const int current = currentIndex.load();
    // Metadata is inherited from the preset the sound started from; with an index of -1 there is
    // no source and the defaults stay. The reference into presets must not outlive this block,
    // since the rescan below replaces entries.
    if (current >= 0 && current < static_cast<int>(presets.size()))
    {
        const auto& source = presets[static_cast<size_t>(current)];
        preset.meta = source.meta;
        preset.meta.code.clear();
        preset.meta.author = "User";
        if (source.isFactory)
            preset.meta.description = "Made from " + source.name + ". " + source.meta.description;
    }
    preset.category = "User";
    writePresetMeta(*element, preset);

    if (!writePresetDocument(*element, file))
        return false;
    rescanUserPresets();

    // The rescan may have moved entries, so the new preset is found by its file. If the scan did
    // not list it, the name is still shown with index -1, and the save counts as done because the
    // file was written.
    for (int i = factoryCount; i < static_cast<int>(presets.size()); ++i)
        if (presets[static_cast<size_t>(i)].file == file)
        {
            setCurrent(i, name);
            return true;
        }
    setCurrent(-1, name);
    return true;
}

bool PresetManager::exportPreset(int index, const juce::File& target)
{
    // The cast turns -1 into a huge unsigned number, so one comparison rejects negative and too
    // large indexes alike.
    if (static_cast<unsigned>(index) >= presets.size())
        return false;
    const auto& preset = presets[static_cast<size_t>(index)];

    juce::XmlElement element(presetTag);
    element.setAttribute("version", 1);
    element.setAttribute("preset", preset.name);
    for (const auto& [id, value] : preset.values)
        addParamElement(element, id, value);
    // The element takes ownership of its children, so it gets a copy and the list keeps its own.
    if (preset.extra != nullptr)
        element.addChildElement(new juce::XmlElement(*preset.extra));
    writePresetMeta(element, preset);

    target.getParentDirectory().createDirectory(); // a failure shows in the write
    return writePresetDocument(element, target);
}

int PresetManager::importPresets(const juce::Array<juce::File>& files,
                                 const juce::String& subfolder)
{
    const auto folder = destinationFolder(subfolder);
    if (folder == juce::File())
        return 0;

    int count = 0;
    for (const auto& file : files)
    {
        if (file.getSize() > maxPresetFileBytes)
            continue;
        Preset preset;
        if (!readPresetFile(file, preset) || preset.values.empty())
            continue;
        // Created only once a readable preset turns up, so a fruitless import leaves no new
        // folder. A failure would repeat for the remaining files and ends the loop, while a bad
        // file is just skipped.
        if (!folder.createDirectory())
            break;
        auto target = presetFileIn(folder, preset.name);
        if (target == juce::File())
            continue;
        // An import never replaces a file: a taken name gets a number in brackets.
        target = target.getNonexistentSibling(true);
        if (target.getParentDirectory() == folder && file.copyFileTo(target))
            ++count;
    }
    if (count > 0)
        rescanUserPresets();
    return count;
}

} // namespace voskar
