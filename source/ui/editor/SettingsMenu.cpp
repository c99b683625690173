// The settings menu of the header bar: built from the current state at every click, shown
// without blocking, and carried out when a result comes back while the editor still exists.

#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/DiagnosticsLog.h"
#include "core/VoskarAudioProcessor.h"
#include "platform/ProductFolders.h"
#include "platform/UpdatePlatform.h"
#include "presets/PresetFiles.h"
#include "ui/editor/AboutOverlay.h"
#include "ui/editor/SettingsMenuModel.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

SettingsMenuState VoskarAudioProcessorEditor::getSettingsMenuState() const
{
    SettingsMenuState state;
    state.languageCode = getLanguageCode();
    state.skin = getSkin();
    state.editorWidth = getWidth();
    state.reactorLevel = settings->getReactorLevel();
    state.tooltipsShown = tooltipWindow != nullptr;
    state.presetsBringIsotope = processor.presetsBringIsotope.load();
    state.hasLoopPlayer = processor.loopPlayer != nullptr;
    state.recordFormat = settings->getRecordFormat();
    state.installKind = getUpdateInstallKind();
    // The flow has no list to fetch in a build without the update addresses and key.
    state.updatesConfigured = updateOverlay != nullptr && updateOverlay->flow.fetchList != nullptr;
    state.updateAutoCheck = settings->getUpdateAutoCheck();
    return state;
}

juce::PopupMenu VoskarAudioProcessorEditor::buildSettingsMenu()
{
    auto menu = toPopupMenu(settingsMenuModel(getSettingsMenuState()));
    // In the skin's colours and the product's own fonts, which carry every language's letters.
    menu.setLookAndFeel(&lookAndFeel);
    return menu;
}

void VoskarAudioProcessorEditor::showSettingsMenu(juce::Component* anchor)
{
    auto* target = anchor != nullptr ? anchor : static_cast<juce::Component*>(this);
    settingsMenuShown = true;
    juce::Component::SafePointer<VoskarAudioProcessorEditor> self(this);
    auto options = juce::PopupMenu::Options().withTargetComponent(target).withTargetScreenArea(
        target->getScreenBounds());
    if (settingsMenuParent != nullptr)
        options = options.withParentComponent(settingsMenuParent);
    buildSettingsMenu().showMenuAsync(options, [self](int id) { settingsMenuChosen(self, id); });
}

bool VoskarAudioProcessorEditor::openOwnLocation(const juce::File& location)
{
    if (desktopOpener)
        return desktopOpener(location);
    return kdv::update::openInDesktop(location.getFullPathName());
}

void VoskarAudioProcessorEditor::showAboutOverlay()
{
    if (aboutOverlay != nullptr)
        aboutOverlay->show();
}

void VoskarAudioProcessorEditor::settingsMenuChosen(
    juce::Component::SafePointer<VoskarAudioProcessorEditor> editor, int id)
{
    if (editor == nullptr)
        return;
    auto& e = *editor;
    e.settingsMenuShown = false;

    namespace ids = settingsMenuIds;
    auto& settings = *e.settings;
    const auto openFolder = [&e](const juce::File& folder) {
        // A folder that cannot be made is not opened; there is nothing to show in it.
        if (folder != juce::File() && folder.createDirectory().wasOk() && folder.isDirectory())
            e.openOwnLocation(folder);
    };

    if (id >= ids::firstSize && id < ids::firstSize + static_cast<int>(settingsSizeFactors.size()))
    {
        e.setScale(settingsSizeFactors[static_cast<size_t>(id - ids::firstSize)]);
        return;
    }
    if (id >= ids::firstSkin && id < ids::firstSkin + numSkins)
    {
        settings.setSkin(id - ids::firstSkin);
        setSkin(id - ids::firstSkin);
        return;
    }
    if (id >= ids::firstRecordFormat && id < ids::firstRecordFormat + 3)
    {
        settings.setRecordFormat(id - ids::firstRecordFormat);
        return;
    }
    if (id >= ids::firstLanguage && id < ids::firstLanguage + numLanguageItems)
    {
        const auto& languages = getLanguages();
        const auto index = static_cast<size_t>(id - ids::firstLanguage);
        if (index >= languages.size())
            return;
        // An empty code removes the stored choice, so that the system's language applies.
        const auto code = languages[index].first;
        settings.setLanguage(code);
        setLanguage(code);
        return;
    }
    if (id >= ids::firstReactorLevel && id < ids::firstReactorLevel + 3)
    {
        // Raises the settings' change counter too, which every REACTOR display follows.
        settings.setReactorLevel(id - ids::firstReactorLevel);
        return;
    }

    switch (id)
    {
    case ids::tooltips:
        if (e.tooltipWindow != nullptr)
            e.tooltipWindow.reset();
        else
            e.tooltipWindow = std::make_unique<juce::TooltipWindow>(nullptr, 650);
        break;
    case ids::userPresetFolder:
        openFolder(getUserPresetFolder());
        break;
    case ids::about:
        e.showAboutOverlay();
        break;
    case ids::recordingsFolder:
        if (e.processor.loopPlayer != nullptr)
            openFolder(platform::recordingsFolder());
        break;
    case ids::diagnosticsLog:
    {
        auto& p = e.processor;
        logDiagnostic(diagnosticsLine({p.loadMeasurer.getLoadAsProportion(), p.largestBlock.load(),
                                       p.loadMeasurer.getXRunCount(), p.nonFiniteCount.load()}));
        const auto log = diagnosticsLogFile();
        if (log.existsAsFile())
            e.openOwnLocation(log);
        break;
    }
    case ids::presetsBringIsotope:
    {
        auto& flag = e.processor.presetsBringIsotope;
        for (bool was = flag.load(); !flag.compare_exchange_weak(was, !was);)
        {
        }
        break;
    }
    case ids::checkForUpdates:
        e.checkForUpdates(true);
        break;
    case ids::automaticUpdateChecks:
        settings.setUpdateAutoCheck(!settings.getUpdateAutoCheck());
        break;
    default:
        break; // 0 (dismissed) and ids the menu never holds
    }
}

} // namespace voskar
