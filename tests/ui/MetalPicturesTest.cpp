// The embedded pictures and the picture maths: masks, glows and the blur.

#include "ui/toolkit/MetalPictures.h"

#include "support/MessageThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar::Metal
{
namespace
{

TEST(MetalPictures, AllNineDecodeToTheirSizes)
{
    const auto store = test::onMessageThread([] { return pictures(); });
    struct Row
    {
        const char* name;
        const juce::Image* image;
        int width, height;
    };
    const Row rows[] = {
        {"backplate", &store->backplate, 1600, 1000},
        {"plate", &store->plate, 1024, 1024},
        {"sheen", &store->sheen, 1024, 1024},
        {"knob", &store->knob, 512, 512},
        {"knobLight", &store->knobLight, 512, 512},
        {"ring", &store->ring, 1024, 1024},
        {"disc", &store->disc, 768, 768},
        {"wordmark", &store->wordmark, 1200, 190},
        {"trefoil", &store->trefoil, 512, 512},
        {"wordmarkGlow", &store->wordmarkGlow, 162, 36},
        {"trefoilGlow", &store->trefoilGlow, 76, 76},
    };
    for (const auto& row : rows)
    {
        ASSERT_TRUE(row.image->isValid()) << row.name;
        EXPECT_EQ(row.image->getWidth(), row.width) << row.name;
        EXPECT_EQ(row.image->getHeight(), row.height) << row.name;
        EXPECT_EQ(row.image->getFormat(), juce::Image::ARGB) << row.name;
    }
    // The masks are white where the picture is bright and clear where it is dark: the sign's
    // centre disc is solid, the corners are empty.
    EXPECT_EQ(store->trefoil.getPixelAt(256, 256).getAlpha(), 255);
    EXPECT_EQ(store->trefoil.getPixelAt(256, 256).getRed(), 255);
    EXPECT_EQ(store->trefoil.getPixelAt(4, 4).getAlpha(), 0);
    // One store while anything holds it.
    EXPECT_EQ(test::onMessageThread([] { return pictures(); }).get(), store.get());
}

TEST(MetalPictures, LoadingRefusesAbsentAndTinyData)
{
    const char tiny[] = {1, 2, 3, 4};
    EXPECT_FALSE(loadPicture(nullptr, 100).isValid());
    EXPECT_FALSE(loadPicture(tiny, sizeof(tiny)).isValid());
    const std::vector<char> garbage(64, 'x');
    EXPECT_FALSE(loadPicture(garbage.data(), garbage.size()).isValid());
}

TEST(MetalPictures, OverlayMapsBrightnessToWhiteAlpha)
{
    juce::Image source(juce::Image::RGB, 4, 1, true);
    source.setPixelAt(0, 0, juce::Colour(0xff000000));
    source.setPixelAt(1, 0, juce::Colour(0xff0a0a0a)); // V = 0.039: below the threshold
    source.setPixelAt(2, 0, juce::Colour(0xff800020)); // V = 0.502 from the red channel alone
    source.setPixelAt(3, 0, juce::Colour(0xfff0f0f0)); // V = 0.94: fully opaque
    const auto overlay = makeOverlay(source);
    ASSERT_EQ(overlay.getFormat(), juce::Image::ARGB);
    const int expected[] = {0, 0, juce::roundToInt((128.0f / 255.0f - 0.04f) / 0.9f * 255.0f), 255};
    for (int x = 0; x < 4; ++x)
    {
        const auto pixel = overlay.getPixelAt(x, 0);
        EXPECT_EQ(pixel.getAlpha(), expected[x]) << x;
        if (expected[x] > 0)
        {
            EXPECT_GE(juce::jmin(pixel.getRed(), pixel.getGreen(), pixel.getBlue()), 250)
                << x << " is white";
        }
    }
    EXPECT_FALSE(makeOverlay({}).isValid());
}

TEST(MetalPictures, GlowIsAnEighthWithAMargin)
{
    const auto glowSize = [](int w, int h) {
        juce::Image picture(juce::Image::ARGB, w, h, true);
        const auto glow = test::onMessageThread([&] { return makeGlow(picture); });
        return std::make_pair(glow.getWidth(), glow.getHeight());
    };
    EXPECT_EQ(glowSize(1200, 190), std::make_pair(162, 36));
    EXPECT_EQ(glowSize(512, 512), std::make_pair(76, 76));
    EXPECT_EQ(glowSize(3, 3), std::make_pair(13, 13)); // never below one pixel inside
}

// One line of pixels, in the stored channel order.
std::vector<int> alphaLine(const juce::Image& image, bool row)
{
    std::vector<int> values;
    const auto count = row ? image.getWidth() : image.getHeight();
    for (int i = 0; i < count; ++i)
        values.push_back(image.getPixelAt(row ? i : 0, row ? 0 : i).getAlpha());
    return values;
}

TEST(MetalPictures, BoxBlurSpreadsFivePixelsThreeTimes)
{
    // A single full pixel in the middle of an 11-pixel line: 255 / 5 = 51, then a triangle,
    // then a bell, each step truncated.
    const std::vector<int> bell{6, 12, 20, 30, 36, 38, 36, 30, 20, 12, 6};
    for (const bool row : {true, false})
    {
        juce::Image image(juce::Image::ARGB, row ? 11 : 1, row ? 1 : 11, true);
        image.setPixelAt(row ? 5 : 0, row ? 0 : 5, juce::Colours::white);
        boxBlur(image);
        EXPECT_EQ(alphaLine(image, row), bell) << (row ? "row" : "column");
    }

    // Beyond an edge the edge pixel counts again.
    juce::Image edge(juce::Image::ARGB, 4, 1, true);
    edge.setPixelAt(0, 0, juce::Colour(0xc8c8c8c8)); // premultiplied grey at alpha 200
    boxBlur(edge);
    EXPECT_EQ(alphaLine(edge, true), (std::vector<int>{81, 67, 52, 38}));

    // A flat image stays flat, every channel on its own.
    juce::Image flat(juce::Image::ARGB, 7, 5, false);
    flat.clear(flat.getBounds(), juce::Colour(0x80402010));
    const auto before = flat.getPixelAt(3, 2);
    boxBlur(flat);
    for (const auto& p : {juce::Point<int>(0, 0), juce::Point<int>(6, 4), juce::Point<int>(3, 2)})
        EXPECT_EQ(flat.getPixelAt(p.x, p.y), before);
}

} // namespace
} // namespace voskar::Metal
