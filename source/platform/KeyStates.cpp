#include "platform/KeyStates.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::platform
{

namespace
{

class SystemKeyStates final : public KeyStates
{
public:
    bool isCharacterKeyDown(juce::juce_wchar character) const override
    {
        return isLayoutKeyDown(character);
    }
    bool isCtrlOrAltDown() const override
    {
        const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
        return mods.isCtrlDown() || mods.isAltDown();
    }
    bool isForeground() const override { return juce::Process::isForegroundProcess(); }
};

} // namespace

std::unique_ptr<KeyStates> makeSystemKeyStates()
{
    return std::make_unique<SystemKeyStates>();
}

int virtualKeyFor(juce::juce_wchar character, short layoutAnswer)
{
    if (layoutAnswer == -1)
        return static_cast<int>(character);
    return layoutAnswer & 0xff;
}

#if !defined(_WIN32)

bool isLayoutKeyDown(juce::juce_wchar character)
{
    // The framework maps the character to its key on the current layout (falling back to the
    // character code) and asks the system for that key's state.
    return juce::KeyPress::isKeyCurrentlyDown(static_cast<int>(character));
}

#endif

} // namespace voskar::platform
