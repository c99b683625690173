#if defined(__linux__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ui/DesktopWindow.h"

namespace voskar::test
{

namespace
{

#if defined(__linux__)
// Without a window manager some window properties the framework sets are refused; Xlib's own
// handler would end the test run, the standalone program's handler ignores them as this does.
int ignoreXErrors(::Display*, XErrorEvent*)
{
    return 0;
}
#endif

} // namespace

void tolerateWindowPropertyErrors()
{
#if defined(__linux__)
    juce::Desktop::getInstance().getDisplays(); // the display connection and its symbols
    juce::X11Symbols::getInstance()->xSetErrorHandler(ignoreXErrors);
#endif
}

void showOnDesktop(juce::Component& component)
{
    tolerateWindowPropertyErrors();
    component.addToDesktop(0);
    component.setVisible(true);
}

} // namespace voskar::test
