/*
 * Paints one frame from a snapshot, back to front: plate and disc, porthole contents, metal ring,
 * step lights, character column and readouts. The plate with its disc and the ring depend on size
 * and scale alone, so ReactorPictureCache can keep them as images, while the rest is drawn afresh
 * from the snapshot. Without a cache the same two painters draw straight to the target. The
 * painters take their places from ReactorLayout, and a display too small for a porthole skips its
 * contents.
 */
#include "ui/reactor/ReactorPicture.h"

#include "engine/SeedCodes.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/MetalPainters.h"

#include <cmath>

namespace voskar
{

namespace
{

using juce::Colour;

constexpr float pi = juce::MathConstants<float>::pi;

// Each channel moved towards white: c becomes 255 - (255 - c) * keep.
Colour lightened(Colour c, float keep)
{
    // A keep of 1 leaves the channel alone and 0 makes it white; 0.625 turns 0 into 96 and leaves
    // 255 as it is. Values outside 0..1 could leave the byte range.
    const auto towardsWhite = [keep](juce::uint8 v) {
        return static_cast<juce::uint8>(juce::roundToInt(255.0f - (255.0f - v) * keep));
    };
    return Colour(towardsWhite(c.getRed()), towardsWhite(c.getGreen()), towardsWhite(c.getBlue()),
                  c.getAlpha());
}

void paintCurves(juce::Graphics& g, const ReactorSnapshot& s, const ReactorLayout& l)
{
    // Without motion only the newest curve is drawn, and none if no row has been stored yet.
    const int n = s.animate ? s.curveCount : juce::jmin(s.curveCount, 1);
    const float p = juce::jlimit(0.0f, 1.0f, s.peak);
    const float R = l.radius;
    const Colour accent(s.colours.accent);
    // Counting down from the oldest row paints the newest curve last, on top of its fading trail.
    for (int k = n - 1; k >= 0; --k)
    {
        // The rows form a ring, and the remainder of a negative number is negative in C++, so the
        // row count is added before the second remainder. With curveHead 2 and k 5, -3 becomes 37.
        const auto& row =
            s.curves[static_cast<size_t>(((s.curveHead - k) % ReactorSnapshot::curveRows +
                                          ReactorSnapshot::curveRows) %
                                         ReactorSnapshot::curveRows)];
        juce::Path path;
        for (int i = 0; i < ReactorSnapshot::curvePoints; ++i)
        {
            const float x = l.cx - 0.9f * R + 1.8f * R * static_cast<float>(i) / 63.0f;
            const float dB = juce::jlimit(-36.0f, 18.0f, row[static_cast<size_t>(i)]);
            // The 54 dB range covers 1.3 R: 18 dB lies 0.65 R above the centre, -36 dB the same
            // distance below, and 0 dB about 0.22 R above it.
            const float y = (l.cy - 0.65f * R) + (18.0f - dB) * 1.3f * R / 54.0f;
            if (i == 0)
                path.startNewSubPath(x, y);
            else
                path.lineTo(x, y);
        }
        const bool newest = k == 0;
        // The newest curve keeps an alpha of 0.16 in silence and reaches 0.66 at full peak. Older
        // ones fade with age: at full peak, k = 1 has 0.156 and k = 39 only 0.004.
        const float alpha = newest ? p * 0.5f + 0.16f
                                   : (1.0f - static_cast<float>(k) / 40.0f) * (p * 0.13f + 0.03f);
        g.setColour(accent.withAlpha(alpha));
        g.strokePath(path, juce::PathStrokeType(newest ? 1.4f : 1.0f));
    }
}

void paintFilament(juce::Graphics& g, const ReactorSnapshot& s)
{
    const float a = juce::jmin(reactorFilamentIntensity(s), 1.0f);
    if (a < 0.01f || s.segmentCount <= 0)
        return;
    juce::Path path;
    // Each segment starts its own subpath, because sparks and mirrored strands must not be joined
    // to the line before them.
    for (int i = 0; i < s.segmentCount; ++i)
    {
        const auto& seg = s.segments[static_cast<size_t>(i)];
        path.startNewSubPath(seg[0], seg[1]);
        path.lineTo(seg[2], seg[3]);
    }
    const Colour colour(s.characterColour);
    const auto stroke = [&](float width, Colour c) {
        g.setColour(c);
        g.strokePath(path, juce::PathStrokeType(width, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    };
    // One path is stroked three times, widest first, so that the bright core ends up on top. A
    // core width of 2.2 gives strokes of 15.4, 5.5 and 2.2; the snapshot's glow changes only the
    // widest.
    stroke(7.0f * s.coreWidth, colour.withAlpha(0.12f * a * s.glow));
    stroke(2.5f * s.coreWidth, colour.withAlpha(0.35f * a));
    stroke(s.coreWidth, lightened(colour, 0.625f).withAlpha(a));
}

juce::Rectangle<float> portholeBox(const ReactorLayout& l)
{
    return {l.cx - l.radius, l.cy - l.radius, 2.0f * l.radius, 2.0f * l.radius};
}

void paintUnder(juce::Graphics& g, const ReactorLayout& l)
{
    g.setColour(Colour(0xff12140f));
    g.fillRect(0.0f, 0.0f, l.w, l.h);
    Metal::paintPlate(g, {1.0f, 1.0f, juce::jmax(0.0f, l.w - 2.0f), juce::jmax(0.0f, l.h - 2.0f)},
                      8.0f);
    if (l.radius <= 0.0f)
        return;
    // The saved state ends the circular clip on return, so later painting is not cut to the
    // porthole.
    juce::Graphics::ScopedSaveState saved(g);
    juce::Path circle;
    circle.addEllipse(portholeBox(l));
    g.reduceClipRegion(circle);
    Metal::paintReactorDisc(g, portholeBox(l));
}

void paintOver(juce::Graphics& g, const ReactorLayout& l)
{
    if (l.side > 0.0f)
        Metal::paintReactorRing(g, {l.squareX, l.squareY, l.side, l.side});
}

void drawLayer(juce::Graphics& g, const juce::Image& layer, float scale)
{
    // The layer is measured in physical pixels, so it is shrunk back to display units. At scale
    // 1.5, a 900 pixel wide layer covers 600 units.
    g.drawImageTransformed(layer, juce::AffineTransform::scale(1.0f / scale));
}

void paintPorthole(juce::Graphics& g, const ReactorSnapshot& s, const ReactorLayout& l,
                   bool withFilament)
{
    const float R = l.radius;
    const auto box = portholeBox(l);
    juce::Graphics::ScopedSaveState saved(g);
    juce::Path circle;
    circle.addEllipse(box);
    g.reduceClipRegion(circle);

    g.setColour(Colour(s.characterColour).withAlpha(0.08f + 0.25f * s.flash));
    g.fillEllipse(box);

    g.setColour(juce::Colours::white.withAlpha(0.05f));
    // Five lines each way, 0.4 R apart, span the whole box; the circular clip trims their ends.
    for (int i = -2; i <= 2; ++i)
    {
        const float y = std::round(l.cy + 0.4f * static_cast<float>(i) * R);
        const float x = l.cx + 0.4f * static_cast<float>(i) * R;
        g.fillRect(l.cx - R, y, 2.0f * R, 1.0f);
        g.fillRect(x, l.cy - R, 1.0f, 2.0f * R);
    }

    paintCurves(g, s, l);
    if (withFilament)
        paintFilament(g, s);

    // The gradient is centred on the box's top left corner and fades out at the porthole's centre,
    // 1.41 R away, so the glass shines on that side only.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.1f), box.getX(),
                                           box.getY(), juce::Colours::white.withAlpha(0.0f),
                                           l.cx, l.cy, true));
    g.fillEllipse(box);
}

void paintStepRing(juce::Graphics& g, const ReactorSnapshot& s, const ReactorLayout& l)
{
    // The lights sit outside the porthole, whose radius is 0.325 of the side. A side of 300 puts
    // them at 111.6 against 97.5, with plain discs 9 across.
    const float ringRadius = 0.372f * l.side;
    const float d0 = juce::jmax(4.0f, 0.03f * l.side);
    const Colour accent(s.colours.accent);
    for (int k = 0; k < 16; ++k)
    {
        // Angle 0 is at the top and grows clockwise, so k = 4 is at the right. The arcs below use
        // the same angles.
        const float theta = static_cast<float>(k) * 2.0f * pi / 16.0f;
        const float x = l.cx + ringRadius * std::sin(theta);
        const float y = l.cy - ringRadius * std::cos(theta);
        const auto light = reactorStepLight(s, k);
        const auto flags = s.stepFlags[static_cast<size_t>(k)];
        const float d = light.dose ? d0 * 1.35f : d0;
        const auto disc = [&](float diameter, float ox, float oy) {
            g.fillEllipse(x + ox - diameter / 2.0f, y + oy - diameter / 2.0f, diameter, diameter);
        };

        g.setColour(juce::Colours::black.withAlpha(0.85f));
        disc(d + 3.0f, 0.0f, 0.0f);

        if (light.lit)
        {
            const auto arc = [&](float from, float to) {
                juce::Path path;
                path.addCentredArc(l.cx, l.cy, ringRadius, ringRadius, 0.0f, from, to, true);
                g.setColour(accent.withAlpha(0.4f));
                g.strokePath(path, juce::PathStrokeType(juce::jmax(1.5f, 0.3f * d0),
                                                        juce::PathStrokeType::curved,
                                                        juce::PathStrokeType::rounded));
            };
            // Steps stand pi / 8 apart, so bit 0x08 draws an arc back to the previous step's
            // centre, while bit 0x04 reaches halfway to the next. Both come before the disc, which
            // covers their ends here.
            if ((flags & 0x08) != 0)
                arc(theta - pi / 8.0f, theta);
            if ((flags & 0x04) != 0)
                arc(theta, theta + pi / 16.0f);
        }

        if (light.current || light.dose)
        {
            // The halo is 2.8 times the disc for the playing step and twice it for a dose. A step
            // that is both gets the playing step's halo around the larger dose disc.
            const float f = light.current ? 0.9f : 0.5f;
            g.setColour(accent.withAlpha(light.current ? 0.45f : 0.2f));
            disc(d + 2.0f * f * d, 0.0f, 0.0f);
        }

        // The playing step is tested first, so it shines even where the pattern has no lit step.
        if (light.current)
            g.setColour(lightened(accent, 5.0f / 7.0f));
        else if (light.lit)
            g.setColour(accent.withAlpha(light.dose ? 0.95f : 0.55f));
        else
            g.setColour(Colour(0xff2a2f22));
        disc(d, 0.0f, 0.0f);

        g.setColour(juce::Colours::white.withAlpha(light.lit || light.current ? 0.5f : 0.12f));
        disc(0.35f * d, -0.15f * d, -0.15f * d);
    }
}

void paintCharacterColumn(juce::Graphics& g, const ReactorSnapshot& s, const ReactorLayout& l)
{
    static const char* const names[reactorCharacters] = {"GLOW", "SMOLDER", "PLASMA",
                                                         "ARC",  "CORRODE", "MELTDOWN"};
    const Colour dim(s.colours.textDim);
    g.setColour(dim);
    g.setFont(uiFont(11.0f, true).withExtraKerningFactor(0.1f));
    g.drawText("CHARACTER", l.caption, juce::Justification::centredLeft, false);

    const float rowsH = l.rows.getHeight();
    // The plates are inset by 2 on both sides of the layout's rows: at a width of 600 they span 6
    // to 102 within 4 to 104.
    const float rw = juce::jmax(0.0f, juce::jmin(100.0f, l.w - 8.0f) - 4.0f);
    const float plateH = juce::jmax(0.0f, rowsH / 6.0f - 3.0f);
    for (int i = 0; i < reactorCharacters; ++i)
    {
        // The 22 repeats the top of the rows in ReactorLayout::of. If only one of them changes,
        // the plates no longer match the rows that reactorCharacterRowAt finds.
        const float y = 22.0f + 1.5f + static_cast<float>(i) * rowsH / 6.0f;
        const bool selected = i == s.character;
        const auto colour = reactorCharacterColour(i);
        Metal::paintButtonPlate(g, {6.0f, y, rw, plateH}, 4.0f, selected, false, colour);
        g.setColour(selected ? colour : dim);
        g.setFont(uiFont(11.0f, true).withExtraKerningFactor(selected ? 0.1f : 0.06f));
        g.drawText(names[i], juce::Rectangle<float>(14.0f, y, juce::jmax(0.0f, rw - 16.0f), plateH),
                   juce::Justification::centredLeft, false);
    }
}

void paintReadouts(juce::Graphics& g, const ReactorSnapshot& s, const ReactorLayout& l)
{
    auto column = l.readouts;
    const Colour accent(s.colours.accent), text(s.colours.text), dim(s.colours.textDim);
    const float dB = reactorLevelDb(s.voiceLevel);
    struct Readout
    {
        const char* label;
        juce::String value;
        float bar;
        Colour colour;
    };
    // The cutoff bar is logarithmic, from 0 at 40 Hz to 1 at 12 kHz, with 800 Hz at about 0.53.
    // The floor of 1 Hz keeps the logarithm finite, and results outside 0..1 are limited when the
    // bar is drawn.
    const Readout readouts[] = {
        {"ACIDITY", reactorCutoffText(s.cutoff),
         std::log(juce::jmax(s.cutoff, 1.0f) / 40.0f) / std::log(300.0f), accent},
        {"REACTION", juce::String(juce::roundToInt(100.0f * s.filterEnvelope)) + " %",
         s.filterEnvelope, accent},
        {"LEVEL", reactorLevelText(s.voiceLevel), (dB + 60.0f) / 60.0f,
         s.voiceLevel > 0.9f ? Colour(s.colours.warning) : accent},
    };
    for (const auto& r : readouts)
    {
        // Each cut takes no more than the height that remains, so a short display gets empty rows
        // instead of negative ones.
        auto row = column.removeFromTop(juce::jmin(column.getHeight(), 32.0f));
        const auto labelLine = row.removeFromTop(juce::jmin(row.getHeight(), 15.0f));
        g.setFont(uiFont(11.0f, true).withExtraKerningFactor(0.06f));
        g.setColour(dim);
        g.drawText(r.label, labelLine, juce::Justification::centredLeft, false);
        g.setFont(uiFont(11.0f, true));
        g.setColour(text);
        g.drawText(r.value, labelLine, juce::Justification::centredRight, false);

        const float v = juce::jlimit(0.0f, 1.0f, r.bar);
        const float x = row.getX(), width = row.getWidth();
        const float y = row.getY() + (row.getHeight() - 8.0f) / 2.0f;
        g.setColour(juce::Colours::black.withAlpha(juce::uint8(0xcc)));
        g.fillRoundedRectangle(x, y, width, 8.0f, 2.0f);
        if (v > 0.0f)
        {
            g.setColour(r.colour.withAlpha(juce::uint8(0x40)));
            g.fillRoundedRectangle(x, y - 2.0f, v * width, 12.0f, 3.0f);
            g.setColour(r.colour);
            g.fillRoundedRectangle(x, y + 1.0f, v * width, 6.0f, 2.0f);
        }
    }

    // The code's band is cut from the bottom before the lanes are measured, so the lanes share
    // only the space between.
    auto band = column.removeFromBottom(juce::jmin(column.getHeight(), 34.0f));
    const auto captionLine = band.removeFromTop(juce::jmin(band.getHeight(), 15.0f));
    g.setColour(dim);
    g.setFont(uiFont(11.0f, true).withExtraKerningFactor(0.06f));
    g.drawText("ISOTOPE", captionLine, juce::Justification::centredLeft, false);
    g.setColour(text);
    g.setFont(interfaceFont("Consolas", 13.0f));
    g.drawText(formatCode(s.isotopeSeed), band, juce::Justification::centredLeft, false);

    // The macro lanes fill what is left between the readouts and the ISOTOPE band.
    column.removeFromTop(juce::jmin(column.getHeight(), 4.0f));
    const float laneH = juce::jmax(6.0f, 0.25f * column.getHeight());
    const float letterW = juce::jmin(column.getWidth(), 12.0f);
    const float b = juce::jmax(0.0f, laneH - 2.0f);
    static const char* const letters[4] = {"F", "B", "L", "S"};
    for (int m = 0; m < 4; ++m)
    {
        const float y = column.getY() + 1.0f + static_cast<float>(m) * laneH;
        // Lanes are at least 6 high, so a low column may not hold all four. At a height of 20 the
        // fourth would end at 23 and is left out; the half unit allows for rounding.
        if (y + b > column.getBottom() + 0.5f)
            break;
        g.setColour(Colour(s.colours.textFaint));
        g.setFont(interfaceFont("Segoe UI", 11.0f));
        g.drawText(letters[m], juce::Rectangle<float>(column.getX(), y, letterW, b),
                   juce::Justification::centredLeft, false);
        juce::Path lane;
        const auto& history = s.macroHistory[static_cast<size_t>(m)];
        for (int j = 0; j < ReactorSnapshot::macroPoints; ++j)
        {
            const float x = column.getX() + letterW +
                            static_cast<float>(j) * (column.getWidth() - letterW) / 119.0f;
            // The entry after macroHead is the oldest, so it starts at the left, and j = 119 wraps
            // round to macroHead itself, the newest, at the right.
            const float value =
                history[static_cast<size_t>((s.macroHead + 1 + j) % ReactorSnapshot::macroPoints)];
            const float yy = y + b - b * value;
            if (j == 0)
                lane.startNewSubPath(x, yy);
            else
                lane.lineTo(x, yy);
        }
        g.setColour(Colour(s.colours.accentMotion).withAlpha(juce::uint8(0xb2)));
        g.strokePath(lane, juce::PathStrokeType(1.0f));
    }
}

} // namespace

float reactorFilamentIntensity(const ReactorSnapshot& s)
{
    // A flash lights the filament even in silence: flash 1 alone gives 0.6, and peak 0.5 with
    // flash 0.5 gives 0.8.
    return juce::jlimit(0.0f, 1.0f, s.peak + 0.6f * s.flash);
}

void ReactorPictureCache::prepare(float w, float h, float scale)
{
    // Both layers are redrawn only when the size or scale differs. The first call must come before
    // under() or over() is used, so that they match the display.
    if (w == width && h == height && scale == pixelScale)
        return;
    width = w;
    height = h;
    pixelScale = scale;
    ++renderCount;
    const auto l = ReactorLayout::of(w, h);
    // Rounding up keeps a partly covered last pixel, so 333 units at scale 1.25 need 417. The
    // minimum of 1 keeps the image valid for an empty display.
    const int pw = juce::jmax(1, static_cast<int>(std::ceil(w * scale)));
    const int ph = juce::jmax(1, static_cast<int>(std::ceil(h * scale)));
    const auto render = [&](auto paint) {
        // The image starts out transparent, so the over layer hides the porthole only where the
        // ring is painted.
        juce::Image layer(juce::Image::ARGB, pw, ph, true);
        juce::Graphics g(layer);
        g.addTransform(juce::AffineTransform::scale(scale));
        paint(g, l);
        return layer;
    };
    underLayer = render(paintUnder);
    overLayer = render(paintOver);
}

void paintReactorPicture(juce::Graphics& g, const ReactorSnapshot& s, float w, float h,
                         bool withFilament, ReactorPictureCache* cache)
{
    const auto l = ReactorLayout::of(w, h);
    // The scale comes from the target itself, so moving to a screen with another scale redraws the
    // layers at its resolution.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (cache != nullptr)
    {
        cache->prepare(w, h, scale);
        drawLayer(g, cache->under(), scale);
    }
    else
        paintUnder(g, l);

    if (l.radius > 0.0f)
        paintPorthole(g, s, l, withFilament);

    // The ring must follow the porthole, because it covers the edge of what was drawn there; the
    // step lights then go on top of it.
    if (cache != nullptr)
        drawLayer(g, cache->over(), scale);
    else
        paintOver(g, l);

    paintStepRing(g, s, l);
    paintCharacterColumn(g, s, l);
    paintReadouts(g, s, l);
}

} // namespace voskar
