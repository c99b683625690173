#pragma once

#include <cstdint>

namespace kdv::fx
{

// Free-running sine modulator; its phase is derived from a sample position so a rate change
// can rebase it without a jump. It can follow the tempo instead of its own rate, and carries
// three random values (the last, the current and the next) that step once per whole cycle,
// from a xorshift generator started from its seed.
struct FxLfo
{
    double sampleRate = 48000.0;
    double rateHz = 1.0;
    double effectiveRate = 1.0; // rateHz, or the tempo's rate while synced
    double tempo = 120.0;
    double phaseOffset = 0.0;
    double samplePosition = 0.0;
    uint32_t seed = 0x9e3779b9u;
    uint32_t randomState = 0x9e3779b9u;
    float randomValues[3] = {};
    bool tempoSync = false;
    double syncBeats = 1.0; // beats per cycle while synced

    // Back to phase 0 with the random sequence restarted from the seed.
    void resetPhase() noexcept;
    // Phase (0..1) at the current sample position.
    double phase() const noexcept;
    void setRate(double newRate) noexcept;
    void setTempo(double beatsPerMinute) noexcept;
    void setSync(bool enabled, double beatsPerCycle) noexcept;
    // Moves on by a number of samples, rebasing after many cycles to keep precision.
    void advance(double samples) noexcept;

private:
    double cycles() const noexcept;
    void rebase() noexcept;
    void retune(double newEffectiveRate) noexcept;
    void stepRandom() noexcept;
};

} // namespace kdv::fx
