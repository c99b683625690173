/*
 * Draws the panels, buttons, knobs and header art by stacking translucent fills, gradients and
 * strokes, so the order of the steps inside a painter decides the look. Painters that need a
 * texture hold the shared store from `pictures()` in a local pointer while they draw, and test a
 * picture before using it, so a missing one merely drops its layer. Larger pieces reuse smaller
 * ones: `paintHeaderStrip` calls `paintPanel`, `paintStripes` and `drawGlowPicture`, and
 * `paintPanel` calls `paintScrew`. `filterCurveGain` stands apart: it draws nothing and computes
 * one point of a filter response.
 */
#include "ui/toolkit/MetalPainters.h"

#include "platform/TextCase.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

namespace
{

// Alpha runs from 0 to 255. The `uint8` conversion picks that overload of `withAlpha`; the float
// overload expects 0 to 1, and a plain int would be ambiguous between the two.
juce::Colour black(int alpha)
{
    return juce::Colours::black.withAlpha(juce::uint8(alpha));
}
juce::Colour white(int alpha)
{
    return juce::Colours::white.withAlpha(juce::uint8(alpha));
}

// Insets and outsets computed for a very small component can give a negative size, which is cut to
// 0 here; the position is kept as given.
juce::Rectangle<float> nonNegative(float x, float y, float w, float h)
{
    return {x, y, juce::jmax(0.0f, w), juce::jmax(0.0f, h)};
}

// Beyond y0 and y1 the end colours continue, so a short gradient with a transparent end can fill
// or stroke a whole shape and still mark just one edge of it.
void verticalGradient(juce::Graphics& g, juce::Colour top, float y0, juce::Colour bottom, float y1)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, y0, bottom, 0.0f, y1, false));
}

// Angle 0 gives (cx, cy - radius), the top; a quarter turn, pi / 2, gives (cx + radius, cy), the
// right. Sine and cosine are swapped against the usual form because y grows downwards and angles
// start at twelve o'clock.
juce::Point<float> onCircle(float cx, float cy, float radius, float angle)
{
    return {cx + radius * std::sin(angle), cy - radius * std::cos(angle)};
}

// The two angles may come in either order, which lets callers draw from an origin to a value on
// either side of it without sorting them first.
void strokeArc(juce::Graphics& g, float cx, float cy, float radius, float from, float to,
               float thickness)
{
    juce::Path arc;
    arc.addCentredArc(cx, cy, radius, radius, 0.0f, juce::jmin(from, to), juce::jmax(from, to),
                      true);
    g.strokePath(arc, juce::PathStrokeType(thickness, juce::PathStrokeType::curved,
                                           juce::PathStrokeType::rounded));
}

void strokeRadialLine(juce::Graphics& g, float cx, float cy, float inner, float outer, float angle,
                      float thickness)
{
    g.drawLine(juce::Line<float>(onCircle(cx, cy, inner, angle), onCircle(cx, cy, outer, angle)),
               thickness);
}

} // namespace

void paintInsetField(juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius,
                     bool highlighted)
{
    // Half the height is the largest radius that still fits a low field; at 10 pixels high a
    // requested radius of 7 becomes 5.
    const auto c = juce::jmin(cornerRadius, 7.0f, r.getHeight() / 2.0f);
    auto top = juce::Colour(0xff2a2d25);
    if (highlighted)
        top = top.brighter(0.15f);
    verticalGradient(g, top, r.getY(), juce::Colour(0xff121410), r.getBottom());
    g.fillRoundedRectangle(r, c);
    g.setColour(black(0xe6));
    g.drawRoundedRectangle(r, c, 1.0f);
    // The light rim fades out at 55% of the height, so the lower part of the field keeps just its
    // dark edge. Its radius is one less than the outer one because it lies one pixel further in.
    verticalGradient(g, white(0x26), r.getY(), white(0), r.getY() + 0.55f * r.getHeight());
    g.drawRoundedRectangle(r.reduced(1.0f), juce::jmax(0.0f, c - 1.0f), 1.0f);
}

namespace Metal
{

juce::String taglineText()
{
    return "Acid bass from the hot zone";
}

void paintScrew(juce::Graphics& g, juce::Point<float> centre, float r, float angle)
{
    const auto cx = centre.x, cy = centre.y;
    g.setColour(black(0xb2));
    // The shadow is one pixel larger in radius and sits 0.8 lower than the head, so it shows 1.8
    // pixels below the screw and 0.2 above it. It has to come before the head, which covers the
    // rest.
    g.fillEllipse(cx - r - 1.0f, cy - r - 0.2f, 2.0f * r + 2.0f, 2.0f * r + 2.0f);

    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff8a8d7c), cx - 0.6f * r, cy - 0.7f * r,
                                           juce::Colour(0xff202219), cx + r, cy + r, true));
    g.fillEllipse(cx - r, cy - r, 2.0f * r, 2.0f * r);

    juce::Path socket;
    // Six corners, pi / 3 apart, form the hexagonal socket. `angle` turns the first corner away
    // from the top, so screws with different angles do not look stamped from one picture.
    for (int i = 0; i < 6; ++i)
    {
        const auto corner =
            onCircle(cx, cy, 0.48f * r,
                     angle + static_cast<float>(i) * juce::MathConstants<float>::pi / 3.0f);
        if (i == 0)
            socket.startNewSubPath(corner);
        else
            socket.lineTo(corner);
    }
    socket.closeSubPath();
    g.setColour(juce::Colour(0xff0a0b08));
    g.fillPath(socket);

    g.setColour(white(0x2e));
    g.drawEllipse(cx - r + 0.4f, cy - r + 0.4f, 2.0f * r - 0.8f, 2.0f * r - 0.8f, 0.6f);
}

void paintPanel(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto store = pictures();
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    juce::Path outline;
    outline.addRoundedRectangle(r, 9.0f);
    // Drawn before the clip below is set, since the shadow lies mostly outside the outline and
    // would be cut away by it.
    juce::DropShadow(black(0xbf), 14, {0, 5}).drawForPath(g, outline);

    {
        juce::Graphics::ScopedSaveState saved(g);
        g.reduceClipRegion(outline);
        // Neighbouring panels show different parts of the texture.
        const auto offset = std::fmod(0.61f * y + 0.37f * x, 120.0f);
        if (store->plate.isValid())
        {
            const auto pw = static_cast<float>(store->plate.getWidth());
            const auto ph = static_cast<float>(store->plate.getHeight());
            // The texture starts `offset` to the left of the panel and half of that above it, so
            // the scale must cover the panel plus those shifts, with 4 pixels to spare. For a
            // panel at x = 100, y = 200 the offset is (122 + 37) mod 120 = 39: 39 left and 19.5
            // up. The lower limit of 1 means the plate is enlarged when needed but not shrunk.
            const auto s =
                juce::jmax(1.0f, (w + offset + 4.0f) / pw, (h + offset / 2.0f + 4.0f) / ph);
            g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
            g.drawImageTransformed(store->plate, juce::AffineTransform::scale(s).translated(
                                                     x - offset, y - offset / 2.0f));
        }
        if (store->sheen.isValid())
        {
            // Scales the picture's width to the longer side of the panel; what reaches past the
            // shorter side is cut by the clip.
            const auto s = juce::jmax(w, h) / static_cast<float>(store->sheen.getWidth());
            g.setOpacity(0.13f);
            g.drawImageTransformed(store->sheen, juce::AffineTransform::scale(s).translated(x, y));
            g.setOpacity(1.0f);
        }
        verticalGradient(g, white(0x12), y, black(0x38), y + h);
        g.fillRect(r);
    }

    // The edge strokes come after the clipped block because the outer one lies half a pixel
    // outside the panel and would lose part of its width inside it.
    g.setColour(black(0xd9));
    g.drawRoundedRectangle(nonNegative(x - 0.5f, y - 0.5f, w + 1.0f, h + 1.0f), 9.5f, 1.0f);
    verticalGradient(g, white(0x38), y, white(0), y + 28.0f);
    g.drawRoundedRectangle(nonNegative(x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f), 8.0f, 1.0f);
    verticalGradient(g, black(0), y + h - 24.0f, black(0x80), y + h);
    g.drawRoundedRectangle(nonNegative(x + 1.5f, y + 1.5f, w - 3.0f, h - 3.0f), 7.5f, 1.4f);

    paintScrew(g, {x + 10.0f, y + 10.0f}, 4.6f, 0.3f);
    paintScrew(g, {x + w - 10.0f, y + 10.0f}, 4.6f, 1.1f);
    paintScrew(g, {x + 10.0f, y + h - 10.0f}, 4.6f, 0.7f);
    paintScrew(g, {x + w - 10.0f, y + h - 10.0f}, 4.6f, 0.05f);
}

void paintPlate(juce::Graphics& g, juce::Rectangle<float> r, float q)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour(juce::Colour(0xe0080907));
    g.fillRoundedRectangle(r, q);
    // A shadow under the upper lip, which makes the plate look sunk: it ends after 40% of the
    // height or 10 pixels, whichever is less. A plate 20 high gets 8 pixels. Below that the
    // gradient is transparent and the second fill changes nothing.
    verticalGradient(g, black(0xb2), y, black(0), y + juce::jmin(0.4f * h, 10.0f));
    g.fillRoundedRectangle(r, q);
    g.setColour(black(0xe6));
    g.drawRoundedRectangle(r, q, 1.0f);
    verticalGradient(g, white(0), y + h - 8.0f, white(0x1f), y + h);
    g.drawRoundedRectangle(nonNegative(x - 0.8f, y - 0.8f, w + 1.6f, h + 1.6f), q + 0.8f, 1.0f);
}

void paintButtonPlate(juce::Graphics& g, juce::Rectangle<float> r, float q, bool lit, bool hovered,
                      juce::Colour colour)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    auto top = juce::Colour(lit ? 0xff1d2316 : 0xff272a22);
    const auto bottom = juce::Colour(lit ? 0xff0e1209 : 0xff111310);
    if (hovered)
        top = top.brighter(0.12f);
    verticalGradient(g, top, y, bottom, y + h);
    g.fillRoundedRectangle(r, q);
    g.setColour(black(0xe6));
    g.drawRoundedRectangle(r, q, 1.0f);
    // An unlit button ends here with a light upper rim. The halo and coloured rim further down
    // belong to lit buttons, so `colour` has no effect on this branch.
    if (!lit)
    {
        verticalGradient(g, white(0x24), y, white(0), y + h / 2.0f);
        g.drawRoundedRectangle(nonNegative(x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f),
                               juce::jmax(0.0f, q - 1.0f), 1.0f);
        return;
    }
    // A 3-pixel stroke centred 1.5 pixels outside the body covers the ring from its edge to 3
    // pixels beyond. The caller must leave that much room around `r`, or the halo is clipped by
    // the component.
    g.setColour(colour.withAlpha(juce::uint8(0x38)));
    g.drawRoundedRectangle(nonNegative(x - 1.5f, y - 1.5f, w + 3.0f, h + 3.0f), q + 1.5f, 3.0f);
    g.setColour(colour.withAlpha(juce::uint8(0xf2)));
    g.drawRoundedRectangle(nonNegative(x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f), q, 1.4f);
}

float knobArcOrigin(float startAngle, float endAngle, bool bipolar)
{
    return bipolar ? (startAngle + endAngle) / 2.0f : startAngle;
}

void paintKnobFace(juce::Graphics& g, juce::Rectangle<float> bounds, const KnobLook& look)
{
    const auto store = pictures();
    // The knob takes the largest circle that fits, less one pixel on each side. Later sizes are
    // fractions of its radius R, so the parts scale together; bounds of 2 pixels or less draw
    // nothing.
    const auto d = juce::jmin(bounds.getWidth(), bounds.getHeight()) - 2.0f;
    if (d <= 0.0f)
        return;
    const auto R = d / 2.0f;
    const auto cx = bounds.getCentreX(), cy = bounds.getCentreY();
    const auto t = 0.9f * R;
    // The track is at least 2 pixels wide, a limit that applies up to a radius of about 26.7; a
    // knob with R = 20 would otherwise get 1.5.
    const auto v = juce::jmax(0.075f * R, 2.0f);
    const auto start = look.startAngle, end = look.endAngle;
    // The pointer angle. With a travel from -2.4 to 2.4 and position 0.75 it is -2.4 + 0.75 * 4.8
    // = 1.2; a bipolar knob then fills its arc from 0 to 1.2, any other from -2.4 to 1.2.
    // Positions outside 0..1 stop at the ends of the travel.
    const auto A = start + juce::jlimit(0.0f, 1.0f, look.position) * (end - start);
    const auto C = look.enabled ? look.accent : palette::textFaint;

    g.setColour(black(0xbf));
    strokeArc(g, cx, cy, t, start, end, v + 2.0f);
    g.setColour(juce::Colour(0xff23261e));
    strokeArc(g, cx, cy, t, start, end, v);

    const auto origin = knobArcOrigin(start, end, look.bipolar);
    // A value resting on the origin has no arc to show, so neither the wide faint glow nor the arc
    // itself is drawn.
    if (std::abs(A - origin) > 0.001f)
    {
        g.setColour(C.withAlpha(juce::uint8(0x38)));
        strokeArc(g, cx, cy, t, origin, A, 3.2f * v);
        g.setColour(C);
        strokeArc(g, cx, cy, t, origin, A, v);
    }

    g.setColour(palette::textFaint);
    strokeRadialLine(g, cx, cy, 0.8f * R, 0.99f * R, start, 1.0f);
    strokeRadialLine(g, cx, cy, 0.8f * R, 0.99f * R, end, 1.0f);

    // A modulation position of 0 is a real value and is drawn; a negative one means none. That
    // check already covers the lower end, so `jmin` has to limit just the upper one. The arc links
    // the modulated angle M to the set angle A, whichever is larger.
    if (look.modulationPosition >= 0.0f)
    {
        const auto M = start + juce::jmin(look.modulationPosition, 1.0f) * (end - start);
        g.setColour(black(0x99));
        strokeArc(g, cx, cy, R + 1.0f, M, A, 3.4f);
        g.setColour(palette::warning.withAlpha(juce::uint8(look.enabled ? 0xf2 : 0x66)));
        strokeArc(g, cx, cy, R + 1.0f, M, A, 1.8f);
    }

    const auto F = 0.74f * R;
    g.setColour(black(0x99));
    // With 1.06 times the face radius and a drop of 0.08, the shadow reaches 1.14 F below the
    // centre but 0.98 F above it, so it shows at the bottom and sides and stays hidden at the top.
    const auto shadow = F + 0.06f * F;
    g.fillEllipse(cx - shadow, cy + 0.08f * F - shadow, 2.0f * shadow, 2.0f * shadow);
    {
        juce::Graphics::ScopedSaveState saved(g);
        juce::Path face;
        face.addEllipse(cx - F, cy - F, 2.0f * F, 2.0f * F);
        g.reduceClipRegion(face);
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        const auto square = juce::Rectangle<float>(cx - F, cy - F, 2.0f * F, 2.0f * F);
        // Drawn slightly larger than the face, so that the circular clip forms the edge and not
        // the border of the picture.
        if (store->knob.isValid())
            g.drawImage(store->knob, square.expanded(0.02f * F),
                        juce::RectanglePlacement::stretchToFit);
        if (look.hovered)
        {
            g.setColour(white(0x0f));
            g.fillEllipse(square);
        }
        // The last argument makes the picture a mask: its alpha is filled with the current
        // translucent white, so the colour set just before decides how strong the highlight is.
        if (store->knobLight.isValid())
        {
            g.setColour(white(0x66));
            g.drawImage(store->knobLight, square, juce::RectanglePlacement::stretchToFit, true);
        }
    }

    // The pointer runs from 22% to 86% of the face radius and is at least 1.8 pixels wide, so it
    // stays readable on small knobs.
    const auto p = juce::jmax(0.1f * F, 1.8f);
    const juce::Line<float> pointer(onCircle(cx, cy, 0.22f * F, A), onCircle(cx, cy, 0.86f * F, A));
    juce::Path pointerPath;
    pointerPath.startNewSubPath(pointer.getStart());
    pointerPath.lineTo(pointer.getEnd());
    const auto strokePointer = [&](juce::Colour colour, float thickness) {
        g.setColour(colour);
        g.strokePath(pointerPath, juce::PathStrokeType(thickness, juce::PathStrokeType::curved,
                                                       juce::PathStrokeType::rounded));
    };
    // Dark surround first, then a faint glow, then the core; the narrow core must come last or the
    // wider strokes would cover it.
    strokePointer(black(0x99), p + 2.0f);
    strokePointer(C.withAlpha(juce::uint8(0x4c)), 2.6f * p);
    strokePointer(C, p);

    if (look.focused)
    {
        // Uses the accent rather than C, so a disabled knob that holds the focus still gets a
        // coloured ring.
        g.setColour(look.accent.withAlpha(juce::uint8(0x99)));
        g.drawEllipse(cx - d / 2.0f, cy - d / 2.0f, d, d, 1.0f);
    }
}

void paintStripes(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    // The height check also protects the loop below: its step is a multiple of the height, and a
    // step of 0 would never reach the end.
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const auto store = pictures();
    juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(r.toNearestInt());
    g.setColour(juce::Colour(0xff0b0c09));
    g.fillRect(r);

    const auto h = r.getHeight();
    juce::Path stripes;
    // A stripe is 0.95 h wide and they repeat every 1.9 h, so stripes and gaps are equal: 9.5 and
    // 9.5 pixels in a band 10 high. The tops lean right by h, so starting h before the left edge
    // puts the first top corner exactly on it. The clip trims what sticks out at both ends.
    for (auto x0 = r.getX() - h; x0 < r.getRight() + h; x0 += 1.9f * h)
    {
        stripes.startNewSubPath(x0, r.getBottom());
        stripes.lineTo(x0 + 0.95f * h, r.getBottom());
        stripes.lineTo(x0 + 1.95f * h, r.getY());
        stripes.lineTo(x0 + h, r.getY());
        stripes.closeSubPath();
    }
    g.setColour(colour.withMultipliedBrightness(0.82f).withMultipliedSaturation(0.85f));
    g.fillPath(stripes);

    if (store->plate.isValid())
    {
        // Lets the plate's wear show through the stripes. The picture keeps its proportions and
        // fills the band, with the excess cut by the clip.
        g.setOpacity(0.35f);
        g.drawImage(store->plate, r,
                    juce::RectanglePlacement(juce::RectanglePlacement::centred |
                                             juce::RectanglePlacement::fillDestination));
        g.setOpacity(1.0f);
    }
    verticalGradient(g, black(0x59), r.getY(), black(0), r.getY() + h / 2.0f);
    g.fillRect(r);
}

void paintCaption(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text,
                  juce::Justification justification)
{
    g.setFont(fitFont(text, r.getWidth(), 14.0f, true, 11.0f).withExtraKerningFactor(0.1f));
    // The dark copy one pixel lower goes first, so the light text lies over it and stays legible
    // on the texture.
    g.setColour(black(0xbf));
    g.drawText(text, r.translated(0.0f, 1.0f), justification, false);
    g.setColour(palette::text.withAlpha(juce::uint8(0xeb)));
    g.drawText(text, r, justification, false);
}

void drawGlowPicture(juce::Graphics& g, const juce::Image& picture, const juce::Image& glow,
                     juce::Rectangle<float> r, juce::Colour colour, float glowOpacity)
{
    juce::Graphics::ScopedSaveState saved(g);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    if (glowOpacity > 0.0f && glow.isValid() && glow.getWidth() > 12)
    {
        // `makeGlow` leaves 6 pixels of margin on each side, so the glow's content is 12 pixels
        // narrower than its image. One glow pixel therefore covers r.width / (width - 12), and f
        // is six of them. For a glow 162 wide drawn for a picture 300 wide that is 2 per pixel and
        // f = 12, which puts the glow's content right behind the picture. The width check above
        // keeps the divisor positive.
        const auto f = 6.0f * r.getWidth() / static_cast<float>(glow.getWidth() - 12);
        const auto area = nonNegative(r.getX() - f, r.getY() - f, r.getWidth() + 2.0f * f,
                                      r.getHeight() + 2.0f * f);
        g.setColour(colour.withAlpha(
            juce::uint8(juce::roundToInt(juce::jmin(glowOpacity, 1.0f) * 255.0f))));
        // Twice, for a stronger glow.
        g.drawImage(glow, area, juce::RectanglePlacement::stretchToFit, true);
        g.drawImage(glow, area, juce::RectanglePlacement::stretchToFit, true);
    }
    if (picture.isValid())
    {
        // Full alpha again, so that `glowOpacity` and any alpha in `colour` leave the picture
        // itself solid.
        g.setColour(colour.withAlpha(1.0f));
        g.drawImage(picture, r, juce::RectanglePlacement::stretchToFit, true);
    }
}

void paintHeaderStrip(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    const auto store = pictures();
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    paintPanel(g, r);

    // Lays the strip out from the outside in. With w = 200 and h = 400 the bands are 22 high (8%
    // would be 32), u is 160 and H is 376.
    const auto band = juce::jlimit(12.0f, 22.0f, 0.08f * h);
    const auto u = juce::jmax(0.0f, w - 40.0f);
    const auto H = juce::jmax(0.0f, h - 24.0f);
    // The upper band takes its height first and the lower one gets what remains, so the two never
    // overlap in a very low strip.
    const auto topBand = juce::jmin(H, band);
    const auto bottomBand = juce::jmin(H - topBand, band);
    paintStripes(g, {x + 20.0f, y + 12.0f, u, topBand}, colour);
    paintStripes(g, {x + 20.0f, y + 12.0f + H - bottomBand, u, bottomBand}, colour);

    const auto o = y + 12.0f + topBand + 10.0f;
    // The space between the bands, less 10 pixels at either end. It is 312 in the example: 16 go
    // to the tagline at the bottom and D = 296 to the trefoil and wordmark.
    const auto V = juce::jmax(0.0f, H - topBand - bottomBand - 20.0f);
    const auto T = juce::jmin(V, 16.0f);
    const auto D = V - T;

    // The layout keeps the wordmark's proportions even when its picture is missing.
    const auto aspect = store->wordmark.isValid()
                            ? static_cast<float>(store->wordmark.getHeight()) /
                                  static_cast<float>(store->wordmark.getWidth())
                            : 190.0f / 1200.0f;
    const auto Cw = juce::jmin(260.0f, 0.9f * u);
    const auto Ch = Cw * aspect;
    const auto m3 = juce::jmin(D, Ch + 6.0f);
    // The trefoil is square and takes 60% of the width unless the height left above the wordmark
    // is smaller. In the example, with the fallback proportions, the wordmark is 144 by 22.8, its
    // row m3 is 28.8, and s is the smaller of 96 and 261.2.
    const auto s = juce::jmax(0.0f, juce::jmin(0.6f * u, D - m3 - 6.0f));

    drawGlowPicture(g, store->trefoil, store->trefoilGlow,
                    {(u - s) / 2.0f + x + 20.0f, (D - m3 - s) / 2.0f + o, s, s}, colour, 0.45f);
    drawGlowPicture(g, store->wordmark, store->wordmarkGlow,
                    {(u - Cw) / 2.0f + x + 20.0f, o + D - m3 + (m3 - Ch) / 2.0f, Cw, Ch}, colour,
                    0.4f);

    // Translated first, because `tr` looks up the text as `taglineText` spells it; upper-cased
    // before fitting, because the font must be chosen for the letters that are drawn.
    const auto tagline = platform::upperCaseText(tr(taglineText()));
    g.setFont(withFittingKerning(fitFont(tagline, u, 11.0f, true, 8.0f), tagline, u, 0.22f));
    g.setColour(palette::textDim);
    g.drawText(tagline, juce::Rectangle<float>(x + 20.0f, o + V - T, u, T),
               juce::Justification::centred, false);
}

juce::Path ringPath(juce::Rectangle<float> r)
{
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    const auto outer = 0.497f * r.getWidth(), inner = 0.325f * r.getWidth();
    juce::Path ring;
    ring.addEllipse(cx - outer, cy - outer, 2.0f * outer, 2.0f * outer);
    ring.addEllipse(cx - inner, cy - inner, 2.0f * inner, 2.0f * inner);
    // Even-odd filling turns the inner circle into a hole. Under the non-zero rule two circles
    // drawn in the same direction would merge into a full disc, and the clip in `paintReactorRing`
    // would cover the centre.
    ring.setUsingNonZeroWinding(false);
    return ring;
}

void paintReactorRing(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto store = pictures();
    const auto ring = ringPath(r);
    // Comes before the clip, so the shadow can fall outside the ring and into its hole, and it is
    // drawn even when the ring picture is missing.
    juce::DropShadow(black(0xcc), 16, {0, 6}).drawForPath(g, ring);
    if (!store->ring.isValid())
        return;
    juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(ring);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImage(store->ring, r, juce::RectanglePlacement::stretchToFit);
}

void paintReactorDisc(juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto store = pictures();
    if (!store->disc.isValid())
        return;
    juce::Graphics::ScopedSaveState saved(g);
    juce::Path disc;
    disc.addEllipse(r);
    g.reduceClipRegion(disc);
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    g.drawImage(store->disc, r, juce::RectanglePlacement::stretchToFit);
}

} // namespace Metal

float filterCurveGain(float f, float fc, float res, float amount)
{
    const auto r = juce::jlimit(0.0f, 1.0f, res);
    const auto a = juce::jlimit(0.0f, 1.0f, amount);
    // Frequency relative to the cutoff, so 1 is the cutoff itself. The floor of 1 Hz avoids a
    // division by zero.
    const auto x = f / juce::jmax(fc, 1.0f);
    // Feedback grows from 0 at no resonance to about 4.14 at full, so it passes 4 shortly before
    // the top of the range.
    const auto k = 0.57f * (2.0f - 0.25f * r) * 4.15f * r;
    const auto x2 = x * x;
    // Real and imaginary parts of (1 + jx)^4 + k, four equal poles plus feedback. At the cutoff
    // the imaginary part is 0 and the real part k - 4: without resonance the gain is 1 / 4.
    const auto real = (1.0f - x2) * (1.0f - x2) - 4.0f * x2 + k;
    const auto imaginary = 4.0f * x * (1.0f - x2);
    // At k = 4 the response has a pole exactly at the cutoff: keep the plotted gain finite.
    const auto denominator = juce::jmax(std::sqrt(real * real + imaginary * imaginary), 1.0e-6f);
    // Feedback lowers the gain at low frequencies to 1 / (1 + k). The numerator gives part of it
    // back, 18% of k at amount 0 and 73% at amount 1.
    return (1.0f + k * (0.18f + 0.55f * a)) / denominator;
}

} // namespace voskar
