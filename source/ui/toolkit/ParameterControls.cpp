/*
 * Ties knobs, choice boxes and buttons to single processor parameters and draws the texts around
 * them. The constructors store the parameter id as a property, set up the widget, then create the
 * attachment, which from then on carries values both ways. Attachments refer to their widgets, so
 * the destructors release them while the widget is still whole. For a knob, rotaryLayout feeds
 * resized, whose stored text position feeds captionBox, valueBox and finally paint. The two button
 * classes add their own press handling: one names the undo step of a user's click, the other turns
 * press and release into on and off.
 */
#include "ui/toolkit/ParameterControls.h"

#include "platform/TextCase.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace
{

// The three size classes of a captioned knob: caption font, caption line, value font, value
// line, by text height 24, 30, 36.
struct TextClass
{
    float captionFont, captionLine, valueFont, valueLine;
};

// Takes the text height chosen by rotaryLayout, so both must keep the same three steps of 24, 30
// and 36.
TextClass textClassFor(int textHeight)
{
    if (textHeight <= 24)
        return {10.0f, 12.0f, 11.5f, 12.0f};
    if (textHeight <= 30)
        return {11.0f, 14.0f, 13.0f, 16.0f};
    return {12.0f, 16.0f, 14.5f, 18.0f};
}

} // namespace

RotaryLayout rotaryLayout(int w, int h, int maxKnobSize)
{
    RotaryLayout layout;
    // The tallest text needs both a tall control and a large knob limit; below 64 pixels of height
    // the text shrinks to leave the knob more room.
    layout.textHeight = (h >= 100 && maxKnobSize >= 56) ? 36 : (h < 64 ? 24 : 30);
    // The knob is square and takes the tightest of its limit, the width and the height left over
    // by the text. For 60 x 90 with a limit of 48, the text takes 30, the knob is 48 at (6, 6) and
    // the text starts at 56.
    const int size = juce::jmin(maxKnobSize, w, juce::jmax(0, h - layout.textHeight));
    const int y = (h - layout.textHeight - size) / 2;
    layout.knob = {(w - size) / 2, y, size, size};
    layout.textTop = y + size + 2;
    return layout;
}

RotaryControl::RotaryControl(juce::AudioProcessorValueTreeState& state,
                             const juce::String& parameterId, const juce::String& captionText,
                             juce::Colour accent, const juce::String& tooltip, bool bipolar)
    : caption(captionText)
{
    getProperties().set("parameterId", parameterId); // what a walk of the interface finds
    auto* parameter = state.getParameter(parameterId);
    // The reference taken on the next line needs an existing parameter; the assertion catches a
    // mistyped id in debug builds.
    jassert(parameter != nullptr);
    knob = std::make_unique<Knob>(*parameter, state.undoManager);
    setAccent(*this, accent);
    knob->getProperties().set("bipolar", bipolar);
    knob->setTooltip(tooltip);
    knob->setDescription(tooltip);
    addAndMakeVisible(*knob);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(
        state, parameterId, *knob);
    // Comes after the attachment because the attachment's constructor installs a double-click
    // value of its own, which would replace this one. Alt + click resets the knob too.
    knob->setDoubleClickReturnValue(true, knob->defaultValue(), juce::ModifierKeys::altModifier);
    knob->addListener(this);
}

RotaryControl::~RotaryControl()
{
    // The attachment still uses the knob when it is destroyed, so the knob goes last.
    knob->removeListener(this);
    attachment.reset();
    knob.reset();
}

// A negative position means no modulation and removes the property, which reads back as -1 here.
void RotaryControl::setModulation(float position)
{
    const auto& props = knob->getProperties();
    const float current =
        props.contains("modPos") ? static_cast<float>(static_cast<double>(props["modPos"])) : -1.0f;
    // Compares with the last stored position, not the last one received, so a slow drift still
    // shows once it adds up to 0.002. Smaller moves, such as 0.500 to 0.501, cost no repaint.
    if (std::abs(current - position) < 0.002f)
        return;
    if (position < 0.0f)
        knob->getProperties().remove("modPos");
    else
        knob->getProperties().set("modPos", position);
    knob->repaint();
}

void RotaryControl::setMaxKnobSize(int pixels)
{
    maxKnobSize = pixels;
    // The bounds have not changed, so the framework would not call this by itself.
    resized();
}

void RotaryControl::resized()
{
    const auto layout = rotaryLayout(getWidth(), getHeight(), maxKnobSize);
    textHeight = layout.textHeight;
    knob->setBounds(layout.knob);
    textTop = layout.textTop;
}

bool RotaryControl::isActive() const
{
    // Keyboard focus counts only while focus frames are shown; the mouse counts at any time.
    return knob->isMouseOverOrDragging() || (focusFramesShown && knob->hasKeyboardFocus(false));
}

RotaryControl::TextBox RotaryControl::captionBox() const
{
    const auto sizes = textClassFor(textHeight);
    const auto text = platform::upperCaseText(caption);
    // What is left below textTop, never negative, so that a very low control gets an empty box
    // rather than an inverted one.
    const float room = static_cast<float>(juce::jmax(0, getHeight() - textTop));
    return {text,
            fitFont(text, static_cast<float>(getWidth()), sizes.captionFont, false, 8.0f),
            {0.0f, static_cast<float>(textTop), static_cast<float>(getWidth()),
             juce::jmin(room, sizes.captionLine)}};
}

RotaryControl::TextBox RotaryControl::valueBox() const
{
    const auto sizes = textClassFor(textHeight);
    // A custom valueText receives the knob's position from 0 to 1, not the parameter's value;
    // without one the knob formats its own value.
    const auto text =
        valueText ? valueText(static_cast<float>(knob->valueToProportionOfLength(knob->getValue())))
                  : knob->getTextFromValue(knob->getValue());
    // The value line starts where the caption's box ends, after any clipping of that box. In a
    // tight 30-pixel text area the 2-pixel gap and the 14-pixel caption leave 14 of the 16 pixels
    // wanted.
    const auto captionPart = captionBox().box;
    const float top = captionPart.getBottom();
    const float room = juce::jmax(0.0f, static_cast<float>(getHeight()) - top);
    return {text,
            fitFont(text, static_cast<float>(getWidth()), sizes.valueFont, true, 8.0f),
            {0.0f, top, static_cast<float>(getWidth()), juce::jmin(room, sizes.valueLine)}};
}

void RotaryControl::paint(juce::Graphics& g)
{
    const auto captionPart = captionBox();
    g.setColour(isEnabled() ? palette::textDim : palette::textFaint);
    g.setFont(captionPart.font);
    g.drawText(captionPart.text, captionPart.box, juce::Justification::centred, false);

    const auto valuePart = valueBox();
    g.setColour(isActive() ? findAccent(this, palette::accent) : palette::text);
    g.setFont(valuePart.font);
    g.drawText(valuePart.text, valuePart.box, juce::Justification::centred, false);

    if (learnBadge.isNotEmpty())
    {
        g.setFont(uiFont(9.5f, true));
        g.setColour(findAccent(this, palette::accent).withAlpha(juce::uint8(0xe6)));
        g.drawText(learnBadge, juce::Rectangle<int>(0, 0, getWidth(), 12),
                   juce::Justification::topRight, false);
    }
}

void RotaryControl::sliderValueChanged(juce::Slider*)
{
    // The value text is painted by this component, not by the knob, so a knob change has to
    // repaint it here.
    repaint();
}

ChoiceControl::ChoiceControl(juce::AudioProcessorValueTreeState& state,
                             const juce::String& parameterId, const juce::String& captionText,
                             juce::Colour accent, const juce::String& tooltip)
    : caption(captionText)
{
    getProperties().set("parameterId", parameterId); // what a walk of the interface finds
    setAccent(*this, accent);
    auto* parameter = state.getParameter(parameterId);
    // A parameter of another type leaves the box without items.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*>(parameter))
    {
        // Every choice keeps its item, even one whose translation is empty: the attachment
        // maps the parameter to the item's index, so a gap would shift every later choice.
        for (int i = 0; i < choice->choices.size(); ++i)
        {
            auto text = tr(choice->choices[i]);
            if (text.isEmpty())
                text = choice->choices[i].isNotEmpty() ? choice->choices[i] : juce::String(" ");
            // Item ids start at 1 because a combo box reserves 0 for "nothing selected"; choice 0
            // gets id 1, choice 1 gets id 2.
            box.addItem(text, i + 1);
        }
    }
    box.setTooltip(tooltip);
    box.setTitle(caption);
    addAndMakeVisible(box);
    // Created after the items are in, since the attachment selects the current value by item index
    // straight away.
    if (parameter != nullptr)
        attachment =
            std::make_unique<juce::ComboBoxParameterAttachment>(*parameter, box, state.undoManager);
}

ChoiceControl::~ChoiceControl()
{
    attachment.reset();
}

void ChoiceControl::resized()
{
    // The band above the box exists only for a caption. With one, a height of 40 leaves 26, so the
    // 22-pixel box sits at 16; without one the box is centred in the whole height.
    const int band = caption.isNotEmpty() ? juce::jmin(getHeight(), 14) : 0;
    const int rest = getHeight() - band;
    const int boxHeight = juce::jmin(rest, 22);
    box.setBounds(0, band + (rest - boxHeight) / 2, getWidth(), boxHeight);
}

void ChoiceControl::paint(juce::Graphics& g)
{
    if (caption.isEmpty())
        return;
    g.setFont(uiFont(10.0f, true));
    g.setColour(palette::textDim);
    g.drawText(platform::upperCaseText(caption),
               juce::Rectangle<int>(0, 0, getWidth(), juce::jmin(getHeight(), 13)),
               juce::Justification::centredLeft, false);
}

ToggleControl::ToggleControl(juce::AudioProcessorValueTreeState& state,
                             const juce::String& parameterId, const juce::String& buttonText,
                             juce::Colour accent, const juce::String& tooltip)
    : undoManager(state.undoManager)
{
    getProperties().set("parameterId", parameterId); // what a walk of the interface finds
    setAccent(*this, accent);
    setButtonText(tr(buttonText));
    setTooltip(tooltip);
    // The title stays untranslated because it also serves as the name of the undo step.
    setTitle(buttonText);
    // Listeners hear a click last-added first: this one runs after the attachment has opened
    // its unnamed step, and gives the step the button's English text.
    addListener(this);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(
        state, parameterId, *this);
}

ToggleControl::~ToggleControl()
{
    attachment.reset();
    removeListener(this);
}

void ToggleControl::mouseDown(const juce::MouseEvent& e)
{
    // Opens the step at the press, so that whatever the click changes is kept apart from earlier
    // edits.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction(getTitle());
    clickedByUser = true;
    juce::ToggleButton::mouseDown(e);
}

void ToggleControl::mouseUp(const juce::MouseEvent& e)
{
    // The base class fires the click inside this call, so the flag may fall only afterwards.
    juce::ToggleButton::mouseUp(e);
    clickedByUser = false; // set by the press
}

bool ToggleControl::keyPressed(const juce::KeyPress& key)
{
    // Restores the previous value on return, even if the mouse is holding the button at that
    // moment.
    const juce::ScopedValueSetter<bool> byUser(clickedByUser, true);
    return juce::ToggleButton::keyPressed(key);
}

void ToggleControl::handleCommandMessage(int commandId)
{
    // A key press does not click at once: the base class posts a message that arrives here after
    // keyPressed has returned and its flag is gone. The flag is therefore raised again around the
    // click itself.
    const juce::ScopedValueSetter<bool> byUser(clickedByUser, true);
    juce::ToggleButton::handleCommandMessage(commandId);
}

void ToggleControl::buttonClicked(juce::Button*)
{
    // Only the user's own click names the step; a change that reaches the button from
    // elsewhere (an undo, a reset or effect choice that switches it, automation) runs inside
    // the step it belongs to, whose name must stay.
    if (undoManager != nullptr && clickedByUser)
        undoManager->setCurrentTransactionName(getTitle());
}

HoldButton::HoldButton(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                       const juce::String& buttonText, juce::Colour accent,
                       const juce::String& tooltip)
{
    getProperties().set("parameterId", parameterId); // what a walk of the interface finds
    setAccent(*this, accent);
    setButtonText(tr(buttonText));
    setTooltip(tooltip);
    setTitle(buttonText);
    // A toggle button flips on each click by default; here press and release decide the state
    // instead.
    setClickingTogglesState(false);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(
        state, parameterId, *this);
}

HoldButton::~HoldButton()
{
    // Taken away under the mouse, the button never sees its release: let go of it here, or the
    // effect would stay on with nothing left to turn it off.
    if (heldByMouse)
        setHeld(false);
    // Released only after setHeld, which needs the attachment to carry the "off" to the parameter.
    attachment.reset();
}

void HoldButton::setHeld(bool on)
{
    // The synchronous notification makes the attachment write the parameter before this returns.
    // An unchanged state sends nothing.
    if (getToggleState() != on)
        setToggleState(on, juce::sendNotificationSync);
}

void HoldButton::mouseDown(const juce::MouseEvent& e)
{
    // The base class is not called, so its own click handling stays out of the way. A first Shift
    // + click latches the button on and a second one turns it off.
    if (e.mods.isRightButtonDown() || e.mods.isShiftDown())
    {
        latched = !latched;
        heldByMouse = false;
        setHeld(latched);
        return;
    }
    // A plain press also ends a latch: the button stays on until the release, then goes off.
    latched = false;
    heldByMouse = true;
    setHeld(true);
}

void HoldButton::mouseUp(const juce::MouseEvent& e)
{
    // The release of a latching click must not undo what its press has just set.
    if (latched || e.mods.isRightButtonDown() || e.mods.isShiftDown())
        return;
    heldByMouse = false;
    setHeld(false);
}

} // namespace voskar
