#pragma once

#include <cstdint>

namespace kdv::fx
{

// Free-running sine modulator; its phase is derived from a sample position so a rate change
// can rebase it without a jump.
struct FxLfo
{
    double sampleRate = 48000.0;
    double rateHz = 1.0;
    double phaseOffset = 0.0;
    double samplePosition = 0.0;
    uint32_t seed = 0x9e3779b9u;

    void resetPhase() noexcept;
    // Phase (0..1) at the current sample position.
    double phase() const noexcept;
    void setRate(double newRate) noexcept;
    // Moves on by a number of samples, rebasing after many cycles to keep precision.
    void advance(double samples) noexcept;

private:
    void rebase() noexcept;
};

} // namespace kdv::fx
