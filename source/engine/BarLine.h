#pragma once

#include <cstdint>

namespace voskar
{

struct SequencerBlock;

// The first bar line at or after beat (a beat a hair past a line still counts as on it).
double nextBarBeat(double beat, double barBeats) noexcept;

// Whether a pending bank swaps in at the bar line barBeat during a block that ends at endBeat:
// the block must reach past the line, and unless the slot asks for the next bar
// (PatternBankSlot::swapAtNextBar) the bank waits for a bar whose number is a multiple of
// 1, 2, 4, 8 or 16 (evolveBarsChoice 0..4).
bool bankSwapDue(double barBeat, double endBeat, double barBeats, int32_t slotState,
                 int evolveBarsChoice) noexcept;

// The sample of the block at which the bar line barBeat falls, 0 .. block length.
int barLineSample(const SequencerBlock& block, double barBeat) noexcept;

} // namespace voskar
