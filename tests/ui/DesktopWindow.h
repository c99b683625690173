#pragma once

// Puts a component on the desktop as a window of its own, for tests that need what only a real
// window has: the keyboard focus and the framework's own mouse dispatch (message thread).

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::test
{

void showOnDesktop(juce::Component& component);

// Real windows (dialogs, menus) under a bare X server without a window manager get some of
// their properties refused; this keeps those errors from ending the test run.
void tolerateWindowPropertyErrors();

// What the screen shows in this area (screen coordinates), as the X server has it: the
// framework's own images cannot show what is left on screen. Empty where that cannot be read.
juce::Image screenPixels(juce::Rectangle<int> area);

} // namespace voskar::test
