#pragma once

// How the editor sets up its update overlay: the build's addresses and key, the install kind,
// the hooks into the interface settings and the desktop, and the once-a-day check. The editor
// passes what it knows; tests pass their own key, addresses, store, clock and opener.

#include "update/UpdateBuildSettings.h"
#include "update/UpdateSetup.h"

#include <functional>
#include <memory>

namespace voskar
{

class UpdateOverlay;

struct UpdateOverlaySetup
{
    kdv::update::UpdateEndpoints endpoints = kdv::update::buildEndpoints;
    bool standalone = false;
    std::shared_ptr<UpdateSettingsStore> store;
    std::function<bool()> mayShowNow;                 // false while another overlay shows
    std::function<bool(const juce::String&)> openUrl; // the desktop's opener unless set
    std::function<juce::Time()> clock;                // the current time unless set
};

// Settings, install kind and hooks, before any check.
void setUpUpdateOverlay(UpdateOverlay& overlay, const UpdateOverlaySetup& setup);

// Starts the automatic check when one is due today; true when it was asked for.
bool startAutomaticUpdateCheck(UpdateOverlay& overlay, const UpdateOverlaySetup& setup);

} // namespace voskar
