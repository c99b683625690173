/*
 * Decides from plain values what the update checker may do: the install kind, whether a check is
 * due, whether a version is offered, how two signers compare and what the desktop may open. The
 * functions keep no state, so the caller supplies the day, the stored settings and the signer
 * data. Only isSafeDesktopTarget looks at the disk.
 */
#include "update/UpdateRules.h"

#include "update/Versions.h"

namespace kdv::update
{

int installKindFrom(bool packagedApp, bool hasUninstaller, bool appPathMatches)
{
    if (packagedApp)
        return packaged;
    return hasUninstaller || appPathMatches ? installer : portable;
}

juce::String normaliseFolderPath(const juce::String& path)
{
    // The order matters: quotes go first so that a separator just inside them becomes the last
    // character and is dropped. With quotes around C:/Apps/Tool/ the result is C:\Apps\Tool. The
    // length test keeps a single quote character from counting as a pair.
    auto text = path.trim();
    if (text.length() >= 2 && (text[0] == '"' || text[0] == '\'') &&
        text.getLastCharacter() == text[0])
        text = text.substring(1, text.length() - 1);
    text = text.replaceCharacter('/', '\\');
    while (text.endsWithChar('\\'))
        text = text.dropLastCharacters(1);
    return text;
}

bool sameFolder(const juce::String& a, const juce::String& b)
{
    const auto na = normaliseFolderPath(a);
    // Two empty paths do not count as the same folder, so an unknown location never matches
    // another unknown one.
    return na.isNotEmpty() && na.equalsIgnoreCase(normaliseFolderPath(b));
}

int offerDecision(const juce::String& candidate, const juce::String& current,
                  const juce::String& skipVersion, bool manual)
{
    if (!isNewerVersion(candidate, current))
        return notNewer;
    // Skipping covers one exact version: with 1.3.0 skipped, 1.3.0 is held back but 1.4.0 is
    // offered. A manual check ignores the skip, and a stored text that is no valid version is
    // ignored as well.
    if (!manual && skipVersion.isNotEmpty() && isValidVersion(skipVersion) &&
        compareVersions(skipVersion, candidate) == 0)
        return skipped;
    return offer;
}

bool isCheckDue(bool autoCheck, const juce::String& lastCheck, const juce::String& today,
                bool enabled)
{
    // Days are tested for difference, not order, so an empty last check or a clock that was set
    // back makes a check due.
    return autoCheck && enabled && lastCheck != today;
}

juce::String dayStamp(juce::Time time)
{
    return time.formatted("%Y-%m-%d");
}

bool SignerInfo::sameSigner(const SignerInfo& other) const
{
    return subject.isNotEmpty() && other.subject.isNotEmpty() && subject == other.subject &&
           issuer == other.issuer;
}

int compareSigners(const SignerInfo& running, const SignerInfo& installerFile)
{
    // The order of the tests decides the verdict: an unsigned running program gives notChecked
    // whatever the installer's signer is, and a different signer is refused before its trust value
    // is considered.
    if (running.subject.isEmpty())
        return notChecked;
    if (!running.sameSigner(installerFile))
        return refused;
    switch (installerFile.trust)
    {
    case 1:
        return accepted;
    case 2:
        return revocationNotChecked;
    default:
        return refused;
    }
}

juce::String verdictWord(int verdict)
{
    switch (verdict)
    {
    case accepted:
        return "accepted";
    case notChecked:
        return "not checked";
    case revocationNotChecked:
        return "revocation not checked, not installed";
    default:
        return "refused";
    }
}

bool isSafeDesktopTarget(const juce::String& target)
{
    if (target.startsWithIgnoreCase("https://") || target.startsWithIgnoreCase("http://"))
        return target.length() > 8 && !target.containsAnyOf(" \t\r\n\"");
    if (target.startsWithIgnoreCase("mailto:"))
    {
        // A bare address only: no subject, body or further recipients the mail program would
        // fill in, nothing a command line could read as an option.
        const auto address = target.substring(7);
        const auto at = address.indexOfChar('@');
        // Exactly one @ with text on both sides: "a@b" passes with at = 1 and length 3, while "a@"
        // fails because 1 is not below 1.
        return at > 0 && at == address.lastIndexOfChar('@') && at < address.length() - 1 &&
               !address.startsWithChar('-') &&
               address.containsOnly("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                    "0123456789.-_+@");
    }
    if (!juce::File::isAbsolutePath(target))
        return false;
    // The File is built only after the absolute path test, since juce::File expects a full path.
    const juce::File file(target);
    return file.isDirectory() || (file.existsAsFile() && file.hasFileExtension(".log;.txt"));
}

juce::String installerArguments(const juce::String& languageCode)
{
    // The code is matched against known values instead of being inserted as given, so other text
    // cannot add options to the command line.
    const juce::String language =
        languageCode == "ru" || languageCode == "es" ? languageCode : "en";
    return "/SILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /LANG=" + language +
           " /AUTOUPDATE";
}

} // namespace kdv::update
