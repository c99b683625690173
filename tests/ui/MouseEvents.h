/*
 * Builds juce::MouseEvent objects without a real mouse, so that a test can call a component's
 * mouse handlers directly and play a press, drag and release by hand.
 */
#pragma once

// Mouse events made by hand, delivered straight to a component's handlers (message thread).

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::test
{

// The press position defaults to the origin, so a drag or release that began elsewhere has to pass
// it. The click count is fixed at one.
inline juce::MouseEvent mouseAt(juce::Component& component, juce::Point<float> position,
                                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                juce::Point<float> downPosition = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                            &component, &component, now, downPosition, now, 1, dragged);
}

inline const juce::ModifierKeys left{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys right{juce::ModifierKeys::rightButtonModifier};
inline const juce::ModifierKeys shiftLeft{juce::ModifierKeys::leftButtonModifier |
                                          juce::ModifierKeys::shiftModifier};

} // namespace voskar::test
