#pragma once

#include <array>
#include <cstdint>

namespace voskar
{

struct SequencerSettings;

constexpr int grooveCount = 8;
constexpr int grooveStepsPerRow = 16;

// Offsets in steps added to step counter n (taken modulo 16) by each groove. Row 0 stands for
// "Swing", which uses the swing amount instead and is never read.
extern const std::array<std::array<double, grooveStepsPerRow>, grooveCount> grooveTable;

// Beats per step for a rate choice: 1/32 to 1/4 straight, then triplets, then dotted.
double stepLengthBeats(int rate) noexcept;

// Start of step `counter` in beats, with swing or groove. Computed from the counter every time,
// never accumulated, so bar lines of triplet rates stay exact however long the song runs.
double stepTime(int64_t counter, const SequencerSettings& settings) noexcept;

} // namespace voskar
