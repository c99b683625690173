#pragma once

// On X11 the server's request to repaint what a closed window uncovered can arrive while the
// framework waits for another reply and then sit unread until the next input event: the closed
// window stays on screen until the pointer passes over it. These repaint that area themselves.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace voskar
{

// Repaints the part of every showing desktop window other than except that lies under area
// (screen coordinates).
void repaintWindowsBeneath(juce::Rectangle<int> area, const juce::Component* except = nullptr);

// Watches the desktop's windows from a timer: a window that was showing and is now hidden or
// gone gets the windows beneath it repainted. One watch serves every kind of window the
// framework opens over the editor: menus, file dialogs, questions, tooltips.
class ClosedWindowWatch
{
public:
    void check();

private:
    struct Seen
    {
        juce::Component::SafePointer<juce::Component> window;
        juce::Rectangle<int> bounds;
    };
    std::vector<Seen> seen;
};

} // namespace voskar
