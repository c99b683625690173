#include "engine/fx/FxLfo.h"

#include <cmath>

namespace kdv::fx
{

void FxLfo::resetPhase() noexcept
{
    phaseOffset = 0.0;
    samplePosition = 0.0;
}

double FxLfo::phase() const noexcept
{
    const double cycles = samplePosition * rateHz / sampleRate + phaseOffset;
    return cycles - std::floor(cycles);
}

void FxLfo::rebase() noexcept
{
    phaseOffset = phase();
    samplePosition = 0.0;
}

void FxLfo::setRate(double newRate) noexcept
{
    if (newRate == rateHz)
        return;
    rebase();
    rateHz = newRate;
}

void FxLfo::advance(double samples) noexcept
{
    samplePosition += samples;
    if (samplePosition * rateHz / sampleRate > 1024.0)
        rebase();
}

} // namespace kdv::fx
