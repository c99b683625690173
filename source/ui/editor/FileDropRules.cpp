/*
 * Compares the path's last extension, as a whole word and in lower case, with the entries of the
 * wildcard list.
 */
#include "ui/editor/FileDropRules.h"

namespace voskar
{

bool fileMatchesWildcards(const juce::String& path, const juce::String& wildcards)
{
    if (path.isEmpty())
        return false;
    const auto extension = juce::File::createFileWithoutCheckingPath(path).getFileExtension();
    if (extension.isEmpty())
        return false;
    juce::StringArray patterns;
    // Semicolon, comma and space all separate, so "*.wav;*.aif" and "*.wav, *.aif" give the same
    // patterns.
    patterns.addTokens(wildcards.toLowerCase(), ";, ", "");
    patterns.trim();
    return patterns.contains("*" + extension.toLowerCase());
}

} // namespace voskar
