// The standalone program started as a user starts it, under the test's X server: it opens its
// window with the editor in it and keeps running until it is told to stop.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace
{

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The viewable windows named VOSKAR anywhere below the root, with their sizes.
void findNamed(Display* display, Window window, std::vector<XWindowAttributes>& found)
{
    // The framework writes the title as UTF-8 text, which XFetchName does not read.
    XTextProperty title{};
    if (XGetWMName(display, window, &title) != 0 && title.value != nullptr)
    {
        if (juce::String::fromUTF8(reinterpret_cast<const char*>(title.value),
                                   static_cast<int>(title.nitems))
                .contains("VOSKAR"))
        {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable)
                found.push_back(attributes);
        }
        XFree(title.value);
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0)
        for (unsigned int i = 0; i < count; ++i)
            findNamed(display, children[i], found);
    if (children != nullptr)
        XFree(children);
}

TEST(StandaloneProgram, OpensItsWindowWithTheEditorAndRuns)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (the test script runs the tests under Xvfb)";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(ignoreXErrors);

    juce::ChildProcess program;
    ASSERT_TRUE(program.start(juce::StringArray{VOSKAR_STANDALONE_FILE}, 0));

    std::vector<XWindowAttributes> windows;
    for (int attempt = 0; attempt < 100 && windows.empty() && program.isRunning(); ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XSync(display, False);
        findNamed(display, DefaultRootWindow(display), windows);
    }
    ASSERT_FALSE(windows.empty()) << "no VOSKAR window appeared; running: " << program.isRunning()
                                  << ", exit code " << program.getExitCode();
    const auto& window = windows.front();
    EXPECT_GE(window.width, 1008);
    EXPECT_GE(window.height, 630);

    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the editor ticks meanwhile
    EXPECT_TRUE(program.isRunning()) << "the program ended by itself";
    program.kill();
    XCloseDisplay(display);
}

} // namespace
