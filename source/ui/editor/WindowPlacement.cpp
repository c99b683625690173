#include "ui/editor/WindowPlacement.h"

#include "ui/editor/VoskarAudioProcessorEditor.h"

namespace voskar
{

juce::Rectangle<int> keptInside(juce::Rectangle<int> window, juce::Rectangle<int> area)
{
    const int x = juce::jmax(area.getX(), juce::jmin(window.getX(), area.getRight() - window.getWidth()));
    const int y =
        juce::jmax(area.getY(), juce::jmin(window.getY(), area.getBottom() - window.getHeight()));
    return window.withPosition(x, y);
}

juce::Point<int> editorSizeWithin(juce::Point<int> wanted, juce::Point<int> room,
                                  juce::Point<int> smallest)
{
    if (wanted.x <= room.x && wanted.y <= room.y)
        return wanted;
    if (wanted.x <= 0 || wanted.y <= 0)
        return smallest;
    // In whole pixels, rounded down: a pixel more than the room would put an edge off screen.
    const auto wide = static_cast<juce::int64>(wanted.x), high = static_cast<juce::int64>(wanted.y);
    const bool heightLimits = wide * room.y <= static_cast<juce::int64>(room.x) * high;
    const juce::Point<int> fitted =
        heightLimits ? juce::Point<int>(static_cast<int>(wide * room.y / high), room.y)
                     : juce::Point<int>(room.x, static_cast<int>(high * room.x / wide));
    return fitted.x >= smallest.x && fitted.y >= smallest.y ? fitted : smallest;
}

void VoskarAudioProcessorEditor::keepStandaloneWindowOnScreen()
{
    // A plug-in's window belongs to its host; only the standalone program places its own.
    if (!isStandalone())
        return;
    auto* window = getTopLevelComponent();
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    if (window == this || peer == nullptr)
        return;
    const auto* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForRect(window->getScreenBounds());
    if (display == nullptr)
        return;

    // The room for the window without its frame, and for the editor without what the window
    // adds around it.
    const auto area = peer->getFrameSize().subtractedFrom(display->userArea);
    const juce::Point<int> around(window->getWidth() - getWidth(),
                                  window->getHeight() - getHeight());
    const auto* limits = getConstrainer();
    const juce::Point<int> smallest(limits != nullptr ? limits->getMinimumWidth() : 0,
                                    limits != nullptr ? limits->getMinimumHeight() : 0);
    const auto size = editorSizeWithin({getWidth(), getHeight()},
                                       {area.getWidth() - around.x, area.getHeight() - around.y},
                                       smallest);
    if (size != juce::Point<int>(getWidth(), getHeight()))
        setSize(size.x, size.y); // the window follows its content
    window->setTopLeftPosition(keptInside(window->getScreenBounds(), area).getPosition());
}

} // namespace voskar
