#pragma once

// Offscreen drawing for the interface tests: render a component or a painter into an image,
// find where two renders differ (the "ink" a text or a part adds), and write PNG snapshots into
// the build folder (tests/snapshots/ui next to the test executables) for people to look at.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace voskar::test
{

inline juce::File snapshotFolder()
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile("snapshots")
        .getChildFile("ui");
}

inline bool writeSnapshot(const juce::Image& image, const juce::String& name)
{
    const auto folder = snapshotFolder();
    folder.createDirectory();
    const auto file = folder.getChildFile(name + ".png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

inline juce::Image renderPainter(int width, int height, juce::Colour background,
                                 const std::function<void(juce::Graphics&)>& paint)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(background);
    paint(g);
    return image;
}

// The component drawn on its own, over a clear image.
inline juce::Image renderComponent(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

struct Ink
{
    int pixels = 0;
    juce::Rectangle<int> bounds; // of every differing pixel
};

// Where two images of the same size differ by more than `threshold` (summed over the channels).
inline Ink inkBetween(const juce::Image& a, const juce::Image& b, int threshold = 60)
{
    Ink ink;
    for (int y = 0; y < juce::jmin(a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin(a.getWidth(), b.getWidth()); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            const auto d =
                std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                std::abs(p.getBlue() - q.getBlue()) + std::abs(p.getAlpha() - q.getAlpha());
            if (d <= threshold)
                continue;
            const juce::Rectangle<int> pixel(x, y, 1, 1);
            ink.bounds = ink.pixels == 0 ? pixel : ink.bounds.getUnion(pixel);
            ++ink.pixels;
        }
    return ink;
}

// How far apart two colours are, summed over red, green and blue.
inline int colourDistance(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
           std::abs(a.getBlue() - b.getBlue());
}

// Lays images out in a grid on one sheet, for one snapshot file.
class SnapshotSheet
{
public:
    SnapshotSheet(int width, int height, juce::Colour background)
        : sheet(juce::Image::ARGB, width, height, true)
        , g(sheet)
    {
        g.fillAll(background);
    }

    // Places the next image at the cursor, moving right, and to a new row when full.
    void add(const juce::Image& image)
    {
        if (x + image.getWidth() > sheet.getWidth())
            newRow();
        g.drawImageAt(image, x, y);
        x += image.getWidth() + gap;
        rowHeight = juce::jmax(rowHeight, image.getHeight());
    }

    void newRow()
    {
        x = gap;
        y += rowHeight + gap;
        rowHeight = 0;
    }

    const juce::Image& image() const { return sheet; }

private:
    static constexpr int gap = 10;
    juce::Image sheet;
    juce::Graphics g;
    int x = gap, y = gap, rowHeight = 0;
};

} // namespace voskar::test
