// Dragging a button out of the editor hands the written file to the system's file drag: the
// drag starts from the button's own window with the file's address, as another program sees it
// when it asks the drag for its data.

#include "DropTargetClient.h"
#include "FileFlowsTestSupport.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/files/AudioExport.h"
#include "ui/files/FileDrag.h"

namespace voskar::test
{
namespace
{

// A button that drags out what write makes, as the step lane's MIDI and WAV buttons do.
class DragOutButton : public juce::TextButton
{
public:
    DragOutButton() : juce::TextButton("WAV") {}

    std::function<juce::File()> write;
    int gestures = 0;
    bool started = false;

    void mouseDrag(const juce::MouseEvent& e) override
    {
        juce::TextButton::mouseDrag(e);
        if (inGesture || e.getDistanceFromDragStart() < 4)
            return;
        inGesture = true;
        ++gestures;
        started = files::startFileDrag(write(), *this);
    }

    void mouseUp(const juce::MouseEvent& e) override
    {
        inGesture = false;
        juce::TextButton::mouseUp(e);
    }

private:
    bool inGesture = false;
};

class FileDrag : public ProcessorTest
{
};

TEST_F(FileDrag, DraggingTheWavButtonOffersTheRenderedFileAndRendersEachGesture)
{
#if !defined(__linux__)
    GTEST_SKIP() << "the drag is observed through the X server";
#else
    DragOutButton button;
    onMessageThread([&] {
        button.write = [&] { return files::dragWavOut(*processor, 2); };
        button.setBounds(200, 200, 120, 40);
        showOnDesktop(button);
    });
    letMessageLoopRun(200);
    const auto gesture = [&] {
        onMessageThread([&] {
            const auto start = button.getScreenBounds().getCentre().toFloat();
            const auto now = juce::Time::currentTimeMillis();
            mouseThroughPeer(button, start, false, now);
            mouseThroughPeer(button, start, true, now + 10);
            for (int step = 1; step <= 4; ++step)
                mouseThroughPeer(button, start + juce::Point<float>(6.0f * step, 2.0f), true,
                                 now + 10 + 20 * step);
        });
    };

    gesture();
    ASSERT_EQ(button.gestures, 1);
    ASSERT_TRUE(button.started) << "the drag started";
    const auto file = scratchFolder().getChildFile("VOSKAR Pattern 3.wav");
    const auto window = static_cast<uint64_t>(
        reinterpret_cast<juce::pointer_sized_uint>(button.getPeer()->getNativeHandle()));

    DropTargetClient target;
    ASSERT_TRUE(target.connected());
    EXPECT_EQ(target.dragOwner(), window) << "the button's window owns the drag";
    EXPECT_EQ(target.askForFiles(), "file://" + file.getFullPathName());

    // Let go; the next gesture renders again and drags again. The release reaches the
    // framework through the X server, later on a busy machine.
    target.release(window);
    letMessageLoopRun(1000);
    ASSERT_TRUE(file.deleteFile());
    gesture();
    EXPECT_EQ(button.gestures, 2);
    EXPECT_TRUE(button.started) << "the earlier drag has ended";
    EXPECT_TRUE(file.existsAsFile()) << "the second gesture rendered again";
    target.release(window);
    letMessageLoopRun(200);

    // Nothing to offer: no drag.
    onMessageThread([&] {
        EXPECT_FALSE(files::startFileDrag({}, button));
        EXPECT_FALSE(files::startFileDrag(file.getParentDirectory(), button));
        button.removeFromDesktop();
    });
#endif
}

} // namespace
} // namespace voskar::test
