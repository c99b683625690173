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

// While one lives, the X server hands the pointer's own events to a client of the test instead
// of the framework's windows: a test that moves the system's pointer (the framework asks it where
// the pointer is) and sends its events through a window's peer gets none of the server's in
// between, which a loaded machine delivers late, in the middle of a later gesture.
class WithheldPointerEvents
{
public:
    WithheldPointerEvents();
    ~WithheldPointerEvents();
    WithheldPointerEvents(const WithheldPointerEvents&) = delete;
    WithheldPointerEvents& operator=(const WithheldPointerEvents&) = delete;

    bool held() const { return grabbed; }

private:
    void* display = nullptr;
    bool grabbed = false;
};

} // namespace voskar::test
