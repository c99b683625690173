// The knob's finer drag with Ctrl as with Shift, a key press as an undo step of its own, and the
// value window: its text starts as the value shown, OK applies what was typed, Cancel nothing.

#include "ui/toolkit/ParameterControls.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::left;
using test::mouseAt;
using test::onMessageThread;

// Sends made-up mouse and key events to a RotaryControl bound to the fixture processor's real
// parameters, then reads the outcome back from the parameter, not from the knob. Components are
// built, used and destroyed on the message thread. The undo test depends on flush() between its
// actions, and the value window's test on a pause in which posted messages are delivered.
class KnobBehaviour : public test::ProcessorTest
{
protected:
    float value(const char* id) const
    {
        // Holds the value in the parameter's own units, not 0 to 1. An unknown id gives a null
        // pointer, so the id must exist.
        return processor->parameters.getRawParameterValue(id)->load();
    }
    void flush() { processor->parameters.copyState(); } // the tree's undo steps are written lazily
    std::unique_ptr<RotaryControl> control(const char* id)
    {
        auto c = std::make_unique<RotaryControl>(processor->parameters, id, "X",
                                                 juce::Colours::red, "tip", false);
        c->setBounds(0, 0, 80, 120);
        return c;
    }
};

TEST_F(KnobBehaviour, ShiftOrCtrlHeldFromThePressDragsTenTimesFiner)
{
    const juce::ModifierKeys ctrlLeft(juce::ModifierKeys::leftButtonModifier |
                                      juce::ModifierKeys::ctrlModifier);
    for (const auto& mods : {test::shiftLeft, ctrlLeft})
        onMessageThread([&] {
            test::setParameter(*processor, "snd.macro1", 0.0f);
            auto rotary = control("snd.macro1");
            auto& knob = rotary->getKnob();
            knob.mouseDown(mouseAt(knob, {0, 100}, mods));
            // The next test's plain drag gains 20 over 44 px, so 220 px would gain 100; ten times
            // finer leaves 10.
            knob.mouseDrag(mouseAt(knob, {0, 100 - 220}, mods, {0, 100}, true));
            EXPECT_NEAR(value("snd.macro1"), 10.0f, 0.051f)
                << (mods.isCtrlDown() ? "Ctrl" : "Shift");
            knob.mouseUp(mouseAt(knob, {0, 100 - 220}, mods, {0, 100}, true));
        });
}

TEST_F(KnobBehaviour, AKeyPressIsAnUndoStepOfItsOwn)
{
    onMessageThread([&] {
        test::setParameter(*processor, "snd.macro1", 10.0f);
        // Write the starting value first, then clear: in the other order it would become an undo
        // step of its own later.
        flush();
        processor->undoManager.clearUndoHistory();
        auto rotary = control("snd.macro1");
        auto& knob = rotary->getKnob();
        knob.mouseDown(mouseAt(knob, {0, 0}));
        knob.mouseDrag(mouseAt(knob, {0, -44}, left, {0, 0}, true));
        knob.mouseUp(mouseAt(knob, {0, -44}, left, {0, 0}, true));
        // Without this flush the tree would see only the final 32, and drag and key would share
        // one step.
        flush();
        const float afterDrag = value("snd.macro1");
        EXPECT_NEAR(afterDrag, 30.0f, 0.051f);
        ASSERT_TRUE(knob.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
        flush();
        EXPECT_NEAR(value("snd.macro1"), 32.0f, 0.051f);

        // 32 goes back to 30 here and 30 to 10 below; a merged step would land on 10 at once.
        ASSERT_TRUE(processor->undoManager.undo());
        EXPECT_NEAR(value("snd.macro1"), afterDrag, 0.001f) << "the key's step alone";
        ASSERT_TRUE(processor->undoManager.undo());
        EXPECT_NEAR(value("snd.macro1"), 10.0f, 0.051f);
    });
}

TEST_F(KnobBehaviour, TheValueWindowStartsFromTheValueAndAppliesItsTextOnOkOnly)
{
    struct Case
    {
        int key;
        float expected;
    };
    for (const auto& c :
         {Case{juce::KeyPress::escapeKey, 25.0f}, Case{juce::KeyPress::returnKey, 70.0f}})
    {
        // Declared outside the blocks because the window's answer reaches the knob after the first
        // block has ended; the second destroys it on the message thread.
        std::unique_ptr<RotaryControl> rotary;
        onMessageThread([&] {
            test::tolerateWindowPropertyErrors(); // the window is a real one
            test::setParameter(*processor, "snd.macro1", 25.0f);
            rotary = control("snd.macro1");
            auto& knob = rotary->getKnob();
            knob.promptForValue();
            auto* window =
                dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
            // A failed ASSERT leaves only this lambda, so the second block still runs and frees
            // the control.
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->getTextEditorContents("value"), knob.getTextFromValue(25.0));
            // Both passes type 70 over 25, so Escape must leave 25 and Return must give 70.
            window->getTextEditor("value")->setText(knob.getTextFromValue(70.0));
            juce::Component& asTyped = *window; // keys reach the window as the keyboard sends them
            EXPECT_TRUE(asTyped.keyPressed(juce::KeyPress(c.key)));
        });
        test::letMessageLoopRun(100); // the button's click and the window's answer are posted
        onMessageThread([&] {
            EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
            EXPECT_NEAR(value("snd.macro1"), c.expected, 0.051f) << c.key;
            rotary.reset();
        });
    }
}

} // namespace
} // namespace voskar
