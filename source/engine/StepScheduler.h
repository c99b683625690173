#pragma once

#include "engine/BarLine.h"
#include "engine/SequencerEvent.h"

#include <cstdint>

namespace voskar
{

struct HeldNotes;
struct PatternBankData;
struct SequencerSettings;
struct SequencerState;

// One audio block as the sequencer sees it: the beat range it covers and its length.
struct SequencerBlock
{
    double startBeat = 0.0;
    double endBeat = 0.0; // startBeat + length / samplesPerBeat
    double samplesPerBeat = 0.0;
    int32_t length = 0; // samples
};

// Turns the steps of one block into note events with sample offsets 0 .. blockLength - 1,
// appended to queue (which the caller clears before the block). When running is false it ends
// the sounding note at sample 0 and forgets what was planned.
//
// The queue never loses a note-off: a note-on is queued only while room remains for the
// note-offs it and the note before it still need, so a block that would need more than the
// queue holds drops late note-ons (those notes do not play) instead of leaving a note stuck.
void scheduleSteps(SequencerState& state, const PatternBankData& bank,
                   const SequencerSettings& settings, double startBeat, double endBeat,
                   double samplesPerBeat, int blockLength, bool running, SequencerEventQueue& queue,
                   const HeldNotes* held) noexcept;

// Schedules, while running, the steps and planned notes that fall on samples
// fromSample .. toSample - 1 of the block. Positions are always measured from the block's start,
// so consecutive windows give exactly the events one pass over the whole block gives.
void scheduleStepWindow(SequencerState& state, const PatternBankData& bank,
                        const SequencerSettings& settings, const SequencerBlock& block,
                        int fromSample, int toSample, SequencerEventQueue& queue,
                        const HeldNotes* held) noexcept;

// Schedules a running block in which a pending pattern bank takes over at the bar line barBeat:
// the samples before the line play from bank, then swapBank() is called once (also when the line
// falls on the block's first sample or past its last) and returns the bank that plays on (null:
// bank stays), from which the rest of the block is scheduled into the same queue. Returns the
// bank that plays after the line. swapBank must be as real-time safe as the scheduler.
template<typename SwapBank>
const PatternBankData&
scheduleStepsAcrossBarLine(SequencerState& state, const PatternBankData& bank,
                           const SequencerSettings& settings, const SequencerBlock& block,
                           double barBeat, SequencerEventQueue& queue, const HeldNotes* held,
                           SwapBank&& swapBank)
{
    const int split = barLineSample(block, barBeat);
    if (split > 0)
        scheduleStepWindow(state, bank, settings, block, 0, split, queue, held);
    const PatternBankData* swapped = swapBank();
    const PatternBankData& live = swapped != nullptr ? *swapped : bank;
    if (split < block.length)
        scheduleStepWindow(state, live, settings, block, split, block.length, queue, held);
    return live;
}

} // namespace voskar
