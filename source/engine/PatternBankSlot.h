#pragma once

#include "engine/PatternBank.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace voskar
{

// Hands whole pattern banks from the message thread to the audio thread without locks.
// The audio thread only loads, exchanges and counts; every bank is allocated and freed on
// the message thread, and a bank taken out of service is freed only once no audio block
// can still hold it: two finished blocks after its retirement, or at once while the
// processor is released and no block runs.
//
// Every atomic uses sequentially consistent order: freeing at once relies on the audio
// thread's "block running" store and the message thread's pointer exchange being seen in
// one order by both threads.
//
// The "message thread" side may also be a host's thread restoring a saved state while the
// timer collects: those calls share one lock, which the audio thread never takes.
class PatternBankSlot
{
public:
    // Swap requests for the pending bank.
    enum PendingState : int32_t
    {
        noRequest = 0,
        swapAtNextBar = 1,   // MUTATE while playing
        swapAtEvolveBar = 2, // EVOLVE: the next bar that is a multiple of its period
    };

    PatternBankSlot();
    ~PatternBankSlot();
    PatternBankSlot(const PatternBankSlot&) = delete;
    PatternBankSlot& operator=(const PatternBankSlot&) = delete;

    // ---- message thread ----

    // Makes bank the live one and retires the previous live bank. A null bank is ignored.
    // A host's thread publishing beside the message thread passes freeSafeBanks false: the
    // message thread may still be reading a bank this frees, so its next collect does it.
    void publish(std::unique_ptr<PatternBankData> bank, bool freeSafeBanks = true);

    // Queues a bank for freeing once it is safe, then frees what is safe already.
    void retire(std::unique_ptr<PatternBankData> bank);

    // Frees every retired bank that no audio block can still be reading.
    void collectRetired();

    // Leaves bank for the audio thread to swap in at a bar line; replaces (and frees) a
    // bank that was still waiting.
    void offerPending(std::unique_ptr<PatternBankData> bank, int32_t newState);

    // Drops a waiting bank, if any, and clears the request.
    void discardPending();

    // Takes a waiting bank back, so the audio thread can no longer swap it in; the request
    // stays as it was.
    std::unique_ptr<PatternBankData> takePending();

    // The bank that was live before the audio thread swapped a pending one in, if any.
    // Until it is taken the audio thread swaps nothing more.
    std::unique_ptr<PatternBankData> takeApplied();

    // Banks waiting to be freed.
    size_t retiredCount() const;

    // Calls read with the live bank while no other message-side call can replace or free it:
    // for readers on a host's thread (a state saved while the timer publishes a new bank).
    template<typename Reader>
    auto readLive(Reader&& read) const
    {
        const std::lock_guard<std::mutex> lock(messageSide);
        return read(static_cast<const PatternBankData&>(*live.load()));
    }

    // ---- audio thread ----

    // Marks the block as running and gives the bank to play it from.
    const PatternBankData* beginBlock() noexcept;

    // At a bar line: swaps the pending bank in when one waits and the previous hand-back
    // has been taken. Gives the bank that is now live, or null when nothing was swapped.
    const PatternBankData* swapPending() noexcept;

    // Counts the block as finished and marks it as no longer running.
    void endBlock() noexcept;

    // ---- either thread ----

    // The bank the audio thread plays. On the message thread it stays valid until the
    // current operation returns, since replaced banks are freed only there.
    const PatternBankData* liveBank() const noexcept { return live.load(); }

    // Whether a bank waits to be swapped in.
    bool hasPending() const noexcept { return pending.load() != nullptr; }

    std::atomic<int32_t> state{noRequest}; // PendingState, set by whoever offers
    std::atomic<uint64_t> epoch{0};        // finished audio blocks
    std::atomic<bool> inBlock{false};      // an audio block is running
    std::atomic<bool> prepared{false};     // between the processor's prepare and release

private:
    // Owned by the slot and freed by it alone.
    std::atomic<PatternBankData*> live{nullptr}; // never null after construction
    std::atomic<PatternBankData*> pending{nullptr};
    std::atomic<PatternBankData*> applied{nullptr};

    struct RetiredBank
    {
        std::unique_ptr<PatternBankData> bank;
        uint64_t epoch;
    };
    void retireLocked(std::unique_ptr<PatternBankData> bank, bool freeSafeBanks = true);
    void collectRetiredLocked();

    mutable std::mutex messageSide;
    std::vector<RetiredBank> retired; // under messageSide
};

} // namespace voskar
