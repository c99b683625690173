// The wheels' other inputs: the mouse wheel, the cursor keys and the value that screen readers
// read and set, each sending what the wheel then shows.

#include "ui/toolkit/Wheels.h"

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::onMessageThread;

// Fixture whose sentMod() reads the controller messages a wheel has queued, without rendering
// audio. Draining empties the queue, so each call returns what was sent since the one before.
class WheelInput : public test::ProcessorTest
{
protected:
    // The interface MIDI queue's controller-1 values, emptied.
    std::vector<int> sentMod()
    {
        juce::MidiBuffer midi;
        processor->drainUiMidiQueue(midi);
        std::vector<int> values;
        for (const auto meta : midi)
            if (meta.getMessage().isControllerOfType(1))
                values.push_back(meta.getMessage().getControllerValue());
        return values;
    }
};

// The cases run in order on one wheel, each starting from the value the last one left: 0, 0.1,
// 0.15, 0.1, 0.6. Reordering them changes the expected numbers.
TEST_F(WheelInput, TheMouseWheelKeysAndScreenReadersMoveTheWheel)
{
    onMessageThread([&] {
        Wheel mod(*processor, true);
        mod.setBounds(0, 0, 52, 148);
        struct Case
        {
            const char* what;
            std::function<bool()> input;
            float value;
        };
        const auto wheel = [&](float deltaY) {
            // A quarter of deltaY is added, so 0.4 moves the wheel by 0.1; -4.0 would take it from
            // 0.6 to -0.4, and it stops at 0.
            juce::MouseWheelDetails details{};
            details.deltaY = deltaY;
            mod.mouseWheelMove(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(),
                                                {20, 50}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &mod,
                                                &mod, juce::Time::getCurrentTime(), {20, 50},
                                                juce::Time::getCurrentTime(), 0, false),
                               details);
            return true;
        };
        const auto key = [&](int code) { return mod.keyPressed(juce::KeyPress(code)); };
        // Made as the framework makes it once the wheel sits in a window.
        const auto handler = mod.createAccessibilityHandler();
        ASSERT_NE(handler, nullptr);
        auto* readable = handler->getValueInterface();
        ASSERT_NE(readable, nullptr);
        const Case cases[] = {
            {"a wheel notch up", [&] { return wheel(0.4f); }, 0.1f},
            {"cursor up", [&] { return key(juce::KeyPress::upKey); }, 0.15f},
            {"cursor down", [&] { return key(juce::KeyPress::downKey); }, 0.1f},
            {"a screen reader's value", [&] { readable->setValue(0.6); return true; }, 0.6f},
            {"the wheel far down", [&] { return wheel(-4.0f); }, 0.0f},
        };
        for (const auto& c : cases)
        {
            EXPECT_TRUE(c.input()) << c.what;
            EXPECT_NEAR(mod.getValue(), c.value, 1e-6f) << c.what;
            EXPECT_NEAR(readable->getCurrentValue(), c.value, 1e-6) << c.what;
            // One message per input: 0.1 gives 12.7 and sends 13, 0.15 gives 19.05 and sends 19,
            // 0.6 gives 76.2 and sends 76. Comparing the whole vector also catches a message sent
            // twice.
            EXPECT_EQ(sentMod(), std::vector<int>{juce::roundToInt(c.value * 127.0f)}) << c.what;
        }
        // An unused key must return false, so that the framework can offer it to the parent
        // component.
        EXPECT_FALSE(key(juce::KeyPress::leftKey)) << "other keys pass on";
        EXPECT_EQ(readable->getRange().getMinimumValue(), 0.0);
        EXPECT_EQ(readable->getRange().getMaximumValue(), 1.0);
        EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::slider);
    });
}

} // namespace
} // namespace voskar
