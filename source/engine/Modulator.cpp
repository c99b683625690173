/*
 * Runs one modulation slot chunk by chunk: it finds the phase at the chunk's start, turns it into
 * a shape value, adds that to the offsets of the routed targets and then moves the phase on. A
 * synced free slot computes its phase from the song position when there is one; otherwise the
 * phase is counted up from the tempo or the rate. The cycle count goes with the phase because the
 * shapes are evaluated with both.
 */
#include "engine/Modulator.h"

#include "engine/ModShapeValue.h"
#include "engine/ModTargets.h"

#include <algorithm>
#include <cmath>

namespace voskar
{
namespace
{

// Just below 1, so a finished one-shot holds the end of its shape; a phase of exactly 1 would wrap
// to 0 in the bend step.
constexpr double oneShotEnd = 0.999999;
constexpr double shortestCycleBeats = 1e-6;
// Far beyond any real count, and still exact in a double, so the conversion is defined.
constexpr double largestCycleCount = 9.0e15;

uint64_t wholeCycles(double cycles) noexcept
{
    return static_cast<uint64_t>(std::min(std::max(std::floor(cycles), 0.0), largestCycleCount));
}

} // namespace

void Modulator::reset() noexcept
{
    cyclePhase = settings.phaseOffset;
    cycleCount = 0;
    finished = false;
}

void Modulator::restart() noexcept
{
    if (settings.mode == modMode::free)
        return;
    cyclePhase = settings.phaseOffset;
    finished = false;
    ++cycleCount;
}

bool Modulator::followsSong(double position) const noexcept
{
    return settings.sync && settings.mode == modMode::free && position >= 0.0;
}

double Modulator::phaseForChunk(double position) noexcept
{
    if (followsSong(position))
    {
        // Follows the song, so the slot lands on the same point of its cycle at the same beat.
        const double y =
            position / std::max(settings.beatsPerCycle, shortestCycleBeats) + settings.phaseOffset;
        if (std::isfinite(y))
        {
            // At beat 6 with 4 beats per cycle and an offset of 0.25, y is 1.75: cycle 1, phase
            // 0.75.
            cycleCount = wholeCycles(y);
            cyclePhase = y - std::floor(y);
        }
        return cyclePhase;
    }
    return finished ? oneShotEnd : cyclePhase;
}

bool Modulator::hasRoute() const noexcept
{
    for (int r = 0; r < numModRoutes; ++r)
        if (settings.routeTarget[r] != 0 && settings.routeAmount[r] != 0.0f)
            return true;
    return false;
}

void Modulator::followSettings() noexcept
{
    mayRoute = hasRoute();
}

void Modulator::addToRoutes(const ModShape& shape, double phase, float* offsets) const noexcept
{
    if (!hasRoute())
        return;

    // The exponent runs from 1/4 to 4. A bend of 1 turns phase 0.5 into 0.0625, while 0 and 1 are
    // fixed points of the curve.
    if (settings.shapeBend != 0.0f)
        phase = std::pow(phase - std::floor(phase), std::exp2(2.0 * settings.shapeBend));
    float v = modShapeValue(shape, phase, cycleCount);
    if (settings.bipolar)
        v = 2.0f * v - 1.0f;

    for (int r = 0; r < numModRoutes; ++r)
    {
        const int target = settings.routeTarget[r];
        if (target >= 1 && target < modOffsetCount)
            offsets[target] += v * settings.routeAmount[r];
    }
}

void Modulator::moveOn(double sampleRate, int samples, double bpm) noexcept
{
    // Cycles per second: 120 bpm at 4 beats per cycle gives 2 / 4 = 0.5.
    const double rate = settings.sync
                            ? bpm / 60.0 / std::max(settings.beatsPerCycle, shortestCycleBeats)
                            : settings.rateHz;
    const double t = samples * rate / sampleRate + cyclePhase;
    // No tempo, no rate or no sample rate yet: the slot waits where it is.
    if (samples <= 0 || !(rate > 0.0) || !(sampleRate > 0.0) || !std::isfinite(t))
        return;
    if (t < 1.0)
    {
        cyclePhase = t;
        return;
    }
    if (settings.mode == modMode::oneShot)
    {
        finished = true;
        cyclePhase = oneShotEnd;
        return;
    }
    // A chunk may span several cycles: t of 2.3 adds 2 to the count and leaves phase 0.3.
    cycleCount += wholeCycles(t);
    cyclePhase = t - std::floor(t);
}

void Modulator::advance(const ModShape& shape, double sampleRate, int samples, double position,
                        double bpm, float* offsets) noexcept
{
    const bool setBySong = followsSong(position);
    const double phase = phaseForChunk(position); // moves a slot that follows the song
    if (mayRoute)
        addToRoutes(shape, phase, offsets);
    if (!setBySong)
        moveOn(sampleRate, samples, bpm);
}

} // namespace voskar
