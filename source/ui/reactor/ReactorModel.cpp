/*
 * Divides a display into the areas that the painter and the mouse share, and turns scope, filter
 * and level values into line segments, dB rows and short texts. ReactorLayout::of must run before
 * buildFilament, which takes its porthole from the finished layout and replaces the segments in
 * the snapshot. The painter and the row lookup derive their layout from the same function, so a
 * click lands on the row that was drawn.
 */
#include "ui/reactor/ReactorModel.h"

#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

juce::Colour reactorCharacterColour(int character)
{
    static constexpr uint32_t colours[reactorCharacters] = {
        0xffc8ff1a, 0xff8fb31c, 0xffeaff9a, 0xff7cff4f, 0xfff0e43a, 0xffff7a2a};
    return juce::Colour(colours[juce::jlimit(0, reactorCharacters - 1, character)]);
}

ReactorColours ReactorColours::fromPalette()
{
    ReactorColours c;
    c.background = palette::background.getARGB();
    c.accent = palette::accent.getARGB();
    c.accentMotion = palette::accentMotion.getARGB();
    c.text = palette::text.getARGB();
    c.textDim = palette::textDim.getARGB();
    c.textFaint = palette::textFaint.getARGB();
    c.warning = palette::warning.getARGB();
    return c;
}

ReactorLayout ReactorLayout::of(float w, float h)
{
    ReactorLayout l;
    l.w = w;
    l.h = h;
    // The character column takes its width first, the readouts next, and the centre keeps the
    // rest. At 600 x 300 that leaves 366, so the square has side 300, starts at x 141 and holds a
    // porthole of radius 97.5. At a width of 200 nothing is left and the square has side 0.
    const float left = juce::jmin(w, 108.0f);
    const float right = juce::jmin(w - left, 126.0f);
    const float cw = w - left - right;
    l.side = juce::jmax(0.0f, juce::jmin(h, cw));
    l.squareX = left + (cw - l.side) / 2.0f;
    l.squareY = (h - l.side) / 2.0f;
    l.cx = l.squareX + l.side / 2.0f;
    l.cy = l.squareY + l.side / 2.0f;
    l.radius = 0.325f * l.side;

    const float column = juce::jmin(100.0f, w - 8.0f);
    l.caption = {8.0f, 4.0f, juce::jmax(0.0f, column - 4.0f), 18.0f};
    l.rows = {4.0f, 22.0f, juce::jmax(0.0f, column),
              juce::jmax(0.0f, juce::jmax(0.0f, h - 8.0f) - 18.0f)};

    const float w8 = juce::jmax(0.0f, w - 8.0f);
    l.readouts = {w8 + 8.0f - juce::jmin(w8, 118.0f), 6.0f,
                  juce::jmax(0.0f, juce::jmin(w8, 118.0f) - 8.0f),
                  juce::jmax(0.0f, juce::jmax(0.0f, h - 8.0f) - 4.0f)};
    return l;
}

namespace
{

struct Filament
{
    ReactorSnapshot& snapshot;

    void add(float x1, float y1, float x2, float y2)
    {
        // Segments past the limit are dropped, so a crowded filament loses its last lines instead
        // of writing beyond the array.
        if (snapshot.segmentCount >= ReactorSnapshot::maxSegments)
            return;
        snapshot.segments[static_cast<size_t>(snapshot.segmentCount++)] = {x1, y1, x2, y2};
    }
};

// The pseudo-random wobble of the sparks, drips and MELTDOWN copies.
float noise(float seed, float t)
{
    return std::sin(seed + 9.0f * t);
}

} // namespace

void buildFilament(ReactorSnapshot& snapshot, const float* scope, int character, float a, float t,
                   const ReactorLayout& layout)
{
    constexpr int points = 40;
    const float R = layout.radius;
    // The trace ends 0.85 R from the centre, where the circle is still 0.527 R high. A full swing
    // of 0.483 R therefore fits inside the porthole even at the ends.
    const float L = 1.7f * R, A = 0.42f * 1.15f * R;
    const float x0 = layout.cx - L / 2.0f, cy = layout.cy;

    // Dividing by the loudest sample gives the trace the same height at any level, so only a
    // scales it. The tiny starting value prevents a division by zero on a silent scope.
    float norm = 1.0e-6f;
    for (int k = 0; k < 512; ++k)
        norm = juce::jmax(norm, std::abs(scope[k]));

    std::array<float, points> x{}, v{}, y{};
    for (int i = 0; i < points; ++i)
    {
        x[static_cast<size_t>(i)] = x0 + static_cast<float>(i) * L / 39.0f;
        // Integer division picks samples 0, 13, 26 and so on up to exactly 511, so the last point
        // never reads past the scope.
        v[static_cast<size_t>(i)] = scope[(511 * i) / 39] / norm * a;
        y[static_cast<size_t>(i)] = cy - A * v[static_cast<size_t>(i)];
    }
    const auto X = [&x](int i) { return x[static_cast<size_t>(i)]; };
    const auto V = [&v](int i) { return v[static_cast<size_t>(i)]; };
    const auto Y = [&y](int i) { return y[static_cast<size_t>(i)]; };

    snapshot.segmentCount = 0;
    Filament out{snapshot};
    const auto polyline = [&](auto offset) {
        for (int i = 0; i + 1 < points; ++i)
            out.add(X(i), Y(i) + offset(i), X(i + 1), Y(i + 1) + offset(i + 1));
    };
    const auto none = [](int) { return 0.0f; };

    switch (character)
    {
        case 0: // GLOW: two strands twisting round the signal
            for (const float sign : {1.0f, -1.0f})
                polyline([&](int i) {
                    return sign * 0.18f * A * a * std::sin(0.9f * static_cast<float>(i) + 4.0f * t);
                });
            snapshot.coreWidth = 2.2f;
            snapshot.glow = 0.75f;
            break;
        case 1: // SMOLDER: the bare trace
            polyline(none);
            snapshot.coreWidth = 1.2f;
            snapshot.glow = 0.25f;
            break;
        case 2: // PLASMA: sparks fly off the rising peaks
            polyline(none);
            for (int j = 2; j <= 37; ++j)
            {
                const float m = V(j);
                // A spark point must exceed 0.6 a and be no smaller than the point before it; the
                // next point is not checked. With a = 1, the values 0.5, 0.7, 0.9, 0.8 give sparks
                // at 0.7 and 0.9. At a = 0 there are none.
                if (std::abs(m) <= 0.6f * a || std::abs(V(j - 1)) > std::abs(m))
                    continue;
                const float d = m > 0.0f ? -1.0f : 1.0f;
                const float fj = static_cast<float>(j);
                out.add(X(j), Y(j), X(j) + 10.0f * noise(12.9898f * fj + 78.233f, t),
                        Y(j) + 0.35f * A * a * d);
                out.add(X(j), Y(j), X(j) - 8.0f * noise(12.9898f * fj + 156.466f, t),
                        Y(j) + 0.25f * A * a * d);
            }
            snapshot.coreWidth = 2.0f;
            snapshot.glow = 0.9f;
            break;
        case 3: // ARC: the trace and its fainter mirror
            polyline(none);
            for (int i = 0; i + 1 < points; ++i)
                out.add(X(i), cy + 0.8f * A * V(i), X(i + 1), cy + 0.8f * A * V(i + 1));
            snapshot.coreWidth = 1.8f;
            snapshot.glow = 0.6f;
            break;
        case 4: // CORRODE: a jagged zigzag with drips
            for (int i = 0; i + 1 < points; ++i)
            {
                // The sign flips with i, so the end of one segment, Y - z, is exactly where the
                // next one starts and the zigzag has no gaps.
                const float z = (i % 2 == 1 ? 1.0f : -1.0f) * 0.12f * A * a;
                out.add(X(i), Y(i) + z, X(i + 1), Y(i + 1) - z);
            }
            for (const int j : {3, 9, 15, 21, 27, 33})
                out.add(X(j), Y(j), X(j) + 2.0f,
                        Y(j) - 0.3f * A * a *
                                   (0.5f + 0.5f * noise(12.9898f * static_cast<float>(j) + 234.699f, t)));
            snapshot.coreWidth = 1.6f;
            snapshot.glow = 0.5f;
            break;
        default: // MELTDOWN: three noisy copies, as many as fit
            // Three copies need 3 x 39 = 117 segments and 96 fit, so the third stops after 18. The
            // p + 5 term gives the copies different wobbles.
            for (int p = 0; p < 3; ++p)
                polyline([&](int i) {
                    return 0.22f * A * a *
                           noise(12.9898f * static_cast<float>(i) +
                                     78.233f * static_cast<float>(p + 5),
                                 t);
                });
            snapshot.coreWidth = 1.6f;
            snapshot.glow = 1.0f;
            break;
    }
}

int reactorPageStart(int step)
{
    return step < 0 ? 0 : step - step % 16;
}

void fillCurveRow(std::array<float, ReactorSnapshot::curvePoints>& row, float cutoff,
                  float resonance, float bassBoost)
{
    for (int i = 0; i < ReactorSnapshot::curvePoints; ++i)
    {
        // The points are evenly spaced in pitch, each about 10.5 % above the last, because 30 x
        // 533.3333 is 16000.
        const float f = 30.0f * std::pow(533.3333f, static_cast<float>(i) / 63.0f);
        const float gain = filterCurveGain(f, cutoff, resonance, bassBoost);
        // A gain of zero has no logarithm, so it goes straight to the floor.
        row[static_cast<size_t>(i)] =
            gain > 0.0f ? juce::jmax(20.0f * std::log10(gain), -100.0f) : -100.0f;
    }
}

juce::String reactorCutoffText(float hz)
{
    if (hz < 1000.0f)
        return juce::String(juce::roundToInt(hz)) + " Hz";
    return juce::String(hz / 1000.0f, 2) + " kHz";
}

float reactorLevelDb(float level)
{
    return level > 0.0f ? juce::jmax(20.0f * std::log10(level), -60.0f) : -60.0f;
}

juce::String reactorLevelText(float level)
{
    // 0.001 is exactly -60 dB, so the text turns to -inf where the level bar reaches zero.
    if (level <= 0.001f)
        return "-inf";
    return juce::String(juce::roundToInt(reactorLevelDb(level))) + " dB";
}

StepLight reactorStepLight(const ReactorSnapshot& s, int k)
{
    const int n = s.pageStart + k;
    const auto flags = s.stepFlags[static_cast<size_t>(juce::jlimit(0, 15, k))];
    StepLight light;
    // With pageStart 16 and patternLength 20, only k = 0 to 3 can be lit. The playing step is
    // marked even when it is not lit, and on another page it matches no k.
    light.lit = n < s.patternLength && (flags & 0x01) != 0;
    light.dose = light.lit && (flags & 0x02) != 0;
    light.current = s.running && s.currentStep == n;
    return light;
}

int reactorCharacterRowAt(juce::Point<float> p, float w, float h)
{
    const auto rows = ReactorLayout::of(w, h).rows;
    // The right and bottom edges are outside, and the height test keeps the division below from
    // dividing by zero.
    if (p.x < rows.getX() || p.x >= rows.getRight() || p.y < rows.getY() ||
        p.y >= rows.getBottom() || rows.getHeight() <= 0.0f)
        return -1;
    const int row = static_cast<int>(std::floor((p.y - rows.getY()) / (rows.getHeight() / 6.0f)));
    return juce::jlimit(0, reactorCharacters - 1, row);
}

} // namespace voskar
