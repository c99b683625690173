#include "engine/SongStep.h"

#include "engine/SequencerSettings.h"
#include "engine/SequencerState.h"
#include "engine/SongPosition.h"

#include <algorithm>

namespace voskar
{

SongStep resolveSongStep(const SequencerState& state, const PatternBankData& bank,
                         const SequencerSettings& settings, int64_t counter) noexcept
{
    if (!settings.songMode || bank.songLength <= 0)
        return {std::clamp(state.pattern, 0, patternsPerBank - 1), counter, 0};

    // A negative counter, or a chain the walk cannot place it in, plays the start of pattern 1.
    const SongPosition position = songPosition(bank, counter);
    if (position.linkIndex < 0)
        return {};
    return {std::clamp(position.pattern, 0, patternsPerBank - 1), position.stepInLink,
            position.transpose};
}

} // namespace voskar
