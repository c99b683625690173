// The editor's side of the update checker.

#include "ui/editor/EditorUpdate.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/editor/AboutOverlay.h"
#include "ui/editor/HelpOverlay.h"
#include "ui/editor/UpdateOverlay.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/toolkit/Localisation.h"

namespace voskar
{

// Only configures the flow; no check starts here. The install kind depends on both the wrapper and
// the installer id from the endpoints.
void setUpUpdateOverlay(UpdateOverlay& overlay, const UpdateOverlaySetup& setup)
{
    auto& flow = overlay.flow;
    applyEndpoints(flow, setup.endpoints);
    flow.installKind = installKindFor(setup.standalone, setup.endpoints.installerAppId);
    bindUpdateSettings(flow, setup.store, setup.clock);
    flow.mayShowNow = setup.mayShowNow;
    connectPlatform(
        flow, [] { return getLanguageCode(); }, setup.openUrl);
}

// Call after setUpUpdateOverlay, as it runs on the configured flow. Without a settings store it
// does nothing and returns false; without a clock it uses the current time.
bool startAutomaticUpdateCheck(UpdateOverlay& overlay, const UpdateOverlaySetup& setup)
{
    if (setup.store == nullptr)
        return false;
    return runAutomaticCheck(overlay.flow, *setup.store,
                             setup.clock ? setup.clock() : juce::Time::getCurrentTime());
}

void VoskarAudioProcessorEditor::buildUpdateOverlay()
{
    updateOverlay = std::make_unique<UpdateOverlay>();
    // Added without being made visible, so building it does not cover the editor.
    canvas.addChildComponent(*updateOverlay);
    updateOverlay->setBounds(0, 0, designWidth, designHeight);

    UpdateOverlaySetup setup;
    setup.standalone = processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
    setup.store = makeUpdateSettingsStore(settings);
    // Asks about the help and about overlays at the moment of showing, not now, so ones opened or
    // created later count too. A missing overlay does not block.
    setup.mayShowNow = [this] {
        for (const auto* other :
             std::initializer_list<const juce::Component*>{helpOverlay.get(), aboutOverlay.get()})
            if (other != nullptr && other->isVisible())
                return false;
        return true;
    };
    setUpUpdateOverlay(*updateOverlay, setup);
    startAutomaticUpdateCheck(*updateOverlay, setup);
}

int VoskarAudioProcessorEditor::getUpdateInstallKind() const
{
    // Without an overlay the answer is packaged.
    return updateOverlay != nullptr ? updateOverlay->flow.installKind : kdv::update::packaged;
}

void VoskarAudioProcessorEditor::checkForUpdates(bool manual)
{
    if (updateOverlay != nullptr)
        updateOverlay->check(manual);
}

} // namespace voskar
