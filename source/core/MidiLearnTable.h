#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace voskar
{

// One parameter per MIDI controller 0..119. Every field is its own atomic: the audio thread
// completes a learn and applies learnt controllers while the editor arms, forgets, clears
// and restores. The change counter moves last, so a reader that waits for it sees a
// finished assignment.
struct MidiLearnTable
{
    static constexpr int numControllers = 120;

    std::array<std::atomic<int32_t>, numControllers> parameterIndex;
    std::array<std::atomic<float>, numControllers> min;
    std::array<std::atomic<float>, numControllers> max;
    std::atomic<int32_t> armedParameter{-1};
    std::atomic<int32_t> changeCounter{0};

    MidiLearnTable() { clear(); }

    void clear() noexcept;
    // A parameter stands in at most one slot; a negative index only empties the controller.
    void assign(int controller, int parameter) noexcept;
    void arm(int parameter) noexcept { armedParameter = parameter; }
    void cancel() noexcept { armedParameter = -1; }
    void forget(int parameter) noexcept;

    // The lowest controller that drives the parameter, or -1.
    int lowestControllerFor(int parameter) const noexcept;

private:
    void removeEverywhere(int parameter) noexcept;
};

} // namespace voskar
