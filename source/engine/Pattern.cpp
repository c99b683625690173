/*
 * Gives patterns their default contents, compares them field by field and limits chance values.
 * The constructor zeroes the object and then writes what must not be zero, so seed, cycle, the
 * locks and the knob slots take their defaults from the zeroing alone.
 */
#include "engine/Pattern.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace voskar
{

Pattern::Pattern() noexcept
{
    // Zero the whole record first so padding bytes never carry stale memory into copies.
    std::memset(static_cast<void*>(this), 0, sizeof(Pattern));
    // The zeroing also wiped the member defaults of the steps, and a default step is not all zero:
    // its gate is set, mutateChance is 100 and ratchet is 1.
    resetSteps(*this);
    length = 16;
    std::fill(std::begin(rowLength), std::end(rowLength), uint8_t{16});
}

void resetSteps(Pattern& pattern) noexcept
{
    std::fill(std::begin(pattern.steps), std::end(pattern.steps), Step{});
}

namespace
{

bool sameStep(const Step& a, const Step& b) noexcept
{
    return a.semitone == b.semitone && a.octave == b.octave && a.flags == b.flags &&
           a.mutateChance == b.mutateChance && a.doseChance == b.doseChance &&
           a.slideChance == b.slideChance && a.octaveUpChance == b.octaveUpChance &&
           a.ratchet == b.ratchet &&
           std::equal(std::begin(a.knobValue), std::end(a.knobValue), std::begin(b.knobValue));
}

} // namespace

bool samePattern(const Pattern& a, const Pattern& b) noexcept
{
    return std::equal(std::begin(a.steps), std::end(a.steps), std::begin(b.steps), sameStep) &&
           a.length == b.length &&
           std::equal(std::begin(a.rowLength), std::end(a.rowLength), std::begin(b.rowLength)) &&
           a.lockedRows == b.lockedRows && a.polymetric == b.polymetric && a.cycle == b.cycle &&
           a.seed == b.seed &&
           std::equal(std::begin(a.knobLockSlot), std::end(a.knobLockSlot),
                      std::begin(b.knobLockSlot));
}

uint8_t clampChance(int chance) noexcept
{
    // Tested before the clamp, which would turn 255 into 100. 254 does become 100, and -5 becomes
    // 0.
    if (chance == chanceNotSet)
        return chanceNotSet;
    return static_cast<uint8_t>(std::clamp(chance, 0, 100));
}

} // namespace voskar
