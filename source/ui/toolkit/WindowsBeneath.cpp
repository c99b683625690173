/*
 * Notices closed windows by comparing two polls: check() repaints under the bounds remembered from
 * its previous call, then records what is showing now for the next one.
 */
#include "ui/toolkit/WindowsBeneath.h"

namespace voskar
{

void repaintWindowsBeneath(juce::Rectangle<int> area, const juce::Component* except)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i);
            window != except && window->isShowing() && window->getScreenBounds().intersects(area))
            window->repaint(window->getLocalArea(nullptr, area));
}

void ClosedWindowWatch::check()
{
    // Has to run before seen is rebuilt, because a closed window's bounds survive only in that
    // list.
    for (const auto& s : seen)
        if (s.window == nullptr || !s.window->isShowing())
            repaintWindowsBeneath(s.bounds);

    auto& desktop = juce::Desktop::getInstance();
    seen.clear();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i); window->isShowing())
            seen.push_back({window, window->getScreenBounds()});
}

} // namespace voskar
