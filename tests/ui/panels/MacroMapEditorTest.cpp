// The macro map editor over a real processor: the value texts and the curve law, the target
// menu's rules, a slider drag as one undo step, typed values, Reset, and changes made
// elsewhere showing within one tick.

#include "ui/panels/MacroMapEditor.h"

#include "engine/ModTargets.h"
#include "support/ProcessorFixture.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/panels/PanelHost.h"
#include "ui/toolkit/InterfaceFonts.h"

namespace voskar::test
{
namespace
{

// Tests a macro map editor in two layers: text, curve, menu and layout functions are fed tables of
// values without a window, then a hosted editor is driven by mouse, keys and direct calls. The
// hosted tests compare three things that must agree: the processor's shared macro map, its undo
// history and what the rows display. An edit made in the editor reaches the map and the history at
// once, while a change made outside reaches the rows on the next tick(). That is why tick() stands
// between an undo and a check of the rows.
constexpr int acidity = 1;

// The box a slider shows its value in and takes typed values from.
juce::Label* textBox(juce::Slider& slider)
{
    // Takes the first Label among the slider's children. The slider keeps ownership, so the
    // pointer must not be deleted or kept past the slider.
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

TEST(MacroMapTexts, PercentTextsAndTypedValues)
{
    struct Shown
    {
        double value;
        const char* text;
    };
    // Rounding comes before the sign: 0.4 becomes 0 and gets no plus, while 99.6 becomes +100.
    for (const auto c : {Shown{0, "0 %"}, Shown{-35, "-35 %"}, Shown{50, "+50 %"},
                         Shown{0.4, "0 %"}, Shown{99.6, "+100 %"}, Shown{-100, "-100 %"}})
        EXPECT_EQ(signedPercentText(c.value), c.text) << c.value;

    struct Typed
    {
        const char* text;
        double value;
    };
    // Characters that are not part of a number are dropped, so "3x5" reads as 35. Text without
    // digits gives 0, including "nan" and "inf", which must not become non-finite values in the
    // map.
    for (const auto c : {Typed{"+35 %", 35}, Typed{"-12%", -12}, Typed{"7.5", 7.5},
                         Typed{"abc", 0}, Typed{"", 0}, Typed{"3x5", 35}, Typed{"nan", 0},
                         Typed{"inf", 0}})
        EXPECT_DOUBLE_EQ(parseSignedPercent(c.text), c.value) << c.text;
}

// The cases agree with min + (max - min) * v^(4^-curve). With curve 1 the exponent is 0.25 and
// lifts the middle, with -1 it is 4 and holds the start down, with 0 the line stays straight. The
// curve does not move the ends: v = 1 with curve 0.5 still gives max, 0.6.
TEST(MacroMapTexts, TheCurveLawBendsTheLineBetweenMinAndMax)
{
    struct Case
    {
        MacroTarget slot;
        float v, change;
    };
    for (const auto c : {Case{{1, 0.0f, 1.0f, 0.0f}, 0.5f, 0.5f},
                         Case{{1, 0.0f, 1.0f, 1.0f}, 0.5f, 0.840896f},  // 0.5^0.25
                         Case{{1, 0.0f, 1.0f, -1.0f}, 0.5f, 0.0625f},   // 0.5^4
                         Case{{1, -0.4f, 0.6f, 0.0f}, 0.0f, -0.4f},
                         Case{{1, -0.4f, 0.6f, 0.5f}, 1.0f, 0.6f},
                         Case{{1, 0.0f, 1.0f, 7.0f}, 0.5f, 0.840896f}}) // curve taken to +1
        EXPECT_NEAR(macroCurveValue(c.slot, c.v), c.change, 1e-5f) << c.slot.curve << " " << c.v;
}

// A menu result is one more than the target it stands for: 1 means no target, 2 means target 1, 9
// means target 8. Zero is left for a dismissed menu, and a number past the list is ignored.
TEST(MacroMapTexts, TheTargetMenuKeepsOrStartsTheRange)
{
    MacroMap map;
    clearMacroMap(map);
    map.slots[1][2] = {5, -0.3f, 0.7f, 0.4f};
    struct Case
    {
        int macro, slot, result;
        MacroTarget expected;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 2, {acidity, 0.0f, 0.5f, 0.0f}, "an empty slot starts at 0 .. +50 %"},
        {1, 2, 9, {8, -0.3f, 0.7f, 0.4f}, "another target keeps the range and curve"},
        {1, 2, 6, {5, -0.3f, 0.7f, 0.4f}, "the same target changes nothing"},
        {1, 2, 1, {0, 0.0f, 0.0f, 0.0f}, "no target clears the slot"},
        {1, 2, 0, {5, -0.3f, 0.7f, 0.4f}, "a dismissed menu"},
        {1, 2, 40, {5, -0.3f, 0.7f, 0.4f}, "no such item"},
    };
    for (const auto& c : cases)
    {
        // The new map is returned and the input stays as it was, so each case starts from the same
        // map whatever the case before it chose.
        const auto next = withMenuTarget(map, c.macro, c.slot, c.result);
        const auto& s = next.slots[c.macro][c.slot];
        EXPECT_EQ(s.target, c.expected.target) << c.why;
        EXPECT_EQ(s.min, c.expected.min) << c.why;
        EXPECT_EQ(s.max, c.expected.max) << c.why;
        EXPECT_EQ(s.curve, c.expected.curve) << c.why;
        // Nothing else moves.
        MacroMap rest = next;
        // With the edited slot put back, any difference that remains is a slot the call should not
        // have touched.
        rest.slots[c.macro][c.slot] = map.slots[c.macro][c.slot];
        EXPECT_TRUE(macroMapsEqual(rest, map)) << c.why;
    }
}

TEST(MacroMapTexts, TheLayoutKeepsItsColumnsAtEveryWidth)
{
    struct Case
    {
        int width, left;
    };
    // The left part is a fifth of the width, at least 200 px but no wider than the panel: 1400 / 5
    // = 280, 900 / 5 = 180 is raised to 200, and at 180 it stays 180.
    for (const auto c : {Case{1400, 280}, Case{1100, 220}, Case{900, 200}, Case{180, 180}})
    {
        const auto l = macroMapLayout(c.width, 300);
        EXPECT_EQ(l.macroButtons[1].getRight(), (c.left / 2) * 2 - 2) << c.width;
        EXPECT_EQ(l.overallCurve.getWidth(), c.left - 4) << c.width;
        // At 180 px the left part takes the whole width and leaves no column for the rows, so
        // their horizontal positions are checked from 900 up.
        if (c.width >= 900)
        {
            EXPECT_GE(l.rows[0].target.getWidth(), 130) << c.width;
            EXPECT_EQ(l.rows[0].number.getX(), c.left + 12) << c.width;
            EXPECT_EQ(l.headers[0].getX(), l.rows[0].target.getX()) << c.width;
            EXPECT_EQ(l.headers[1].getX(), l.rows[0].sliders[0].getX()) << c.width;
            EXPECT_LE(l.rows[0].sliders[2].getRight(), c.width) << c.width;
        }
        for (int j = 0; j < 8; ++j)
        {
            // Rows are 32 px apart from y = 17, so the last one starts at 17 + 7 * 32 = 241 and
            // must still end within the 300 px height.
            EXPECT_EQ(l.rows[static_cast<size_t>(j)].target.getY(), 17 + j * 32) << c.width;
            EXPECT_LE(l.rows[static_cast<size_t>(j)].target.getBottom(), 300);
        }
    }
}

class MacroMapEditors : public PanelTest
{
protected:
    // Returns a reference into the processor's live map, so the value follows later edits. A test
    // that needs the old value has to copy it first.
    const MacroTarget& slot(int macro, int index) const
    {
        return processor->sharedMacroMap.slots[macro][index];
    }
    int undoSteps() const { return processor->undoManager.getUndoDescriptions().size(); }
};

TEST_F(MacroMapEditors, TheTargetMenuGivesAnEmptySlotItsFirstTargetAndNoTargetClearsIt)
{
    onMessageThread([&] {
        tolerateWindowPropertyErrors();
        HostedPanel<MacroMapEditor> host(1100, 300, *processor);
        auto& editor = host.panel;
        ASSERT_EQ(slot(0, 3).target, 0);
        // The editor's sliders are addressed by row, then column: 0 is Min, 1 is Max, 2 is Curve.
        // slot() takes the macro first and the row second.
        EXPECT_FALSE(editor.slider(3, 0).isEnabled()) << "an empty slot cannot be edited";
        EXPECT_EQ(editor.targetButton(3).getButtonText(), "No target");
        EXPECT_EQ(textBox(editor.slider(3, 0))->getText(), "0 %");
        EXPECT_EQ(textBox(editor.slider(0, 1))->getText(), "+45 %");

        // The target button opens the menu; Down, Down, Return picks ACIDITY.
        host.mouse.click(editor.targetButton(3));
        auto* menu = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE(menu, nullptr) << "the target menu is open";
        for (const auto key : {juce::KeyPress::downKey, juce::KeyPress::downKey})
            menu->keyPressed(juce::KeyPress(key));
        menu->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        // The choice arrives through the message loop after the key press. The loop runs in 10 ms
        // slices, at most 40 of them, so a lost answer ends in a failed check after about 400 ms
        // and not in a hang.
        for (int i = 0; i < 40 && slot(0, 3).target == 0; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);

        EXPECT_EQ(slot(0, 3).target, acidity);
        EXPECT_EQ(slot(0, 3).min, 0.0f);
        EXPECT_EQ(slot(0, 3).max, 0.5f);
        EXPECT_EQ(slot(0, 3).curve, 0.0f);
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "FLARE target");
        EXPECT_EQ(editor.targetButton(3).getButtonText(), modTargetName(acidity));
        EXPECT_TRUE(editor.slider(3, 1).isEnabled());
        EXPECT_EQ(editor.slider(3, 1).getValue(), 50.0);

        // Another target on a used slot keeps its range; the same target adds no step.
        const auto used = slot(0, 2);
        editor.menuChosen(2, 0, 6);
        EXPECT_EQ(slot(0, 2).target, 5);
        EXPECT_EQ(slot(0, 2).max, used.max);
        EXPECT_EQ(slot(0, 2).curve, used.curve);
        const int steps = undoSteps();
        editor.menuChosen(2, 0, 6);
        EXPECT_EQ(undoSteps(), steps);

        // No target clears the slot and disables its sliders; the row curve has no dot.
        editor.menuChosen(2, 0, 1);
        EXPECT_EQ(slot(0, 2).target, 0);
        EXPECT_EQ(slot(0, 2).max, 0.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(editor.slider(2, k).isEnabled());
        EXPECT_EQ(editor.rowCurve(2).valueText(), "No target");

        // An answer that comes after another macro was chosen changes nothing.
        host.mouse.click(editor.macroButton(1));
        ASSERT_EQ(editor.getSelectedMacro(), 1);
        // The answer still carries macro 0, for which its menu was opened, while macro 1 is now
        // selected. Taking it would write target 2 into a row that is no longer on display.
        editor.menuChosen(5, 0, 3);
        EXPECT_EQ(slot(0, 5).target, 0);
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(slot(1, 0).target));
        EXPECT_EQ(editor.overall().valueText(), "BURN: 2 / 8");
    });
}

TEST_F(MacroMapEditors, OneSliderDragIsOneUndoStepAndTypedValuesAreReadAsPercent)
{
    onMessageThread([&] {
        HostedPanel<MacroMapEditor> host(1100, 300, *processor);
        auto& editor = host.panel;
        host.mouse.click(editor.macroButton(3));
        ASSERT_EQ(editor.getSelectedMacro(), 3);
        const auto before = slot(3, 0);
        auto& curve = editor.slider(0, 2);
        const float y = curve.getHeight() / 2.0f;
        const float trackRight = static_cast<float>(curve.getWidth() - curve.getTextBoxWidth());
        auto& mouse = host.mouse;
        mouse.move(curve, {4.0f, y});
        mouse.press(curve, {4.0f, y});
        // Eight equal moves end 40 px past the track, so the curve has to stop at its upper limit
        // of 1.
        for (int i = 1; i <= 8; ++i)
            mouse.drag(curve, {4.0f + (trackRight + 40.0f) * i / 8.0f, y});
        mouse.release(curve, {trackRight + 40.0f, y});
        EXPECT_EQ(slot(3, 0).curve, 1.0f);
        EXPECT_EQ(undoSteps(), 1) << "the whole drag";
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "SWIRL macro");
        processor->undoManager.undo();
        EXPECT_EQ(slot(3, 0).curve, before.curve);
        editor.tick();
        EXPECT_EQ(curve.getValue(), juce::roundToInt(100.0f * before.curve));

        // A value typed into the Min box: "+35 %" is 0.35, letters are 0.
        for (const auto& typed : {std::pair<const char*, float>{"+35 %", 0.35f}, {"abc", 0.0f}})
        {
            auto* box = textBox(editor.slider(0, 0));
            ASSERT_NE(box, nullptr);
            // Opens the label's editor, sets its text without a notification and closes it with
            // false, which means the text is not discarded. The closing is what commits the value.
            box->showEditor();
            ASSERT_NE(box->getCurrentTextEditor(), nullptr);
            box->getCurrentTextEditor()->setText(typed.first, false);
            box->hideEditor(false);
            EXPECT_FLOAT_EQ(slot(3, 0).min, typed.second) << typed.first;
        }
        // The undo above emptied the history again, so the two typed values account for both
        // steps.
        EXPECT_EQ(undoSteps(), 2) << "one step each";
    });
}

TEST_F(MacroMapEditors, ResetAndChangesMadeElsewhere)
{
    onMessageThread([&] {
        HostedPanel<MacroMapEditor> host(1100, 300, *processor);
        auto& editor = host.panel;
        MacroMap defaults;
        setDefaultMacroMap(defaults);
        MacroMap changed = processor->sharedMacroMap;
        changed.slots[0][0] = {7, -0.5f, 0.5f, -0.2f};
        changed.slots[0][6] = {9, 0.1f, 0.2f, 0.0f};
        changed.slots[2][0].max = -0.9f;
        processor->setMacroMap(changed, "Elsewhere", true);

        // Not shown before the tick, shown after it.
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(1));
        editor.tick();
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(7));
        EXPECT_EQ(editor.slider(0, 0).getValue(), -50.0);
        EXPECT_EQ(editor.slider(6, 1).getValue(), 20.0);
        EXPECT_EQ(undoSteps(), 1) << "showing it records nothing";

        // No macro button was pressed in this test, so this resets the first macro, FLARE.
        editor.resetMacro();
        EXPECT_EQ(processor->undoManager.getUndoDescription(), "Reset FLARE");
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(slot(0, j).target, defaults.slots[0][j].target) << j;
        EXPECT_EQ(slot(2, 0).max, -0.9f) << "only the selected macro";
        // No tick is needed here, as the editor updates its rows after its own edits.
        EXPECT_EQ(editor.targetButton(6).getButtonText(), "No target");

        // The first undo takes back the reset and the second the outside change, so target 7
        // returns before target 1.
        processor->undoManager.undo(); // as the host's or the keyboard's undo does
        editor.tick();
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(7));
        processor->undoManager.undo();
        editor.tick();
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(1));

        // A hidden editor leaves its rows alone until it is shown and refreshed.
        editor.setVisible(false);
        // The redo puts target 7 back in the map while the hidden row keeps showing target 1.
        processor->undoManager.redo();
        editor.tick();
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(1));
        editor.setVisible(true);
        editor.refresh();
        EXPECT_EQ(editor.targetButton(0).getButtonText(), modTargetName(7));
    });
}

TEST_F(MacroMapEditors, SnapshotsInBothSkinsAndThreeLanguages)
{
    onMessageThread([&] {
        setParameter(*processor, "snd.macro1", 40.0f);
        MacroMap map = processor->sharedMacroMap;
        map.slots[0][3] = {12, -0.6f, 0.9f, -0.7f};
        processor->setMacroMap(map, "Setup", true);
        for (const int skin : {0, 1})
            for (const char* language : {"en", "ru", "es"})
            {
                useLanguageAndSkin(language, skin);
                // At 820 px a fifth of the width is 164, so this size also covers the left part at
                // its 200 px minimum.
                for (const int width : {1100, 820})
                {
                    HostedPanel<MacroMapEditor> host(width, 300, *processor);
                    host.panel.tick();
                    const auto image = host.render();
                    writeSnapshot(image, "macro-map-" + juce::String(width) + "-skin" +
                                             juce::String(skin) + "-" + language);
                    // The live value's dot sits on the overall curve; the rows' texts fit.
                    EXPECT_GT(pixelsNear(image, host.panel.overall().getBounds(),
                                         palette::accentMotion, 60),
                              100)
                        << skin << language;
                    for (int j = 0; j < 8; ++j)
                        EXPECT_TRUE(host.textFits(host.panel.targetButton(j))) << language;
                }
            }
        // The setting belongs to no object in this test and would carry over to the tests that
        // follow.
        useLanguageAndSkin("en", 0);
    });
}

} // namespace
} // namespace voskar::test
