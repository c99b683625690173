/*
 * Keeps the interface's preferences in one properties file shared by all holders in the process.
 * The two preset lists are read into memory at construction, and each change to them writes the
 * whole list back as one string. The other settings are not cached: getters read the properties
 * object and apply a default where nothing is stored. Setters change that object at once, while
 * the file on disk follows after a delay or at destruction.
 */
#include "ui/toolkit/UiSettings.h"

#include "platform/ProductFolders.h"
#include "ui/toolkit/Localisation.h"

namespace voskar
{

namespace
{

// These names are the file's format: renaming one makes the value already stored under the old
// name unreachable.
constexpr const char* favouritesKey = "favourites";
constexpr const char* recentPresetsKey = "recentPresets";
constexpr const char* languageKey = "language";
constexpr const char* skinKey = "skin";
constexpr const char* reactorLevelKey = "reactorLevel";
constexpr const char* recordFormatKey = "recordFormat";
constexpr const char* keysOctaveKey = "keysOctave";
constexpr const char* updateAutoCheckKey = "updateAutoCheck";
constexpr const char* updateLastCheckKey = "updateLastCheck";
constexpr const char* updateSkipVersionKey = "updateSkipVersion";

juce::StringArray readNameList(const juce::PropertiesFile& file, const char* key)
{
    juce::StringArray names;
    // The empty quote set keeps a quotation mark in a name from joining it to the next one. Blank
    // entries are dropped, so a missing key gives an empty list, but names are kept untrimmed.
    for (const auto& name : juce::StringArray::fromTokens(file.getValue(key), "\n", {}))
        if (name.trim().isNotEmpty())
            names.add(name);
    return names;
}

} // namespace

juce::PropertiesFile::Options UiSettings::fileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VOSKAR";
    options.filenameSuffix = ".settings";
    options.folderName = "KELDORANVISTRUM/VOSKAR";
    options.osxLibrarySubFolder = {};
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Each change restarts this wait, so a burst of changes ends in one write.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File UiSettings::settingsFile()
{
    return platform::productDataFolder().getChildFile("VOSKAR.settings");
}

std::shared_ptr<UiSettings> UiSettings::shared()
{
    static juce::SpinLock lock;
    static std::weak_ptr<UiSettings> instance;
    // Without the lock two threads could both find no instance and open the same file twice.
    const juce::SpinLock::ScopedLockType hold(lock);
    if (auto live = instance.lock())
        return live;
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<UiSettings> created(new UiSettings());
    // Only a weak reference is kept: the object goes, and saves, with its last outside holder.
    instance = created;
    return created;
}

UiSettings::UiSettings()
    : file(std::make_unique<juce::PropertiesFile>(settingsFile(), fileOptions()))
{
    favourites = readNameList(*file, favouritesKey);
    recentPresets = readNameList(*file, recentPresetsKey);
}

UiSettings::~UiSettings() = default;

void UiSettings::pushRecentPreset(const juce::String& name)
{
    if (name.isEmpty())
        return;
    // Already the newest: leaving here spares the file a pointless write.
    if (!recentPresets.isEmpty() && recentPresets[0] == name)
        return;
    // Removing the old entry first moves a name instead of doubling it: pushing C onto A, B, C
    // gives C, A, B.
    recentPresets.removeString(name);
    recentPresets.insert(0, name);
    // Drops the oldest names, which are at the end.
    while (recentPresets.size() > maxRecentPresets)
        recentPresets.remove(recentPresets.size() - 1);
    file->setValue(recentPresetsKey, recentPresets.joinIntoString("\n"));
}

void UiSettings::toggleFavourite(const juce::String& name)
{
    if (favourites.contains(name))
        favourites.removeString(name);
    else
        favourites.add(name);
    file->setValue(favouritesKey, favourites.joinIntoString("\n"));
}

bool UiSettings::isFavourite(const juce::String& name) const
{
    return favourites.contains(name);
}

juce::String UiSettings::getLanguage() const
{
    // The system's language is only a default and is not stored, so it follows a later change of
    // the system.
    return file->getValue(languageKey, getSystemLanguage());
}

void UiSettings::setLanguage(const juce::String& code)
{
    // The key has to go: a stored empty text would be returned as the language instead of the
    // default.
    if (code.isEmpty())
        file->removeValue(languageKey);
    else
        file->setValue(languageKey, code);
}

int UiSettings::getSkin() const
{
    // Limited on reading, because the file may hold any number and setSkin stores what it is
    // given.
    return juce::jlimit(0, 1, file->getIntValue(skinKey, 0));
}

void UiSettings::setSkin(int skin)
{
    file->setValue(skinKey, skin);
}

int UiSettings::getReactorLevel() const
{
    return juce::jlimit(0, 2, file->getIntValue(reactorLevelKey, 0));
}

void UiSettings::setReactorLevel(int level)
{
    file->setValue(reactorLevelKey, juce::jlimit(0, 2, level));
    // Counts calls, not differences: setting the same level again raises it too.
    ++reactorLevelChanges;
}

int UiSettings::getRecordFormat() const
{
    return file->getIntValue(recordFormatKey, 0);
}

void UiSettings::setRecordFormat(int format)
{
    file->setValue(recordFormatKey, format);
}

int UiSettings::getKeysOctave() const
{
    // Starts at octave 2 when nothing is stored.
    return juce::jlimit(0, 7, file->getIntValue(keysOctaveKey, 2));
}

void UiSettings::setKeysOctave(int octave)
{
    file->setValue(keysOctaveKey, juce::jlimit(0, 7, octave));
}

bool UiSettings::getUpdateAutoCheck() const
{
    // Automatic checks are on until the user turns them off.
    return file->getBoolValue(updateAutoCheckKey, true);
}

void UiSettings::setUpdateAutoCheck(bool on)
{
    file->setValue(updateAutoCheckKey, on);
}

juce::String UiSettings::getUpdateLastCheck() const
{
    // Empty when no check has been stored yet.
    return file->getValue(updateLastCheckKey);
}

void UiSettings::setUpdateLastCheck(const juce::String& day)
{
    file->setValue(updateLastCheckKey, day);
}

juce::String UiSettings::getUpdateSkipVersion() const
{
    return file->getValue(updateSkipVersionKey);
}

void UiSettings::setUpdateSkipVersion(const juce::String& version)
{
    file->setValue(updateSkipVersionKey, version);
}

} // namespace voskar
