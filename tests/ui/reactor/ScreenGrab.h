#pragma once

// What the X server shows of a screen area, OpenGL windows included (a component's own
// snapshot does not see what OpenGL drew). An invalid image where there is no X display.
// Message thread.

#include <juce_graphics/juce_graphics.h>

namespace voskar::test
{

juce::Image grabScreen(juce::Rectangle<int> area);

} // namespace voskar::test
