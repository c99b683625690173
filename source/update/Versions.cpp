/*
 * Parses dotted version strings and compares them piece by piece as numbers, and checks installer
 * file names. Both the validity check and the comparison split text through pieces(), but only the
 * validity check rejects bad text; the comparison takes whatever it is given, so isNewerVersion
 * validates the candidate first.
 */
#include "update/Versions.h"

#include <cstdint>
#include <limits>

namespace kdv::update
{
namespace
{

// The piece's leading digits as a decimal number, saturating; no digits read as 0.
int64_t pieceValue(const juce::String& piece)
{
    int64_t value = 0;
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    for (auto p = piece.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            break;
        const int digit = static_cast<int>(c - '0');
        // Tests before multiplying, since signed overflow is undefined; once value reaches limit,
        // further digits keep it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
}

juce::StringArray pieces(const juce::String& version)
{
    juce::StringArray result;
    // Empty tokens are kept: "1..2" gives "1", "" and "2", which lets isValidVersion reject
    // doubled, leading and trailing dots.
    result.addTokens(version, ".", "");
    return result;
}

} // namespace

bool isValidVersion(const juce::String& text)
{
    const int length = text.length();
    // 27 is four pieces of six digits plus three dots.
    if (length < 1 || length > 27 || !text.containsOnly("0123456789."))
        return false;
    const auto parts = pieces(text);
    if (parts.size() > 4)
        return false;
    for (const auto& part : parts)
        if (part.length() < 1 || part.length() > 6)
            return false;
    return true;
}

int compareVersions(const juce::String& a, const juce::String& b)
{
    const auto pa = pieces(a), pb = pieces(b);
    const int count = juce::jmax(pa.size(), pb.size());
    for (int i = 0; i < count; ++i)
    {
        const int64_t va = i < pa.size() ? pieceValue(pa[i]) : 0;
        const int64_t vb = i < pb.size() ? pieceValue(pb[i]) : 0;
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

bool isNewerVersion(const juce::String& candidate, const juce::String& current)
{
    return isValidVersion(candidate) && compareVersions(candidate, current) > 0;
}

bool isSafeInstallerName(const juce::String& name)
{
    static const juce::String allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-";
    return name.endsWith(".exe") && name.length() <= 100 && !name.startsWithChar('.') &&
           !name.contains("..") && name.containsOnly(allowed);
}

} // namespace kdv::update
