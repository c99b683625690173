#include "engine/PatternBankSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace voskar
{
namespace
{

// Banks carry a tag in every pattern's seed, so a reader can tell which bank it holds and
// that it holds one whole bank.
std::unique_ptr<PatternBankData> taggedBank(uint64_t tag)
{
    auto bank = std::make_unique<PatternBankData>();
    for (auto& p : bank->patterns)
        p.seed = tag;
    return bank;
}

uint64_t tagOf(const PatternBankData* bank)
{
    return bank->patterns[0].seed;
}

// Stands in for the audio callback: one block, with or without a bar line in it.
struct FakeAudio
{
    PatternBankSlot& slot;
    const PatternBankData* playing = nullptr;

    void block(bool barLine = false)
    {
        playing = slot.beginBlock();
        if (barLine && slot.hasPending())
            if (const auto* swapped = slot.swapPending())
                playing = swapped;
        slot.endBlock();
    }
};

class PatternBankSlotTest : public ::testing::Test
{
protected:
    PatternBankSlot slot;
    FakeAudio audio{slot};
};

TEST_F(PatternBankSlotTest, StartsWithTheDefaultBankAndNothingWaiting)
{
    const PatternBankData expected = defaultPatternBank();
    ASSERT_NE(slot.liveBank(), nullptr);
    EXPECT_TRUE(samePattern(slot.liveBank()->patterns[0], expected.patterns[0]));
    EXPECT_FALSE(slot.hasPending());
    EXPECT_EQ(slot.takeApplied(), nullptr);
    EXPECT_EQ(slot.state.load(), PatternBankSlot::noRequest);
    EXPECT_EQ(slot.retiredCount(), 0u);
}

TEST_F(PatternBankSlotTest, RetiredBanksOutliveTwoFinishedBlocks)
{
    slot.prepared = true;
    for (uint64_t tag = 1; tag <= 3; ++tag)
        slot.publish(taggedBank(tag));
    EXPECT_EQ(tagOf(slot.liveBank()), 3u);
    EXPECT_EQ(slot.retiredCount(), 3u);

    audio.block();
    slot.collectRetired();
    EXPECT_EQ(slot.retiredCount(), 3u);

    audio.block();
    slot.publish(taggedBank(4)); // frees the three, retires the third bank
    EXPECT_EQ(slot.retiredCount(), 1u);
    EXPECT_EQ(tagOf(audio.playing), 3u);

    audio.block();
    slot.collectRetired();
    EXPECT_EQ(slot.retiredCount(), 1u);
    audio.block();
    slot.collectRetired();
    EXPECT_EQ(slot.retiredCount(), 0u);
    EXPECT_EQ(tagOf(audio.playing), 4u);
}

TEST_F(PatternBankSlotTest, FreesAtOnceOnlyWhenReleasedAndNoBlockRuns)
{
    struct Case
    {
        bool prepared, inBlock, freedAtOnce;
    };
    const Case cases[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : cases)
    {
        PatternBankSlot s;
        s.prepared = c.prepared;
        s.inBlock = c.inBlock;
        s.publish(taggedBank(1));
        EXPECT_EQ(s.retiredCount() == 0, c.freedAtOnce)
            << "prepared " << c.prepared << " inBlock " << c.inBlock;
        s.inBlock = false;
    }
}

// A host's thread publishing beside the message thread frees nothing: the message thread may be
// reading the bank it retires. The next collect there frees it.
TEST_F(PatternBankSlotTest, APublishThatFreesNothingLeavesTheOldBanksToTheNextCollect)
{
    slot.publish(taggedBank(1)); // released, no block: the default bank is freed at once
    ASSERT_EQ(slot.retiredCount(), 0u);
    const auto* reading = slot.liveBank();
    slot.publish(taggedBank(2), false);
    slot.publish(taggedBank(3), false);
    EXPECT_EQ(slot.retiredCount(), 2u);
    EXPECT_EQ(tagOf(reading), 1u) << "still there for its reader";
    EXPECT_EQ(tagOf(slot.liveBank()), 3u);
    slot.collectRetired();
    EXPECT_EQ(slot.retiredCount(), 0u);
}

TEST_F(PatternBankSlotTest, RetireTakesNullAndStillCollects)
{
    slot.prepared = true;
    slot.publish(taggedBank(1));
    slot.retire(taggedBank(2));
    EXPECT_EQ(slot.retiredCount(), 2u);
    slot.prepared = false;
    slot.retire(nullptr);
    EXPECT_EQ(slot.retiredCount(), 0u);
    slot.publish(nullptr); // ignored: the live bank is never null
    EXPECT_EQ(tagOf(slot.liveBank()), 1u);
}

TEST_F(PatternBankSlotTest, PendingBankSwapsAtTheBarAndHandsTheOldOneBack)
{
    slot.prepared = true;
    const auto* before = slot.liveBank();
    slot.offerPending(taggedBank(7), PatternBankSlot::swapAtNextBar);
    EXPECT_EQ(slot.state.load(), PatternBankSlot::swapAtNextBar);
    EXPECT_TRUE(slot.hasPending());

    audio.block(false);
    EXPECT_EQ(audio.playing, before);
    audio.block(true);
    EXPECT_EQ(tagOf(audio.playing), 7u);
    EXPECT_EQ(tagOf(slot.liveBank()), 7u);
    EXPECT_FALSE(slot.hasPending());
    EXPECT_EQ(slot.state.load(), PatternBankSlot::swapAtNextBar); // kept after the swap

    auto handedBack = slot.takeApplied();
    EXPECT_EQ(handedBack.get(), before);
    EXPECT_EQ(slot.takeApplied(), nullptr);
    slot.retire(std::move(handedBack));
    EXPECT_EQ(slot.retiredCount(), 1u);
}

TEST_F(PatternBankSlotTest, NoSwapWhileTheHandBackWaits)
{
    slot.prepared = true;
    slot.offerPending(taggedBank(1), PatternBankSlot::swapAtNextBar);
    audio.block(true);
    slot.offerPending(taggedBank(2), PatternBankSlot::swapAtEvolveBar);

    audio.block(true);
    audio.block(true);
    EXPECT_EQ(tagOf(audio.playing), 1u);
    EXPECT_TRUE(slot.hasPending());

    slot.retire(slot.takeApplied());
    audio.block(false);
    EXPECT_EQ(tagOf(audio.playing), 1u);
    audio.block(true);
    EXPECT_EQ(tagOf(audio.playing), 2u);
    EXPECT_EQ(tagOf(slot.takeApplied().get()), 1u);
}

TEST_F(PatternBankSlotTest, ASecondOfferReplacesTheFirst)
{
    slot.offerPending(taggedBank(1), PatternBankSlot::swapAtNextBar);
    slot.offerPending(taggedBank(2), PatternBankSlot::swapAtEvolveBar);
    EXPECT_EQ(slot.state.load(), PatternBankSlot::swapAtEvolveBar);
    audio.block(true);
    EXPECT_EQ(tagOf(audio.playing), 2u);
    EXPECT_FALSE(slot.hasPending());
}

TEST_F(PatternBankSlotTest, DiscardDropsTheWaitingBankAndClearsTheRequest)
{
    const auto* before = slot.liveBank();
    slot.offerPending(taggedBank(1), PatternBankSlot::swapAtEvolveBar);
    slot.discardPending();
    EXPECT_FALSE(slot.hasPending());
    EXPECT_EQ(slot.state.load(), PatternBankSlot::noRequest);
    audio.block(true);
    EXPECT_EQ(audio.playing, before);

    // After a swap there is nothing left to drop; the swapped bank stays live.
    slot.offerPending(taggedBank(2), PatternBankSlot::swapAtNextBar);
    audio.block(true);
    slot.discardPending();
    EXPECT_EQ(slot.state.load(), PatternBankSlot::noRequest);
    EXPECT_EQ(tagOf(slot.liveBank()), 2u);
    EXPECT_EQ(slot.takeApplied().get(), before);
}

// One thread publishes, offers, takes hand-backs and collects, switching the prepared flag
// now and then; the other runs blocks with bar-line swaps and reads each bank whole. Run
// under the address and thread sanitizers this shows any bank freed while still in use.
TEST(PatternBankSlotStress, PublishingAndSwappingFromTwoThreads)
{
    PatternBankSlot slot;
    slot.prepared = true;
    std::atomic<bool> stop{false};
    std::atomic<bool> tornBank{false};

    std::thread audioThread([&] {
        for (uint64_t n = 0; !stop.load(); ++n)
        {
            const PatternBankData* bank = slot.beginBlock();
            if (n % 3 == 0 && slot.hasPending())
                if (const auto* swapped = slot.swapPending())
                    bank = swapped;
            for (const auto& p : bank->patterns)
                if (p.seed != bank->patterns[0].seed)
                    tornBank = true;
            slot.endBlock();
        }
    });

    for (uint64_t i = 1; i <= 4000; ++i)
    {
        slot.publish(taggedBank(i));
        if (i % 2 == 0)
            slot.offerPending(taggedBank(i << 32), static_cast<int32_t>(1 + i % 2));
        if (i % 7 == 0)
            slot.discardPending();
        slot.retire(slot.takeApplied());
        if (i % 64 == 0)
            slot.prepared = !slot.prepared.load();
        if (i % 16 == 0)
        {
            // Let the audio thread get through a block or two before going on.
            const auto e = slot.epoch.load();
            while (slot.epoch.load() < e + 2)
                std::this_thread::yield();
        }
    }
    stop = true;
    audioThread.join();

    EXPECT_FALSE(tornBank.load());
    slot.prepared = false;
    slot.retire(slot.takeApplied());
    slot.collectRetired();
    EXPECT_EQ(slot.retiredCount(), 0u);
}

} // namespace
} // namespace voskar
