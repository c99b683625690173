/*
 * Turns the text of a fetched update list into an UpdateInfo, or into no value once a rule fails.
 * parseSignedList tests the prefix and the signature first and only then hands the text to
 * readUpdateList, so on that path the JSON parser sees verified text only. The resulting size and
 * digest are what matchesFile later holds a file on disk against. Nothing is kept between calls.
 */
#include "update/UpdateList.h"

#include "update/ListSignature.h"
#include "update/Versions.h"

namespace kdv::update
{
namespace
{

constexpr int maxDateLength = 32;
constexpr int maxNotesLength = 1200;

// A JSON number far outside the integer range would make the conversion undefined, so such
// a value is taken as one that no rule accepts.
juce::int64 integerOf(const juce::var& value)
{
    if (value.isDouble())
    {
        const double d = static_cast<double>(value);
        // Written as a negated range test so that NaN, which fails both comparisons, also ends as
        // -1. A size of 1e19 becomes -1 too and then fails the lower bound in readUpdateList.
        if (!(d > -4.0e18 && d < 4.0e18))
            return -1;
    }
    return static_cast<juce::int64>(value);
}

bool isLowerHexDigest(const juce::String& text)
{
    return text.length() == 64 && text.containsOnly("0123456789abcdef");
}

} // namespace

const juce::String& UpdateInfo::notesFor(const juce::String& languageCode) const
{
    // An empty translation falls through to English. The returned reference points into this
    // object and must not outlive it.
    if (languageCode == "ru" && notesRu.isNotEmpty())
        return notesRu;
    if (languageCode == "es" && notesEs.isNotEmpty())
        return notesEs;
    return notesEn;
}

bool UpdateInfo::matchesFile(const juce::File& candidate) const
{
    // The size is compared before hashing, so a file of the wrong length is refused without being
    // read.
    if (candidate.getFullPathName().isEmpty() || !candidate.existsAsFile() ||
        candidate.getSize() != size)
        return false;
    juce::FileInputStream in(candidate);
    if (!in.openedOk())
        return false;
    // toHexString gives lower-case digits, so this plain comparison relies on sha256 having been
    // lowered when the list was read.
    return juce::SHA256(in).toHexString() == sha256;
}

bool isUsableListPrefix(const juce::String& prefix)
{
    return prefix.getNumBytesAsUTF8() == 10 && prefix.getLastCharacter() == '\n';
}

std::optional<UpdateInfo> readUpdateList(const juce::String& listText)
{
    const auto root = juce::JSON::parse(listText);
    if (!root.isObject() || integerOf(root["format"]) != 1)
        return std::nullopt;
    const auto setup = root["setup"];
    if (!setup.isObject())
        return std::nullopt;

    UpdateInfo info;
    // A missing field reads as empty text or 0, which the rules below refuse for version, file,
    // sha256 and size. The date and the notes are optional: they are cut to length, not refused.
    info.version = root["version"].toString();
    info.date = root["date"].toString().substring(0, maxDateLength);
    info.file = setup["file"].toString();
    info.sha256 = setup["sha256"].toString().toLowerCase();
    info.size = integerOf(setup["size"]);
    const auto notes = root["notes"];
    info.notesEn = notes["en"].toString().substring(0, maxNotesLength);
    info.notesRu = notes["ru"].toString().substring(0, maxNotesLength);
    info.notesEs = notes["es"].toString().substring(0, maxNotesLength);

    if (!isValidVersion(info.version) || !isSafeInstallerName(info.file) ||
        !isLowerHexDigest(info.sha256) || info.size < 1 || info.size > maxInstallerSize)
        return std::nullopt;
    return info;
}

std::optional<UpdateInfo> parseSignedList(const juce::String& listText,
                                          const juce::String& signatureText,
                                          const juce::String& publicKeyText,
                                          const juce::String& prefix)
{
    if (!isUsableListPrefix(prefix) ||
        !verifyListSignature(prefix, listText, signatureText.trim(), publicKeyText))
        return std::nullopt;
    return readUpdateList(listText);
}

} // namespace kdv::update
