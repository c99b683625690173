#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace voskar
{

constexpr int64_t noStepScheduled = std::numeric_limits<int64_t>::min();
constexpr double noWindowEnd = -std::numeric_limits<double>::max();

// The scheduler's memory across blocks.
struct SequencerState
{
    int32_t pattern = 0;          // pattern being played, 0..15
    int32_t step = -1;            // gate-row position of the step last scheduled (shown as playing)
    int32_t soundingNote = -1;    // -1 = none
    int64_t loopStart = -1;       // first counter of the performance loop, -1 = none
    int64_t halfAnchor = -1;      // counter at which half time began, -1 = none
    double pendingOffBeat = -1.0; // beat of the planned note-off, -1 = none
    int32_t ratchetsLeft = 0;
    int32_t ratchetNote = -1;
    bool ratchetDose = false;
    bool ratchetVibrato = false;
    double ratchetNextBeat = -1.0;
    double ratchetInterval = 0.0;
    double ratchetGateBeats = 0.0;
    std::array<uint8_t, 6> ratchetKnobs{};
    int64_t lastScheduled = noStepScheduled; // steps up to this counter are never scheduled again
    double windowEndBeat = noWindowEnd;      // where the last scheduled window ended
};

// Forgets what sounds and what is planned (panic, sequencer switched off). The caller sends the
// note-off for soundingNote first.
void clearSoundingNotes(SequencerState& state) noexcept;

// The state of a sequence that starts anew; the pattern played last stays, and a requested
// pattern takes over at the next boundary. The caller sends the note-off for soundingNote first.
void resetSequencerState(SequencerState& state) noexcept;

} // namespace voskar
