#pragma once

// The interface's own settings file (language, skin, REACTOR level, recording format, keyboard
// octave, favourite and recent presets, update choices): one file for every editor of every
// deliverable, VOSKAR.settings in the product's application-data folder. One object per process
// at a time, shared through `shared`. Message thread only, apart from `shared`.

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace voskar
{

class UiSettings
{
public:
    static constexpr int maxRecentPresets = 20;

    // The process's instance; a new one (reading the file again) when no holder is left.
    static std::shared_ptr<UiSettings> shared();

    ~UiSettings();

    // Names joined by line feeds in the file; read directly by the header bar and the browser,
    // changed only through the operations below.
    juce::StringArray favourites;
    juce::StringArray recentPresets; // newest first
    // Raised by every setReactorLevel, so that every REACTOR display of the process follows.
    int reactorLevelChanges = 0;

    void pushRecentPreset(const juce::String& name);
    void toggleFavourite(const juce::String& name);
    bool isFavourite(const juce::String& name) const;

    juce::String getLanguage() const;
    void setLanguage(const juce::String& code); // an empty code falls back to the system's

    int getSkin() const;
    void setSkin(int skin);
    int getReactorLevel() const;
    void setReactorLevel(int level);
    int getRecordFormat() const;
    void setRecordFormat(int format);
    int getKeysOctave() const;
    void setKeysOctave(int octave);

    bool getUpdateAutoCheck() const;
    void setUpdateAutoCheck(bool on);
    juce::String getUpdateLastCheck() const;
    void setUpdateLastCheck(const juce::String& day);
    juce::String getUpdateSkipVersion() const;
    void setUpdateSkipVersion(const juce::String& version);

    // The file's location: VOSKAR.settings in the product's application-data folder.
    static juce::File settingsFile();

private:
    UiSettings();
    static juce::PropertiesFile::Options fileOptions();

    std::unique_ptr<juce::PropertiesFile> file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UiSettings)
};

} // namespace voskar
