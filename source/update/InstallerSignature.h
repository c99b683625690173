#pragma once

#include "update/UpdateRules.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace kdv::update
{

// Where a file's signer is learnt from: the file's embedded signature and the system's trust
// service (the system's own functions unless a test gives its own).
struct SignerSources
{
    std::function<void(const juce::File&, SignerInfo&)> readEmbedded;
    // Sets trust and detail from the system's answer; false when the system cannot answer.
    std::function<bool(const juce::File&, SignerInfo&)> askTrust;
};
SignerSources systemSignerSources();

// The file's code signer; with askSystem, also what the system's trust service says of it.
// Only that answer can make a signer trusted: a signer read without it is not trusted.
SignerInfo readSigner(const juce::File& file, bool askSystem,
                      const SignerSources& sources = systemSignerSources());

// Compares the installer's code signer with the running program's and writes the finding to
// the log. An unsigned program (a developer or test build) has no signer to compare with.
int verifyInstallerSignature(const juce::File& installerFile,
                             const SignerSources& sources = systemSignerSources());

} // namespace kdv::update
