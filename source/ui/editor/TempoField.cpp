/*
 * Keeps one tempo value that dragging, the wheel, a double-click and typed text all change through
 * setTempo, which rounds, limits and reports it. A single click opens a text box after a delay,
 * and closeEditor takes that box down again, with or without using its text. While the box exists,
 * paint draws only the plate behind it.
 */
#include "ui/editor/TempoField.h"

#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

juce::String formatTempo(double value)
{
    // 119.96 is written "120", while 98.5 keeps its decimal.
    const double whole = std::round(value);
    if (std::abs(value - whole) < 0.05)
        return juce::String(static_cast<int>(whole));
    return juce::String(value, 1);
}

TempoField::TempoField()
{
    setTooltip(tr("Tempo of the sequencer, 20-300 BPM: drag or turn the wheel, click to type, "
                  "double-click for 120"));
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
}

TempoField::~TempoField()
{
    // Cleared before the box goes, so that nothing set off by its removal can call the owner
    // during destruction.
    onChange = nullptr;
    editor.reset();
}

void TempoField::setTempo(double value, bool notify)
{
    // 98.46 becomes 98.5 and 500 becomes 300. As the held value was rounded the same way, the
    // plain comparison below detects an unchanged tempo, and NaN or infinity is dropped there too.
    const double rounded = juce::jlimit(minTempo, maxTempo, std::round(value * 10.0) / 10.0);
    if (!std::isfinite(value) || rounded == tempo)
        return;
    tempo = rounded;
    repaint();
    if (notify && onChange)
        onChange(tempo);
}

void TempoField::mouseDown(const juce::MouseEvent&)
{
    dragStartTempo = tempo;
    dragging = false;
}

void TempoField::mouseDrag(const juce::MouseEvent& e)
{
    // Screen y grows downwards, so subtracting it makes upward movement count as an increase. The
    // distance is applied to the tempo at the press, not to the last one, so rounding does not
    // build up: 40 pixels right from 120 gives 140, or 124 with Shift.
    const int d = e.getDistanceFromDragStartX() - e.getDistanceFromDragStartY();
    if (!dragging && std::abs(d) <= 2)
        return;
    dragging = true;
    if (e.mods.isShiftDown())
        setTempo(dragStartTempo + 0.1 * d, true);
    else
        setTempo(std::round(dragStartTempo + 0.5 * d), true);
}

void TempoField::mouseUp(const juce::MouseEvent& e)
{
    if (!dragging && e.getNumberOfClicks() == 1 && !e.mods.isRightButtonDown())
    {
        // The box may open only if no second click follows: by the time the delay ends, a second
        // click has set lastClickCount to 2. The safe pointer covers a field deleted in the
        // meantime.
        juce::Component::SafePointer<TempoField> safe(this);
        juce::Timer::callAfterDelay(singleClickDelayMs, [safe] {
            if (safe != nullptr && safe->editor == nullptr && safe->lastClickCount == 1)
                safe->showEditor();
        });
    }
    lastClickCount = e.getNumberOfClicks();
}

void TempoField::mouseDoubleClick(const juce::MouseEvent&)
{
    lastClickCount = 2;
    setTempo(defaultTempo, true);
}

void TempoField::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const float delta =
        std::abs(wheel.deltaX) > std::abs(wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    if (delta == 0.0f)
        return;
    double step = e.mods.isShiftDown() ? 0.1 : 1.0;
    if (delta < 0.0f)
        step = -step;
    // Undoes the system's reversed scrolling, so the same wheel movement raises the tempo under
    // either setting. Each event is one step, however large its delta.
    if (wheel.isReversed)
        step = -step;
    setTempo(tempo + step, true);
}

void TempoField::showEditor()
{
    if (editor != nullptr)
        return;
    editor = std::make_unique<juce::TextEditor>();
    editor->setInputRestrictions(6, "0123456789.,");
    editor->setJustification(juce::Justification::centred);
    editor->setFont(uiFont(13.0f, true));
    editor->setText(formatTempo(tempo), false);
    editor->onReturnKey = [this] { closeEditor(true); };
    editor->onEscapeKey = [this] { closeEditor(false); };
    editor->onFocusLost = [this] { closeEditor(true); };
    addAndMakeVisible(*editor);
    resized();
    editor->selectAll();
    editor->grabKeyboardFocus();
    repaint();
}

void TempoField::closeEditor(bool commit)
{
    if (editor == nullptr)
        return;
    const auto text = editor->getText().replaceCharacter(',', '.').trim();
    // It may be closing from inside its own callback: it goes once that has returned.
    auto* closing = editor.release();
    // Hiding a focused box makes it lose focus. Without its callbacks, and with editor already
    // empty, that cannot come back here and commit text that Escape has discarded.
    closing->onReturnKey = nullptr;
    closing->onEscapeKey = nullptr;
    closing->onFocusLost = nullptr;
    closing->setVisible(false);
    removeChildComponent(closing);
    juce::MessageManager::callAsync([closing] { delete closing; });
    if (commit && text.isNotEmpty())
        setTempo(text.getDoubleValue(), true);
    repaint();
}

void TempoField::resized()
{
    if (editor != nullptr)
        editor->setBounds(3, 3, juce::jmax(0, getWidth() - 6), juce::jmax(0, getHeight() - 6));
}

void TempoField::paint(juce::Graphics& g)
{
    Metal::paintPlate(g, getLocalBounds().toFloat(), 6.0f);
    if (editor != nullptr)
        return;
    // At 84 pixels wide, f is 68 and l is 26: the number has x = 8 to 50 and "BPM" has 50 to 76.
    // On a narrow field "BPM" keeps its space first.
    const int f = juce::jmax(0, getWidth() - 16);
    const int l = juce::jmin(f, 26);
    g.setColour(palette::textFaint);
    g.setFont(uiFont(11.0f));
    g.drawText("BPM", f + 8 - l, 0, l, getHeight(), juce::Justification::centredRight, false);
    g.setColour(palette::text);
    g.setFont(uiFont(13.0f, true));
    g.drawText(formatTempo(tempo), 8, 0, f - l, getHeight(), juce::Justification::centredRight,
               false);
}

} // namespace voskar
