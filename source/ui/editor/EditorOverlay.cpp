/*
 * Gives an overlay its shared behaviour: every way of closing merely hides the component, so
 * present can show the same object again. The derived class supplies panelArea, which decides both
 * where the plate is painted and which clicks count as outside it.
 */
#include "ui/editor/EditorOverlay.h"

#include "ui/toolkit/Palette.h"

namespace voskar
{

EditorOverlay::EditorOverlay()
{
    close.onClick = [this] { setVisible(false); };
    addAndMakeVisible(close);
    setWantsKeyboardFocus(true);
    setVisible(false);
}

bool EditorOverlay::isCloseKey(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() &&
           !mods.isCtrlDown() && !mods.isAltDown();
}

void EditorOverlay::mouseDown(const juce::MouseEvent& event)
{
    if (!panelArea().contains(event.getPosition()))
        setVisible(false);
}

bool EditorOverlay::keyPressed(const juce::KeyPress& key)
{
    if (!isCloseKey(key))
        return false;
    setVisible(false);
    return true;
}

void EditorOverlay::present()
{
    setVisible(true);
    toFront(true);
    // Called directly because showing a component whose size has not changed does not trigger a
    // layout.
    resized();
    if (isShowing()) // a window that is not on screen yet has no focus to give
        grabKeyboardFocus();
}

void EditorOverlay::paintPlate(juce::Graphics& g) const
{
    const auto panel = panelArea().toFloat();
    g.fillAll(palette::background.withAlpha(juce::uint8(0x99)));
    if (panel.isEmpty())
        return;
    g.setColour(palette::surface);
    g.fillRoundedRectangle(panel, 16.0f);
    g.setColour(palette::hairline);
    // Moved in by half a unit so the one-unit outline stays within the plate.
    g.drawRoundedRectangle(panel.reduced(0.5f), 16.0f, 1.0f);
}

} // namespace voskar
