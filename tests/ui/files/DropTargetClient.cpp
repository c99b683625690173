/*
 * Acts as a second X client with its own connection and a window that is never shown, so a drag
 * can be questioned and ended from outside the windows under test. The constructor connects and
 * looks up the atoms; askForFiles() requests the selection, waits for the reply and reads it from
 * a property of that window, while release() sends a button event. Check connected() first: those
 * two use the display without testing it. Outside Linux the methods are stubs and connected() is
 * false.
 */
#if defined(__linux__)
// Has to precede the first JUCE GUI header, which otherwise leaves out the X types used below.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "DropTargetClient.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::test
{

#if defined(__linux__)

struct DropTargetClient::State
{
    ::Display* display = nullptr;
    ::Window window = 0;
    // `property` names the place on our window where the drag's owner writes its answer.
    Atom selection = None, uriList = None, property = None;
};

DropTargetClient::DropTargetClient() : state(std::make_unique<State>())
{
    auto* x = juce::X11Symbols::getInstance();
    auto& s = *state;
    // nullptr takes the display from the environment. On failure the window stays 0 and the atoms
    // None.
    s.display = x->xOpenDisplay(nullptr);
    if (s.display == nullptr)
        return;
    const auto root = x->xDefaultRootWindow(s.display);
    s.window = x->xCreateWindow(s.display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                nullptr, 0, nullptr);
    s.selection = x->xInternAtom(s.display, "XdndSelection", False);
    s.uriList = x->xInternAtom(s.display, "text/uri-list", False);
    s.property = x->xInternAtom(s.display, "VOSKAR_DROPPED", False);
}

DropTargetClient::~DropTargetClient()
{
    if (state->display == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    x->xDestroyWindow(state->display, state->window);
    x->xCloseDisplay(state->display);
}

bool DropTargetClient::connected() const
{
    return state->display != nullptr;
}

uint64_t DropTargetClient::dragOwner() const
{
    if (state->display == nullptr)
        return 0;
    return juce::X11Symbols::getInstance()->xGetSelectionOwner(state->display, state->selection);
}

juce::String DropTargetClient::askForFiles()
{
    auto& s = *state;
    auto* x = juce::X11Symbols::getInstance();
    x->xConvertSelection(s.display, s.selection, s.uriList, s.property, s.window, CurrentTime);
    x->xFlush(s.display);
    XEvent event = {};
    // The drag's owner answers on its message thread, which a loaded machine keeps waiting.
    for (int i = 0; i < 1500; ++i)
    {
        // Looks without blocking, so an owner that never answers costs 1500 waits of 10 ms, about
        // 15 seconds, and not a hang.
        if (x->xCheckTypedWindowEvent(s.display, s.window, SelectionNotify, &event))
        {
            if (event.xselection.property == None)
                return "refused";
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The length counts 32-bit units: up to 262144 bytes are read.
            x->xGetWindowProperty(s.display, s.window, s.property, 0, 65536, False,
                                  AnyPropertyType, &type, &format, &count, &after, &data);
            const auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(data),
                                                     static_cast<int>(count));
            if (data != nullptr)
                x->xFree(data);
            return text;
        }
        juce::Thread::sleep(10);
    }
    return "no answer";
}

void DropTargetClient::release(uint64_t target)
{
    auto& s = *state;
    auto* x = juce::X11Symbols::getInstance();
    XEvent event = {};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = s.display;
    event.xbutton.window = static_cast<::Window>(target);
    event.xbutton.root = x->xDefaultRootWindow(s.display);
    event.xbutton.button = Button1;
    // The state just before the event, so the button still counts as held.
    event.xbutton.state = Button1Mask;
    event.xbutton.same_screen = True;
    event.xbutton.x = 20;
    event.xbutton.y = 10;
    x->xSendEvent(s.display, static_cast<::Window>(target), False, ButtonReleaseMask, &event);
    // Xlib buffers requests, and no later call here is sure to send this one.
    x->xFlush(s.display);
}

#else

struct DropTargetClient::State
{
};

DropTargetClient::DropTargetClient() = default;
DropTargetClient::~DropTargetClient() = default;
bool DropTargetClient::connected() const
{
    return false;
}
uint64_t DropTargetClient::dragOwner() const
{
    return 0;
}
juce::String DropTargetClient::askForFiles()
{
    // Empty, unlike the "refused" and "no answer" of a real exchange.
    return {};
}
void DropTargetClient::release(uint64_t) {}

#endif

} // namespace voskar::test
