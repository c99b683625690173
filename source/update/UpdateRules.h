#pragma once

#include <juce_core/juce_core.h>

namespace kdv::update
{

enum InstallKind
{
    packaged = 0,  // a store package: no checking at all
    installer = 1, // installed by the installer: an offer is downloaded and installed
    portable = 2,  // runs from its own folder: an offer opens the product page
    plugIn = 3,    // the VST3 or CLAP plug-in: an offer opens the product page
};

int installKindFrom(bool packagedApp, bool hasUninstaller, bool appPathMatches);

// Trimmed, one pair of surrounding quotes removed, "/" as "\", no trailing "\".
juce::String normaliseFolderPath(const juce::String& path);
bool sameFolder(const juce::String& a, const juce::String& b);

enum OfferDecision
{
    notNewer = 0,
    skipped = 1,
    offer = 2,
};

int offerDecision(const juce::String& candidate, const juce::String& current,
                  const juce::String& skipVersion, bool manual);

bool isCheckDue(bool autoCheck, const juce::String& lastCheck, const juce::String& today,
                bool enabled);

// The local day as "%Y-%m-%d".
juce::String dayStamp(juce::Time time);

// What was learnt about one file's code signer.
struct SignerInfo
{
    int trust = 0; // 0 none, 1 trusted by the system, 2 revocation unknown, 3 not trusted
    juce::String subject, issuer, thumbprint, detail;

    bool sameSigner(const SignerInfo& other) const;
};

enum SignatureVerdict
{
    accepted = 0,
    notChecked = 1, // the running program is unsigned: there is no signer to compare with
    refused = 2,
    revocationNotChecked = 3,
};

int compareSigners(const SignerInfo& running, const SignerInfo& installerFile);
juce::String verdictWord(int verdict);

// What may be handed to the desktop to open: a web address, a new mail to one plain address,
// an existing folder or an existing plain-text file of the product's own (the diagnostics
// log), never a file that the desktop might run.
bool isSafeDesktopTarget(const juce::String& target);

// The installer's silent-install command line for an interface language.
juce::String installerArguments(const juce::String& languageCode);

enum DownloadResult
{
    ready = 0,
    downloadFailed = 1,
    fileMismatch = 2,
    signatureRefused = 3,
    revocationUnchecked = 4,
    folderFailed = 5,
    cancelled = 6,
};

} // namespace kdv::update
