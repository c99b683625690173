#include "platform/UpdatePlatform.h"

namespace kdv::update
{

// Neither build reads code signatures yet, so no downloaded file is ever started: on Linux
// there is nothing to install (and an .exe handed to the system could well run through an
// emulator), and on Windows a launch without the signer check would rest on the signed list
// alone.

void readEmbeddedSigner(const juce::File&, SignerInfo&)
{
    // The fields stay empty.
}

bool askSystemTrust(const juce::File&, SignerInfo&)
{
    return false;
}

bool launchInstaller(const juce::File&, const juce::String&)
{
    return false;
}

} // namespace kdv::update
