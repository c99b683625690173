/*
 * Turns embedded image data into the pictures the painters draw. `loadPicture` decodes,
 * `makeOverlay` makes tintable masks, and `makeGlow` shrinks a mask and softens it with `boxBlur`;
 * the `PictureStore` constructor runs these in that order. Null images pass through the chain as
 * null, so one bad resource does not stop the others. `pictures` shares one store for as long as
 * somebody holds it.
 */
#include "ui/toolkit/MetalPictures.h"

#include <VoskarResources.h>

#include <cstring>
#include <vector>

namespace voskar::Metal
{

juce::Image loadPicture(const void* data, size_t size)
{
    if (data == nullptr || size <= 4)
        return {};
    const auto decoded = juce::ImageFileFormat::loadFrom(data, size);
    if (!decoded.isValid())
        return {};
    return decoded.convertedToFormat(juce::Image::ARGB);
}

juce::Image makeOverlay(const juce::Image& picture)
{
    if (!picture.isValid())
        return {};
    juce::Image overlay(juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    const juce::Image::BitmapData source(picture, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target(overlay, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto brightness = source.getPixelColour(x, y).getBrightness();
            // Brightness up to 0.04 becomes fully transparent, which removes noise in the dark
            // background, and from 0.94 fully opaque. In between it is linear: 0.49 gives about
            // half.
            const auto alpha = juce::jlimit(0.0f, 1.0f, (brightness - 0.04f) / 0.9f);
            const auto byte = static_cast<juce::uint8>(juce::roundToInt(alpha * 255.0f));
            target.setPixelColour(
                x, y, juce::Colour(juce::uint8(255), juce::uint8(255), juce::uint8(255), byte));
        }
    return overlay;
}

juce::Image makeGlow(const juce::Image& picture)
{
    if (!picture.isValid())
        return {};
    // A 1200 by 190 picture shrinks to 150 by 24 inside a 162 by 36 image. At least one pixel per
    // side is kept. The margin of 6 is the reach of the blur, three passes of 2 pixels;
    // `drawGlowPicture` relies on the same number.
    const auto a = juce::jmax(1, juce::roundToInt(picture.getWidth() / 8.0));
    const auto b = juce::jmax(1, juce::roundToInt(picture.getHeight() / 8.0));
    juce::Image glow(juce::Image::ARGB, a + 12, b + 12, true);
    {
        // The scope ends the drawing context before `boxBlur` opens the pixels.
        juce::Graphics g(glow);
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        g.drawImage(picture, 6, 6, a, b, 0, 0, picture.getWidth(), picture.getHeight());
    }
    boxBlur(glow);
    return glow;
}

void boxBlur(juce::Image& image)
{
    if (!image.isValid())
        return;
    const auto width = image.getWidth();
    const auto height = image.getHeight();
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    const auto stride = data.pixelStride;
    // Sized for the longer side, because rows and columns share it. The copy is needed since a
    // pixel's neighbours must be read unblurred after earlier ones were overwritten.
    std::vector<juce::uint8> scratch(static_cast<size_t>(juce::jmax(width, height) * stride));

    // One line of `count` pixels, `step` bytes apart, blurred from its scratch copy.
    const auto blurLine = [&](juce::uint8* first, int count, int step) {
        for (int i = 0; i < count; ++i)
            std::memcpy(&scratch[static_cast<size_t>(i * stride)], first + i * step,
                        static_cast<size_t>(stride));
        for (int i = 0; i < count; ++i)
            for (int channel = 0; channel < stride; ++channel)
            {
                int sum = 0;
                for (int k = -2; k <= 2; ++k)
                {
                    const auto j = juce::jlimit(0, count - 1, i + k);
                    sum += scratch[static_cast<size_t>(j * stride + channel)];
                }
                // Five bytes sum to at most 1275, so the quotient fits a byte. A lone 255 among
                // zeros spreads as 51 over five pixels.
                first[i * step + channel] = static_cast<juce::uint8>(sum / 5);
            }
    };

    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < height; ++y)
            blurLine(data.getLinePointer(y), width, stride);
        for (int x = 0; x < width; ++x)
            blurLine(data.getPixelPointer(x, 0), height, data.lineStride);
    }
}

PictureStore::PictureStore()
{
    using namespace VoskarResources;
    const auto load = [](const char* bytes, int size) {
        // A negative size would become huge as `size_t`; as 0 it is rejected by `loadPicture`.
        return loadPicture(bytes, static_cast<size_t>(juce::jmax(0, size)));
    };
    backplate = load(backplate_jpg, backplate_jpgSize);
    plate = load(plate_jpg, plate_jpgSize);
    sheen = load(sheen_jpg, sheen_jpgSize);
    knob = load(knob_jpg, knob_jpgSize);
    knobLight = makeOverlay(load(knoblight_jpg, knoblight_jpgSize));
    ring = load(ring_jpg, ring_jpgSize);
    disc = load(disc_jpg, disc_jpgSize);
    wordmark = makeOverlay(load(wordmark_jpg, wordmark_jpgSize));
    trefoil = makeOverlay(load(trefoil_jpg, trefoil_jpgSize));
    // Made from the finished masks, so these lines must follow them.
    wordmarkGlow = makeGlow(wordmark);
    trefoilGlow = makeGlow(trefoil);
}

std::shared_ptr<PictureStore> pictures()
{
    static juce::SpinLock lock;
    static std::weak_ptr<PictureStore> instance;
    // Held during decoding too, so two threads cannot both build a store; the second waits and
    // gets the first one's.
    const juce::SpinLock::ScopedLockType hold(lock);
    if (auto live = instance.lock())
        return live;
    auto created = std::make_shared<PictureStore>();
    // Just a weak reference is kept: once the last holder lets go, the pictures are freed and the
    // next call decodes them again.
    instance = created;
    return created;
}

} // namespace voskar::Metal
