/*
 * Moves ownership of banks between the threads by exchanging atomic pointers, so a bank has one
 * owner at a time. A published bank replaces the live one, which joins the retired list stamped
 * with the epoch. An offered bank goes from pending to live in swapPending, and the bank it
 * replaces waits in applied for takeApplied. The audio thread brackets its reads with beginBlock
 * and endBlock, which supply the flag and the count that collecting depends on.
 */
#include "engine/PatternBankSlot.h"

#include <algorithm>

namespace voskar
{

PatternBankSlot::PatternBankSlot()
{
    live.store(new PatternBankData(defaultPatternBank()));
}

PatternBankSlot::~PatternBankSlot()
{
    delete live.exchange(nullptr);
    delete pending.exchange(nullptr);
    delete applied.exchange(nullptr);
}

void PatternBankSlot::publish(std::unique_ptr<PatternBankData> bank, bool freeSafeBanks)
{
    if (bank == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(messageSide);
    retireLocked(std::unique_ptr<PatternBankData>(live.exchange(bank.release())), freeSafeBanks);
}

void PatternBankSlot::retire(std::unique_ptr<PatternBankData> bank)
{
    const std::lock_guard<std::mutex> lock(messageSide);
    retireLocked(std::move(bank));
}

void PatternBankSlot::collectRetired()
{
    const std::lock_guard<std::mutex> lock(messageSide);
    collectRetiredLocked();
}

size_t PatternBankSlot::retiredCount() const
{
    const std::lock_guard<std::mutex> lock(messageSide);
    return retired.size();
}

void PatternBankSlot::retireLocked(std::unique_ptr<PatternBankData> bank, bool freeSafeBanks)
{
    // The epoch is read after the bank has left live, so a block that starts later cannot pick it
    // up.
    if (bank != nullptr)
        retired.push_back({std::move(bank), epoch.load()});
    if (freeSafeBanks)
        collectRetiredLocked();
}

void PatternBankSlot::collectRetiredLocked()
{
    const bool freeAll = !prepared.load() && !inBlock.load();
    const uint64_t now = epoch.load();
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [freeAll, now](const RetiredBank& entry) {
                                     // A bank retired at epoch 10 goes once the count reaches 12;
                                     // by then a block that was running at its retirement has
                                     // ended.
                                     return freeAll || now >= entry.epoch + 2;
                                 }),
                  retired.end());
}

void PatternBankSlot::offerPending(std::unique_ptr<PatternBankData> bank, int32_t newState)
{
    const std::lock_guard<std::mutex> lock(messageSide);
    // Stored before the bank, so an audio thread that sees the new bank also sees its request.
    state.store(newState);
    delete pending.exchange(bank.release());
}

void PatternBankSlot::discardPending()
{
    const std::lock_guard<std::mutex> lock(messageSide);
    delete pending.exchange(nullptr);
    state.store(noRequest);
}

std::unique_ptr<PatternBankData> PatternBankSlot::takePending()
{
    return std::unique_ptr<PatternBankData>(pending.exchange(nullptr));
}

std::unique_ptr<PatternBankData> PatternBankSlot::takeApplied()
{
    const std::lock_guard<std::mutex> lock(messageSide);
    return std::unique_ptr<PatternBankData>(applied.exchange(nullptr));
}

const PatternBankData* PatternBankSlot::beginBlock() noexcept
{
    // The flag must be up before the pointer is read; otherwise a collector could find no block
    // running and free the bank just loaded.
    inBlock.exchange(true);
    return live.load();
}

const PatternBankData* PatternBankSlot::swapPending() noexcept
{
    // Applied holds a single bank, and storing over it would lose the only pointer to it. Leaving
    // before the exchange keeps the offered bank waiting for a later bar.
    if (applied.load() != nullptr)
        return nullptr;
    PatternBankData* next = pending.exchange(nullptr);
    if (next == nullptr)
        return nullptr;
    applied.store(live.exchange(next));
    return next;
}

void PatternBankSlot::endBlock() noexcept
{
    epoch.fetch_add(1);
    inBlock.store(false);
}

} // namespace voskar
