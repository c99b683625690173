#pragma once

#include "update/UpdateRules.h"

#include <juce_core/juce_core.h>

namespace kdv::update
{

// The file's code signer; with askSystem, also what the system's trust service says of it.
SignerInfo readSigner(const juce::File& file, bool askSystem);

// Compares the installer's code signer with the running program's and writes the finding to
// the log. An unsigned program (a developer or test build) has no signer to compare with.
int verifyInstallerSignature(const juce::File& installerFile);

} // namespace kdv::update
