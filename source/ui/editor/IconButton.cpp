/*
 * Draws numbered icons as vector paths, the buttons that carry them and the small activity lights.
 * iconPath builds the shape, iconIsFilled chooses between filling and stroking it, and paintButton
 * adds the plate, the focus frame and the colour for the button's state. The setters of both
 * components ask for a repaint only on a real change, so they can be called on every tick.
 */
#include "ui/editor/IconButton.h"

#include "ui/toolkit/FocusFrames.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

// Builds an icon in its box: points are fractions of the box side.
struct IconPen
{
    // Left edge, top edge and side of the square box. Fractions below 0 or above 1 reach outside
    // it, as a few icons do.
    float x0, y0, s;
    juce::Path path;

    juce::Point<float> at(float a, float b) const { return {x0 + a * s, y0 + b * s}; }
    // Starts a sub-path of its own, so the points do not join up with what was drawn before.
    void line(std::initializer_list<std::pair<float, float>> points, bool close = false)
    {
        bool first = true;
        for (const auto& [a, b] : points)
        {
            if (first)
                path.startNewSubPath(at(a, b));
            else
                path.lineTo(at(a, b));
            first = false;
        }
        if (close)
            path.closeSubPath();
    }
    void arc(float cx, float cy, float rx, float ry, float from, float to)
    {
        const auto c = at(cx, cy);
        // Angles are radians clockwise from the top. The final true begins a new sub-path; without
        // it a line would run from the previous point to the start of the arc.
        path.addCentredArc(c.x, c.y, rx * s, ry * s, 0.0f, from, to, true);
    }
    // The second pair is the opposite corner, not a width and height.
    void rect(float a, float b, float c, float d)
    {
        path.addRectangle(juce::Rectangle<float>(at(a, b), at(c, d)));
    }
    // k is taken off at every side: 0.16 leaves a circle 0.68 of the box across.
    void ellipseInset(float k)
    {
        path.addEllipse(x0 + k * s, y0 + k * s, s - 2.0f * k * s, s - 2.0f * k * s);
    }
};

} // namespace

juce::Path iconPath(int icon, float w, float h)
{
    // The icon's box is half the shorter side after one pixel is taken off. For 36 by 36 the side
    // is 17.5 and the left edge 17.5 + 0.5 - 8.75 = 9.25, which centres it on 18. Sizes of a pixel
    // or less give a side of 0.
    const float s = juce::jmax(0.0f, juce::jmin(w - 1.0f, h - 1.0f)) / 2.0f;
    IconPen p{(w - 1.0f) / 2.0f + 0.5f - s / 2.0f, (h - 1.0f) / 2.0f + 0.5f - s / 2.0f, s, {}};
    switch (icon)
    {
    case 0:
        p.line({{0.65f, 0.1f}, {0.25f, 0.5f}, {0.65f, 0.9f}});
        break;
    case 1:
        p.line({{0.35f, 0.1f}, {0.75f, 0.5f}, {0.35f, 0.9f}});
        break;
    case 2:
        p.path.addRoundedRectangle(p.x0, p.y0, s, s, 1.5f);
        p.line({{0.25f, 0.0f}, {0.25f, 0.32f}, {0.72f, 0.32f}, {0.72f, 0.0f}});
        p.rect(0.5f - 0.22f, 0.72f - 0.13f, 0.5f + 0.22f, 0.72f + 0.13f);
        break;
    case 3:
        p.arc(0.5f, 0.5f, 0.45f, 0.45f, -2.4f, 2.0f);
        p.line({{0.02f, 0.05f}, {0.12f, 0.33f}, {0.38f, 0.2f}});
        break;
    case 4:
        p.line({{0.35f, 0.1f}, {0.08f, 0.38f}, {0.35f, 0.66f}});
        p.path.startNewSubPath(p.at(0.08f, 0.38f));
        p.path.cubicTo(p.at(0.7f, 0.38f), p.at(0.95f, 0.5f), p.at(0.8f, 0.92f));
        break;
    case 5:
        // Mirror image of icon 4: every x is 1 minus the x there, so a change to one belongs in
        // the other as well.
        p.line({{0.65f, 0.1f}, {0.92f, 0.38f}, {0.65f, 0.66f}});
        p.path.startNewSubPath(p.at(0.92f, 0.38f));
        p.path.cubicTo(p.at(0.3f, 0.38f), p.at(0.05f, 0.5f), p.at(0.2f, 0.92f));
        break;
    case 6:
        for (int k = 0; k < 8; ++k)
        {
            // Eight spokes, 45 degrees apart. Sine for x and negative cosine for y start at the
            // top and go clockwise: k = 2 points right.
            const float angle = static_cast<float>(k) * pi / 4.0f;
            const float dx = std::sin(angle), dy = -std::cos(angle);
            p.line(
                {{0.5f + 0.34f * dx, 0.5f + 0.34f * dy}, {0.5f + 0.52f * dx, 0.5f + 0.52f * dy}});
        }
        // An inset of 0.16 is a radius of 0.34, exactly where the spokes begin, so the ring and
        // the teeth meet.
        p.ellipseInset(0.16f);
        p.ellipseInset(0.38f);
        break;
    case 7:
        for (const float y : {0.15f, 0.5f, 0.85f})
            p.line({{0.05f, y}, {0.95f, y}});
        break;
    case 8:
        // Two mirrored curves from the bottom tip to the notch and back. The control points at
        // -0.25 and 1.25 lie outside the box, but the curves stay within it. The path is closed
        // for the filled form of the lit state.
        p.path.startNewSubPath(p.at(0.5f, 0.95f));
        p.path.cubicTo(p.at(-0.25f, 0.42f), p.at(0.1f, -0.1f), p.at(0.5f, 0.26f));
        p.path.cubicTo(p.at(0.9f, -0.1f), p.at(1.25f, 0.42f), p.at(0.5f, 0.95f));
        p.path.closeSubPath();
        break;
    case 9:
        p.line({{0.1f, 0.5f}, {0.9f, 0.5f}});
        break;
    case 10:
        p.line({{0.1f, 0.5f}, {0.9f, 0.5f}});
        p.line({{0.5f, 0.1f}, {0.5f, 0.9f}});
        break;
    case 11:
        p.line({{0.0f, 0.85f},
                {0.0f, 0.15f},
                {0.38f, 0.15f},
                {0.5f, 0.3f},
                {1.0f, 0.3f},
                {1.0f, 0.85f}},
               true);
        break;
    case 12:
        p.line({{0.15f, 0.0f}, {0.15f, 1.0f}, {1.0f, 0.5f}}, true);
        break;
    case 13:
        p.rect(0.15f, 0.05f, 0.4f, 0.95f);
        p.rect(0.6f, 0.05f, 0.85f, 0.95f);
        break;
    case 14:
        p.rect(0.1f, 0.1f, 0.9f, 0.9f);
        break;
    case 15:
        p.arc(0.5f, 0.5f, 0.48f, 0.36f, 0.4f, 5.6f);
        p.line({{0.72f, 0.0f}, {0.92f, 0.2f}, {0.66f, 0.34f}});
        break;
    case 16:
        p.line({{0.5f, 0.7f}, {0.5f, 0.0f}});
        p.line({{0.22f, 0.28f}, {0.5f, 0.0f}, {0.78f, 0.28f}});
        p.line({{0.05f, 0.65f}, {0.05f, 1.0f}, {0.95f, 1.0f}, {0.95f, 0.65f}});
        break;
    case 17:
        p.ellipseInset(0.08f);
        break;
    case 18:
        p.path.addRoundedRectangle(juce::Rectangle<float>(p.at(0.32f, 0.0f), p.at(0.68f, 0.62f)),
                                   0.18f * s);
        p.arc(0.5f, 0.46f, 0.34f, 0.34f, pi / 2.0f, 3.0f * pi / 2.0f);
        p.line({{0.5f, 0.8f}, {0.5f, 1.0f}});
        p.line({{0.3f, 1.0f}, {0.7f, 1.0f}});
        break;
    case 19:
        p.arc(0.5f, 0.34f, 0.3f, 0.3f, -1.3f, 2.2f);
        // Continues from the end of the arc, so hook and stem are one stroke. The very short line
        // below it becomes a dot through the rounded stroke ends.
        p.path.lineTo(p.at(0.5f, 0.74f));
        p.line({{0.5f, 0.96f}, {0.5f, 0.98f}});
        break;
    case 20:
        // The arc leaves about 0.6 radians open on either side of the top, since 5.68 is roughly a
        // full turn less 0.6; the upright line passes through that gap.
        p.arc(0.5f, 0.54f, 0.46f, 0.46f, 0.6f, 5.68f);
        p.line({{0.5f, -0.04f}, {0.5f, 0.46f}});
        break;
    case 21:
        p.line({{0.1f, 0.1f}, {0.9f, 0.9f}});
        p.line({{0.9f, 0.1f}, {0.1f, 0.9f}});
        break;
    // An unknown number gives an empty path, and paintButton then draws no icon.
    default:
        break;
    }
    return p.path;
}

// Icon 8 depends on the state: an outline while unlit, solid while lit. The others are fixed, and
// icons made of open lines must stay stroked, as filling them would close their shapes.
bool iconIsFilled(int icon, bool lit)
{
    return icon == 12 || icon == 13 || icon == 14 || icon == 17 || (icon == 8 && lit);
}

IconButton::IconButton(int iconIndex, const juce::String& name, bool isBare)
    : juce::Button(name)
    , litColour(palette::accentSequence)
    , icon(iconIndex)
    , bare(isBare)
{
    // Tooltip and title take the language in use at construction, while the component's name keeps
    // the untranslated text.
    setTooltip(tr(name));
    setTitle(tr(name));
    setWantsKeyboardFocus(true);
}

void IconButton::setIcon(int newIcon)
{
    if (newIcon != icon)
    {
        icon = newIcon;
        repaint();
    }
}

void IconButton::setLit(bool on)
{
    if (on != lit)
    {
        lit = on;
        repaint();
    }
}

void IconButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const juce::Rectangle<float> bounds(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f),
                                        juce::jmax(0.0f, h - 1.0f));
    if (!bare)
        paintInsetField(g, bounds, 11.0f, highlighted || down);
    // Outside the plate's branch, so that bare buttons show the keyboard focus too.
    if (focusFramesShown && hasKeyboardFocus(false))
    {
        g.setColour(palette::accent.withAlpha(juce::uint8(0x8c)));
        g.drawRoundedRectangle(bounds, 11.0f, 1.0f);
    }
    const auto path = iconPath(icon, w, h);
    if (path.isEmpty())
        return;
    // Lit is tested first, so a lit button keeps its colour even when disabled. An unlit, enabled
    // one goes from 0xcc to full opacity under the mouse.
    const auto colour = lit ? litColour
                        : !isEnabled()
                            ? palette::textFaint
                            : palette::text.withAlpha(juce::uint8(isMouseOver() ? 0xff : 0xcc));
    g.setColour(colour);
    if (iconIsFilled(icon, lit))
        g.fillPath(path);
    else
        g.strokePath(path, juce::PathStrokeType(1.5f, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
}

ActivityLed::ActivityLed(const juce::String& text, juce::Colour c)
    : label(text)
    , colour(c)
{
}

void ActivityLed::setLevel(float newLevel)
{
    if (std::abs(newLevel - level) > 0.01f)
    {
        level = newLevel;
        repaint();
    }
}

void ActivityLed::paint(juce::Graphics& g)
{
    const float h = static_cast<float>(getHeight());
    // Top of the 7 pixel dot, so that it is centred vertically. The halo starts 3 pixels higher
    // and further left and is 13 across, which gives both the same centre.
    const float t = h / 2.0f - 3.5f;
    const auto alpha = [](float a) {
        return juce::uint8(juce::roundToInt(juce::jlimit(0.0f, 1.0f, a) * 255.0f));
    };
    // setLevel ignores steps up to 0.01, so a fading light can come to rest just above 0; this
    // threshold keeps a faint halo from staying behind.
    if (level > 0.02f)
    {
        g.setColour(colour.withAlpha(alpha(level * 0.35f)));
        g.fillEllipse(-0.5f, t - 3.0f, 13.0f, 13.0f);
    }
    // The dot stays faintly visible at level 0 with an opacity of 0.18 and reaches 1 at full
    // level; level 0.5 gives 0.59.
    g.setColour(colour.withAlpha(alpha(0.18f + 0.82f * level)));
    g.fillEllipse(2.5f, t, 7.0f, 7.0f);
    g.setColour(palette::textDim);
    g.setFont(labelFont());
    g.drawText(label, juce::Rectangle<float>(labelLeft, 0.0f, labelWidth(), h),
               juce::Justification::centredLeft, false);
}

float ActivityLed::labelWidth() const
{
    return juce::jmax(0.0f, static_cast<float>(getWidth()) - labelLeft);
}

juce::Font ActivityLed::labelFont() const
{
    // Fits the label to the same width that paint draws it in, so the two cannot disagree after a
    // resize.
    return narrowedToFit(uiFont(10.0f, true), label, labelWidth());
}

} // namespace voskar
