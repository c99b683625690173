#pragma once

// Edits what the four macros move: per macro eight slots of target, minimum, maximum and
// curve, shown one macro at a time with a picture of every curve. Every change is an undoable
// macro-map edit; a slider drag is one step. Message thread only.

#include "engine/MacroMap.h"
#include "ui/toolkit/Animated.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace voskar
{

class VoskarAudioProcessor;

// "FLARE", "BURN", "LINGER", "SWIRL"; the index is taken to 0..3.
juce::String macroName(int macro);

// "+50 %", "0 %", "-35 %".
juce::String signedPercentText(double value);

// What a typed slider value reads as: only "+-0123456789." count; anything else gives 0.
double parseSignedPercent(const juce::String& text);

// The change a slot makes at macro value v (0..1), unclamped.
float macroCurveValue(const MacroTarget& slot, float v);

// The map after the target menu answered `result` (1 none, i + 1 target i) for a slot: a slot
// given its first target starts at 0 .. +50 % with a straight curve; another target keeps the
// slot's range and curve; "none" clears it.
MacroMap withMenuTarget(const MacroMap& map, int macro, int slot, int result);

struct MacroMapLayout
{
    std::array<juce::Rectangle<int>, 4> macroButtons;
    juce::Rectangle<int> overallCurve;
    std::array<juce::Rectangle<int>, 4> headers; // TARGET, MIN, MAX, CURVE
    struct Row
    {
        juce::Rectangle<int> number, curve, target;
        std::array<juce::Rectangle<int>, 3> sliders;
    };
    std::array<Row, macroSlotCount> rows;
    int textBoxWidth = 46, textBoxHeight = 0;
};

MacroMapLayout macroMapLayout(int width, int height);

class MacroMapEditor : public juce::Component, public Animated
{
public:
    class Curve : public juce::Component
    {
    public:
        Curve(MacroMapEditor& editor, int slot);
        void paint(juce::Graphics&) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
        juce::String valueText() const;

    private:
        MacroMapEditor& editor;
        const int slot; // -1: every target of the selected macro
    };

    explicit MacroMapEditor(VoskarAudioProcessor& processor);
    ~MacroMapEditor() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void tick() override;

    // Reloads the processor's map; the holder calls it when the macros view is shown.
    void refresh();
    // The selected macro's eight slots back to the factory routes (one undo step).
    void resetMacro();
    void chooseTarget(int slot);
    void commit(const MacroMap& map, const juce::String& undoName, bool newTransaction);
    float macroValue(int macro) const;

    int getSelectedMacro() const { return selectedMacro; }
    const MacroMap& getMapCopy() const { return mapCopy; }
    juce::TextButton& macroButton(int macro) { return *macroButtons[static_cast<size_t>(macro)]; }
    juce::TextButton& targetButton(int row) { return *rows[static_cast<size_t>(row)].target; }
    juce::Slider& slider(int row, int k) { return *rows[static_cast<size_t>(row)].sliders[static_cast<size_t>(k)]; }
    Curve& rowCurve(int row) { return *rows[static_cast<size_t>(row)].curve; }
    Curve& overall() { return *overallCurve; }
    // The menu's answer for a slot, as the target menu hands it over.
    void menuChosen(int slot, int macro, int result);

private:
    void sliderChanged(int row, int k);

    struct Row
    {
        std::unique_ptr<juce::Label> number;
        std::unique_ptr<Curve> curve;
        std::unique_ptr<juce::TextButton> target;
        std::array<std::unique_ptr<juce::Slider>, 3> sliders;
    };

    VoskarAudioProcessor& processor;
    int selectedMacro = 0;
    MacroMap mapCopy{};
    bool sliderDragging = false;
    bool dragTransactionOpen = false;
    float lastMacroValue = -1.0f;
    std::array<std::unique_ptr<juce::TextButton>, 4> macroButtons;
    std::unique_ptr<Curve> overallCurve;
    std::array<Row, macroSlotCount> rows;
    std::array<juce::Rectangle<int>, 4> headers;
    juce::Colour bright;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MacroMapEditor)
};

} // namespace voskar
