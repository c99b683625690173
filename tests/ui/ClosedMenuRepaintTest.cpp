// What the screen shows where a pop-up menu was, once it has closed: the window under it again,
// read back from the X server itself (the framework's own images cannot show what the screen
// kept).

#include "ui/toolkit/ParameterControls.h"

#include "ui/EditorWindowFixture.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

#if defined(__linux__)

// The share of the screen's pixels in the area (screen coordinates) that show what the
// component draws there now.
float shownShare(juce::Component& component, juce::Rectangle<int> area)
{
    const auto shown = test::screenPixels(area);
    if (!shown.isValid())
        return -1.0f;
    const auto drawn = component.createComponentSnapshot(component.getLocalArea(nullptr, area),
                                                         false);
    int same = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt(x, y), b = drawn.getPixelAt(x, y);
            const int d = std::abs(a.getRed() - b.getRed()) +
                          std::abs(a.getGreen() - b.getGreen()) +
                          std::abs(a.getBlue() - b.getBlue());
            same += d <= 24 ? 1 : 0;
        }
    return static_cast<float>(same) / static_cast<float>(area.getWidth() * area.getHeight());
}

using ClosedMenus = test::EditorInWindowTest;

TEST_F(ClosedMenus, TheEditorUnderAClosedKnobMenuIsPaintedAgain)
{
    test::setParameter(*processor, "snd.flt.cutoff", 2345.0f);
    onMessageThread([&] {
        openInWindow();
        window->setTopLeftPosition(0, 0);
        editor->setScale(1.0f);
        editor->grabKeyboardFocus();
    });
    // Menus close at once while the program is not in the foreground: wait for the focus.
    const auto foreground = [] { return juce::Process::isForegroundProcess(); };
    for (int wait = 0; wait < 40 && !onMessageThread(foreground); ++wait)
        test::letMessageLoopRun(50);
    ASSERT_TRUE(onMessageThread(foreground));
    test::letMessageLoopRun(200);
    juce::Rectangle<int> under;
    onMessageThread([&] {
        auto& knob = editor->findKnob("snd.flt.cutoff")->getKnob();
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        knob.mouseDown(test::mouseAt(knob, centre, test::right)); // the knob's own menu
    });
    // The menu opens asynchronously, later still on a busy machine.
    const auto menuShown = [&] {
        auto& desktop = juce::Desktop::getInstance();
        return desktop.getComponent(desktop.getNumComponents() - 1) != window.get();
    };
    for (int wait = 0; wait < 50 && !onMessageThread(menuShown); ++wait)
        test::letMessageLoopRun(100);
    test::letMessageLoopRun(300);
    // Without a window manager the framework closes a menu at once when another window of the
    // process took the focus before; the repaint is then not observable in this run.
    if (!onMessageThread(menuShown))
        GTEST_SKIP() << "the knob menu closed itself at once (the window lost the foreground)";
    onMessageThread([&] {
        auto& desktop = juce::Desktop::getInstance();
        auto* menu = desktop.getComponent(desktop.getNumComponents() - 1);
        ASSERT_NE(menu, window.get());
        under = menu->getScreenBounds().getIntersection(editor->getScreenBounds());
    });
    ASSERT_FALSE(under.isEmpty());
    EXPECT_LT(onMessageThread([&] { return shownShare(*editor, under); }), 0.5f) << "the menu";
    // "Reset to Default" chosen, through the menu window's own key dispatch.
    for (const int key : {int(juce::KeyPress::downKey), int(juce::KeyPress::returnKey)})
    {
        onMessageThread([&] {
            auto& desktop = juce::Desktop::getInstance();
            desktop.getComponent(desktop.getNumComponents() - 1)
                ->getPeer()
                ->handleKeyPress(juce::KeyPress(key));
        });
        test::letMessageLoopRun(50);
    }
    test::letMessageLoopRun(500);
    ASSERT_EQ(onMessageThread([] { return juce::Desktop::getInstance().getNumComponents(); }), 1)
        << "the menu is gone";
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    EXPECT_EQ(cutoff->getValue(), cutoff->getDefaultValue()) << "its item was carried out";
    EXPECT_GT(onMessageThread([&] { return shownShare(*editor, under); }), 0.95f)
        << "the editor again where the menu was, " << under.toString();
}

// A dialog of its own window over the editor (a file dialog, a question), closed: the editor
// shows again where it was, with no pointer passing over it.
TEST_F(ClosedMenus, TheEditorUnderAClosedDialogWindowIsPaintedAgain)
{
    // A still REACTOR: an animated one keeps the window's events flowing, which hides the fault.
    const int level = onMessageThread([] { return UiSettings::shared()->getReactorLevel(); });
    onMessageThread([&] {
        UiSettings::shared()->setReactorLevel(2);
        openInWindow();
        window->setTopLeftPosition(0, 0);
        editor->setScale(1.0f);
    });
    test::letMessageLoopRun(300);
    std::unique_ptr<juce::DocumentWindow> dialog;
    juce::Rectangle<int> under;
    onMessageThread([&] {
        dialog = std::make_unique<juce::DocumentWindow>("Load a pattern", juce::Colours::red, 0);
        dialog->setUsingNativeTitleBar(true);
        // Over the still panels at the top left, clear of the REACTOR displays, whose
        // animation the comparison would count as stale pixels.
        dialog->setBounds(editor->getScreenBounds().getX() + 10,
                          editor->getScreenBounds().getY() + 70, 450, 370);
        dialog->addToDesktop();
        dialog->setVisible(true);
        under = dialog->getScreenBounds().getIntersection(editor->getScreenBounds());
    });
    test::letMessageLoopRun(500);
    ASSERT_FALSE(under.isEmpty());
    EXPECT_LT(onMessageThread([&] { return shownShare(*editor, under); }), 0.5f) << "the dialog";
    onMessageThread([&] { dialog.reset(); });
    test::letMessageLoopRun(500);
    EXPECT_GT(onMessageThread([&] { return shownShare(*editor, under); }), 0.95f)
        << "the editor again where the dialog was, " << under.toString();
    onMessageThread([&] { UiSettings::shared()->setReactorLevel(level); });
}

#endif

} // namespace
} // namespace voskar
