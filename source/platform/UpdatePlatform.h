#pragma once

#include "update/UpdateRules.h"

#include <juce_core/juce_core.h>

namespace kdv::update
{

// What the update checker needs from the operating system. Only the Windows program installed
// by the installer downloads an offer; the other kinds open the product page instead.

// 0 packaged, 1 installed by the installer, 2 a portable copy (the standalone program only;
// the plug-ins are 3 without asking).
int detectInstallKind(const juce::String& applicationId);

// Fills subject, issuer and thumbprint from the file's embedded code signature; leaves them
// empty when there is none.
void readEmbeddedSigner(const juce::File& file, SignerInfo& info);

// Asks the system's trust service about the file and sets trust and detail; false when this
// system has no such service (the caller then reports the signer as read, trust not asked).
bool askSystemTrust(const juce::File& file, SignerInfo& info);

// Starts the installer with its silent command line; false when nothing was started (always,
// as long as no build reads code signatures).
bool launchInstaller(const juce::File& installerFile, const juce::String& languageCode);

// The program and arguments that open a web address or a folder with the desktop's default
// application: one argument each, never a shell command line.
juce::StringArray desktopOpenCommand(const juce::String& target);
bool openInDesktop(const juce::String& target);

// Where downloads go: a folder only this user can reach.
juce::File defaultUpdateTempRoot();

// Creates folder (and its parents) so that only this user can enter it; refuses a folder
// that exists but belongs to someone else, is a link, or cannot be made private.
bool createPrivateFolder(const juce::File& folder);

} // namespace kdv::update
