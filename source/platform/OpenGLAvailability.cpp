#include "platform/OpenGLAvailability.h"

#if defined(__linux__) || defined(__FreeBSD__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#if JUCE_LINUX || JUCE_BSD
#include <GL/glx.h>
#endif

namespace voskar::platform
{

#if JUCE_LINUX || JUCE_BSD

bool openGLCanRun()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    int errorBase = 0, eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase) == False)
        return false;

    // The framework's attribute list for the default pixel format, without its optional
    // multisampling pair (its own second try): where this finds no configuration, neither does
    // the framework.
    const juce::OpenGLPixelFormat format;
    // clang-format off
    const int attributes[] = {
        GLX_RENDER_TYPE,      GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER,     True,
        GLX_RED_SIZE,         format.redBits,
        GLX_GREEN_SIZE,       format.greenBits,
        GLX_BLUE_SIZE,        format.blueBits,
        GLX_ALPHA_SIZE,       format.alphaBits,
        GLX_DEPTH_SIZE,       format.depthBufferBits,
        GLX_STENCIL_SIZE,     format.stencilBufferBits,
        GLX_ACCUM_RED_SIZE,   format.accumulationBufferRedBits,
        GLX_ACCUM_GREEN_SIZE, format.accumulationBufferGreenBits,
        GLX_ACCUM_BLUE_SIZE,  format.accumulationBufferBlueBits,
        GLX_ACCUM_ALPHA_SIZE, format.accumulationBufferAlphaBits,
        None};
    // clang-format on
    auto* x11 = juce::X11Symbols::getInstance();
    int count = 0;
    auto* configs = glXChooseFBConfig(display, x11->xDefaultScreen(display), attributes, &count);
    if (configs == nullptr)
        return false;
    x11->xFree(configs);
    return count > 0;
}

#else

// Elsewhere the framework checks the context it makes, and the display's own wait for a
// context that never comes up covers a broken driver.
bool openGLCanRun()
{
    return true;
}

#endif

} // namespace voskar::platform
