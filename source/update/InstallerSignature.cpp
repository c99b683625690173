/*
 * Compares the code signer of a downloaded installer with that of the running executable.
 * readSigner() fills one SignerInfo from the embedded signature and then, on request, from the
 * system's trust answer. verifyInstallerSignature() reads both files this way and leaves the
 * verdict to compareSigners().
 */
#include "update/InstallerSignature.h"

#include "platform/UpdatePlatform.h"

namespace kdv::update
{

SignerSources systemSignerSources()
{
    return {readEmbeddedSigner, askSystemTrust};
}

SignerInfo readSigner(const juce::File& file, bool askSystem, const SignerSources& sources)
{
    SignerInfo info;
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
    {
        info.detail = "no such file";
        return info;
    }
    if (sources.readEmbedded)
        sources.readEmbedded(file, info);
    // When the system answers, the trust and detail written by askTrust are final; going on would
    // overwrite them with the values for an unjudged signer.
    if (askSystem && sources.askTrust && sources.askTrust(file, info))
        return info;
    // A signer that the system was not asked about, or could not judge, is not trusted: an
    // embedded signature proves nothing until the system has checked it.
    info.trust = info.subject.isNotEmpty() ? 3 : 0;
    if (info.subject.isEmpty())
        info.detail = "no embedded signature";
    else
        info.detail = askSystem ? "signer read, the system could not judge it"
                                : "signer read, trust not asked";
    return info;
}

int verifyInstallerSignature(const juce::File& installerFile, const SignerSources& sources)
{
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    // The system is not asked about the running program, so a signer found here carries trust 3
    // from the fallback in readSigner(); the installer's signer below can carry the system's own
    // answer.
    const auto running = readSigner(self, false, sources);
    if (running.subject.isEmpty())
    {
        juce::Logger::writeToLog("Update: " + self.getFileName() +
                                 " is not signed (a developer or test build), so the "
                                 "installer's signature is not checked.");
        return notChecked;
    }

    const auto installerSigner = readSigner(installerFile, true, sources);
    const int verdict = compareSigners(running, installerSigner);
    juce::Logger::writeToLog("Update: running signer [" + running.subject + "] " +
                             running.thumbprint + ", installer signer [" + installerSigner.subject +
                             "] " + installerSigner.thumbprint + ", " + installerSigner.detail +
                             ": " + verdictWord(verdict));
    return verdict;
}

} // namespace kdv::update
