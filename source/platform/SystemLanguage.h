#pragma once

// The operating system user's language, as the interface's default language.

#include <juce_core/juce_core.h>

namespace voskar::platform
{

// The language part of a POSIX locale name: the letters before "_", "." or "@", lower case
// ("ru_RU.UTF-8" gives "ru"). "C", "POSIX" and an empty name give "en".
juce::String languageOfLocaleName(const juce::String& localeName);

// The user's language: on Windows the system's ISO 639 name of the user's locale; elsewhere the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, read as above ("en" when none
// is). The framework's own answer on Linux is a language name ("Spanish"), not a code.
juce::String systemLanguage();

} // namespace voskar::platform
