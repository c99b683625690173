#if defined(_WIN32)

#include "platform/KeyStates.h"

#include <windows.h>

namespace voskar::platform
{

// The framework translates punctuation through a fixed US table, so on another layout ";"
// would be the wrong key (on a German one, the key for "ö"): the current layout says which key
// types the character.
bool isLayoutKeyDown(juce::juce_wchar character)
{
    const auto key = virtualKeyFor(character, VkKeyScanW(static_cast<WCHAR>(character)));
    return GetAsyncKeyState(key) < 0;
}

} // namespace voskar::platform

#endif
