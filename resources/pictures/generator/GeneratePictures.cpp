// Draws the nine interface pictures (brushed metal, knob, REACTOR bezel and disc, wordmark and
// trefoil sign) and writes them as baseline JPEG files. The output is committed next to this
// program; run it again only to change the pictures.
//
//   voskar_picture_generator <output folder> <bold font file> [<preview folder>]
//
// With a preview folder it also writes each picture there as PNG, to look at.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

float clamp01(float v)
{
    return juce::jlimit(0.0f, 1.0f, v);
}

// Value noise on a ring of `size` points: periodic, so a picture built from it tiles.
class PeriodicNoise
{
public:
    PeriodicNoise(int size, juce::Random& random)
    {
        values.resize(static_cast<size_t>(size));
        for (auto& v : values)
            v = random.nextFloat();
    }

    float at(float position) const
    {
        const auto n = static_cast<int>(values.size());
        const auto base = std::floor(position);
        const auto i0 = ((static_cast<int>(base) % n) + n) % n;
        const auto i1 = (i0 + 1) % n;
        const auto t = smooth(position - base);
        return values[static_cast<size_t>(i0)] * (1.0f - t) + values[static_cast<size_t>(i1)] * t;
    }

private:
    std::vector<float> values;
};

juce::Colour grey(float level, float tintR, float tintG, float tintB)
{
    const auto v = clamp01(level);
    return juce::Colour::fromFloatRGBA(clamp01(v * tintR), clamp01(v * tintG), clamp01(v * tintB),
                                       1.0f);
}

void forEachPixel(juce::Image& image, const std::function<juce::Colour(int, int)>& shade)
{
    juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            data.setPixelColour(x, y, shade(x, y));
}

// Horizontal brushing: every row carries its own streak level and a slow variation along x.
// With `tileable` the variation along x has whole periods across the width and the rows wrap.
juce::Image brushedMetal(int width, int height, float base, float streakDepth, bool tileable,
                         int seed)
{
    juce::Random random(seed);
    juce::Image image(juce::Image::RGB, width, height, true);
    PeriodicNoise rows(height, random);
    PeriodicNoise coarseRows(std::max(1, height / 16), random);

    struct Wave
    {
        float period, phase, depth;
    };
    std::vector<std::vector<Wave>> rowWaves(static_cast<size_t>(height));
    for (auto& waves : rowWaves)
        for (int i = 0; i < 3; ++i)
        {
            const auto period =
                tileable ? static_cast<float>(width) / static_cast<float>(1 + random.nextInt(5))
                         : 250.0f + random.nextFloat() * 1400.0f;
            waves.push_back({period, random.nextFloat() * 2.0f * pi, random.nextFloat()});
        }

    forEachPixel(image, [&](int x, int y) {
        const auto streak = 0.65f * rows.at(static_cast<float>(y)) +
                            0.35f * coarseRows.at(static_cast<float>(y) / 16.0f);
        float along = 0.0f;
        for (const auto& w : rowWaves[static_cast<size_t>(y)])
            along += w.depth * std::sin(2.0f * pi * static_cast<float>(x) / w.period + w.phase);
        const auto grain = (random.nextFloat() - 0.5f) * 0.035f;
        const auto level =
            base * (1.0f + streakDepth * (streak - 0.5f) + 0.05f * along / 3.0f) + grain;
        return grey(level, 0.97f, 1.0f, 0.93f);
    });
    return image;
}

juce::Image backplate()
{
    auto image = brushedMetal(1600, 1000, 0.17f, 0.55f, false, 11);
    juce::Graphics g(image);
    // Light falls from the top left; the edges fall off into shadow.
    juce::ColourGradient light(juce::Colours::white.withAlpha(0.10f), 300.0f, 0.0f,
                               juce::Colours::transparentWhite, 900.0f, 700.0f, true);
    g.setGradientFill(light);
    g.fillAll();
    juce::ColourGradient vignette(juce::Colours::transparentBlack, 800.0f, 500.0f,
                                  juce::Colours::black.withAlpha(0.55f), 0.0f, 0.0f, true);
    g.setGradientFill(vignette);
    g.fillAll();
    // Faint machined seams, as on a riveted face plate.
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    for (const auto y : {250.0f, 750.0f})
        g.fillRect(0.0f, y, 1600.0f, 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    for (const auto y : {252.0f, 752.0f})
        g.fillRect(0.0f, y, 1600.0f, 1.0f);
    return image;
}

juce::Image plate()
{
    return brushedMetal(1024, 1024, 0.25f, 0.45f, true, 23);
}

juce::Image sheen()
{
    juce::Image image(juce::Image::RGB, 1024, 1024, true);
    forEachPixel(image, [](int x, int y) {
        const auto u = static_cast<float>(x) / 1024.0f;
        const auto v = static_cast<float>(y) / 1024.0f;
        // Two soft diagonal bands and a glow in the upper-left corner.
        const auto d = (u + v) * 0.5f;
        const auto band1 = std::exp(-std::pow((d - 0.30f) / 0.09f, 2.0f));
        const auto band2 = 0.45f * std::exp(-std::pow((d - 0.62f) / 0.05f, 2.0f));
        const auto glow =
            0.6f * std::exp(-((u - 0.15f) * (u - 0.15f) + (v - 0.1f) * (v - 0.1f)) / 0.08f);
        return grey(0.06f + 0.6f * (band1 + band2 + glow), 1.0f, 1.0f, 0.96f);
    });
    return image;
}

juce::Image knob()
{
    juce::Random random(37);
    juce::Image image(juce::Image::RGB, 512, 512, true);
    PeriodicNoise rings(512, random);
    forEachPixel(image, [&](int x, int y) {
        const auto dx = (static_cast<float>(x) - 255.5f) / 256.0f;
        const auto dy = (static_cast<float>(y) - 255.5f) / 256.0f;
        const auto r = std::sqrt(dx * dx + dy * dy);
        if (r > 1.0f)
            return juce::Colours::black;
        const auto angle = std::atan2(dy, dx);
        // Spun metal: the concentric grooves catch the light in two opposite lobes.
        const auto lobes = 0.5f + 0.5f * std::cos(2.0f * (angle + 0.8f));
        const auto grooves = rings.at(r * 400.0f);
        auto level = 0.20f + 0.24f * lobes + 0.06f * (grooves - 0.5f);
        // A chamfered rim, bright on top, dark below, and a small centre dimple.
        if (r > 0.90f)
            level = 0.22f + 0.35f * clamp01(-dy / r * 0.5f + 0.5f) * (1.0f - (r - 0.90f) * 5.0f);
        if (r < 0.06f)
            level *= 0.75f;
        return grey(level, 0.96f, 1.0f, 0.94f);
    });
    return image;
}

juce::Image knobLight()
{
    juce::Image image(juce::Image::RGB, 512, 512, true);
    forEachPixel(image, [](int x, int y) {
        const auto dx = (static_cast<float>(x) - 255.5f) / 256.0f;
        const auto dy = (static_cast<float>(y) - 255.5f) / 256.0f;
        const auto r = std::sqrt(dx * dx + dy * dy);
        if (r > 1.0f)
            return juce::Colours::black;
        // A soft highlight up left and a thin light along the upper rim.
        const auto hx = dx + 0.32f, hy = dy + 0.38f;
        const auto spot = std::exp(-(hx * hx * 1.6f + hy * hy * 3.2f) / 0.12f);
        const auto rimBand = std::exp(-std::pow((r - 0.93f) / 0.03f, 2.0f));
        const auto rim = rimBand * clamp01(-dy / std::max(r, 0.001f));
        return grey(0.9f * spot + 0.7f * rim, 1.0f, 1.0f, 1.0f);
    });
    return image;
}

juce::Image ring()
{
    juce::Random random(41);
    juce::Image image(juce::Image::RGB, 1024, 1024, true);
    PeriodicNoise grooves(1024, random);
    const auto outer = 0.497f * 1024.0f, inner = 0.325f * 1024.0f;
    forEachPixel(image, [&](int x, int y) {
        const auto dx = static_cast<float>(x) - 511.5f;
        const auto dy = static_cast<float>(y) - 511.5f;
        const auto r = std::sqrt(dx * dx + dy * dy);
        if (r > outer + 2.0f || r < inner - 2.0f)
            return juce::Colours::black;
        const auto t = (r - inner) / (outer - inner); // 0 inner edge .. 1 outer edge
        const auto angle = std::atan2(dy, dx);
        const auto facing = clamp01(0.5f - 0.5f * std::sin(angle)); // light from above
        const auto lobes = 0.5f + 0.5f * std::cos(2.0f * (angle + 0.6f));
        auto level = 0.24f + 0.22f * lobes + 0.05f * (grooves.at(r * 1.3f) - 0.5f);
        // Bevels: the inner lip and the outer edge turn toward and away from the light.
        if (t < 0.10f)
            level = 0.12f + 0.55f * (1.0f - facing) * (t / 0.10f);
        else if (t > 0.90f)
            level = 0.12f + 0.60f * facing * ((1.0f - t) / 0.10f);
        // Knurled band with tick marks on the outer part.
        else if (t > 0.66f && t < 0.86f)
        {
            const auto tick = std::fmod((angle + pi) / (2.0f * pi) * 120.0f, 1.0f);
            level *= tick < 0.35f ? 0.55f : 1.08f;
        }
        // A dark groove between the plain and the knurled band.
        else if (t > 0.62f && t <= 0.66f)
            level *= 0.35f;
        return grey(level, 0.95f, 1.0f, 0.92f);
    });

    // Eight recessed bolts on the plain band.
    juce::Graphics g(image);
    for (int i = 0; i < 8; ++i)
    {
        const auto a = (static_cast<float>(i) + 0.5f) * pi / 4.0f;
        const auto rr = inner + 0.36f * (outer - inner);
        const auto cx = 511.5f + rr * std::sin(a), cy = 511.5f - rr * std::cos(a);
        g.setColour(juce::Colour(0xff0c0d0a));
        g.fillEllipse(cx - 13.0f, cy - 13.0f, 26.0f, 26.0f);
        juce::ColourGradient head(juce::Colour(0xff9a9c8e), cx - 6.0f, cy - 7.0f,
                                  juce::Colour(0xff25271f), cx + 9.0f, cy + 9.0f, true);
        g.setGradientFill(head);
        g.fillEllipse(cx - 10.0f, cy - 10.0f, 20.0f, 20.0f);
        g.setColour(juce::Colour(0xff101109));
        g.drawLine(cx - 6.0f, cy, cx + 6.0f, cy, 2.5f);
    }
    return image;
}

juce::Image disc()
{
    juce::Random random(53);
    juce::Image image(juce::Image::RGB, 768, 768, true);
    forEachPixel(image, [&](int x, int y) {
        const auto dx = (static_cast<float>(x) - 383.5f) / 384.0f;
        const auto dy = (static_cast<float>(y) - 383.5f) / 384.0f;
        const auto r = std::sqrt(dx * dx + dy * dy);
        if (r > 1.0f)
            return juce::Colours::black;
        // Dark tinted glass: lighter in the middle, concentric graticule rings, a faint grid.
        auto level = 0.16f * (1.0f - r * r) + 0.035f;
        const auto ringPos = std::fmod(r * 6.0f, 1.0f);
        if (ringPos < 0.012f || ringPos > 0.988f)
            level += 0.06f;
        const auto gx = std::fmod(std::abs(dx) * 10.0f, 1.0f);
        const auto gy = std::fmod(std::abs(dy) * 10.0f, 1.0f);
        if (gx < 0.02f || gy < 0.02f)
            level += 0.025f;
        if (std::abs(dx) < 0.003f || std::abs(dy) < 0.003f)
            level += 0.05f;
        level += (random.nextFloat() - 0.5f) * 0.012f;
        // The rim is a darker bevel with a light edge at the top.
        if (r > 0.95f)
            level = 0.05f + 0.25f * clamp01(-dy / r) * (r - 0.95f) * 20.0f;
        return grey(level, 0.80f, 1.0f, 0.78f);
    });
    return image;
}

juce::Image wordmark(const juce::Typeface::Ptr& bold)
{
    juce::Image image(juce::Image::RGB, 1200, 190, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::black);

    juce::Font font(bold);
    font.setHeight(160.0f);
    font.setExtraKerningFactor(0.12f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, "VOSKAR", 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath(path);
    // Stretched to a wide, low wordmark that fills the strip.
    path.applyTransform(path.getTransformToScaleToFit(30.0f, 28.0f, 1140.0f, 134.0f, false));
    g.setColour(juce::Colours::white);
    g.fillPath(path);
    // A thin underline bar under the letters.
    g.fillRect(30.0f, 172.0f, 1140.0f, 6.0f);
    return image;
}

juce::Image trefoil()
{
    juce::Image image(juce::Image::RGB, 512, 512, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::white);

    // The radiation sign's proportions: centre disc R, blades from 1.5 R to 5 R, 60 degrees each,
    // one pointing down and two up.
    const auto cx = 256.0f, cy = 256.0f, R = 46.0f;
    g.fillEllipse(cx - R, cy - R, 2.0f * R, 2.0f * R);
    for (const auto centre : {pi, pi / 3.0f, -pi / 3.0f})
    {
        juce::Path blade;
        blade.addCentredArc(cx, cy, 5.0f * R, 5.0f * R, 0.0f, centre - pi / 6.0f,
                            centre + pi / 6.0f, true);
        blade.addCentredArc(cx, cy, 1.5f * R, 1.5f * R, 0.0f, centre + pi / 6.0f,
                            centre - pi / 6.0f, false);
        blade.closeSubPath();
        g.fillPath(blade);
    }
    return image;
}

bool writeJpeg(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(0.88f);
    return jpeg.writeImageToStream(image, out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: voskar_picture_generator <output folder> <bold font file> "
                     "[<preview folder>]\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    juce::MemoryBlock fontData;
    if (!juce::File::getCurrentWorkingDirectory()
             .getChildFile(juce::String::fromUTF8(argv[2]))
             .loadFileAsData(fontData))
    {
        std::cerr << "cannot read the font " << argv[2] << "\n";
        return 1;
    }
    const auto bold =
        juce::Typeface::createSystemTypefaceFor(fontData.getData(), fontData.getSize());
    folder.createDirectory();

    const std::vector<std::pair<const char*, std::function<juce::Image()>>> pictures{
        {"backplate.jpg", backplate},
        {"plate.jpg", plate},
        {"sheen.jpg", sheen},
        {"knob.jpg", knob},
        {"knob-light.jpg", knobLight},
        {"ring.jpg", ring},
        {"disc.jpg", disc},
        {"wordmark.jpg", [&bold] { return wordmark(bold); }},
        {"trefoil.jpg", trefoil},
    };
    for (const auto& [name, draw] : pictures)
    {
        const auto file = folder.getChildFile(name);
        if (!writeJpeg(draw(), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << name << ": " << file.getSize() << " bytes\n";
        if (argc > 3)
        {
            const auto previews = juce::File::getCurrentWorkingDirectory().getChildFile(
                juce::String::fromUTF8(argv[3]));
            previews.createDirectory();
            const auto preview = previews.getChildFile(file.getFileNameWithoutExtension() + ".png");
            preview.deleteFile();
            juce::FileOutputStream out(preview);
            juce::PNGImageFormat png;
            if (!out.openedOk() ||
                !png.writeImageToStream(juce::ImageFileFormat::loadFrom(file), out))
                std::cerr << "cannot write " << preview.getFullPathName() << "\n";
        }
    }
    return 0;
}
