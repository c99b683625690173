/*
 * Draws the two performance wheels and the on-screen keyboard's keys, and turns wheel moves into
 * MIDI. Mouse, keyboard and accessibility input all end in Wheel::setValue, which limits the
 * position, queues the message with the processor and asks for a repaint. Painting also records
 * the track's area, which dragging uses to scale mouse travel. The key painters hold no state and
 * build each key from layers, so their drawing order matters.
 */
#include "ui/toolkit/Wheels.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

// Expects a position from 0 to 1 and builds a message for MIDI channel 1.
juce::MidiMessage wheelMessage(bool isMod, float a)
{
    if (isMod)
        return juce::MidiMessage(0xb0, 0x01, static_cast<int>(std::nearbyint(127.0f * a)));
    // Pitch bend has 14 bits, sent low seven first. The rest position 0.5 gives 8191.5, which
    // rounds to the even 8192: low part 0, high part 64, exactly the MIDI centre.
    const int b = juce::jlimit(0, 16383, static_cast<int>(std::nearbyint(16383.0f * a)));
    return juce::MidiMessage(0xe0, b & 0x7f, (b >> 7) & 0x7f);
}

Wheel::Wheel(VoskarAudioProcessor& p, bool mod)
    : processor(p)
    , isMod(mod)
    , value(mod ? 0.0f : 0.5f)
{
    setName(isMod ? "MOD" : "PITCH");
    setTooltip(
        isMod ? tr("MOD: vibrato (MIDI controller 1). MIDI Learn on any knob gives it another job")
              : tr("PITCH: pitch bend; it springs back when you let go"));
    setWantsKeyboardFocus(true);
}

Wheel::~Wheel()
{
    // PITCH springs back when let go; taken away while bent (the interface rebuilt under the
    // mouse), it would leave the sound bent with a new wheel at rest in its place.
    if (!isMod && std::abs(value - 0.5f) >= 0.0001f)
        processor.queueUiMidi(wheelMessage(false, 0.5f));
}

void Wheel::setValue(float x)
{
    const float a = juce::jlimit(0.0f, 1.0f, x);
    // Moves too small to matter send nothing; this also stops a drag held beyond an end from
    // repeating its message.
    if (std::abs(a - value) < 0.0001f)
        return;
    value = a;
    processor.queueUiMidi(wheelMessage(isMod, a));
    repaint();
}

void Wheel::mouseDown(const juce::MouseEvent& e)
{
    // Remembering the start makes the drag relative, so a press alone does not make the wheel
    // jump.
    dragStartValue = value;
    dragStartY = e.position.y;
}

void Wheel::mouseDrag(const juce::MouseEvent& e)
{
    // The track height less 30 is the thumb's travel in paint, so the thumb keeps up with the
    // pointer: on a 130-pixel track, 25 pixels up add 0.25. The minimum of 20 keeps the divisor
    // positive on a tiny track or before the first paint.
    setValue(dragStartValue +
             (dragStartY - e.position.y) / juce::jmax(trackArea.getHeight() - 30.0f, 20.0f));
}

void Wheel::mouseUp(const juce::MouseEvent&)
{
    if (!isMod)
        setValue(0.5f);
}

void Wheel::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    setValue(value + 0.25f * wheel.deltaY);
}

bool Wheel::keyPressed(const juce::KeyPress& key)
{
    // Steps of 0.05 cross the full range in 20 presses. Other keys are reported as unused, so they
    // can go on to the parent.
    if (key.getKeyCode() == juce::KeyPress::upKey)
        setValue(value + 0.05f);
    else if (key.getKeyCode() == juce::KeyPress::downKey)
        setValue(value - 0.05f);
    else
        return false;
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> Wheel::createAccessibilityHandler()
{
    struct Value : juce::AccessibilityRangedNumericValueInterface
    {
        explicit Value(Wheel& w)
            : wheel(w)
        {
        }
        bool isReadOnly() const override { return false; }
        double getCurrentValue() const override { return wheel.value; }
        // Goes through the wheel's own setter, so a change made by a screen reader sounds like any
        // other.
        void setValue(double v) override { wheel.setValue(static_cast<float>(v)); }
        AccessibleValueRange getRange() const override { return {{0.0, 1.0}, 0.01}; }
        Wheel& wheel;
    };
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::slider, juce::AccessibilityActions(),
        juce::AccessibilityHandler::Interfaces{std::make_unique<Value>(*this)});
}

void Wheel::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float c = juce::jmin(h, 18.0f);
    auto font = uiFont(11.0f, true);
    font.setExtraKerningFactor(0.1f);
    g.setColour(palette::textDim);
    g.setFont(font);
    g.drawText(getName(), juce::Rectangle<float>(0.0f, 0.0f, w, c), juce::Justification::centred,
               false);

    // The track is at most 26 wide and centred: a width of 40 gives margins of 7, a width of 20
    // gives none.
    const float x0 = juce::jmax(0.0f, (w - 26.0f) / 2.0f);
    const float tw = w - 2.0f * x0;
    const float y0 = c + 4.0f;
    const float th = juce::jmax(0.0f, h - c - 8.0f);
    trackArea = {x0, y0, tw, th};
    Metal::paintPlate(g, trackArea, 6.0f);

    // Keeps the thumb's centre 15 pixels inside either end. With the track at 22 and 130 high, a
    // value of 0 puts it at 137, 0.5 at 87 and 1 at 37.
    const float ty = y0 + th - 15.0f - (th - 30.0f) * value;
    if (tw > 10.0f)
    {
        g.setColour(juce::Colours::white.withAlpha(juce::uint8(0x0f)));
        // The ridges are placed from the thumb's centre, so they travel with it and the wheel
        // seems to turn; those outside the track are skipped.
        for (int k = -60; k <= 60; k += 8)
        {
            const float yk = ty + static_cast<float>(k);
            if (yk > y0 + 4.0f && yk < y0 + th - 4.0f)
                g.fillRect(juce::Rectangle<float>(x0 + 5.0f, std::round(yk), tw - 10.0f, 1.0f));
        }
    }

    const juce::Rectangle<float> thumb(x0 + 3.0f, ty - 11.0f, tw - 6.0f, 22.0f);
    Metal::paintButtonPlate(g, thumb, 4.0f, false, isMouseOverOrDragging(), palette::accent);
    g.setColour(palette::accent.withAlpha(juce::uint8(0x4c)));
    g.fillRect(
        juce::Rectangle<float>(thumb.getX() + 4.0f, ty - 2.5f, thumb.getWidth() - 8.0f, 5.0f));
    g.setColour(palette::accent);
    g.fillRect(
        juce::Rectangle<float>(thumb.getX() + 4.0f, ty - 1.0f, thumb.getWidth() - 8.0f, 2.0f));

    if (focusFramesShown && hasKeyboardFocus(false))
    {
        g.setColour(palette::accent.withAlpha(juce::uint8(0x99)));
        g.drawRoundedRectangle(trackArea, 6.0f, 1.0f);
    }
}

namespace
{

// Square top corners, rounded bottom corners drawn as cubic curves.
juce::Path keyOutline(float x, float y, float w, float h, float radius)
{
    // Limiting the radius to half of each side keeps the two corners from crossing on a narrow
    // key.
    const float qx = juce::jmin(radius, w / 2.0f), qy = juce::jmin(radius, h / 2.0f);
    // The control points' distance from the corner as a share of the radius; 0.45 comes very close
    // to a quarter circle.
    const float k = 0.45f;
    const float b = y + h, r = x + w;
    juce::Path p;
    p.startNewSubPath(x, y);
    p.lineTo(r, y);
    p.lineTo(r, b - qy);
    p.cubicTo(r, b - qy * k, r - qx * k, b, r - qx, b);
    p.lineTo(x + qx, b);
    p.cubicTo(x + qx * k, b, x, b - qy * k, x, b - qy);
    p.closeSubPath();
    return p;
}

} // namespace

Keys::Keys(juce::MidiKeyboardState& keyboardState, Orientation keyOrientation)
    : juce::MidiKeyboardComponent(keyboardState, keyOrientation)
{
}

void Keys::drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                         bool isOver, juce::Colour, juce::Colour textColour)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // Leaves 0.75 free on each side and 1 at the bottom, which separates neighbouring keys; the
    // line colour passed in is not used.
    const float kw = juce::jmax(0.0f, w - 1.5f), kx = x + 0.75f, kh = juce::jmax(0.0f, h - 1.0f);
    const float b = y + kh;
    const float q = juce::jmin(0.14f * kw, 4.0f);
    const auto outline = keyOutline(kx, y, kw, kh, q);

    // A pressed key blends towards the accent over 90% of its height, an idle one lightens within
    // the top 35%.
    if (isDown)
        g.setGradientFill(
            juce::ColourGradient(juce::Colour(0xffb9c98a), 0.0f, y,
                                 palette::accent.interpolatedWith(juce::Colour(0xfff2f3e8), 0.35f),
                                 0.0f, y + 0.9f * kh, false));
    else
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xffcfd2c2), 0.0f, y,
                                               juce::Colour(0xfff2f3e8), 0.0f, y + 0.35f * kh,
                                               false));
    g.fillPath(outline);
    if (isOver && !isDown)
    {
        g.setColour(palette::accent.withAlpha(juce::uint8(0x38)));
        g.fillPath(outline);
    }
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(juce::uint8(0x8c)), 0.0f,
                                           y, juce::Colours::transparentBlack, 0.0f, y + 9.0f,
                                           false));
    g.fillRect(juce::Rectangle<float>(kx, y, kw, 9.0f));
    g.setColour(juce::Colours::white.withAlpha(juce::uint8(0x8c)));
    // The edge lines stop where the rounded corners begin, or they would stick out of the outline.
    g.fillRect(juce::Rectangle<float>(kx, y, 1.0f, kh - q));
    g.setColour(juce::Colours::black.withAlpha(juce::uint8(0x29)));
    g.fillRect(juce::Rectangle<float>(kx + kw - 1.0f, y, 1.0f, kh - q));
    // The dark lip at the front edge is left out while the key is down, so it looks lowered.
    if (!isDown)
    {
        g.setColour(juce::Colours::black.withAlpha(juce::uint8(0x1f)));
        g.fillRect(juce::Rectangle<float>(kx + 1.0f, b - 5.0f, kw - 2.0f,
                                          juce::jmax(0.0f, 5.0f - q / 2.0f)));
    }

    const auto text = getWhiteNoteText(note);
    if (text.isNotEmpty())
    {
        g.setColour(isDown ? juce::Colour(0xff1a1f10) : textColour);
        // The label grows with the key between 9 and 11 points: a key width of 28 gives 10.08.
        g.setFont(uiFont(juce::jlimit(9.0f, 11.0f, 0.36f * getKeyWidth()), true));
        g.drawText(text, juce::Rectangle<float>(kx, y, kw, juce::jmax(0.0f, kh - 8.0f)),
                   juce::Justification::centredBottom, false);
    }
}

void Keys::drawBlackNote(int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                         bool isOver, juce::Colour)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float radius = juce::jmin(0.16f * w, 3.0f);
    const auto body = keyOutline(x, y, w, h, radius);
    g.setColour(juce::Colours::black.withAlpha(juce::uint8(0x59)));
    g.fillPath(body, juce::AffineTransform::translation(1.5f, 2.0f));
    g.setColour(juce::Colour(0xff070806));
    g.fillPath(body);

    // The cap covers more of the dark body when pressed: of a 100-pixel key, 11 pixels show below
    // it at rest and 4 when down.
    const float hc = h * (isDown ? 0.96f : 0.89f);
    // 13% of the body shows on either side of the cap, which takes the remaining 74%.
    const float capX = x + 0.13f * w, capW = 0.74f * w;
    const auto cap = keyOutline(capX, y, capW, hc, radius);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff1b1d18), 0.0f, y,
                                           juce::Colour(isDown ? 0xff23261c : 0xff34372e), 0.0f,
                                           y + hc, false));
    g.fillPath(cap);
    g.setColour(juce::Colours::white.withAlpha(juce::uint8(isDown ? 0x0d : 0x24)));
    g.fillRect(juce::Rectangle<float>(capX + 1.0f, y, 1.0f, juce::jmax(0.0f, hc - radius)));
    // The accent lies over the finished cap, strong for a pressed key and faint for a hovered one.
    if (isDown || isOver)
    {
        g.setColour(palette::accent.withAlpha(juce::uint8(isDown ? 0xbf : 0x40)));
        g.fillPath(cap);
    }
    // Drawn last, so the shadow at the top falls on the body, the cap and any accent alike.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(juce::uint8(0x99)), 0.0f,
                                           y, juce::Colours::transparentBlack, 0.0f, y + 7.0f,
                                           false));
    g.fillRect(juce::Rectangle<float>(x, y, w, 7.0f));
}

} // namespace voskar
