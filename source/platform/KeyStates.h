#pragma once

// The physical keyboard as the computer-key player reads it between key events: which keys are
// down right now and whether this program has the foreground. The editor holds one of these;
// the tests give it their own keyboard.

#include <juce_core/juce_core.h>

#include <memory>

namespace voskar::platform
{

class KeyStates
{
public:
    virtual ~KeyStates() = default;

    // Whether the key that types this character (a capital letter, a digit, ";", " ") on the
    // current keyboard layout is down.
    virtual bool isCharacterKeyDown(juce::juce_wchar character) const = 0;
    virtual bool isCtrlOrAltDown() const = 0;
    // True when the foreground window is none or one of this process's own.
    virtual bool isForeground() const = 0;
};

// The system's keyboard and foreground window.
std::unique_ptr<KeyStates> makeSystemKeyStates();

// Whether the key that types the character on the current layout is down right now.
bool isLayoutKeyDown(juce::juce_wchar character);

// The virtual key that types a character, from the keyboard layout's answer for it (the key in
// the low byte, the shift state in the high byte, -1 when the layout has no such key): a
// character the layout cannot type is looked up by its own code.
int virtualKeyFor(juce::juce_wchar character, short layoutAnswer);

} // namespace voskar::platform
