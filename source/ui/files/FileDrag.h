#pragma once

// Dragging a written file out of the editor into another program (a host's track, a file
// manager), through the system's own file drag.

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::files
{

// Starts the drag of file with source (the button being dragged, from its mouse-drag handler)
// as the drag's origin. Only a file that exists is offered; true when the drag started.
bool startFileDrag(const juce::File& file, juce::Component& source);

} // namespace voskar::files
