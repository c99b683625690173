#pragma once

// Strips taken off a rectangle for the page layouts: a take is at most what is left and never
// negative, so a page squeezed too small loses its lower and outer rows first.

#include <juce_graphics/juce_graphics.h>

namespace voskar::pages
{

inline juce::Rectangle<int> takeTop(juce::Rectangle<int>& rest, int amount)
{
    return rest.removeFromTop(juce::jlimit(0, rest.getHeight(), amount));
}

inline juce::Rectangle<int> takeLeft(juce::Rectangle<int>& rest, int amount)
{
    return rest.removeFromLeft(juce::jlimit(0, rest.getWidth(), amount));
}

inline juce::Rectangle<int> takeRight(juce::Rectangle<int>& rest, int amount)
{
    return rest.removeFromRight(juce::jlimit(0, rest.getWidth(), amount));
}

inline void place(juce::Component* c, int x, int y, int w, int h)
{
    if (c != nullptr)
        c->setBounds(x, y, juce::jmax(w, 0), juce::jmax(h, 0));
}

} // namespace voskar::pages
