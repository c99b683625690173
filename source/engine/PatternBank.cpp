/*
 * Builds pattern banks in their default state and the bank with the start-up line. Construction
 * zeroes the object and then restores patterns, scale and song links, and defaultPatternBank
 * overwrites the first 16 steps of pattern 0 in such a bank.
 */
#include "engine/PatternBank.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace voskar
{

PatternBankData::PatternBankData() noexcept
{
    std::memset(static_cast<void*>(this), 0, sizeof(PatternBankData));
    // The member constructors ran before the zeroing and their work is lost, so the patterns must
    // be filled in again here, as must the links below, whose default repeats is 1.
    resetPatterns(*this);
    customScale = chromaticMask;
    resetSong(*this);
    songLength = 0;
}

void resetPatterns(PatternBankData& bank) noexcept
{
    // Byte copies carry the fresh pattern's zeroed padding along with its fields.
    const Pattern fresh;
    for (auto& pattern : bank.patterns)
        std::memcpy(static_cast<void*>(&pattern), &fresh, sizeof(Pattern));
}

void resetSong(PatternBankData& bank) noexcept
{
    std::fill(std::begin(bank.song), std::end(bank.song), SongLink{});
}

PatternBankData defaultPatternBank() noexcept
{
    struct LineStep
    {
        uint8_t semitone;
        int8_t octave;
        uint8_t flags;
    };
    static constexpr LineStep startUpLine[16] = {
        {0, 0, stepGate | stepDose},
        {0, 0, stepGate},
        {0, 1, stepGate | stepSlide},
        {3, 0, stepGate},
        {0, 0, 0},
        {7, 0, stepGate | stepDose},
        {7, 0, stepGate | stepTie},
        {5, 0, stepGate},
        {0, 0, stepGate},
        {10, -1, stepGate | stepSlide},
        {0, 0, stepGate | stepDose},
        {0, 0, 0},
        {3, 1, stepGate | stepSlide},
        {0, 1, stepGate},
        {7, 0, stepGate | stepDose},
        {5, 0, stepGate},
    };

    PatternBankData bank;
    Pattern& first = bank.patterns[0];
    // The line sets three fields per step; chances, ratchet and knob values keep their defaults,
    // and the default length of 16 already fits the table.
    for (size_t i = 0; i < std::size(startUpLine); ++i)
    {
        first.steps[i].semitone = startUpLine[i].semitone;
        first.steps[i].octave = startUpLine[i].octave;
        first.steps[i].flags = startUpLine[i].flags;
    }
    return bank;
}

} // namespace voskar
