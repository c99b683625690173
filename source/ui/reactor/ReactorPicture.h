#pragma once

// The REACTOR display's picture, painted from a snapshot alone (its colours included), so that
// the OpenGL thread can paint it as safely as the message thread.

#include "ui/reactor/ReactorModel.h"

namespace voskar
{

// The parts of the picture that change only with its size: the backplate with the porthole's
// disc, and the bezel with its shadow. Rendered once per size and pixel scale, because they
// cost most of a frame; each painting thread keeps its own.
class ReactorPictureCache
{
public:
    // Renders the layers again when the size or the scale differs from the last call.
    void prepare(float w, float h, float scale);
    const juce::Image& under() const { return underLayer; }
    const juce::Image& over() const { return overLayer; }
    int renders() const { return renderCount; }

private:
    juce::Image underLayer, overLayer;
    float width = -1.0f, height = -1.0f, pixelScale = 0.0f;
    int renderCount = 0;
};

// Everything of the display in component coordinates; the filament only when asked (the
// OpenGL path draws it with its shader instead). With a cache, the static layers come from it.
void paintReactorPicture(juce::Graphics& g, const ReactorSnapshot& snapshot, float w, float h,
                         bool withFilament, ReactorPictureCache* cache = nullptr);

// The filament's intensity: the peak with the DOSE flash, at most 1 (below 0.01 nothing shows).
float reactorFilamentIntensity(const ReactorSnapshot& snapshot);

} // namespace voskar
