/*
 * Wires an UpdateFlow to its surroundings by filling its settings and hooks: stored preferences,
 * build addresses and operating system calls. Call applyEndpoints before connectPlatform, because
 * the latter copies the product page address into its hook. bindUpdateSettings makes a verified
 * list store its day, and runAutomaticCheck reads that day back to decide whether another check is
 * due.
 */
#include "update/UpdateSetup.h"

#include "platform/UpdatePlatform.h"
#include "ui/toolkit/UiSettings.h"
#include "update/InstallerSignature.h"
#include "update/ListSignature.h"

namespace voskar
{

namespace
{

// Maps the text keys of UpdateSettingsStore to the named getters and setters of UiSettings. An
// unknown key reads as empty text or the fallback, and writing one does nothing.
class InterfaceSettingsStore : public UpdateSettingsStore
{
public:
    explicit InterfaceSettingsStore(std::shared_ptr<UiSettings> s)
        : settings(std::move(s))
    {
    }

    juce::String getText(const juce::String& key) const override
    {
        if (key == lastCheckKey)
            return settings->getUpdateLastCheck();
        if (key == skipVersionKey)
            return settings->getUpdateSkipVersion();
        return {};
    }

    bool getFlag(const juce::String& key, bool fallback) const override
    {
        // For the auto-check key the fallback is not used: the answer comes from UiSettings alone.
        return key == autoCheckKey ? settings->getUpdateAutoCheck() : fallback;
    }

    void setText(const juce::String& key, const juce::String& value) override
    {
        if (key == lastCheckKey)
            settings->setUpdateLastCheck(value);
        else if (key == skipVersionKey)
            settings->setUpdateSkipVersion(value);
    }

private:
    std::shared_ptr<UiSettings> settings;
};

} // namespace

std::shared_ptr<UpdateSettingsStore> makeUpdateSettingsStore(std::shared_ptr<UiSettings> settings)
{
    // The store calls through its settings pointer without testing it, so a null one must be
    // stopped here. The null result is accepted by bindUpdateSettings, which then leaves the hooks
    // as they were.
    if (settings == nullptr)
        return nullptr;
    return std::make_shared<InterfaceSettingsStore>(std::move(settings));
}

void bindUpdateSettings(UpdateFlow& flow, std::shared_ptr<UpdateSettingsStore> store,
                        std::function<juce::Time()> clock)
{
    if (store == nullptr)
        return;
    if (!clock)
        clock = [] { return juce::Time::getCurrentTime(); };
    // The hooks capture the shared pointer by value, so the store lives at least as long as the
    // flow holds them.
    flow.getSkipVersion = [store] { return store->getText(UpdateSettingsStore::skipVersionKey); };
    flow.setSkipVersion = [store](const juce::String& version) {
        store->setText(UpdateSettingsStore::skipVersionKey, version);
    };
    // The clock is read when a check succeeds, not at binding, so an interface left open past
    // midnight stores the new day.
    flow.onChecked = [store, clock] {
        store->setText(UpdateSettingsStore::lastCheckKey, kdv::update::dayStamp(clock()));
    };
}

bool runAutomaticCheck(UpdateFlow& flow, const UpdateSettingsStore& store, juce::Time now)
{
    // True means that a check was asked for, not that it succeeded. A packaged install is never
    // due, whatever the settings say.
    if (!kdv::update::isCheckDue(store.getFlag(UpdateSettingsStore::autoCheckKey, true),
                                 store.getText(UpdateSettingsStore::lastCheckKey),
                                 kdv::update::dayStamp(now),
                                 flow.installKind != kdv::update::packaged))
        return false;
    flow.check(false);
    return true;
}

bool canCheckForUpdates(const kdv::update::UpdateEndpoints& endpoints)
{
    return kdv::update::isUsableKeyText(endpoints.publicKey) &&
           kdv::update::isUsableListPrefix(endpoints.listPrefix) &&
           juce::String(endpoints.listUrl).isNotEmpty();
}

void applyEndpoints(UpdateFlow& flow, const kdv::update::UpdateEndpoints& endpoints)
{
    flow.publicKeyText = endpoints.publicKey;
    flow.listPrefix = endpoints.listPrefix;
    flow.listUrl = endpoints.listUrl;
    flow.downloadBaseUrl = endpoints.downloadBaseUrl;
    flow.productPageUrl = endpoints.productPageUrl;
    // Clears the fetch even if one was set earlier, so a caller that supplies its own fetchList
    // must do so after this call.
    if (!canCheckForUpdates(endpoints))
        flow.fetchList = nullptr;
}

void connectPlatform(UpdateFlow& flow, std::function<juce::String()> languageCode,
                     std::function<bool(const juce::String&)> openUrl)
{
    // The language is asked for at launch, so a change made after connecting still reaches the
    // installer. Without a provider it is English.
    flow.launchInstaller = [languageCode](const juce::File& file) {
        return kdv::update::launchInstaller(file, languageCode ? languageCode() : "en");
    };
    flow.checkSignature = [](const juce::File& file) {
        return kdv::update::verifyInstallerSignature(file);
    };
    if (!openUrl)
        openUrl = [](const juce::String& url) { return kdv::update::openInDesktop(url); };
    // The address is copied here and later changes to productPageUrl are not followed. With an
    // empty address the hook keeps its earlier value.
    if (flow.productPageUrl.isNotEmpty())
        flow.openProductPage = [url = flow.productPageUrl, openUrl] { openUrl(url); };
}

int installKindFor(bool standalone, const juce::String& applicationId)
{
    return standalone ? kdv::update::detectInstallKind(applicationId) : kdv::update::plugIn;
}

} // namespace voskar
