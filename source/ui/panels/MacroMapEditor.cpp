/*
 * Edits which targets each macro moves and draws the resulting curves. The processor's shared map
 * is the master: an edit copies it, changes the copy and hands it to commit(), which stores it
 * with an undo name and reads the result back into mapCopy. The curves draw from mapCopy, and
 * tick() compares it with the shared map to notice changes made elsewhere, such as an undo. The
 * selected macro decides which slots the rows show, so a change of selection has to be followed by
 * refresh().
 */
#include "ui/panels/MacroMapEditor.h"

#include "core/VoskarAudioProcessor.h"
#include "engine/ModTargets.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

namespace
{

// Buttons under one parent with the same nonzero id switch each other off.
constexpr int macroRadioGroup = 19777;

// A slot whose target lies outside 1 to macroTargetCount counts as empty: its sliders are disabled
// and the overall curve leaves it out.
bool isValid(const MacroTarget& slot)
{
    return slot.target >= 1 && slot.target <= macroTargetCount;
}

const char* const sliderTooltips[3] = {
    "Min: the change of the target with the macro at 0 %, -100 ... +100 %",
    "Max: the change of the target with the macro at 100 %, -100 ... +100 %",
    "Curve: -100 % starts slowly, 0 is straight, +100 % starts fast",
};

const char* const sliderNames[3] = {" Min", " Max", " Curve"};

// The order min, max, curve must match sliderNames, sliderTooltips and the values array in
// refresh(). The reference points into the slot, so assigning to it changes the map that holds it.
float& field(MacroTarget& slot, int k)
{
    return k == 0 ? slot.min : k == 1 ? slot.max : slot.curve;
}

} // namespace

juce::String macroName(int macro)
{
    static const char* const names[macroCount] = {"FLARE", "BURN", "LINGER", "SWIRL"};
    return names[juce::jlimit(0, macroCount - 1, macro)];
}

// Rounds before choosing the sign, so 0.4 reads "0 %" and not "+0 %". A value that is not finite
// reads as 0.
juce::String signedPercentText(double value)
{
    const int n = std::isfinite(value) ? juce::roundToInt(value) : 0;
    return (n > 0 ? "+" : "") + juce::String(n) + " %";
}

// Drops the unit and spaces before parsing, so the slider's own text "+50 %" reads back as 50.
// Text without digits gives 0.
double parseSignedPercent(const juce::String& text)
{
    const double v = text.retainCharacters("+-0123456789.").getDoubleValue();
    return std::isfinite(v) ? v : 0.0;
}

// Bends the way from min to max with the exponent 2^(-2k): 4 at curve -1, 1 at 0 and 0.25 at +1.
// With min 0 and max 1, v = 0.5 gives 0.0625, 0.5 and about 0.84. The ends stay at min and max
// whatever the curve, and min may be larger than max, which makes the curve fall.
float macroCurveValue(const MacroTarget& slot, float v)
{
    const float k = juce::jlimit(-1.0f, 1.0f, slot.curve);
    return slot.min + (slot.max - slot.min) * std::pow(juce::jlimit(0.0f, 1.0f, v),
                                                       std::pow(2.0f, -2.0f * k));
}

// Applies a menu result to a copy and leaves the given map alone. Item ids are one above the
// target number, because a popup menu reports 0 when it is dismissed: 1 clears the slot and 5
// picks target 4.
MacroMap withMenuTarget(const MacroMap& map, int macro, int slotIndex, int result)
{
    MacroMap next = map;
    auto& slot = next.slots[juce::jlimit(0, macroCount - 1, macro)]
                           [juce::jlimit(0, macroSlotCount - 1, slotIndex)];
    const int current = slot.target;
    // A dismissed menu, an unknown id or the target already set returns an equal map, which
    // commit() then does not store.
    if (result < 1 || result > macroTargetCount + 1 || result == current + 1)
        return next;
    if (result == 1)
    {
        slot = MacroTarget{};
        return next;
    }
    // Must be read before the target is overwritten, as the slot would look filled afterwards.
    const bool wasValid = isValid(slot);
    slot.target = result - 1;
    // A slot that was empty starts with a straight 0 to +50 % range, so the new target responds to
    // the macro. Swapping one target for another keeps the range and curve already set.
    if (!wasValid)
    {
        slot.min = 0.0f;
        slot.max = 0.5f;
        slot.curve = 0.0f;
    }
    return next;
}

// Puts the macro buttons and overall curve in a left column and the slot rows in the rest. For W =
// 1200 and H = 300 the column is 240 wide, the rows start at x = 252 with a width of 948, and each
// slider column gets 210. The limits with jmin and jmax keep sizes from going negative in a small
// window.
MacroMapLayout macroMapLayout(int W, int H)
{
    MacroMapLayout l;
    const int L = juce::jmin(W, juce::jlimit(200, 280, W / 5));
    const int T = juce::jmin(H, 64);
    // A grid of two columns: button 3 sits at column 1, row 1, which is (122, 34) in a 240 by 64
    // block.
    for (int i = 0; i < macroCount; ++i)
        l.macroButtons[static_cast<size_t>(i)] = {(i % 2) * (L / 2) + 2, (i / 2) * (T / 2) + 2,
                                                  juce::jmax(0, L / 2 - 4),
                                                  juce::jmax(0, T / 2 - 4)};
    const int g = juce::jmin(6, H - T);
    l.overallCurve = {2, T + g, juce::jmax(0, L - 4), juce::jmax(0, H - T - g)};

    const int gap = juce::jmin(W - L, 12);
    const int x0 = L + gap;
    const int R = W - L - gap;
    const int h = juce::jmin(H, 16);
    const int m = juce::jlimit(48, 90, R / 12);
    const int o = juce::jlimit(130, 210, R / 5);
    const int t = R - m - o - 50;
    const int u = juce::jmax(0, t / 3);
    l.textBoxWidth = juce::jlimit(46, 60, t / 9);

    juce::Rectangle<int> header(x0, 0, R, h);
    // Skips the number (18), the small curve (m) and the two gaps of 8 around it, so the first
    // title starts exactly above the target buttons. These widths must change together with the
    // row cuts below.
    header.removeFromLeft(m + 34);
    l.headers[0] = header.removeFromLeft(o);
    for (int i = 1; i < 4; ++i)
    {
        header.removeFromLeft(8);
        l.headers[static_cast<size_t>(i)] = header.removeFromLeft(u);
    }

    // The row pitch, at most 32. The row itself is 2 pixels lower, which leaves the gap to the
    // next: H = 200 gives a pitch of 23 and rows of 21.
    const int q = juce::jmin((H - h) / 8, 32);
    const int k = juce::jmax(0, q - 2);
    l.textBoxHeight = k;
    for (int j = 0; j < macroSlotCount; ++j)
    {
        const int y = h + 1 + j * q;
        // A row that would pass the bottom edge is shortened, down to nothing.
        juce::Rectangle<int> row(x0, y, R, juce::jlimit(0, k, H - y));
        auto& r = l.rows[static_cast<size_t>(j)];
        r.number = row.removeFromLeft(18);
        row.removeFromLeft(8);
        const auto curve = row.removeFromLeft(m);
        r.curve = {curve.getX(), y + 1, curve.getWidth(), juce::jmax(0, row.getHeight() - 2)};
        row.removeFromLeft(8);
        r.target = row.removeFromLeft(o);
        for (int s = 0; s < 3; ++s)
        {
            row.removeFromLeft(8);
            r.sliders[static_cast<size_t>(s)] = row.removeFromLeft(u);
        }
    }
    return l;
}

// A slot of -1 makes this the overall curve of the selected macro; 0 and up make it the small
// curve of one row.
MacroMapEditor::Curve::Curve(MacroMapEditor& e, int s)
    : editor(e)
    , slot(s)
{
    // The curve is display only, so clicks go through to whatever lies behind it.
    setInterceptsMouseClicks(false, false);
}

// Puts the drawing into words for screen readers. The overall curve tells how many slots have a
// target; a row tells its target and range, for instance "0 % ... +50 %" for min 0 and max 0.5.
juce::String MacroMapEditor::Curve::valueText() const
{
    const auto& slots = editor.mapCopy.slots[editor.selectedMacro];
    if (slot < 0)
    {
        int valid = 0;
        for (const auto& s : slots)
            valid += isValid(s) ? 1 : 0;
        return macroName(editor.selectedMacro) + ": " + juce::String(valid) + " / 8";
    }
    const auto& s = slots[slot];
    if (!isValid(s))
        return tr("No target");
    return juce::String(modTargetName(s.target)) + " " + signedPercentText(100.0 * s.min) +
           " ... " + signedPercentText(100.0 * s.max);
}

// Draws from the editor's mapCopy and the live macro value, so the owner has to repaint it when
// either changes. Later strokes cover earlier ones, which fixes the order: background, guide
// lines, curve, then the dot.
void MacroMapEditor::Curve::paint(juce::Graphics& g)
{
    const bool all = slot < 0;
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float corner = all ? 10.0f : 5.0f;
    g.setColour(palette::shade);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, corner);
    g.setColour(palette::hairline.withMultipliedAlpha(0.6f));
    g.drawRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, corner, 1.0f);

    const float insetX = all ? 10.0f : 4.0f, insetY = all ? 6.0f : 3.0f;
    juce::Rectangle<float> plot(insetX, insetY, juce::jmax(0.0f, w - 2.0f * insetX),
                                juce::jmax(0.0f, h - 2.0f * insetY));
    const int macro = editor.selectedMacro;
    const float now = editor.macroValue(macro);

    if (all)
    {
        // Two text lines share up to 30 pixels, 14 for the heading and the rest for the value.
        // Each cut is capped by the height that remains, and the curve area is what is left below.
        auto block = plot.removeFromTop(juce::jmin(plot.getHeight(), 30.0f));
        const auto first = block.removeFromTop(juce::jmin(block.getHeight(), 14.0f));
        const auto heading = tr("Every target of the macro");
        g.setColour(palette::textDim);
        g.setFont(fitFont(heading, plot.getWidth(), 11.0f, false, 8.0f));
        g.drawText(heading, first, juce::Justification::centredLeft, true);
        const auto value = macroName(macro) + "  " + juce::String(juce::roundToInt(100.0f * now)) + " %";
        g.setColour(palette::text);
        g.setFont(fitFont(value, plot.getWidth(), 11.0f, true, 8.0f));
        g.drawText(value, block, juce::Justification::centredLeft, true);
        plot.removeFromTop(juce::jmin(plot.getHeight(), 4.0f));
        g.setColour(palette::hairline.withMultipliedAlpha(0.35f));
        // Marks 25, 50 and 75 % of the macro's travel, rounded to whole pixels to keep the lines
        // sharp.
        for (int i = 1; i <= 3; ++i)
            g.fillRect(static_cast<float>(juce::roundToInt(plot.getX() + i * plot.getWidth() / 4)),
                       plot.getY(), 1.0f, plot.getHeight());
    }
    // The middle of the plot is a change of 0, since the vertical axis runs from -1 to +1.
    g.setColour(palette::hairline.withMultipliedAlpha(0.5f));
    g.fillRect(plot.getX(), static_cast<float>(juce::roundToInt(plot.getCentreY())),
               plot.getWidth(), 1.0f);

    // Maps -1 to the bottom and +1 to the top. In a plot 100 high, 0.5 lies 75 above the bottom.
    const auto yFor = [plot](float c) {
        return plot.getBottom() - (juce::jlimit(-1.0f, 1.0f, c) + 1.0f) / 2.0f * plot.getHeight();
    };
    for (int i = 0; i < macroSlotCount; ++i)
    {
        // A row's curve draws its own slot even without a target; the overall curve draws just the
        // filled ones.
        if (!all && i != slot)
            continue;
        const auto& s = editor.mapCopy.slots[macro][i];
        const bool valid = isValid(s);
        if (all && !valid)
            continue;
        juce::Path path;
        // The 49 points include v = 0 and v = 1 exactly, so the line begins at min and ends at
        // max.
        for (int j = 0; j <= 48; ++j)
        {
            const float v = j / 48.0f;
            const juce::Point<float> p(plot.getX() + plot.getWidth() * v, yFor(macroCurveValue(s, v)));
            if (j == 0)
                path.startNewSubPath(p);
            else
                path.lineTo(p);
        }
        // An empty slot gets a faint line and no dot, since the macro moves nothing through it.
        if (!valid)
        {
            g.setColour(palette::textFaint);
            g.strokePath(path, juce::PathStrokeType(1.5f));
            continue;
        }
        // The wide translucent stroke goes down first as a glow, with the thin solid line on top.
        g.setColour(editor.bright.withAlpha(juce::uint8(0x40)));
        g.strokePath(path, juce::PathStrokeType(all ? 5.0f : 4.0f));
        g.setColour(editor.bright);
        g.strokePath(path, juce::PathStrokeType(all ? 2.0f : 1.5f));
        const float d = all ? 7.0f : 5.0f;
        g.setColour(palette::text);
        g.fillEllipse(juce::Rectangle<float>(d, d).withCentre(
            {plot.getX() + plot.getWidth() * now, yFor(macroCurveValue(s, now))}));
    }
}

namespace
{

// Asks the curve for its text at each query, so nothing here can go stale. It keeps a plain
// reference, which holds because the component owns its accessibility handler and with it this
// object.
class CurveValue : public juce::AccessibilityTextValueInterface
{
public:
    explicit CurveValue(MacroMapEditor::Curve& c)
        : curve(c)
    {
    }
    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return curve.valueText(); }
    void setValueAsString(const juce::String&) override {}

private:
    MacroMapEditor::Curve& curve;
};

} // namespace

std::unique_ptr<juce::AccessibilityHandler> MacroMapEditor::Curve::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::image, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::make_unique<CurveValue>(*this)});
}

MacroMapEditor::MacroMapEditor(VoskarAudioProcessor& p)
    : processor(p)
    , bright(palette::accentMotion)
{
    setTitle("MACROS");
    setDescription(tr("MACROS: what FLARE, BURN, LINGER and SWIRL move"));
    clearMacroMap(mapCopy);
    mapCopy = processor.sharedMacroMap;

    for (int i = 0; i < macroCount; ++i)
    {
        auto b = std::make_unique<juce::TextButton>(macroName(i));
        b->setClickingTogglesState(true);
        b->setRadioGroupId(macroRadioGroup);
        b->setTooltip(tr("Choose the macro to edit: FLARE, BURN, LINGER or SWIRL"));
        b->setTitle("MACROS " + macroName(i));
        setAccent(*b, bright);
        b->onClick = [this, i] {
            auto& button = *macroButtons[static_cast<size_t>(i)];
            // onClick can also run for the button that the radio group switches off. Without this
            // test, that button would select its own macro again.
            if (!button.getToggleState())
                return;
            selectedMacro = juce::jlimit(0, macroCount - 1, i);
            button.setToggleState(true, juce::dontSendNotification);
            refresh();
        };
        addAndMakeVisible(*b);
        macroButtons[static_cast<size_t>(i)] = std::move(b);
    }
    // Without a notification, because onClick would call refresh() while the rows still have no
    // controls.
    macroButtons[0]->setToggleState(true, juce::dontSendNotification);

    overallCurve = std::make_unique<Curve>(*this, -1);
    overallCurve->setTitle("MACROS Curves");
    addAndMakeVisible(*overallCurve);

    for (int j = 0; j < macroSlotCount; ++j)
    {
        auto& row = rows[static_cast<size_t>(j)];
        row.number = std::make_unique<juce::Label>(juce::String(), juce::String(j + 1));
        row.number->setJustificationType(juce::Justification::centred);
        row.number->setColour(juce::Label::textColourId, palette::textDim);
        row.number->setFont(interfaceFont("Segoe UI Semibold", 12.0f));
        addAndMakeVisible(*row.number);

        row.curve = std::make_unique<Curve>(*this, j);
        addAndMakeVisible(*row.curve);

        row.target = std::make_unique<juce::TextButton>();
        row.target->setTooltip(tr("Target of this macro slot"));
        setAccent(*row.target, bright);
        row.target->onClick = [this, j] { chooseTarget(j); };
        addAndMakeVisible(*row.target);

        for (int k = 0; k < 3; ++k)
        {
            auto s = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal,
                                                    juce::Slider::TextBoxRight);
            // Sliders work in whole percent, while the map stores fractions: 50 here is 0.5 in the
            // slot.
            s->setRange(-100.0, 100.0, 1.0);
            s->setDoubleClickReturnValue(true, 0.0);
            s->textFromValueFunction = [](double v) { return signedPercentText(v); };
            s->valueFromTextFunction = [](const juce::String& text) {
                return parseSignedPercent(text);
            };
            s->setTooltip(tr(sliderTooltips[k]));
            s->setColour(juce::Slider::trackColourId, bright.withAlpha(juce::uint8(0x99)));
            s->setColour(juce::Slider::thumbColourId, bright);
            s->setColour(juce::Slider::textBoxTextColourId, palette::text);
            s->setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
            // The two flags let sliderChanged() join the changes of one drag into a single undo
            // step. Both ends clear dragTransactionOpen so that the next drag starts a new one.
            s->onDragStart = [this] {
                sliderDragging = true;
                dragTransactionOpen = false;
            };
            s->onDragEnd = [this] {
                sliderDragging = false;
                dragTransactionOpen = false;
            };
            s->onValueChange = [this, j, k] { sliderChanged(j, k); };
            addAndMakeVisible(*s);
            row.sliders[static_cast<size_t>(k)] = std::move(s);
        }
    }
    // Has to come last, as it fills controls that the loops above create.
    refresh();
}

MacroMapEditor::~MacroMapEditor() = default;

// The parameter runs from 0 to 100 and its id counts from 1, so macro 0 reads "snd.macro1", and 25
// becomes 0.25. A missing parameter or a value that is not finite counts as 0.
float MacroMapEditor::macroValue(int macro) const
{
    const auto* raw = processor.parameters.getRawParameterValue(
        "snd.macro" + juce::String(juce::jlimit(0, macroCount - 1, macro) + 1));
    const float v = raw != nullptr ? raw->load() / 100.0f : 0.0f;
    return std::isfinite(v) ? juce::jlimit(0.0f, 1.0f, v) : 0.0f;
}

// Loads the shared map again and rewrites the rows for the selected macro. Needed whenever the
// selection or a target changes, because commit() only repaints the curves.
void MacroMapEditor::refresh()
{
    mapCopy = processor.sharedMacroMap;
    for (int j = 0; j < macroSlotCount; ++j)
    {
        auto& row = rows[static_cast<size_t>(j)];
        const auto& s = mapCopy.slots[selectedMacro][j];
        const bool valid = isValid(s);
        const auto prefix = macroName(selectedMacro) + " Slot " + juce::String(j + 1);
        row.target->setButtonText(valid ? juce::String(modTargetName(s.target)) : tr("No target"));
        row.target->setColour(juce::TextButton::textColourOffId,
                              valid ? palette::text : palette::textFaint);
        row.target->setTitle(prefix + " Target");
        row.curve->setTitle(prefix + " Curve");
        const float values[3] = {s.min, s.max, s.curve};
        for (int k = 0; k < 3; ++k)
        {
            auto& slider = *row.sliders[static_cast<size_t>(k)];
            // Without a notification, since sliderChanged() would otherwise write the rounded
            // value back: a stored 0.333 shows as 33 and must stay 0.333 until the user moves the
            // slider.
            slider.setValue(juce::roundToInt(100.0f * values[k]), juce::dontSendNotification);
            slider.updateText(); // an unchanged value would keep the box's text from before
            slider.setTitle(prefix + sliderNames[k]);
            slider.setEnabled(valid);
        }
        row.curve->repaint();
    }
    overallCurve->repaint();
}

// The one place where this editor stores a map. With newTransaction false the change joins the
// undo step already open.
void MacroMapEditor::commit(const MacroMap& map, const juce::String& undoName, bool newTransaction)
{
    // An unchanged map is not stored, so it leaves no empty undo step.
    if (!macroMapsEqual(map, processor.sharedMacroMap))
        processor.setMacroMap(map, undoName, newTransaction);
    // Taking over the stored result here keeps tick() from treating the editor's own edit as a
    // foreign change and refreshing the controls in the middle of a drag.
    mapCopy = processor.sharedMacroMap;
    for (auto& row : rows)
        row.curve->repaint();
    overallCurve->repaint();
}

// Starts from the shared map rather than mapCopy, so a change made elsewhere since the last tick
// is kept and only this one field is replaced.
void MacroMapEditor::sliderChanged(int row, int k)
{
    MacroMap map = processor.sharedMacroMap;
    const double typed = rows[static_cast<size_t>(row)].sliders[static_cast<size_t>(k)]->getValue();
    const float value = std::isfinite(typed) ? juce::jlimit(-1.0f, 1.0f, static_cast<float>(typed / 100.0)) : 0.0f;
    field(map.slots[selectedMacro][row], k) = value;
    // The first change of a drag opens an undo step and the following ones join it. A change
    // outside a drag, such as a typed number, gets a step of its own.
    bool newTransaction = true;
    if (sliderDragging && dragTransactionOpen)
        newTransaction = false;
    else if (sliderDragging)
        dragTransactionOpen = true;
    commit(map, macroName(selectedMacro) + " macro", newTransaction);
}

void MacroMapEditor::chooseTarget(int slot)
{
    slot = juce::jlimit(0, macroSlotCount - 1, slot);
    const int current = mapCopy.slots[selectedMacro][slot].target;
    juce::PopupMenu menu;
    // Ticked for a slot with an out-of-range target too, which matches how the row shows it.
    menu.addItem(1, tr("No target"), true, !isValid(mapCopy.slots[selectedMacro][slot]));
    for (int i = 1; i <= macroTargetCount; ++i)
        menu.addItem(i + 1, modTargetName(i), true, current == i);
    // The menu answers later, and the editor may be gone by then; the safe pointer turns null in
    // that case. The macro is captured by value so that menuChosen() can see whether the selection
    // has moved on.
    juce::Component::SafePointer<MacroMapEditor> safe(this);
    const int macro = selectedMacro;
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(
                           rows[static_cast<size_t>(slot)].target.get()),
                       [safe, slot, macro](int result) {
                           if (safe != nullptr)
                               safe->menuChosen(slot, macro, result);
                       });
}

void MacroMapEditor::menuChosen(int slot, int macro, int result)
{
    // Drops a dismissed menu, and a choice made for a macro that is no longer the one shown.
    if (result == 0 || macro != selectedMacro)
        return;
    commit(withMenuTarget(processor.sharedMacroMap, macro, slot, result),
           macroName(macro) + " target", true);
    // The target button, slider values and enabled state change as well, and commit() does not
    // touch those.
    refresh();
}

// Replaces only the selected macro's slots with their defaults, as one undo step; the other macros
// keep theirs.
void MacroMapEditor::resetMacro()
{
    MacroMap defaults;
    setDefaultMacroMap(defaults);
    MacroMap map = processor.sharedMacroMap;
    for (int j = 0; j < macroSlotCount; ++j)
        map.slots[selectedMacro][j] = defaults.slots[selectedMacro][j];
    commit(map, "Reset " + macroName(selectedMacro), true);
    refresh();
}

void MacroMapEditor::tick()
{
    // A hidden editor does no work. The comparisons below catch up on the first tick after it is
    // shown again.
    if (!isVisible())
        return;
    if (!macroMapsEqual(processor.sharedMacroMap, mapCopy))
        refresh();
    const float v = macroValue(selectedMacro);
    // The last value is updated only together with a repaint, so a slow drift adds up until it
    // passes 0.01 % of the travel and is drawn.
    if (std::abs(v - lastMacroValue) > 1e-4f)
    {
        lastMacroValue = v;
        overallCurve->repaint();
        for (auto& row : rows)
            row.curve->repaint();
    }
}

void MacroMapEditor::resized()
{
    const auto l = macroMapLayout(getWidth(), getHeight());
    for (size_t i = 0; i < macroButtons.size(); ++i)
        macroButtons[i]->setBounds(l.macroButtons[i]);
    overallCurve->setBounds(l.overallCurve);
    // Kept for paint(), which draws the column titles directly instead of using child components.
    headers = l.headers;
    for (size_t j = 0; j < rows.size(); ++j)
    {
        auto& row = rows[j];
        const auto& r = l.rows[j];
        row.number->setBounds(r.number);
        row.curve->setBounds(r.curve);
        row.target->setBounds(r.target);
        for (size_t k = 0; k < 3; ++k)
        {
            row.sliders[k]->setBounds(r.sliders[k]);
            // The text box is sized with the layout so that it fits the row height; false leaves
            // it editable.
            row.sliders[k]->setTextBoxStyle(juce::Slider::TextBoxRight, false, l.textBoxWidth,
                                            l.textBoxHeight);
        }
    }
}

// The titles follow the order of the header rectangles: the target column first, then the three
// sliders. Each gets its own font size, as the columns differ in width.
void MacroMapEditor::paint(juce::Graphics& g)
{
    static const char* const titles[4] = {"TARGET", "MIN", "MAX", "CURVE"};
    g.setColour(palette::textDim);
    for (size_t i = 0; i < headers.size(); ++i)
    {
        g.setFont(fitFont(titles[i], static_cast<float>(headers[i].getWidth()), 11.0f, false, 8.0f));
        g.drawText(titles[i], headers[i], juce::Justification::centredLeft, true);
    }
}

} // namespace voskar
