#pragma once

#include "engine/Pattern.h"

namespace voskar
{

constexpr int patternsPerBank = 16;
constexpr int maxSongLinks = 64;
constexpr uint16_t chromaticMask = 0x0FFF;

// One link of the song chain: which pattern, how often, shifted by how many semitones.
struct SongLink
{
    uint8_t pattern = 0;  // 0..15
    uint8_t repeats = 1;  // 1..16
    int8_t transpose = 0; // -12..12
};

// The whole bank of patterns and the song chain. Holds no pointers, so it travels as one
// plain copy: to the audio thread, into undo records, into presets. Default construction
// gives default patterns, a chromatic custom scale and an empty song, padding zeroed.
struct PatternBankData
{
    PatternBankData() noexcept;

    Pattern patterns[patternsPerBank]; // index 0 is shown as pattern 1
    uint16_t customScale;              // 12-bit mask of the Custom scale, bit 0 = root
    SongLink song[maxSongLinks];
    int32_t songLength; // 0..64 links in use
};

static_assert(sizeof(SongLink) == 3, "SongLink layout");
static_assert(sizeof(PatternBankData) == 13000, "PatternBankData layout");
static_assert(offsetof(PatternBankData, songLength) == 12996, "PatternBankData layout");
static_assert(std::is_trivially_copyable_v<SongLink>, "Song links are copied as plain bytes");
static_assert(std::is_trivially_copyable_v<PatternBankData>, "Banks are copied as plain bytes");

// Sets each of the 16 patterns to the default pattern.
void resetPatterns(PatternBankData& bank) noexcept;

// Sets the 64 links to {0, 1, 0}; songLength is the caller's business.
void resetSong(PatternBankData& bank) noexcept;

// The bank a fresh instance starts with: pattern 1 holds the start-up line.
PatternBankData defaultPatternBank() noexcept;

} // namespace voskar
