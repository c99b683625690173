#pragma once

// Another X client beside the test's own windows: asks the owner of a drag for its file list as
// a drop target does, and lets go of the mouse button the drag holds. Linux only.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace voskar::test
{

class DropTargetClient
{
public:
    DropTargetClient();
    ~DropTargetClient();

    bool connected() const;
    // The window that owns the drag now (0 for none).
    uint64_t dragOwner() const;
    // The drag's data as text/uri-list, "refused" or "no answer".
    juce::String askForFiles();
    // The button let go, as the X server reports it to the window that grabbed the pointer.
    void release(uint64_t window);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace voskar::test
