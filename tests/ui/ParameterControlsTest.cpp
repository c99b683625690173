// The parameter controls on a real processor: the knob's drag, keys, typed values, menu and
// undo steps; the captioned knob's layout; the hold button's latch; the choice box's items.

#include "ui/toolkit/ParameterControls.h"
#include "ui/toolkit/Localisation.h"

#include "support/ProcessorFixture.h"
#include "ui/MouseEvents.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

using test::left;
using test::mouseAt;
using test::onMessageThread;
using test::shiftLeft;

class ParameterControls : public test::ProcessorTest
{
protected:
    // Reads the value in the parameter's own units, not as 0 to 1. The id has to exist: JUCE
    // returns a null pointer for an unknown one, and it is dereferenced here.
    float value(const char* id) const
    {
        return processor->parameters.getRawParameterValue(id)->load();
    }
    // Called for its side effect; the returned copy is dropped. Pending parameter values go into
    // the tree first, and that write is what the undo manager records.
    void flush() { processor->parameters.copyState(); } // the tree's undo steps are written lazily
};

TEST_F(ParameterControls, KnobDragCoversTheRangeIn220PixelsAnd2200Fine)
{
    onMessageThread([&] {
        test::setParameter(*processor, "snd.macro1", 0.0f);
        RotaryControl control(processor->parameters, "snd.macro1", "FLARE", juce::Colours::red,
                              "tip", false);
        control.setBounds(0, 0, 80, 120);
        auto& knob = control.getKnob();

        knob.mouseDown(mouseAt(knob, {30, 30}));
        // Travel to the right and travel upwards add up: 55 + 55 = 110 of 220 pixels is half the
        // range. The next drag doubles both for the full 220.
        knob.mouseDrag(mouseAt(knob, {30 + 55, 30 - 55}, left, {30, 30}, true));
        EXPECT_NEAR(value("snd.macro1"), 50.0f, 0.051f);
        knob.mouseDrag(mouseAt(knob, {30 + 110, 30 - 110}, left, {30, 30}, true));
        EXPECT_NEAR(value("snd.macro1"), 100.0f, 0.051f);
        knob.mouseDrag(mouseAt(knob, {30 + 300, 30 - 300}, left, {30, 30}, true));
        EXPECT_NEAR(value("snd.macro1"), 100.0f, 0.051f) << "further travel stays at the top";
        knob.mouseUp(mouseAt(knob, {330, -270}, left, {30, 30}, true));

        // Shift halfway: no jump, then ten times finer from where it was.
        test::setParameter(*processor, "snd.macro1", 0.0f);
        knob.mouseDown(mouseAt(knob, {0, 100}));
        // 44 of 220 pixels is a fifth of the range, so the value goes from 0 to 20.
        knob.mouseDrag(mouseAt(knob, {0, 100 - 44}, left, {0, 100}, true));
        EXPECT_NEAR(value("snd.macro1"), 20.0f, 0.051f);
        // The pointer has not moved, only Shift is new. Recomputing the whole gesture at the fine
        // rate would drop the value to 2, so the knob has to carry on from the value it had
        // reached.
        knob.mouseDrag(mouseAt(knob, {0, 100 - 44}, shiftLeft, {0, 100}, true));
        EXPECT_NEAR(value("snd.macro1"), 20.0f, 0.051f);
        // Another 220 pixels at a tenth of the speed add 10, from 20 to 30.
        knob.mouseDrag(mouseAt(knob, {0, 100 - 44 - 220}, shiftLeft, {0, 100}, true));
        EXPECT_NEAR(value("snd.macro1"), 30.0f, 0.051f);
        knob.mouseUp(mouseAt(knob, {0, -164}, shiftLeft, {0, 100}, true));
    });
}

TEST_F(ParameterControls, AnAltClickReturnsToTheDefaultWithoutDragging)
{
    onMessageThread([&] {
        test::setParameter(*processor, "snd.osc.pw", 80.0f);
        RotaryControl control(processor->parameters, "snd.osc.pw", "PW", juce::Colours::red, "tip",
                              false);
        control.setBounds(0, 0, 80, 120);
        auto& knob = control.getKnob();
        const juce::ModifierKeys altLeft(juce::ModifierKeys::leftButtonModifier |
                                         juce::ModifierKeys::altModifier);
        knob.mouseDown(mouseAt(knob, {20, 20}, altLeft));
        EXPECT_NEAR(value("snd.osc.pw"), 50.0f, 0.051f);
        // The press has already put the value at the default of 50. Had a drag begun too, 100 of
        // 220 pixels over the range of 10 to 90 would add about 36 and end near 86, above the
        // limit of 80 checked below.
        knob.mouseDrag(mouseAt(knob, {20, -80}, altLeft, {20, 20}, true));
        knob.mouseUp(mouseAt(knob, {20, -80}, altLeft, {20, 20}, true));
        EXPECT_LT(value("snd.osc.pw"), 80.0f) << "the knob's own drag did not start";

        knob.setEnabled(false);
        knob.mouseDown(mouseAt(knob, {20, 20}));
        // 220 pixels up is the full range, so a knob that still reacted would end at its top of
        // 90.
        knob.mouseDrag(mouseAt(knob, {20, -200}, test::left, {20, 20}, true));
        knob.mouseUp(mouseAt(knob, {20, -200}, test::left, {20, 20}, true));
        EXPECT_LT(value("snd.osc.pw"), 80.0f) << "a disabled knob does not move";
    });
}

TEST_F(ParameterControls, OneNamedUndoStepPerGesture)
{
    onMessageThread([&] {
        test::setParameter(*processor, "snd.flt.reso", 10.0f);
        // The starting value has to reach the tree before the history is cleared. Written later,
        // it would be recorded as part of the steps counted below.
        flush();
        processor->undoManager.clearUndoHistory();
        RotaryControl control(processor->parameters, "snd.flt.reso", "TOXICITY", juce::Colours::red,
                              "tip", false);
        control.setBounds(0, 0, 80, 120);
        auto& knob = control.getKnob();
        // The two gestures travel 22 and 44 pixels, a tenth and a fifth of the full drag.
        for (const int travel : {22, 44})
        {
            knob.mouseDown(mouseAt(knob, {0, 0}));
            for (int step = 1; step <= travel; ++step)
            {
                knob.mouseDrag(mouseAt(knob, {0, static_cast<float>(-step)}, left, {0, 0}, true));
                // Writing to the tree in the middle of a drag splits the change into pieces: after
                // 7, 14 and 21 pixels in the first gesture, six times in the second. They still
                // have to end up in one undo step.
                if (step % 7 == 0)
                    flush();
            }
            knob.mouseUp(mouseAt(knob, {0, static_cast<float>(-travel)}, left, {0, 0}, true));
            // Writes the pixels moved since the last flush. It comes before the next press, so the
            // remainder still belongs to the gesture that made it.
            flush();
        }
        const float afterBoth = value("snd.flt.reso");
        EXPECT_GT(afterBoth, 35.0f);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), knob.parameter.getName(64));

        // Everything after this compares values across the undo, so the test stops if there was
        // nothing to undo.
        ASSERT_TRUE(processor->undoManager.undo());
        const float afterOne = value("snd.flt.reso");
        EXPECT_LT(afterOne, afterBoth);
        // Between the start and the end: undoing took back the whole second gesture and left the
        // first in place.
        EXPECT_GT(afterOne, 10.5f) << "the second gesture was one step";
        EXPECT_EQ(processor->undoManager.getUndoDescription(), knob.parameter.getName(64));
        ASSERT_TRUE(processor->undoManager.undo());
        EXPECT_NEAR(value("snd.flt.reso"), 10.0f, 0.051f) << "the first gesture was one step";
    });
}

TEST_F(ParameterControls, KnobKeysStepResetAndPassOtherKeysOn)
{
    onMessageThread([&] {
        struct Case
        {
            const char* id;
            float start;
            juce::KeyPress key;
            float expected;
        };
        const auto shift = juce::ModifierKeys::shiftModifier;
        // An arrow moves 2 on the 0 to 100 macro and a tenth of that with Shift. Stepping down
        // from 1 stops at 0 instead of going to -1. The pattern moves by a whole one even with
        // Shift, since a finer step would be lost in rounding. Backspace, Home and Delete return
        // to the default, which is 0 for the macro and 50 for the pulse width.
        const Case cases[] = {
            {"snd.macro1", 50.0f, juce::KeyPress(juce::KeyPress::upKey), 52.0f},
            {"snd.macro1", 50.0f, juce::KeyPress(juce::KeyPress::rightKey, shift, 0), 50.2f},
            {"snd.macro1", 1.0f, juce::KeyPress(juce::KeyPress::downKey), 0.0f},
            {"snd.macro1", 60.0f, juce::KeyPress(juce::KeyPress::backspaceKey), 0.0f},
            {"snd.osc.pw", 20.0f, juce::KeyPress(juce::KeyPress::homeKey), 50.0f},
            {"snd.osc.pw", 20.0f, juce::KeyPress(juce::KeyPress::deleteKey), 50.0f},
            {"seq.pattern", 3.0f, juce::KeyPress(juce::KeyPress::upKey, shift, 0), 4.0f},
            {"seq.pattern", 3.0f, juce::KeyPress(juce::KeyPress::leftKey), 2.0f},
        };
        for (const auto& c : cases)
        {
            test::setParameter(*processor, c.id, c.start);
            // A control is bound to one parameter id for its life, so each case builds its own
            // after the start value is set.
            RotaryControl control(processor->parameters, c.id, "X", juce::Colours::red, "tip",
                                  false);
            EXPECT_TRUE(control.getKnob().keyPressed(c.key)) << c.id;
            EXPECT_NEAR(value(c.id), c.expected, 0.001f)
                << c.id << " " << c.key.getTextDescription();
        }
        RotaryControl control(processor->parameters, "snd.macro1", "X", juce::Colours::red, "tip",
                              false);
        // Returning false leaves the key to the components above, so shortcuts keep working while
        // a knob has the focus.
        EXPECT_FALSE(control.getKnob().keyPressed(juce::KeyPress('a')));
    });
}

TEST_F(ParameterControls, TypedValuesUseTheParametersTextAndClampToTheRange)
{
    onMessageThread([&] {
        RotaryControl control(processor->parameters, "snd.osc.pw", "PW", juce::Colours::red, "tip",
                              false);
        // The pulse width runs from 10 to 90, so 250 ends at the top and -4 at the bottom instead
        // of being refused.
        const std::pair<const char*, float> cases[] = {
            {"33", 33.0f}, {"250", 90.0f}, {"-4", 10.0f}};
        for (const auto& [text, expected] : cases)
        {
            control.getKnob().enterValueText(text);
            EXPECT_NEAR(value("snd.osc.pw"), expected, 0.051f) << text;
        }
    });
}

// Both a component and a menu provider, because the knob looks for providers among the components
// it sits in.
struct Provider : juce::Component, KnobMenuProvider
{
    void extendKnobMenu(Knob&, juce::PopupMenu& menu) override { menu.addItem(100, "Learn"); }
};

// Lists the top level alone: the iterator does not enter submenus unless asked to, so a submenu
// would appear as its own title.
juce::StringArray menuTexts(const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.add(it.getItem().text);
    return texts;
}

TEST_F(ParameterControls, KnobMenuHasItsItemsThenTheProvidersAndResets)
{
    onMessageThread([&] {
        // The menu's texts are translated, and the comparisons below are with the English ones.
        setLanguage("en");
        test::setParameter(*processor, "snd.osc.pw", 70.0f);
        Provider outer, inner;
        outer.addChildComponent(inner);
        // Declared after the providers, so it is destroyed first and leaves its parent while that
        // still exists. It has no parent at first, so the first menu holds the knob's own entries
        // alone.
        RotaryControl control(processor->parameters, "snd.osc.pw", "PW", juce::Colours::red, "tip",
                              false);
        auto& knob = control.getKnob();
        EXPECT_EQ(menuTexts(knob.buildContextMenu()).joinIntoString("|"),
                  "Pulse Width: 70 %|Reset to Default|Enter Value...");
        // The control now has a provider as its parent and another one above that. Both would add
        // the same entry, so a single Learn shows that the search stops at the nearest.
        inner.addChildComponent(control);
        EXPECT_EQ(menuTexts(knob.buildContextMenu()).joinIntoString("|"),
                  "Pulse Width: 70 %|Reset to Default|Enter Value...|Learn")
            << "only the nearest provider adds entries";
        // The chosen id is handed over directly, so the reset is tested without opening a menu.
        knob.applyMenuResult(Knob::resetItem);
        EXPECT_NEAR(value("snd.osc.pw"), 50.0f, 0.001f);
    });
}

TEST(RotaryLayout, SizesFollowTheControlAndItsLargestKnob)
{
    struct Case
    {
        int w, h, maxKnob;
        int textHeight;
        juce::Rectangle<int> knob;
        int textTop;
    };
    // The knob is centred in the height left above the text, and the text starts 2 pixels below
    // it. In the first row 120 - 36 leaves 84, a 60-pixel knob starts at (84 - 60) / 2 = 12, and
    // the text at 12 + 60 + 2 = 74. In the third, 63 - 24 leaves 39, which is less than the 48
    // allowed, so the knob shrinks to 39. In the last the text is higher than the control, so no
    // knob is left and the text starts at 0.
    const Case cases[] = {
        {80, 120, 60, 36, {10, 12, 60, 60}, 74}, {80, 120, 48, 30, {16, 21, 48, 48}, 71},
        {80, 63, 48, 24, {20, 0, 39, 39}, 41},   {113, 194, 108, 36, {2, 25, 108, 108}, 135},
        {80, 20, 48, 24, {40, -2, 0, 0}, 0},
    };
    for (const auto& c : cases)
    {
        const auto layout = rotaryLayout(c.w, c.h, c.maxKnob);
        EXPECT_EQ(layout.textHeight, c.textHeight) << c.w << "x" << c.h;
        EXPECT_EQ(layout.textTop, c.textTop) << c.w << "x" << c.h;
        // Without a knob its position means nothing, so just the width is compared.
        if (c.knob.getWidth() > 0)
            EXPECT_EQ(layout.knob, c.knob) << c.w << "x" << c.h;
        else
            EXPECT_EQ(layout.knob.getWidth(), 0) << "lower than the text: no knob";
    }
}

TEST_F(ParameterControls, CaptionKeepsItsLineWhenTheControlIsLow)
{
    onMessageThread([&] {
        RotaryControl control(processor->parameters, "snd.macro1", "FLARE", juce::Colours::red,
                              "tip", false);
        // Twenty pixels is lower than the text needs, the case where the layout gives the knob no
        // room. The caption still has to get a box with some height.
        control.setBounds(0, 0, 80, 20);
        EXPECT_EQ(control.getKnob().getWidth(), 0);
        EXPECT_GT(control.captionBox().box.getHeight(), 0.0f);
        control.setModulation(0.5f);
        EXPECT_TRUE(control.getKnob().getProperties().contains("modPos"));
        // A modulation of -1 means none, and the property is removed and not set to -1, so its
        // mere presence says that there is something to draw.
        control.setModulation(-1.0f);
        EXPECT_FALSE(control.getKnob().getProperties().contains("modPos"));
    });
}

TEST_F(ParameterControls, HoldButtonIsOnWhileHeldAndLatchesOnRightClickOrShift)
{
    onMessageThread([&] {
        HoldButton hold(processor->parameters, "main.perf.dose", "ALL DOSE", juce::Colours::red,
                        "tip");
        hold.setBounds(0, 0, 100, 30);
        const auto press = [&](juce::ModifierKeys mods) {
            hold.mouseDown(mouseAt(hold, {5, 5}, mods));
        };
        const auto release = [&](juce::ModifierKeys mods) {
            hold.mouseUp(mouseAt(hold, {5, 5}, mods));
        };
        // The switch is stored as a float, so one half divides off from on.
        const auto on = [&] { return value("main.perf.dose") >= 0.5f; };

        press(left);
        EXPECT_TRUE(on());
        release(left);
        EXPECT_FALSE(on());

        press(test::right);
        // Letting go of the right button does not turn the parameter off, as a left release does;
        // the latch keeps it on.
        release(test::right);
        EXPECT_TRUE(on()) << "right click latches";
        EXPECT_TRUE(hold.isLatched());
        press(test::right);
        release(test::right);
        EXPECT_FALSE(on()) << "a second right click unlatches";

        press(shiftLeft);
        release(shiftLeft);
        EXPECT_TRUE(on()) << "Shift + click latches";
        // Pressing left while latched changes who holds the parameter: the latch is dropped and
        // the button itself keeps it on. The value does not dip in between, and the release then
        // turns it off as usual.
        press(left);
        EXPECT_TRUE(on());
        EXPECT_FALSE(hold.isLatched()) << "a left press clears the latch";
        release(left);
        EXPECT_FALSE(on());
    });
}

TEST_F(ParameterControls, AToggleClickIsOneStepNamedWithItsEnglishText)
{
    onMessageThread([&] {
        // The control takes its shown text while the language is Russian and keeps it after the
        // switch back. That makes the two names differ, so the undo step can be seen to use the
        // English one given to the constructor.
        setLanguage("ru");
        ToggleControl toggle(processor->parameters, "seq.hold", "HOLD", juce::Colours::red, "tip");
        setLanguage("en");
        toggle.setBounds(0, 0, 84, 34);
        // Pending values are written before the history is cleared, so the click is the one change
        // recorded afterwards.
        processor->parameters.copyState();
        processor->undoManager.clearUndoHistory();
        toggle.mouseDown(mouseAt(toggle, {5, 5}));
        // The notification is synchronous, so the parameter has changed by the time the next line
        // writes it to the tree.
        toggle.setToggleState(true, juce::sendNotificationSync); // what the release does
        flush();
        EXPECT_GE(value("seq.hold"), 0.5f);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "HOLD");
        EXPECT_NE(toggle.getButtonText(), "HOLD") << "shown translated";
    });
}

TEST_F(ParameterControls, ChoiceBoxKeepsAnItemForEveryChoice)
{
    onMessageThread([&] {
        ChoiceControl empty(processor->parameters, "seq.rate", "", juce::Colours::red, "tip");
        auto* choice = dynamic_cast<juce::AudioParameterChoice*>(
            processor->parameters.getParameter("seq.rate"));
        // The pointer is used in all the checks that follow, so a parameter of another type has to
        // stop the test here.
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(empty.box.getNumItems(), choice->choices.size());
        // Item ids are the choice's index plus one, because a combo box uses id 0 for nothing
        // selected.
        for (int i = 0; i < choice->choices.size(); ++i)
            EXPECT_EQ(empty.box.getItemId(i), i + 1);

        empty.setBounds(0, 0, 100, 60);
        // A 22-pixel box in a height of 60 starts at (60 - 22) / 2 = 19. With a caption above it,
        // the box below keeps its height and starts 7 pixels lower, at 26.
        EXPECT_EQ(empty.box.getBounds(), juce::Rectangle<int>(0, 19, 100, 22))
            << "no caption: in the middle";
        ChoiceControl captioned(processor->parameters, "seq.rate", "Rate", juce::Colours::red,
                                "tip");
        captioned.setBounds(0, 0, 100, 60);
        EXPECT_EQ(captioned.box.getBounds(), juce::Rectangle<int>(0, 26, 100, 22));

        // Choosing the last item writes the last choice.
        empty.box.setSelectedId(choice->choices.size(), juce::sendNotificationSync);
        EXPECT_EQ(choice->getIndex(), choice->choices.size() - 1);
    });
}

// A processor holding one choice parameter whose second choice is empty.
struct ChoiceHolder : juce::AudioProcessor
{
    // The state is given the address of the undo manager, so that member has to be constructed
    // before it.
    ChoiceHolder()
        : state(*this, &undo, "T",
                {std::make_unique<juce::AudioParameterChoice>(juce::ParameterID("c", 1), "C",
                                                              juce::StringArray{"A", "", "C"}, 0)})
    {
    }
    // From here to the last override the bodies do nothing or return a fixed value: AudioProcessor
    // requires them, and the choice box needs none of them.
    const juce::String getName() const override { return "T"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Has to stay above the state: members are built in this order and destroyed in reverse, so
    // the undo manager outlives the state that points to it.
    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;
};

TEST(ChoiceControlItems, AnEmptyChoiceKeepsItsItemSoLaterChoicesStayInPlace)
{
    test::onMessageThread([] {
        ChoiceHolder holder;
        ChoiceControl control(holder.state, "c", "", juce::Colours::red, "tip");
        // Three choices have to give three items, the empty one included. The later checks address
        // items by position, so the test stops if one is absent.
        ASSERT_EQ(control.box.getNumItems(), 3);
        EXPECT_EQ(control.box.getItemText(2), "C");
        // Id 3 stands for index 2, the choice C. If the empty choice had been left out and the ids
        // counted on without it, C would have id 2 and would select the empty choice at index 1.
        control.box.setSelectedId(3, juce::sendNotificationSync);
        EXPECT_EQ(
            dynamic_cast<juce::AudioParameterChoice*>(holder.state.getParameter("c"))->getIndex(),
            2);
    });
}

} // namespace
} // namespace voskar
