#pragma once

// The interface language and skin a test runs in, set in the settings file and in the process
// as the settings menu would (message thread).

#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar::test
{

inline void useLanguageAndSkin(const juce::String& language, int skin)
{
    auto settings = UiSettings::shared();
    settings->setLanguage(language);
    settings->setSkin(skin);
    setLanguage(language);
    setSkin(skin);
}

} // namespace voskar::test
