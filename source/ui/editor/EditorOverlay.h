#pragma once

// What the About card and the user guide share: a full-window layer that dims the editor
// behind one rounded panel, and closes with its close button, the Escape key or a click on the
// dimmed area around the panel. It starts hidden and only changes visibility afterwards.

#include "ui/editor/IconButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar
{

class EditorOverlay : public juce::Component
{
public:
    EditorOverlay();

    // Escape alone closes; with Shift, Ctrl or Alt it is some other key's business.
    static bool isCloseKey(const juce::KeyPress& key);

    IconButton& getCloseButton() { return close; }
    // Where the panel lies in the overlay's coordinates.
    virtual juce::Rectangle<int> panelArea() const = 0;

    void mouseDown(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress&) override;

protected:
    // Makes the overlay visible on top, lays it out and takes the keyboard focus.
    void present();
    // The dimmed backdrop and the panel's plate with its hairline outline.
    void paintPlate(juce::Graphics&) const;

    IconButton close{21, "Close", true};
};

} // namespace voskar
