#pragma once

// The nine embedded pictures of the metal look, decoded once per process and shared: three of
// them turned into white luminance masks that the painters tint, two of those with a small
// blurred glow copy. Message thread only, apart from `pictures`, which is safe from any thread.

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace voskar::Metal
{

// Every field is a null image when its resource does not decode; painters skip it then.
struct PictureStore
{
    PictureStore();

    juce::Image backplate, plate, sheen, knob, knobLight, ring, disc, wordmark, trefoil;
    juce::Image wordmarkGlow, trefoilGlow;
};

// The process's store, decoded when no holder is left. Painters hold it while they paint.
std::shared_ptr<PictureStore> pictures();

// Decodes a picture in any format the framework reads, as ARGB; null for absent or tiny data.
juce::Image loadPicture(const void* data, size_t size);

// White with the source's brightness as alpha: dark becomes transparent, bright opaque.
juce::Image makeOverlay(const juce::Image& picture);

// An eighth-size copy with a 6-pixel margin, blurred: drawn stretched behind the picture.
juce::Image makeGlow(const juce::Image& picture);

// Three passes of a 5-pixel box blur over rows, then columns, on the stored (premultiplied)
// channels, in place. The edge pixel stands in for what lies beyond the edge.
void boxBlur(juce::Image& image);

} // namespace voskar::Metal
