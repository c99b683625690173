#pragma once

namespace voskar
{

// A panel that the editor's 33 ms timer advances; each decides what to update and whether to
// repaint. Message thread.
class Animated
{
public:
    virtual ~Animated() = default;
    virtual void tick() = 0;
};

} // namespace voskar
