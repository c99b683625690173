/*
 * Finds the song link a step counter falls in by summing the link weights, wrapping the counter by
 * that total and walking the links until the remainder fits. An empty chain or a negative counter
 * returns the default position, whose linkIndex of -1 tells callers there is no link.
 */
#include "engine/SongPosition.h"

#include <algorithm>

namespace voskar
{

namespace
{

// Writers keep links in range; the clamp only keeps a damaged bank from reading past the end.
int linkPattern(const SongLink& link) noexcept
{
    return std::min<int>(link.pattern, patternsPerBank - 1);
}

int64_t linkWeight(const PatternBankData& bank, const SongLink& link) noexcept
{
    return std::max<int64_t>(bank.patterns[linkPattern(link)].length, 1) * link.repeats;
}

} // namespace

SongPosition songPosition(const PatternBankData& bank, int64_t counter) noexcept
{
    SongPosition position;
    const int links = std::min(bank.songLength, maxSongLinks);
    if (links <= 0 || counter < 0)
        return position;

    int64_t total = 0;
    for (int i = 0; i < links; ++i)
        total += linkWeight(bank, bank.song[i]);

    // With weights 32 and 8, counter 75 wraps to 35, passes the first link and lands on step 3 of
    // the second. The floor of 1 avoids a modulo by zero when the weights sum to 0.
    int64_t remainder = counter % std::max<int64_t>(total, 1);
    for (int i = 0; i < links; ++i)
    {
        const SongLink& link = bank.song[i];
        const int64_t weight = linkWeight(bank, link);
        if (remainder < weight)
        {
            position.pattern = linkPattern(link);
            position.stepInLink = remainder;
            position.transpose = link.transpose;
            position.linkIndex = i;
            return position;
        }
        remainder -= weight;
    }
    return position;
}

} // namespace voskar
