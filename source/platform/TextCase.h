#pragma once

// Upper-casing of interface texts that does not depend on the C library's locale: hosts keep
// the "C" locale, under which the framework's upper-casing leaves "é", "ñ" and Cyrillic alone.

#include <juce_core/juce_core.h>

namespace voskar::platform
{

// The capital of a letter from ASCII, Latin-1, Latin Extended-A or Cyrillic (with its
// supplement); every other character comes back unchanged. Letters whose capital is more than
// one character ("ß", "ŉ") and the micro sign stay as they are.
juce::juce_wchar upperCaseLetter(juce::juce_wchar c);

juce::String upperCaseText(const juce::String& text);

} // namespace voskar::platform
