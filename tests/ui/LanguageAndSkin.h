#pragma once

// Sets the interface language and skin for a test, in the stored settings and in the running
// interface alike. Message thread only.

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
