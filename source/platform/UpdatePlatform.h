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
// system has no such service (the caller then counts a signer it read as not trusted).
bool askSystemTrust(const juce::File& file, SignerInfo& info);

// What the trust service's result code says of a file: the trust of SignerInfo for a file whose
// signer was read (subjectRead) or not. Only a success or a revocation problem with a signer
// read gives 1 or 2; a file whose signer could not be read is never trusted.
int trustFromSystemAnswer(juce::uint32 result, bool subjectRead);
// "WinVerifyTrust 0x" and the result code as 8 lower-case hexadecimal digits.
juce::String systemAnswerDetail(juce::uint32 result);

// The X.500 text of an encoded certificate name ("CN=..., O=..., C=..."); empty when it cannot
// be read or on a system without the certificate functions.
juce::String certNameToString(const juce::MemoryBlock& encodedName);

// Starts the installer with its silent command line for the interface language and, once it
// runs, asks the application to quit so that the installer can replace it; false when nothing
// was started (always on a system that reads no code signatures).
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
