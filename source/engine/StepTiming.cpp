/*
 * Places steps on the beat axis: a rate choice becomes a step length, and a step's start is its
 * counter times that length plus an offset. The offset comes from a groove row when a groove is
 * chosen, otherwise from the swing amount on odd steps. No state is kept between calls, so steps
 * can be asked for in any order.
 */
#include "engine/StepTiming.h"

#include "engine/SequencerSettings.h"

#include <algorithm>

namespace voskar
{

namespace
{

constexpr std::array<double, grooveStepsPerRow> alternating(double odd)
{
    std::array<double, grooveStepsPerRow> row{};
    for (int i = 1; i < grooveStepsPerRow; i += 2)
        row[static_cast<size_t>(i)] = odd;
    return row;
}

constexpr std::array<double, grooveStepsPerRow> everyFour(double a, double b, double c, double d)
{
    std::array<double, grooveStepsPerRow> row{};
    for (int i = 0; i < grooveStepsPerRow; i += 4)
    {
        row[static_cast<size_t>(i)] = a;
        row[static_cast<size_t>(i + 1)] = b;
        row[static_cast<size_t>(i + 2)] = c;
        row[static_cast<size_t>(i + 3)] = d;
    }
    return row;
}

} // namespace

const std::array<std::array<double, grooveStepsPerRow>, grooveCount> grooveTable = {{
    {},                                // Swing
    alternating(0.08),                 // Shuffle 54
    alternating(0.24),                 // Shuffle 62
    alternating(0.42),                 // Shuffle 71
    everyFour(0.0, -0.08, 0.0, -0.04), // Push
    everyFour(0.0, 0.1, 0.04, 0.12),   // Laid Back
    {0.0, 0.1, 0.0, 0.02, 0.0, 0.18, 0.0, 0.04, 0.0, 0.1, 0.0, 0.02, 0.0, 0.22, 0.0,
     0.06},                          // Broken
    everyFour(0.0, 0.05, 0.1, 0.15), // Drag
}};

double stepLengthBeats(int rate) noexcept
{
    rate = std::clamp(rate, 0, 11);
    constexpr double base[] = {0.125, 0.25, 0.5, 1.0};
    // The remainder picks the note value and the group of four picks the feel: rate 5 gives 0.25 *
    // 2 / 3, about 0.167 beats.
    const double b = base[rate % 4];
    if (rate < 4)
        return b;
    if (rate < 8)
        return b * 2.0 / 3.0; // in this order: the product lands on whole bars exactly
    return b * 1.5;
}

double stepTime(int64_t counter, const SequencerSettings& settings) noexcept
{
    const auto n = static_cast<double>(counter);
    if (settings.groove > 0)
    {
        const auto& row = grooveTable[static_cast<size_t>(std::min(settings.groove, 7))];
        // The second modulo keeps negative counters inside the row: -1 gives -1, then 15.
        const auto index = ((counter % grooveStepsPerRow) + grooveStepsPerRow) % grooveStepsPerRow;
        return (n + row[static_cast<size_t>(index)]) * settings.stepBeats;
    }
    double t = n * settings.stepBeats;
    // A swing of 0.5 is straight; 0.66 delays odd steps by 0.32 of a step.
    if ((counter & 1) != 0)
        t += (settings.swing - 0.5) * 2.0 * settings.stepBeats;
    return t;
}

} // namespace voskar
