#pragma once

#include <juce_core/juce_core.h>

namespace kdv::update
{

// Dotted decimal: 1 to 27 characters of "0123456789.", at most 4 pieces of 1 to 6 digits.
bool isValidVersion(const juce::String& text);

// -1, 0 or 1; a missing piece counts as 0, so 1.2 equals 1.2.0 and 1.10 is above 1.9.
int compareVersions(const juce::String& a, const juce::String& b);

// Only the candidate is validated: the running version is ours and trusted.
bool isNewerVersion(const juce::String& candidate, const juce::String& current);

// An installer name that can only ever name a file inside the download folder.
bool isSafeInstallerName(const juce::String& name);

} // namespace kdv::update
