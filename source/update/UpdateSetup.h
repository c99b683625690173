#pragma once

#include "update/UpdateBuildSettings.h"
#include "update/UpdateFlow.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace voskar
{

// Where the update checker keeps what it remembers between runs. The interface settings
// file provides it; tests keep it in memory.
class UpdateSettingsStore
{
public:
    static constexpr const char* autoCheckKey = "updateAutoCheck";
    static constexpr const char* lastCheckKey = "updateLastCheck";
    static constexpr const char* skipVersionKey = "updateSkipVersion";

    virtual ~UpdateSettingsStore() = default;
    virtual juce::String getText(const juce::String& key) const = 0; // empty when missing
    virtual bool getFlag(const juce::String& key, bool fallback) const = 0;
    virtual void setText(const juce::String& key, const juce::String& value) = 0;
};

class UiSettings;

// The store of the interface settings file.
std::shared_ptr<UpdateSettingsStore> makeUpdateSettingsStore(std::shared_ptr<UiSettings> settings);

// The skip version is read and written, and the day of every verified list stored.
void bindUpdateSettings(UpdateFlow& flow, std::shared_ptr<UpdateSettingsStore> store,
                        std::function<juce::Time()> clock = {});

// The once-a-day check when the interface is built; true when one was due and asked for.
bool runAutomaticCheck(UpdateFlow& flow, const UpdateSettingsStore& store, juce::Time now);

// A build with a usable key, prefix and list address can check.
bool canCheckForUpdates(const kdv::update::UpdateEndpoints& endpoints);

// Takes the build's addresses and key; a build that cannot check gets no fetch, so it never
// asks the network and never offers anything.
void applyEndpoints(UpdateFlow& flow, const kdv::update::UpdateEndpoints& endpoints);

// The operating system's launch, signer test and browser, for the standalone program and the
// plug-ins alike. The product page opens through openUrl (the desktop's opener unless given).
void connectPlatform(UpdateFlow& flow, std::function<juce::String()> languageCode,
                     std::function<bool(const juce::String&)> openUrl = {});

// The install kind of the program that runs: the standalone program asks the system, a
// plug-in is always one.
int installKindFor(bool standalone, const juce::String& applicationId);

} // namespace voskar
