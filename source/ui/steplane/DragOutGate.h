#pragma once

// The MIDI and WAV buttons export on a click and hand their file to another program on a
// drag: a move of 7 px or more from the press starts the drag, once per press, and the release
// that ends a drag is no click. A new press starts afresh, so a drag released away from the
// button cannot swallow the next click.

#include <cmath>

namespace voskar
{

class DragOutGate
{
public:
    static constexpr int dragDistance = 7;

    void pressed() { dragged = false; }

    // True once per press, when the mouse has moved far enough for a drag.
    bool startsDrag(float distanceFromPress)
    {
        if (dragged || std::lround(distanceFromPress) < dragDistance)
            return false;
        dragged = true;
        return true;
    }

    // Whether the button's click is a real click (not the end of a drag).
    bool takeClick()
    {
        const bool click = !dragged;
        dragged = false;
        if (click)
            ++clicks;
        return click;
    }

    bool dragStarted() const { return dragged; }
    int clicksServed() const { return clicks; }

private:
    bool dragged = false;
    int clicks = 0;
};

} // namespace voskar
