#pragma once

namespace voskar
{

// One flag for the whole process: controls draw their keyboard-focus frame only while it is
// set (the editor sets it once the keyboard is used) and they hold the focus. Message thread.
inline bool focusFramesShown = false;

} // namespace voskar
