/*
 * Keeps a phase in cycles as an offset plus the sample position times the rate, and steps random
 * values as whole cycles pass. Changes of rate, tempo and sync go through retune, which folds the
 * elapsed cycles into the offset first. A new seed takes effect only at the next resetPhase.
 */
#include "engine/fx/FxLfo.h"

#include <algorithm>
#include <cmath>

namespace kdv::fx
{

void FxLfo::resetPhase() noexcept
{
    phaseOffset = 0.0;
    samplePosition = 0.0;
    randomState = seed != 0 ? seed : 0x9e3779b9u; // xorshift never leaves 0
    // Three steps push out every value left from before, so the sequence depends on the seed
    // alone.
    for (int i = 0; i < 3; ++i)
        stepRandom();
}

double FxLfo::cycles() const noexcept
{
    return samplePosition * effectiveRate / sampleRate + phaseOffset;
}

double FxLfo::phase() const noexcept
{
    const double c = cycles();
    return c - std::floor(c);
}

void FxLfo::rebase() noexcept
{
    phaseOffset = phase();
    samplePosition = 0.0;
}

void FxLfo::retune(double newEffectiveRate) noexcept
{
    if (newEffectiveRate == effectiveRate)
        return;
    rebase();
    effectiveRate = newEffectiveRate;
}

void FxLfo::setRate(double newRate) noexcept
{
    if (newRate == rateHz)
        return;
    rateHz = newRate;
    if (!tempoSync)
        retune(newRate);
}

void FxLfo::setTempo(double beatsPerMinute) noexcept
{
    tempo = beatsPerMinute > 0.0 && std::isfinite(beatsPerMinute) ? beatsPerMinute : 120.0;
    if (tempoSync)
        retune(tempo / 60.0 / syncBeats);
}

void FxLfo::setSync(bool enabled, double beatsPerCycle) noexcept
{
    tempoSync = enabled;
    syncBeats = beatsPerCycle > 0.0 && std::isfinite(beatsPerCycle) ? beatsPerCycle : 1.0;
    retune(enabled ? tempo / 60.0 / syncBeats : rateHz);
}

void FxLfo::stepRandom() noexcept
{
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    randomValues[0] = randomValues[1];
    randomValues[1] = randomValues[2];
    // The top 24 bits fit a float exactly, giving 0 up to just below 1.
    randomValues[2] = static_cast<float>(randomState >> 8) * (1.0f / 16777216.0f);
}

void FxLfo::advance(double samples) noexcept
{
    const double before = std::floor(cycles());
    samplePosition += samples;
    // Every whole cycle passed steps the random values, however fast the modulator runs.
    const double passed = std::min(std::floor(cycles()) - before, 64.0);
    // Moving from 0.9 to 2.1 cycles steps twice; beyond 64 the remaining steps are dropped to
    // bound the loop.
    for (int i = 0; i < static_cast<int>(passed); ++i)
        stepRandom();
    if (samplePosition * effectiveRate / sampleRate > 1024.0)
        rebase();
}

} // namespace kdv::fx
