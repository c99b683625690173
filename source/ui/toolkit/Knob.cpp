/*
 * Turns mouse, keyboard, menu and typed input into slider values and groups each edit into an undo
 * transaction. The knob computes its own drag from an anchor, but still passes presses and
 * releases to juce::Slider, which opens and closes the gesture. Values are set with synchronous
 * notification after the transaction has begun, so a listener that writes the parameter does so
 * inside it. The menu and the value window are asynchronous and hold only weak pointers to the
 * knob.
 */
#include "ui/toolkit/Knob.h"

#include "ui/toolkit/Localisation.h"

namespace voskar
{

Knob::Knob(juce::RangedAudioParameter& p, juce::UndoManager* um)
    : parameter(p)
    , undoManager(um)
{
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    // Radians clockwise from the top: 219.6 to 500.4 degrees, a sweep of 280.8 degrees with the
    // gap centred at the bottom. True stops the drag at the ends.
    setRotaryParameters(3.8327432f, 8.7336273f, true);
    setVelocityBasedMode(false);
    setMouseDragSensitivity(static_cast<int>(dragPixels));
    setScrollWheelEnabled(true);
    // The slider's built-in menu stays off because `mouseDown` opens the knob's own.
    setPopupMenuEnabled(false);
    setWantsKeyboardFocus(true);
    setTitle(parameterName());
}

Knob::~Knob()
{
    // A knob taken away while it is held (the interface rebuilt under the mouse) never sees its
    // mouse-up: the host would wait for the end of that gesture for ever.
    if (gestureOpen)
        parameter.endChangeGesture();
}

juce::String Knob::parameterName() const
{
    return parameter.getName(64);
}

double Knob::defaultValue() const
{
    const auto& range = parameter.getNormalisableRange();
    // The parameter stores its default as 0 to 1, while the slider works in real units: 0.5 on a
    // linear 0 to 10 range becomes 5.
    return static_cast<double>(
        range.snapToLegalValue(range.convertFrom0to1(parameter.getDefaultValue())));
}

void Knob::mouseDown(const juce::MouseEvent& e)
{
    // Returns before the slider sees the press, so opening the menu starts no gesture and no
    // transaction.
    if (e.mods.isRightButtonDown())
    {
        showContextMenu();
        return;
    }
    const auto name = parameterName();
    if (undoManager != nullptr)
        undoManager->beginNewTransaction(name);
    juce::Slider::mouseDown(e);
    // The slider's attachment opens an unnamed transaction when its gesture begins; the
    // gesture's step keeps the parameter's name.
    if (undoManager != nullptr)
        undoManager->setCurrentTransactionName(name);

    const auto mods = e.mods.withoutMouseButtons();
    // Alt on its own is left to the slider, whose default single-click reset uses exactly that
    // modifier. Alt combined with Shift or Ctrl still drags here.
    dragging = isEnabled() && mods != juce::ModifierKeys(juce::ModifierKeys::altModifier);
    fineDrag = mods.isShiftDown() || mods.isCtrlDown();
    dragAnchor = e.position;
    // Read after the slider has handled the press, so the anchor includes any change that made.
    anchorProportion = valueToProportionOfLength(getValue());
}

void Knob::setFromProportion(double proportion)
{
    setValue(proportionOfLengthToValue(juce::jlimit(0.0, 1.0, proportion)),
             juce::sendNotificationSync);
}

void Knob::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
    {
        if (isEnabled())
            juce::Slider::mouseDrag(e);
        return;
    }
    const bool fine = e.mods.isShiftDown() || e.mods.isCtrlDown();
    // Re-anchoring keeps the value from jumping when the scale changes. After 110 pixels from 0.2
    // the knob is at 0.7; without a new anchor, pressing Shift would recompute the same travel as
    // 0.05 and drop it to 0.25.
    if (fine != fineDrag)
    {
        fineDrag = fine;
        dragAnchor = e.position;
        anchorProportion = valueToProportionOfLength(getValue());
    }
    // Up and right both raise the value, and opposite movements cancel.
    const double travel =
        static_cast<double>((dragAnchor.y - e.position.y) + (e.position.x - dragAnchor.x));
    // Measured from the anchor, not the last event, so snapping errors do not add up. Overshoot
    // counts too: 44 pixels from 0.9 reaches 1.1, is limited to 1, and 22 pixels back pass before
    // the value moves.
    setFromProportion(anchorProportion + travel / (dragPixels * (fine ? 10.0 : 1.0)));
}

void Knob::mouseUp(const juce::MouseEvent& e)
{
    dragging = false;
    // The slider must get the release as well, since it ends the gesture and so clears
    // `gestureOpen`.
    juce::Slider::mouseUp(e);
}

bool Knob::keyPressed(const juce::KeyPress& key)
{
    const double lo = getMinimum();
    const double hi = juce::jmax(lo, getMaximum());
    const double interval = getInterval();
    // A fiftieth of the range, or a five-hundredth with Shift, but at least one interval: 0 to 100
    // with interval 1 steps by 2, or by 1 with Shift.
    double step = (hi - lo) / (key.getModifiers().isShiftDown() ? 500.0 : 50.0);
    if (interval > 0.0)
        step = juce::jmax(interval, step);

    const int code = key.getKeyCode();
    double target = 0.0;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        target = juce::jlimit(lo, hi, getValue() + step);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        target = juce::jlimit(lo, hi, getValue() - step);
    else if (code == juce::KeyPress::homeKey || code == juce::KeyPress::deleteKey ||
             code == juce::KeyPress::backspaceKey)
        target = defaultValue();
    else
        return false;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    setValue(target, juce::sendNotificationSync);
    return true;
}

juce::PopupMenu Knob::buildContextMenu()
{
    juce::PopupMenu menu;
    // A menu of its own on the desktop would otherwise take the framework's default look.
    menu.setLookAndFeel(&getLookAndFeel());
    menu.addSectionHeader(parameterName() + ": " + getTextFromValue(getValue()));
    menu.addItem(resetItem, tr("Reset to Default"));
    menu.addItem(enterValueItem, tr("Enter Value..."));

    // The search stops at the nearest provider; ones further up are not asked.
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* provider = dynamic_cast<KnobMenuProvider*>(c))
        {
            provider->extendKnobMenu(*this, menu);
            break;
        }

    // Outside an editor, or when the host offers no menu, the sub-menu is left out.
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        if (auto* host = editor->getHostContext())
            if (auto hostMenu = host->getContextMenuForParameter(&parameter))
            {
                menu.addSeparator();
                menu.addSubMenu(tr("Host"), hostMenu->getEquivalentPopupMenu());
            }
    return menu;
}

void Knob::applyMenuResult(int result)
{
    // Other results are ignored here, so a provider's entries must act by themselves and must not
    // use these two ids.
    if (result == resetItem)
    {
        if (undoManager != nullptr)
            undoManager->beginNewTransaction();
        setValue(defaultValue(), juce::sendNotificationSync);
    }
    else if (result == enterValueItem)
        promptForValue();
}

void Knob::showContextMenu()
{
    juce::Component::SafePointer<Knob> self(this);
    buildContextMenu().showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this),
                                     [self](int result) {
                                         // The knob may be deleted while the menu is open, and 0
                                         // means it was dismissed without a choice.
                                         if (self != nullptr && result != 0)
                                             self->applyMenuResult(result);
                                     });
}

void Knob::promptForValue()
{
    auto* window = new juce::AlertWindow(parameterName(), tr("Enter a new value:"),
                                         juce::MessageBoxIconType::NoIcon, this);
    window->setLookAndFeel(&getLookAndFeel()); // held weakly: the editor's look may go first
    window->addTextEditor("value", getTextFromValue(getValue()), {});
    window->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
    window->addButton(tr("Cancel"), 0, juce::KeyPress(juce::KeyPress::escapeKey));

    juce::Component::SafePointer<Knob> self(this);
    juce::Component::SafePointer<juce::AlertWindow> safeWindow(window);
    // The final true makes the window delete itself once dismissed, so nothing here owns it.
    window->enterModalState(true,
                            juce::ModalCallbackFunction::create([self, safeWindow](int result) {
                                if (result != 1 || self == nullptr || safeWindow == nullptr)
                                    return;
                                self->enterValueText(safeWindow->getTextEditorContents("value"));
                            }),
                            true);
}

void Knob::enterValueText(const juce::String& text)
{
    const double value = getValueFromText(text);
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    setValue(juce::jlimit(getMinimum(), getMaximum(), value), juce::sendNotificationSync);
}

} // namespace voskar
