#pragma once

// Where the standalone program's window goes after its interface size changes: inside the
// display's user area (the screen without the task bar), so that no control ends up off screen.

#include <juce_graphics/juce_graphics.h>

namespace voskar
{

// The window moved as little as needed to lie inside the area; one larger than the area keeps
// to the area's top-left corner.
juce::Rectangle<int> keptInside(juce::Rectangle<int> window, juce::Rectangle<int> area);

// The largest editor size of the same aspect as `wanted`, and no larger, that fits `room`; never
// below `smallest` (the editor's own lower limit wins over a display too small for it).
juce::Point<int> editorSizeWithin(juce::Point<int> wanted, juce::Point<int> room,
                                  juce::Point<int> smallest);

} // namespace voskar
