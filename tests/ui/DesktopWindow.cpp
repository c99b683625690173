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

juce::Image screenPixels(juce::Rectangle<int> area)
{
#if defined(__linux__)
    auto* x = juce::X11Symbols::getInstance();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr || area.isEmpty())
        return {};
    const auto root = x->xRootWindow(display, x->xDefaultScreen(display));
    auto* image = x->xGetImage(display, root, area.getX(), area.getY(),
                               static_cast<unsigned>(area.getWidth()),
                               static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    juce::Image pixels(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int px = 0; px < area.getWidth(); ++px)
            pixels.setPixelAt(px, y,
                              juce::Colour(static_cast<juce::uint32>(XGetPixel(image, px, y)) |
                                           0xff000000u));
    XDestroyImage(image);
    return pixels;
#else
    juce::ignoreUnused(area);
    return {};
#endif
}

WithheldPointerEvents::WithheldPointerEvents()
{
#if defined(__linux__)
    auto* x = juce::X11Symbols::getInstance();
    auto* own = x->xOpenDisplay(nullptr);
    if (own == nullptr)
        return;
    display = own;
    // No event kinds asked for: what the pointer does reaches nobody while the grab lasts.
    grabbed = x->xGrabPointer(own, x->xDefaultRootWindow(own), False, 0, GrabModeAsync,
                              GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    x->xSync(own, False);
#endif
}

WithheldPointerEvents::~WithheldPointerEvents()
{
#if defined(__linux__)
    if (display == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    auto* own = static_cast<::Display*>(display);
    if (grabbed)
        x->xUngrabPointer(own, CurrentTime);
    x->xCloseDisplay(own);
#endif
}

void showOnDesktop(juce::Component& component)
{
    tolerateWindowPropertyErrors();
    component.addToDesktop(0);
    component.setVisible(true);
}

} // namespace voskar::test
