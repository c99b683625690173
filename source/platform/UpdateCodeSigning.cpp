#if !defined(_WIN32)

#include "platform/UpdatePlatform.h"

namespace kdv::update
{

// This system reads no code signatures, so no downloaded file is ever started: there is
// nothing to install here, and an .exe handed to the system could well run through an
// emulator.

void readEmbeddedSigner(const juce::File&, SignerInfo&)
{
    // The fields stay empty.
}

bool askSystemTrust(const juce::File&, SignerInfo&)
{
    return false;
}

juce::String certNameToString(const juce::MemoryBlock&)
{
    return {};
}

bool launchInstaller(const juce::File&, const juce::String&)
{
    return false;
}

} // namespace kdv::update

#endif
