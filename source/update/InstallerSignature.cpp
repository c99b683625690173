#include "update/InstallerSignature.h"

#include "platform/UpdatePlatform.h"

namespace kdv::update
{

SignerInfo readSigner(const juce::File& file, bool askSystem)
{
    SignerInfo info;
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
    {
        info.detail = "no such file";
        return info;
    }
    readEmbeddedSigner(file, info);
    if (askSystem && askSystemTrust(file, info))
        return info;
    info.trust = info.subject.isNotEmpty() ? 1 : 0;
    info.detail =
        info.subject.isNotEmpty() ? "signer read, trust not asked" : "no embedded signature";
    return info;
}

int verifyInstallerSignature(const juce::File& installerFile)
{
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    const auto running = readSigner(self, false);
    if (running.subject.isEmpty())
    {
        juce::Logger::writeToLog("Update: " + self.getFileName() +
                                 " is not signed (a developer or test build), so the "
                                 "installer's signature is not checked.");
        return notChecked;
    }

    const auto installerSigner = readSigner(installerFile, true);
    const int verdict = compareSigners(running, installerSigner);
    juce::Logger::writeToLog("Update: running signer [" + running.subject + "] " +
                             running.thumbprint + ", installer signer [" + installerSigner.subject +
                             "] " + installerSigner.thumbprint + ", " + installerSigner.detail +
                             ": " + verdictWord(verdict));
    return verdict;
}

} // namespace kdv::update
