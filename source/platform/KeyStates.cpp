#include "platform/KeyStates.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::platform
{

namespace
{

// The framework maps a character to its key on the current layout (falling back to the
// character code) and asks the system for that key's state; the same calls serve everywhere.
class SystemKeyStates final : public KeyStates
{
public:
    bool isCharacterKeyDown(juce::juce_wchar character) const override
    {
        return juce::KeyPress::isKeyCurrentlyDown(static_cast<int>(character));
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

} // namespace voskar::platform
