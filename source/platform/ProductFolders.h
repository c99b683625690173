#pragma once

// Where the product keeps its files on this machine.

#include <juce_core/juce_core.h>

namespace voskar::platform
{

// The product's own folder in the user's application-data folder (on Linux XDG_CONFIG_HOME,
// else ~/.config; on Windows the roaming application data): .../KELDORANVISTRUM/VOSKAR. Every
// instance of every deliverable shares it: the interface settings, user presets, patterns and
// the log live under it. Not created here.
juce::File productDataFolder();

// The user's application-data folder itself (empty when the system has none).
juce::File applicationDataFolder();

// Where the standalone program's recordings go: VOSKAR in the user's Music folder (empty when the
// system names no Music folder). Not created here.
juce::File recordingsFolder();

// A folder only this user can enter, for files handed on to other programs (a pattern dragged
// out as a MIDI or WAV file, a render waiting to be copied). A predictable name straight in the
// shared temporary folder could be planted or read by another user. On Linux VOSKAR under the
// user's cache folder (XDG_CACHE_HOME, else ~/.cache), mode 0700; on Windows VOSKAR in the user's
// own temporary folder. Created here; empty when it cannot be made or is not private.
juce::File privateScratchFolder();

} // namespace voskar::platform
