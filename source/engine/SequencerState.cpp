/*
 * Resets the scheduler's memory at two depths: clearSoundingNotes drops notes and plans but keeps
 * lastScheduled, so steps already scheduled are not played again.
 */
#include "engine/SequencerState.h"

namespace voskar
{

void clearSoundingNotes(SequencerState& state) noexcept
{
    state.step = -1;
    state.soundingNote = -1;
    state.pendingOffBeat = -1.0;
    state.ratchetsLeft = 0;
}

void resetSequencerState(SequencerState& state) noexcept
{
    clearSoundingNotes(state);
    state.lastScheduled = noStepScheduled;
    state.windowEndBeat = noWindowEnd;
    state.halfAnchor = -1;
    state.loopStart = -1;
}

} // namespace voskar
