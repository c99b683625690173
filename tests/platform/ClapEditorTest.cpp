// The plug-in's editor embedded in a host's X11 window, with the host's run loop driving it.

#include "ClapTestHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace voskar::test
{
namespace
{

// Bare Xvfb has no window manager; some of the framework's requests fail there harmlessly.
int ignoreXErrors(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What counts is that a handler is installed, because the default one
    // ends the process on any protocol error.
    return 0;
}

// Lists direct children only, not deeper descendants. A failed query gives an empty list, just as
// a window without children does.
std::vector<Window> childrenOf(Display* display, Window window)
{
    // Waits until the server has handled this connection's earlier requests, so the tree read next
    // reflects them.
    XSync(display, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0)
        result.assign(children, children + count);
    // Xlib allocates the list and the caller frees it. It is null when there are no children.
    if (children != nullptr)
        XFree(children);
    return result;
}

// Looks at the window's top left corner, which is on the screen however big the window is.
bool showsAnything(Display* display, Window window)
{
    constexpr unsigned int width = 64, height = 64;
    // The server refuses this for an unmapped window or one smaller than 64 by 64. With the error
    // handler installed that comes back as a null image, which counts as nothing shown.
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    bool drawn = false;
    // The first non-zero pixel ends both loops, so a corner that is entirely zero counts as
    // unpainted.
    for (unsigned int y = 0; y < height && !drawn; ++y)
        for (unsigned int x = 0; x < width && !drawn; ++x)
            drawn = XGetPixel(image, static_cast<int>(x), static_cast<int>(y)) != 0;
    XDestroyImage(image);
    return drawn;
}

// Every test here runs once per HostOffers value listed at the end of the file.
class ClapEditor : public LoadedClapModule, public ::testing::WithParamInterface<HostOffers>
{
protected:
    // One connection for the whole suite: an X server resets when its last client leaves and
    // refuses connections meanwhile, which would hit the plug-in's own connection too.
    static void SetUpTestSuite()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        // Up to 50 attempts 20 ms apart, so about a second before giving up; SetUp then fails on
        // the null display.
        for (int attempt = 0; attempt < 50 && display == nullptr; ++attempt)
        {
            display = XOpenDisplay(nullptr);
            if (display == nullptr)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    static void TearDownTestSuite()
    {
        if (display != nullptr)
            XCloseDisplay(display);
        display = nullptr;
    }

    void SetUp() override
    {
        // A skip or a failed assertion leaves SetUp early, but TearDown still runs, which is why
        // it checks parent first.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (the test script runs the tests under Xvfb)";
        ASSERT_NE(display, nullptr) << "cannot open the display " << std::getenv("DISPLAY");
        XSetErrorHandler(ignoreXErrors);
        LoadedClapModule::SetUp();
    }
    void TearDown() override
    {
        if (parent != 0)
            XDestroyWindow(display, parent);
        LoadedClapModule::TearDown();
    }

    static inline Display* display = nullptr;
    Window parent = 0;
};

TEST_P(ClapEditor, EmbedsInTheHostsWindowFollowsItsSizeAndLeavesNoWindowBehind)
{
    auto host = newInstance(GetParam());
    const auto* gui = host->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
    ASSERT_NE(gui, nullptr);
    const auto* p = host->plugin();

    EXPECT_TRUE(gui->is_api_supported(p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE(gui->is_api_supported(p, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE(gui->is_api_supported(p, CLAP_WINDOW_API_WAYLAND, false));

    ASSERT_TRUE(gui->create(p, CLAP_WINDOW_API_X11, false));
    // The handler is shared by the whole process, and the plug-in may replace it while creating
    // its editor, so it is installed again here and after set_parent.
    XSetErrorHandler(ignoreXErrors);
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(gui->get_size(p, &width, &height));
    ASSERT_GT(width, 0u);
    ASSERT_GT(height, 0u);

    ASSERT_TRUE(gui->can_resize(p));
    clap_gui_resize_hints_t hints{};
    ASSERT_TRUE(gui->get_resize_hints(p, &hints));
    EXPECT_TRUE(hints.preserve_aspect_ratio);
    // Cross-multiplied to stay in integers: a hint of 8 to 5 gives 80 on both sides.
    EXPECT_EQ(hints.aspect_ratio_width * 10, hints.aspect_ratio_height * 16) << "aspect 1.6";

    // The background is pixel 0, the value showsAnything takes for unpainted.
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
    XMapWindow(display, parent);
    // The window has to exist on the server before its id is handed over, since the plug-in talks
    // to the server over its own connection.
    XSync(display, False);

    clap_window_t window{};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = parent;
    ASSERT_TRUE(gui->set_parent(p, &window));
    XSetErrorHandler(ignoreXErrors);
    ASSERT_TRUE(gui->show(p));
    // The first paint waits for the editor's build and its backdrop, which a loaded machine
    // can stretch; only the host's own loop can bring it.
    for (int waited = 0; waited < 8000; waited += 100)
    {
        host->runMainLoop(std::chrono::milliseconds(100));
        const auto windows = childrenOf(display, parent);
        // Leaves no earlier than the fifth pass, so the window count has had time to settle. The
        // size test comes before windows[0] is read. Without a break the loop ends after 80 passes
        // and the checks below report what is missing.
        if (waited >= 400 && windows.size() == 1 && showsAnything(display, windows[0]))
            break;
    }

    const auto embedded = childrenOf(display, parent);
    ASSERT_EQ(embedded.size(), 1u) << "the editor's window inside the host's";
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(display, embedded[0], &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(static_cast<uint32_t>(attributes.width), width);
    EXPECT_EQ(static_cast<uint32_t>(attributes.height), height);
    EXPECT_TRUE(showsAnything(display, embedded[0]))
        << "the editor was never painted: the host's loop does not reach the framework";

    // The host drags its window wider; the editor keeps its shape.
    uint32_t newWidth = width + width / 4, newHeight = height;
    // Asks for a quarter more width at the same height, for example 1000 by 625 becoming 1250 by
    // 625, a ratio of 2.0. The call rewrites both values in place to a size of ratio 1.6.
    ASSERT_TRUE(gui->adjust_size(p, &newWidth, &newHeight));
    EXPECT_NEAR(static_cast<double>(newWidth) / newHeight, 1.6, 0.01);
    XResizeWindow(display, parent, newWidth, newHeight);
    ASSERT_TRUE(gui->set_size(p, newWidth, newHeight));
    host->runMainLoop(std::chrono::milliseconds(100));
    ASSERT_NE(XGetWindowAttributes(display, embedded[0], &attributes), 0);
    EXPECT_EQ(static_cast<uint32_t>(attributes.width), newWidth);
    EXPECT_EQ(static_cast<uint32_t>(attributes.height), newHeight);
    uint32_t reportedWidth = 0, reportedHeight = 0;
    ASSERT_TRUE(gui->get_size(p, &reportedWidth, &reportedHeight));
    EXPECT_EQ(reportedWidth, newWidth);
    EXPECT_EQ(reportedHeight, newHeight);

    // A size it cannot take is refused, and the editor keeps the one it has.
    struct Refused
    {
        const char* what;
        uint32_t width, height;
    };
    // The first size has a ratio of about 1.2. The other two keep 1.6 exactly, so only their
    // extent can be the reason for refusal.
    for (const auto& r :
         {Refused{"another shape", newWidth, newHeight + newHeight / 3},
          Refused{"below the smallest", 16, 10}, Refused{"beyond the largest", 1u << 16, 40960}})
    {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(gui->set_size(p, r.width, r.height));
        ASSERT_TRUE(gui->get_size(p, &reportedWidth, &reportedHeight));
        EXPECT_EQ(reportedWidth, newWidth);
        EXPECT_EQ(reportedHeight, newHeight);
    }

    ASSERT_TRUE(gui->hide(p));
    host->runMainLoop(std::chrono::milliseconds(50));
    // The query must still succeed: hiding unmaps the window but does not destroy it.
    ASSERT_NE(XGetWindowAttributes(display, embedded[0], &attributes), 0);
    EXPECT_NE(attributes.map_state, IsViewable);

    gui->destroy(p);
    // Gives the plug-in a last turn of the loop to finish removing its window while the host's
    // window still exists to be queried.
    host->runMainLoop(std::chrono::milliseconds(100));
    EXPECT_TRUE(childrenOf(display, parent).empty());
    host->destroy();
    // Read after destroy so that calls made during the teardown count as well.
    EXPECT_EQ(host->threadViolations, 0);
}

TEST_P(ClapEditor, GoesWithThePlugInWhenTheHostForgetsToDestroyIt)
{
    auto host = newInstance(GetParam());
    const auto* gui = host->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
    const auto* p = host->plugin();
    ASSERT_TRUE(gui->create(p, CLAP_WINDOW_API_X11, false));
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    clap_window_t window{};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = parent;
    ASSERT_TRUE(gui->set_parent(p, &window));
    XSetErrorHandler(ignoreXErrors);
    host->runMainLoop(std::chrono::milliseconds(50));
    // There is no gui->destroy before this and no loop run after it, so the editor's window must
    // be gone by the time this returns.
    host->destroy();
    EXPECT_TRUE(childrenOf(display, parent).empty());
}

// The third member of each value becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(HostLoops, ClapEditor,
                         ::testing::Values(HostOffers{true, true, "descriptors"},
                                           HostOffers{false, true, "timers"},
                                           HostOffers{false, false, "callbacks"}),
                         [](const auto& instantiation) { return instantiation.param.name; });

} // namespace
} // namespace voskar::test
