#pragma once

// Sets the interface's language and skin as the settings menu does: stored and applied.
// Message thread.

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
