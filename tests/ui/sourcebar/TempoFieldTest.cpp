// The tempo field: typed entries, drags, the double-click, the wheel and the display text,
// driven through the field's own mouse and key handlers.

#include "ui/editor/TempoField.h"

#include "support/MessageThread.h"
#include "ui/DesktopWindow.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace voskar
{
namespace
{

using test::onMessageThread;

// Builds an event with a chosen click count, which the field needs to tell a single click from a
// double one. Press and event share one time and place, and the event counts as not dragged.
juce::MouseEvent clicks(juce::Component& c, juce::Point<float> at, int count)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, test::left,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            now, at, now, count, false);
}

class TempoFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        onMessageThread([this] {
            window = std::make_unique<juce::Component>();
            window->setSize(300, 60);
            field = std::make_unique<TempoField>();
            field->setBounds(10, 10, 84, 30);
            // Exists to take the keyboard focus away from the entry box in the focus-loss case.
            other = std::make_unique<juce::TextButton>("other");
            other->setWantsKeyboardFocus(true);
            other->setBounds(150, 10, 60, 30);
            window->addAndMakeVisible(*field);
            window->addAndMakeVisible(*other);
            // The entry box can hold the keyboard focus only inside a window that is on the
            // desktop.
            test::showOnDesktop(*window);
            // Collects the reported tempos, so a test can tell a changed value from a reported
            // one.
            field->onChange = [this](double v) { changes.push_back(v); };
        });
    }
    void TearDown() override
    {
        // Components are destroyed on the message thread, the children before the window that
        // shows them.
        onMessageThread([this] {
            field.reset();
            other.reset();
            window.reset();
        });
        test::letMessageLoopRun(50); // the entry boxes closed asynchronously go
    }

    // Opens the entry box, types text and ends it with how.
    enum class End
    {
        returnKey,
        escape,
        focusLoss
    };
    // Runs one whole entry and checks that the box is gone afterwards, whichever way it ended. The
    // closing check needs its own trip to the message thread, because the box is still working off
    // its messages when the first one returns.
    void type(const juce::String& text, End how)
    {
        onMessageThread([&] {
            field->showEditor();
            auto* box = field->getEditor();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->hasKeyboardFocus(false));
            // Key code 0 with a text character makes the box insert the character as typed text,
            // without a matching key on the keyboard.
            for (const auto c : text)
                box->keyPressed(juce::KeyPress(0, {}, c));
            if (how == End::returnKey)
                box->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
            else if (how == End::escape)
                box->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
            else
                other->grabKeyboardFocus();
        });
        test::letMessageLoopRun(10); // the box reports its keys and focus asynchronously
        onMessageThread([&] { EXPECT_EQ(field->getEditor(), nullptr) << text; });
    }

    std::unique_ptr<juce::Component> window;
    std::unique_ptr<TempoField> field;
    std::unique_ptr<juce::TextButton> other;
    std::vector<double> changes;
};

TEST(TempoText, WholeNumbersWithoutDecimalsAndOthersWithOne)
{
    // Rounding to a tenth comes before the choice of format: 119.96 becomes 120.0 and loses its
    // decimal, while 120.06 becomes 120.1 and keeps it.
    const std::pair<double, const char*> cases[] = {
        {120.0, "120"},    {98.5, "98.5"}, {119.96, "120"}, {120.04, "120"},
        {120.06, "120.1"}, {20.0, "20"},   {299.9, "299.9"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatTempo(value), text) << value;
}

TEST_F(TempoFieldTest, TypedEntriesAreReadLimitedAndEndedAsTheKeySays)
{
    struct Case
    {
        const char* typed;
        End how;
        double tempo;
    };
    // A decimal comma is read like a point, 5 and 1000 are limited to 20 and 300, and 87.25 rounds
    // up to 87.3. An empty entry and Escape keep the old 120, but losing the focus accepts the 90
    // as Return would.
    const Case cases[] = {{"98,5", End::returnKey, 98.5},  {"5", End::returnKey, 20.0},
                          {"1000", End::returnKey, 300.0}, {"", End::returnKey, 120.0},
                          {"90", End::escape, 120.0},      {"90", End::focusLoss, 90.0},
                          {"87.25", End::returnKey, 87.3}};
    for (const auto& c : cases)
    {
        // Each case starts from 120 again, which is the value the empty and the Escape case must
        // keep.
        onMessageThread([&] { field->setTempo(120.0, false); });
        // The box opens with the tempo selected, so typing replaces it.
        type(c.typed, c.how);
        EXPECT_DOUBLE_EQ(onMessageThread([&] { return field->getTempo(); }), c.tempo) << c.typed;
    }
}

TEST_F(TempoFieldTest, ADragStartsAtItsThirdPixelInWholeOrTenthSteps)
{
    onMessageThread([&] {
        // Offsets are measured from this point and from the tempo at the press, not from the
        // previous event. One pixel is worth 0.5 BPM without Shift.
        const juce::Point<float> down(40.0f, 15.0f);
        field->mouseDown(test::mouseAt(*field, down, test::left, down));
        field->mouseDrag(
            test::mouseAt(*field, down + juce::Point<float>(2, 0), test::left, down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 120.0) << "two pixels do nothing";
        EXPECT_TRUE(changes.empty());
        field->mouseDrag(
            test::mouseAt(*field, down + juce::Point<float>(3, 0), test::left, down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 122.0) << "120 + 1.5 rounded to whole BPM";
        // Screen coordinates grow downwards, so -20 is upwards: 120 + 20 * 0.5 = 130.
        field->mouseDrag(
            test::mouseAt(*field, down + juce::Point<float>(0, -20), test::left, down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 130.0) << "upwards increases";
        // Back to one pixel from the press: 120.5 rounds to 121. Counting from the last event
        // would have stayed near 130.
        field->mouseDrag(
            test::mouseAt(*field, down + juce::Point<float>(1, 0), test::left, down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 121.0) << "once dragging every pixel counts";
        field->mouseUp(test::mouseAt(*field, down, test::left, down, true));

        // The second drag starts from the 121 the first one left, so five pixels with Shift give
        // 121 + 0.5.
        field->mouseDown(test::mouseAt(*field, down, test::shiftLeft, down));
        field->mouseDrag(
            test::mouseAt(*field, down + juce::Point<float>(5, 0), test::shiftLeft, down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 121.5) << "Shift: 0.1 BPM per pixel";
        // 2000 pixels to the left would take 200 BPM off 121, so the lower limit of 20 holds.
        field->mouseDrag(test::mouseAt(*field, down + juce::Point<float>(-2000, 0), test::shiftLeft,
                                       down, true));
        EXPECT_DOUBLE_EQ(field->getTempo(), 20.0);
        field->mouseUp(test::mouseAt(*field, down, test::shiftLeft, down, true));
        EXPECT_EQ(field->getEditor(), nullptr) << "a drag opens no entry box";
    });
}

TEST_F(TempoFieldTest, ADoubleClickSetsTheDefaultAndOpensNoBoxWhileASingleClickDoes)
{
    onMessageThread([&] {
        // Any tempo other than the default of 120 will do, so that the double-click has something
        // to change.
        field->setTempo(90.0, false);
        const juce::Point<float> at(40.0f, 15.0f);
        // The first click on its own would open the box after a delay, as the second half of the
        // test shows. The double-click has to call that off, and the release after it must not
        // start it anew.
        field->mouseDown(clicks(*field, at, 1));
        field->mouseUp(clicks(*field, at, 1));
        field->mouseDown(clicks(*field, at, 2));
        field->mouseDoubleClick(clicks(*field, at, 2));
        field->mouseUp(clicks(*field, at, 2));
        EXPECT_DOUBLE_EQ(field->getTempo(), 120.0);
    });
    // Sleeping outside the message thread lets the delay run out there. A shorter wait could end
    // before an unwanted box had the chance to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    onMessageThread([&] { EXPECT_EQ(field->getEditor(), nullptr); });

    onMessageThread([&] {
        const juce::Point<float> at(40.0f, 15.0f);
        field->mouseDown(clicks(*field, at, 1));
        field->mouseUp(clicks(*field, at, 1));
        EXPECT_EQ(field->getEditor(), nullptr) << "not before the double-click time is over";
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    onMessageThread([&] {
        ASSERT_NE(field->getEditor(), nullptr);
        // The box opens with the tempo the double-click set, formatted without decimals.
        EXPECT_EQ(field->getEditor()->getText(), "120");
        field->closeEditor(false);
    });
}

TEST_F(TempoFieldTest, TheWheelStepsAndAnUnchangedValueReportsNothing)
{
    onMessageThread([&] {
        juce::MouseWheelDetails wheel{};
        // One wheel event moves the tempo by one whole BPM, and the reversed flag turns the
        // direction round: 120 to 121 and back.
        wheel.deltaY = 0.2f;
        const auto e = test::mouseAt(*field, {40.0f, 15.0f}, {});
        field->mouseWheelMove(e, wheel);
        EXPECT_DOUBLE_EQ(field->getTempo(), 121.0);
        wheel.isReversed = true;
        field->mouseWheelMove(e, wheel);
        EXPECT_DOUBLE_EQ(field->getTempo(), 120.0);
        // Clears the reversed flag along with the vertical movement; left set, it would turn the
        // sideways step round too.
        wheel = {};
        wheel.deltaX = -0.5f; // mostly sideways: left is up
        // With Shift the step is a tenth, and the larger movement of 0.5 still makes a single
        // step.
        field->mouseWheelMove(
            test::mouseAt(*field, {40.0f, 15.0f}, juce::ModifierKeys::shiftModifier), wheel);
        EXPECT_DOUBLE_EQ(field->getTempo(), 120.1);
        // The wheel steps above may have filled the list, so it is emptied before reports are
        // counted.
        changes.clear();
        field->setTempo(120.1, true);
        // 120.14 rounds to the 120.1 already set, so there is no change to report even with notify
        // on.
        field->setTempo(120.14, true);
        EXPECT_TRUE(changes.empty()) << "the same value after rounding";
        field->setTempo(121.0, false);
        EXPECT_TRUE(changes.empty()) << "no report without notify";
        field->setTempo(122.0, true);
        // Comparing the whole list also proves that 122 was reported once and the silent 121 was
        // not reported late.
        EXPECT_EQ(changes, std::vector<double>{122.0});
    });
}

} // namespace
} // namespace voskar
