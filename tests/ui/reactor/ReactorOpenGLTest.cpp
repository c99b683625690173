// The REACTOR display with OpenGL, in real windows: the shader links and frames are drawn; a
// shader or a context that fails makes the display fall back to software at 33 ms; pausing
// takes the context away; a display without GLX never asks for a context and paints in
// software from the first frame.

#include "ui/reactor/ReactorDisplay.h"

#include "platform/OpenGLAvailability.h"

#include "ui/DesktopWindow.h"
#include "ui/UiSnapshot.h"
#include "ui/reactor/ScreenGrab.h"
#include "ui/reactor/ReactorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

namespace voskar
{
namespace
{

using test::onMessageThread;

bool openGLHere()
{
    return onMessageThread([] { return platform::openGLCanRun(); });
}

const char* const noGlx = "this X display offers no GLX: the REACTOR runs in software here";

// Pixels of a screen area brighter than the black of an unpainted window.
int paintedPixels(const juce::Image& shot)
{
    int painted = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (shot.getPixelAt(x, y).getBrightness() > 0.05f)
                ++painted;
    return painted;
}

class ReactorOpenGLTest : public test::ReactorTest
{
protected:
    void SetUp() override
    {
        test::ReactorTest::SetUp();
        onMessageThread([] { UiSettings::shared()->setReactorLevel(0); });
    }
    void TearDown() override
    {
        onMessageThread([this] { display.reset(); });
        test::ReactorTest::TearDown();
    }

    void open(const std::function<void(ReactorDisplay&)>& before = {})
    {
        onMessageThread([&] {
            display = std::make_unique<ReactorDisplay>(*processor);
            display->setSize(450, 198);
            if (before)
                before(*display);
            test::showOnDesktop(*display);
        });
    }

    // Lets the message loop run until the condition holds or the time is up.
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
    {
        for (int waited = 0; waited < milliseconds; waited += 50)
        {
            if (onMessageThread([&] { return condition(); }))
                return true;
            test::letMessageLoopRun(50);
        }
        return onMessageThread([&] { return condition(); });
    }

    std::unique_ptr<ReactorDisplay> display;
};

TEST_F(ReactorOpenGLTest, LinksTheShaderAndDrawsFramesAtSixtyAFrameRate)
{
    if (!openGLHere())
        GTEST_SKIP() << noGlx;
    open();
    EXPECT_TRUE(onMessageThread([&] { return display->isGlAttached(); }));
    const bool drawn =
        waitFor([&] { return display->getGlFramesRendered() > 2 || display->hasGlFailed(); });
    ASSERT_TRUE(drawn);
    onMessageThread([&] {
        EXPECT_FALSE(display->hasGlFailed());
        EXPECT_TRUE(display->isShaderReady());
        EXPECT_GT(display->getGlFramesRendered(), 2);
        EXPECT_TRUE(display->isGlAttached());
        EXPECT_EQ(display->getTimerInterval(), 16);

        display->setPaused(true);
        EXPECT_FALSE(display->isGlAttached()) << "an overlay takes the context away";
        EXPECT_EQ(display->getTimerInterval(), 33);
        display->setPaused(false);
        EXPECT_TRUE(display->isGlAttached());
        EXPECT_EQ(display->getTimerInterval(), 16);

        UiSettings::shared()->setReactorLevel(1);
        display->timerCallback();
        EXPECT_FALSE(display->isGlAttached());
        EXPECT_EQ(display->getTimerInterval(), 33);
    });
}

#if defined(__linux__)
TEST_F(ReactorOpenGLTest, TheShaderDrawsAWhiteHotFilamentInsideThePorthole)
{
    if (!openGLHere())
        GTEST_SKIP() << noGlx;
    fillScope(0.5f);
    open();
    ASSERT_TRUE(waitFor([&] { return display->getGlFramesRendered() > 0 || display->hasGlFailed(); }));
    ASSERT_FALSE(onMessageThread([&] { return display->hasGlFailed(); }));
    // A loud voice: the filament shows at full intensity on the next frames.
    for (int i = 0; i < 6; ++i)
    {
        Telemetry::Values v;
        v.blockPeak = 0.3f;
        publish(v);
        test::letMessageLoopRun(40);
    }
    onMessageThread([&] {
        const auto shot = test::grabScreen(display->getScreenBounds());
        ASSERT_TRUE(shot.isValid());
        test::writeSnapshot(shot, "reactor-display-opengl");
        const auto l = ReactorLayout::of(450.0f, 198.0f);
        int hot = 0, hotOutside = 0, plate = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
            {
                const auto c = shot.getPixelAt(x, y);
                const bool inside = juce::Point<float>(float(x), float(y))
                                        .getDistanceFrom({l.cx, l.cy}) < l.radius - 1.0f;
                // The core: the character's colour lifted towards white.
                if (c.getRed() > 200 && c.getGreen() > 230 && c.getBlue() > 120)
                    ++(inside ? hot : hotOutside);
                if (!inside && c.getBrightness() > 0.05f)
                    ++plate;
            }
        EXPECT_GT(hot, 100) << "the shader's filament";
        EXPECT_GT(plate, 5000) << "the picture around the porthole is drawn too";
        EXPECT_LT(hotOutside, 400) << "white-hot pixels outside: only texts and lights";
    });
}
#endif

TEST_F(ReactorOpenGLTest, AShaderThatDoesNotCompileFallsBackToSoftware)
{
    if (!openGLHere())
        GTEST_SKIP() << noGlx;
    open([](ReactorDisplay& d) { d.setFragmentShader("#version 120\nvoid main() { oops }\n"); });
    ASSERT_TRUE(waitFor([&] { return display->hasGlFailed(); }));
    ASSERT_TRUE(waitFor([&] { return !display->isGlAttached(); }, 1000))
        << "the next tick detaches";
    onMessageThread([&] {
        EXPECT_FALSE(display->isShaderReady());
        EXPECT_EQ(display->getTimerInterval(), 33);
        const int frames = display->getFramesBuilt();
        display->timerCallback();
        EXPECT_EQ(display->getFramesBuilt(), frames + 1) << "and goes on in software";
        EXPECT_FALSE(display->isGlAttached()) << "for good";
        display->applyReactorLevel(0);
        EXPECT_FALSE(display->isGlAttached());
    });
}

// Holds the framework's one OpenGL render thread while its own context is being made, as a
// driver that hangs would: no other context can come up meanwhile.
struct HangingRenderer : juce::OpenGLRenderer
{
    void newOpenGLContextCreated() override
    {
        started.store(true);
        // Never longer than a few seconds, whatever the test does meanwhile.
        for (int waited = 0; waited < 4000 && !released.load(); waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void renderOpenGL() override {}
    void openGLContextClosing() override {}
    std::atomic<bool> started{false}, released{false};
};

TEST_F(ReactorOpenGLTest, AContextThatNeverComesUpCountsAsFailed)
{
    // The framework's own context, given a display without GLX, dereferences a missing
    // framebuffer configuration: this test needs a display where contexts can be made.
    if (!openGLHere())
        GTEST_SKIP() << noGlx;
    HangingRenderer hanging;
    juce::Component other;
    juce::OpenGLContext otherContext;
    onMessageThread([&] {
        // The display's window exists before the render thread hangs, in software for now.
        UiSettings::shared()->setReactorLevel(1);
        display = std::make_unique<ReactorDisplay>(*processor);
        display->setSize(450, 198);
        test::showOnDesktop(*display);
        ASSERT_FALSE(display->isGlAttached());
        other.setSize(50, 50);
        otherContext.setRenderer(&hanging);
        otherContext.setComponentPaintingEnabled(false);
        test::showOnDesktop(other);
        otherContext.attachTo(other);
    });
    const bool hung = waitFor([&] { return hanging.started.load(); });
    if (!hung)
    {
        hanging.released.store(true);
        onMessageThread([&] { otherContext.detach(); });
        GTEST_SKIP() << "no OpenGL context comes up on this machine at all";
    }

    onMessageThread([&] {
        display->applyReactorLevel(0);
        ASSERT_TRUE(display->isGlAttached());
        for (int tick = 1; tick < ReactorDisplay::contextWaitTicks; ++tick)
        {
            display->timerCallback();
            ASSERT_FALSE(display->hasGlFailed()) << tick;
        }
        EXPECT_EQ(display->getGlFramesRendered(), 0);
        hanging.released.store(true); // the render thread is free again from here
        display->timerCallback();
        EXPECT_TRUE(display->hasGlFailed()) << "thirty ticks without a context";
        EXPECT_FALSE(display->isGlAttached()) << "the same tick detaches";
        EXPECT_EQ(display->getTimerInterval(), 33);
        display->applyReactorLevel(0);
        EXPECT_FALSE(display->isGlAttached()) << "for good";
        display.reset();
        otherContext.detach();
    });
}

TEST_F(ReactorOpenGLTest, WithoutGlxLevelZeroPaintsInSoftwareFromTheFirstFrame)
{
    if (openGLHere())
        GTEST_SKIP() << "this X display offers GLX; OnADisplayWithoutGlx... runs this test on one";
    fillScope(0.5f);
    open();
    test::letMessageLoopRun(300);
    onMessageThread([&] {
        EXPECT_EQ(display->getLevel(), 0);
        EXPECT_FALSE(display->isGlAttached()) << "no context is ever asked for";
        EXPECT_FALSE(display->hasGlFailed()) << "nothing failed: there was nothing to try";
        EXPECT_EQ(display->getTimerInterval(), 33);
        EXPECT_GT(display->getFramesBuilt(), 3) << "the software ticks run";
        EXPECT_EQ(display->getGlFramesRendered(), 0);

        const auto shot = test::grabScreen(display->getScreenBounds());
        ASSERT_TRUE(shot.isValid());
        test::writeSnapshot(shot, "reactor-display-without-glx");
        EXPECT_GT(paintedPixels(shot), 5000) << "the window shows the software picture";

        display->applyReactorLevel(0);
        display->setPaused(true);
        display->setPaused(false);
        EXPECT_FALSE(display->isGlAttached()) << "not on a level change or a pause either";
    });
}

#if defined(__linux__)
// The normal test display offers GLX: the test above runs again in a child of this executable
// on an X server started without it.
TEST_F(ReactorOpenGLTest, OnADisplayWithoutGlxTheDisplayStaysInSoftware)
{
    if (!openGLHere())
        GTEST_SKIP() << "this X display already offers no GLX: the test above ran here";
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    // The child's test main empties its home: one of its own, inside this test's home.
    const auto childHome =
        juce::File(juce::String::fromUTF8(std::getenv("HOME"))).getChildFile("no-glx");
    juce::ChildProcess child;
    ASSERT_TRUE(child.start(juce::StringArray{
        "env", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", "-u", "GTEST_OUTPUT",
        "VOSKAR_TEST_TMP=" + childHome.getFullPathName(), "xvfb-run", "-a", "-s",
        "-screen 0 1280x800x24 -extension GLX", self.getFullPathName(),
        "--gtest_filter=ReactorOpenGLTest.WithoutGlxLevelZeroPaintsInSoftwareFromTheFirstFrame"}));
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE(child.waitForProcessToFinish(60000)) << output;
    EXPECT_EQ(child.getExitCode(), 0u) << output;
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
    EXPECT_FALSE(output.contains("SKIPPED")) << "the child's display had GLX after all:\n"
                                             << output;
}
#endif

} // namespace
} // namespace voskar
