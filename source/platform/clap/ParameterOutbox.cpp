/*
 * Carries parameter changes from many posting threads to one draining thread without locks. A post
 * tries the ring of cells first; when that is full, the change is folded into its parameter's late
 * slot, and later posts follow it there until a drain resets the overflow mark. Positions only
 * grow, and a cell's sequence number tells whose turn it is.
 */
#include "platform/clap/ParameterOutbox.h"

namespace voskar::clap
{

ParameterOutbox::ParameterOutbox(uint32_t parameterCount, uint32_t queueCapacity)
    : size(parameterCount)
    , capacity(queueCapacity > 0 ? queueCapacity : 1)
    , cells(std::make_unique<Cell[]>(static_cast<size_t>(capacity)))
    , late(std::make_unique<LateSlot[]>(parameterCount))
{
    // Sequence i means free for position i. With 1024 cells, cell 0 goes from 0 to 1 when filled
    // and to 1024 when emptied, which frees it for position 1024.
    for (uint64_t i = 0; i < capacity; ++i)
        cells[i].sequence.store(i, std::memory_order_relaxed);
}

void ParameterOutbox::postValue(uint32_t index, float normalised) noexcept
{
    post({index, Kind::value, normalised});
}

void ParameterOutbox::postGesture(uint32_t index, bool begins) noexcept
{
    post({index, begins ? Kind::gestureBegin : Kind::gestureEnd, 0.0f});
}

void ParameterOutbox::post(const Record& record) noexcept
{
    if (record.index >= size)
        return;
    // Once something had to wait outside the queue, everything after it waits there too.
    if (overflowed.load(std::memory_order_acquire) || !push(record))
    {
        keepLate(record);
        overflowed.store(true, std::memory_order_release);
    }
    // Set last, so a drain that sees it also finds the record; one posted during a drain sets it
    // again for the next.
    anyWaiting.store(true, std::memory_order_release);
}

bool ParameterOutbox::push(const Record& record) noexcept
{
    auto position = tail.load(std::memory_order_relaxed);
    for (;;)
    {
        auto& cell = cells[position % capacity];
        const auto sequence = cell.sequence.load(std::memory_order_acquire);
        // Zero means the cell is free for this position. At position 1024 a cell 0 still holding
        // sequence 1 gives -1023, so the ring is full. A positive result means another producer
        // took the position, and the tail is read afresh.
        const auto difference = static_cast<int64_t>(sequence - position);
        if (difference == 0)
        {
            if (tail.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                cell.record = record;
                // Publishes the record. Until then pop stops at this cell, even if later ones are
                // already filled.
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            return false; // full
        }
        else
        {
            position = tail.load(std::memory_order_relaxed);
        }
    }
}

bool ParameterOutbox::pop(Record& record) noexcept
{
    // Needs no compare-and-swap, as a single thread pops.
    const auto position = head.load(std::memory_order_relaxed);
    auto& cell = cells[position % capacity];
    const auto sequence = cell.sequence.load(std::memory_order_acquire);
    if (static_cast<int64_t>(sequence - (position + 1)) < 0)
        return false; // empty, or its producer is still writing it
    record = cell.record;
    head.store(position + 1, std::memory_order_relaxed);
    cell.sequence.store(position + capacity, std::memory_order_release);
    return true;
}

void ParameterOutbox::keepLate(const Record& record) noexcept
{
    auto& slot = late[record.index];
    // Written before the flag that announces it, so a drain that sees the flag reads this value or
    // a newer one.
    if (record.kind == Kind::value)
        slot.value.store(record.value, std::memory_order_relaxed);

    auto flags = slot.flags.load(std::memory_order_acquire);
    for (;;)
    {
        auto next = flags;
        switch (record.kind)
        {
        case Kind::value:
            next |= valueFlag;
            break;
        case Kind::gestureBegin:
            next |= openFlag;
            break;
        case Kind::gestureEnd:
            // Begin, value, end turns the flags from 0 to 8, 9 and then 5: a whole gesture with a
            // value. An end with no open gesture here gives 2, closing one that began in the
            // queue.
            next = (flags & openFlag) != 0 ? uint8_t((flags & ~openFlag) | completeFlag)
                                           : uint8_t(flags | closesEarlierFlag);
            break;
        }
        if (slot.flags.compare_exchange_weak(flags, next, std::memory_order_acq_rel))
            return;
    }
}

} // namespace voskar::clap
