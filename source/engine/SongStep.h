#pragma once

#include <cstdint>

namespace voskar
{

struct PatternBankData;
struct SequencerSettings;
struct SequencerState;

// The pattern a step counter plays and the counter within it.
struct SongStep
{
    int32_t pattern = 0;
    int64_t counter = 0;
    int32_t transpose = 0; // semitones of the song link
};

// In song mode with a non-empty chain the counter walks the links (within a link it keeps
// counting through the repeats, so polymetric rows keep their phase); otherwise it plays the
// state's pattern unchanged. The pattern is always a valid bank index.
SongStep resolveSongStep(const SequencerState& state, const PatternBankData& bank,
                         const SequencerSettings& settings, int64_t counter) noexcept;

} // namespace voskar
