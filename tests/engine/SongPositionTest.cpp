/*
 * Checks how a running step counter is turned into a place in the song: the link, its pattern, the
 * step within the link and the transposition. A link lasts its pattern's length times its repeats,
 * and the chain starts again after the last one. A link index of -1 means that no link applies.
 */
#include "engine/SongPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar
{
namespace
{

TEST(SongPosition, NoSongOrNegativeCounterGivesNoLink)
{
    PatternBankData bank = defaultPatternBank();
    for (const int64_t counter : {int64_t{0}, int64_t{40}, int64_t{-1}})
    {
        const auto pos = songPosition(bank, counter);
        EXPECT_EQ(pos.linkIndex, -1);
        EXPECT_EQ(pos.pattern, 0);
        EXPECT_EQ(pos.stepInLink, 0);
        EXPECT_EQ(pos.transpose, 0);
    }

    // Now there is a song, so the negative counter alone must be the reason for having no link.
    bank.songLength = 1;
    bank.song[0] = {3, 2, 5};
    EXPECT_EQ(songPosition(bank, -5).linkIndex, -1);
}

TEST(SongPosition, WalksTheChainByLengthTimesRepeatsAndLoops)
{
    PatternBankData bank;
    bank.patterns[0].length = 16;
    bank.patterns[1].length = 5;
    bank.patterns[2].length = 0; // weighs one step
    bank.songLength = 3;
    bank.song[0] = {0, 2, 0};  // 32 steps
    bank.song[1] = {1, 3, -7}; // 15 steps
    bank.song[2] = {2, 4, 12}; // 4 steps; the chain is 51 steps long

    struct Case
    {
        int64_t counter;
        int pattern;
        int64_t stepInLink;
        int transpose, link;
    };
    // The step counts on through a link's repeats instead of restarting with the pattern: counter
    // 46 is step 14 of a link whose pattern has 5 steps. 51 * 1000 + 40 wraps to 40, which is 32
    // steps of the first link plus 8.
    const Case cases[] = {
        {0, 0, 0, 0, 0},   {31, 0, 31, 0, 0}, {32, 1, 0, -7, 1}, {46, 1, 14, -7, 1},
        {47, 2, 0, 12, 2}, {50, 2, 3, 12, 2}, {51, 0, 0, 0, 0},  {51 * 1000 + 40, 1, 8, -7, 1},
    };
    for (const auto& c : cases)
    {
        const auto pos = songPosition(bank, c.counter);
        EXPECT_EQ(pos.pattern, c.pattern) << c.counter;
        EXPECT_EQ(pos.stepInLink, c.stepInLink) << c.counter;
        EXPECT_EQ(pos.transpose, c.transpose) << c.counter;
        EXPECT_EQ(pos.linkIndex, c.link) << c.counter;
    }
}

TEST(SongPosition, OneLinkOfTwoRepeats)
{
    PatternBankData bank;
    bank.songLength = 1;
    bank.song[0] = {0, 2, 0};
    // Two repeats of the default 16 steps make 32, so 40 wraps to 8.
    const auto pos = songPosition(bank, 40);
    EXPECT_EQ(pos.linkIndex, 0);
    EXPECT_EQ(pos.stepInLink, 8);
}

TEST(SongPosition, LinksWithoutRepeatsAreSkippedAndAllZeroGivesNoLink)
{
    PatternBankData bank;
    bank.songLength = 2;
    bank.song[0] = {4, 0, 0};
    bank.song[1] = {5, 1, 3};
    // The first link takes up no steps, so counter 3 is already step 3 of the second.
    const auto pos = songPosition(bank, 3);
    EXPECT_EQ(pos.linkIndex, 1);
    EXPECT_EQ(pos.pattern, 5);
    EXPECT_EQ(pos.stepInLink, 3);

    // The chain is now zero steps long, and there is no length to wrap the counter by.
    bank.song[1].repeats = 0;
    EXPECT_EQ(songPosition(bank, 3).linkIndex, -1);
}

} // namespace
} // namespace voskar
