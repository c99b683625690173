/*
 * Bar-line arithmetic for the sequencer: finding the next line, deciding whether a waiting bank
 * swaps there, and placing the line within a block. The functions keep no state.
 */
#include "engine/BarLine.h"

#include "engine/PatternBankSlot.h"
#include "engine/StepScheduler.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

double nextBarBeat(double beat, double barBeats) noexcept
{
    // With four-beat bars, beat 4.000000001 still gives 4, while 4.1 gives 8.
    return std::ceil(beat / barBeats - 1e-9) * barBeats;
}

bool bankSwapDue(double barBeat, double endBeat, double barBeats, int32_t slotState,
                 int evolveBarsChoice) noexcept
{
    if (!(endBeat > barBeat))
        return false;
    if (slotState == PatternBankSlot::swapAtNextBar)
        return true;
    const double bar = std::nearbyint(barBeat / barBeats);
    // Converting a non-finite or huge bar number to int64_t would be undefined, so it is turned
    // away first.
    if (!std::isfinite(bar) || std::abs(bar) > 1.0e15)
        return false;
    const int64_t period = int64_t{1} << std::clamp(evolveBarsChoice, 0, 4);
    return static_cast<int64_t>(bar) % period == 0;
}

int barLineSample(const SequencerBlock& block, double barBeat) noexcept
{
    const double c = std::floor((barBeat - block.startBeat) * block.samplesPerBeat + 0.5);
    // Written as a negated test so that a NaN also lands on sample 0.
    if (!(c > 0.0))
        return 0;
    return c >= block.length ? block.length : static_cast<int>(c);
}

} // namespace voskar
