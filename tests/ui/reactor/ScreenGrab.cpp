/*
 * Reads a rectangle of the X root window under JUCE's X lock and copies it pixel by pixel into an
 * opaque JUCE image, or returns an invalid one for an empty area, a failed read or another
 * platform.
 */
#if defined(__linux__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ui/reactor/ScreenGrab.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::test
{

juce::Image grabScreen(juce::Rectangle<int> area)
{
#if defined(__linux__)
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr || area.isEmpty())
        return {};
    auto* x11 = juce::X11Symbols::getInstance();
    // Waits until the server has handled this connection's earlier requests, so the picture
    // includes what they drew.
    x11->xSync(display, False);
    auto* shot = x11->xGetImage(display, DefaultRootWindow(display), area.getX(), area.getY(),
                                static_cast<unsigned int>(area.getWidth()),
                                static_cast<unsigned int>(area.getHeight()), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = static_cast<juce::uint32>(XGetPixel(shot, x, y));
            image.setPixelAt(x, y, juce::Colour(0xff000000 | (pixel & 0xffffff)));
        }
    // The XImage belongs to the caller, and its pixels have been copied by now.
    x11->xDestroyImage(shot);
    return image;
#else
    juce::ignoreUnused(area);
    return {};
#endif
}

} // namespace voskar::test
