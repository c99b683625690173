/*
 * Presents one parameter's values as clickable plates and writes the picked value back through the
 * host. The parameter itself holds the selection: painting, keys and accessibility ask
 * selectedIndex, which reads it afresh, and select is the path by which user input changes it.
 * Parameter callbacks do no drawing but queue a repaint, so automation and undo show up the same
 * way as clicks. One pure layout function gives the cells for both painting and hit testing, which
 * keeps the two in agreement.
 */
#include "ui/toolkit/ChipRow.h"

#include "platform/TextCase.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

juce::Rectangle<float> chipCell(int index, int count, float width, float height, int labelWidth,
                                int columns)
{
    // A label wider than the row takes the whole width, which leaves cells of zero width rather
    // than negative ones.
    const float labelArea = juce::jmin(width, static_cast<float>(labelWidth));
    const float avail = width - labelArea;
    const int cols = columns > 0 ? columns : juce::jmax(1, count);
    // Rounds up so that a part-filled last row still gets its height. With 7 chips in 3 columns,
    // 340 by 60 and a label of 40, there are 3 rows and cells of 100 by 20, and chip 5 lands at x
    // 240, y 20. Without chips this is 0, hence the guard in the division below.
    const int rows = (count + cols - 1) / cols;
    const float rowHeight = height / static_cast<float>(juce::jmax(1, rows));
    const float cellWidth = avail / static_cast<float>(cols);
    return {static_cast<float>(index % cols) * cellWidth + labelArea,
            static_cast<float>(index / cols) * rowHeight, cellWidth, rowHeight};
}

float chipTextRoom(float cellWidth)
{
    // The plate is 4 narrower than its cell, its text area 16 narrower than the plate, and the
    // dot takes up to 10 of that.
    const float inner = juce::jmax(0.0f, cellWidth - 4.0f - 16.0f);
    return inner - juce::jmin(inner, 10.0f);
}

// Expects the text after translation and upper-casing, as paint passes it, because both change its
// width.
juce::Font chipTextFont(const juce::String& shownText, float room)
{
    return narrowedToFit(fitFont(shownText, room, 12.0f, true, 8.0f), shownText, room);
}

juce::String chipDisplayText(const juce::String& text)
{
    // The match is case-sensitive, and so is the test for a leading "x", which leaves texts such
    // as "x2" untranslated.
    static const juce::StringArray ownNames{"Seq", "Arp", "Ext", "Saw", "Pulse", "HAZARD"};
    const bool keep = ownNames.contains(text) || text.startsWith("x");
    return platform::upperCaseText(keep ? text : tr(text));
}

// An unknown id stops only a debug build; afterwards the methods that use the parameter check it
// for null, and the row shows its first chip. A parameter that is not a choice gets the two chips
// Off and On, whose indices match its values 0 and 1.
ChipRow::ChipRow(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                 juce::Colour accentColour, const juce::String& tooltip)
    : parameter(state.getParameter(parameterId))
    , undoManager(state.undoManager)
    , accent(accentColour)
{
    getProperties().set("parameterId", parameterId); // what a walk of the interface finds
    jassert(parameter != nullptr);
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(parameter))
        choices = choice->choices;
    else
        choices = {"Off", "On"};
    if (parameter != nullptr)
        setTitle(parameter->getName(64));
    setDescription(tooltip);
    setHelpText(tooltip);
    setTooltip(tooltip);
    setWantsKeyboardFocus(true);
    if (parameter != nullptr)
        parameter->addListener(this);
}

ChipRow::~ChipRow()
{
    if (parameter != nullptr)
        parameter->removeListener(this);
    if (extraParameter != nullptr)
        extraParameter->removeListener(this);
    // Comes after both listeners are removed, so that no callback can queue another update for a
    // row that is being destroyed.
    cancelPendingUpdate();
}

void ChipRow::addExtraChip(juce::RangedAudioParameter* extra, const juce::String& text)
{
    if (extraParameter != nullptr)
        extraParameter->removeListener(this);
    extraParameter = extra;
    if (extra != nullptr)
        getProperties().set("extraParameterId", extra->getParameterID());
    // The extra chip stands for value 1 of the main parameter with the second parameter on. Its
    // text goes last in choices, and selectedIndex and select both rely on that position.
    extraValue = 1;
    choices.add(text);
    if (extraParameter != nullptr)
        extraParameter->addListener(this);
    repaint();
}

void ChipRow::setChipColours(std::vector<juce::Colour> colours)
{
    chipColours = std::move(colours);
    repaint();
}

void ChipRow::setLabel(const juce::String& text, int width)
{
    label = text;
    labelWidth = width;
    repaint();
}

void ChipRow::setColumns(int n)
{
    // Anything below 2 is stored as 1, a single column. The one-row layout belongs to the initial
    // 0, before any call.
    columns = n < 2 ? 1 : n;
    repaint();
}

juce::Rectangle<float> ChipRow::chipBounds(int index) const
{
    // The label width counts only while there is a label text, so chips fill the full width
    // without one.
    return chipCell(index, choices.size(), static_cast<float>(getWidth()),
                    static_cast<float>(getHeight()), label.isNotEmpty() ? labelWidth : 0, columns);
}

int ChipRow::selectedIndex() const
{
    if (parameter == nullptr)
        return 0;
    const int n = choices.size();
    const int v = juce::roundToInt(parameter->convertFrom0to1(parameter->getValue()));
    if (extraParameter != nullptr && v == extraValue && extraParameter->getValue() >= 0.5f)
        return n - 1;
    // The main parameter alone can never select the extra chip. With four values and an extra chip
    // n is 5: value 3 gives chip 3, while value 1 with the second parameter on gives chip 4.
    const int last = juce::jmax(0, extraParameter != nullptr ? n - 2 : n - 1);
    return juce::jlimit(0, last, v);
}

void ChipRow::select(int index)
{
    if (parameter == nullptr)
        return;
    const int n = choices.size();
    const int i = juce::jlimit(0, juce::jmax(0, n - 1), index);
    // Leaves before a transaction is opened, so picking the current chip adds neither an undo step
    // nor a host gesture.
    if (i == selectedIndex())
        return;
    if (undoManager != nullptr)
        undoManager->beginNewTransaction(parameter->getName(64));

    // The extra chip writes value 1 and switches the second parameter on; any other chip switches
    // it off. Going from the extra chip to chip 1 therefore changes just the second parameter, as
    // the main one is already 1.
    const bool extraChip = extraParameter != nullptr && i == n - 1;
    const int target = extraChip ? extraValue : i;
    if (juce::roundToInt(parameter->convertFrom0to1(parameter->getValue())) != target)
    {
        // The gesture pair tells the host where a user's change starts and ends, which it needs
        // for recording automation.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost(parameter->convertTo0to1(static_cast<float>(target)));
        parameter->endChangeGesture();
    }
    if (extraParameter != nullptr && (extraParameter->getValue() >= 0.5f) != extraChip)
    {
        extraParameter->beginChangeGesture();
        extraParameter->setValueNotifyingHost(extraChip ? 1.0f : 0.0f);
        extraParameter->endChangeGesture();
    }
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void ChipRow::mouseUp(const juce::MouseEvent& e)
{
    // The chip under the release point counts, not the one that was pressed. A release on the
    // label or outside the row changes nothing.
    for (int i = 0; i < choices.size(); ++i)
        if (chipBounds(i).contains(e.position))
        {
            select(i);
            return;
        }
}

bool ChipRow::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // select clamps the index, so the keys stop at either end instead of wrapping. The key still
    // counts as handled there and does not travel on to the parent.
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey)
        select(selectedIndex() - 1);
    else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)
        select(selectedIndex() + 1);
    else
        return false;
    return true;
}

juce::Colour ChipRow::chipColour(int index) const
{
    // The colour list may be shorter than the row; chips past its end use the accent.
    return index < static_cast<int>(chipColours.size()) ? chipColours[static_cast<size_t>(index)]
                                                        : accent;
}

void ChipRow::paint(juce::Graphics& g)
{
    const float h = static_cast<float>(getHeight());
    if (label.isNotEmpty())
    {
        g.setColour(palette::textDim);
        g.setFont(fitFont(label, static_cast<float>(labelWidth - 6), 11.0f, false, 8.0f));
        g.drawText(label,
                   juce::Rectangle<float>(0.0f, 0.0f,
                                          static_cast<float>(juce::jmax(0, labelWidth - 6)), h),
                   juce::Justification::centredLeft, false);
    }

    const int selected = selectedIndex();
    for (int i = 0; i < choices.size(); ++i)
    {
        const auto cell = chipBounds(i);
        const auto c = chipColour(i);
        const bool on = i == selected;
        const float plateWidth = juce::jmax(0.0f, cell.getWidth() - 4.0f);
        Metal::paintButtonPlate(g,
                                {cell.getX() + 2.0f, cell.getY() + 1.0f, plateWidth,
                                 juce::jmax(0.0f, cell.getHeight() - 2.0f)},
                                5.0f, on, false, c);
        const float left = cell.getX() + 10.0f, top = cell.getY() + 1.0f;
        // These insets must match chipTextRoom, or the font is fitted to another width than the
        // one drawn in. A cell of 80 gives a plate of 76, a text area of 60, 10 for the dot and 50
        // for the text.
        const float iw = juce::jmax(0.0f, plateWidth - 16.0f);
        const float ih = juce::jmax(0.0f, cell.getHeight() - 2.0f);
        const float d = juce::jmin(iw, 10.0f);
        const juce::Rectangle<float> dot(left + (d - 6.0f) / 2.0f, top + (ih - 6.0f) / 2.0f, 6.0f,
                                         6.0f);
        if (on)
        {
            g.setColour(c);
            g.fillEllipse(dot);
        }
        else
        {
            g.setColour(c.withAlpha(juce::uint8(0x99)));
            g.drawEllipse(dot, 1.0f);
        }
        const auto text = chipDisplayText(choices[i]);
        g.setColour(on ? c : palette::textDim);
        // Fitted to the room beside the dot, where it is drawn.
        g.setFont(chipTextFont(text, chipTextRoom(cell.getWidth())));
        g.drawText(text, juce::Rectangle<float>(left + d, top, iw - d, ih),
                   juce::Justification::centred, false);
    }

    if (focusFramesShown && hasKeyboardFocus(false))
    {
        g.setColour(accent.withAlpha(juce::uint8(0x99)));
        g.drawRoundedRectangle(0.5f, 0.5f, juce::jmax(0.0f, static_cast<float>(getWidth()) - 1.0f),
                               juce::jmax(0.0f, h - 1.0f), 6.0f, 1.0f);
    }
}

std::unique_ptr<juce::AccessibilityHandler> ChipRow::createAccessibilityHandler()
{
    struct Value : juce::AccessibilityTextValueInterface
    {
        explicit Value(ChipRow& r)
            : row(r)
        {
        }
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override
        {
            return tr(row.choices[row.selectedIndex()]);
        }
        void setValueAsString(const juce::String&) override {}
        ChipRow& row;
    };
    // Pressing steps to the next chip and wraps from the last to the first, since one action has
    // to reach every value. The text value is read-only, so changes go through this action.
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::comboBox,
        juce::AccessibilityActions().addAction(
            juce::AccessibilityActionType::press,
            [this] { select((selectedIndex() + 1) % juce::jmax(1, choices.size())); }),
        juce::AccessibilityHandler::Interfaces{std::make_unique<Value>(*this)});
}

void ChipRow::parameterValueChanged(int, float)
{
    // Parameter callbacks can arrive on the audio thread, where a component must not be touched.
    // The repaint is handed to the message thread, and several changes before it runs merge into
    // one.
    triggerAsyncUpdate();
}

void ChipRow::handleAsyncUpdate()
{
    repaint();
}

} // namespace voskar
