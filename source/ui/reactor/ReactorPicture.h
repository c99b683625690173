#pragma once

// The REACTOR display's picture, painted from a snapshot alone (its colours included), so that
// the OpenGL thread can paint it as safely as the message thread.

#include "ui/reactor/ReactorModel.h"

namespace voskar
{

// Everything of the display in component coordinates; the filament only when asked (the
// OpenGL path draws it with its shader instead).
void paintReactorPicture(juce::Graphics& g, const ReactorSnapshot& snapshot, float w, float h,
                         bool withFilament);

// The filament's intensity: the peak with the DOSE flash, at most 1 (below 0.01 nothing shows).
float reactorFilamentIntensity(const ReactorSnapshot& snapshot);

} // namespace voskar
