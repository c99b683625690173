/*
 * Fills the MIDI queue far past its size while nothing reads it, then empties it as a reader would
 * and checks what got through. The two helpers stand at either end: one hands raw bytes to the
 * queue, the other takes every ready slot in order. The first test replays the drained messages to
 * find notes left sounding, the second counts how many messages fit while no note-off is owed.
 */
#include "core/UiMidiQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace voskar
{
namespace
{

// The ring may wrap, so the ready slots come as two ranges, the second empty when they lie in one
// piece. They are copied out before finishedRead, which gives the places back to the writer.
std::vector<UiMidiQueue::Slot> drain(UiMidiQueue& queue)
{
    std::vector<UiMidiQueue::Slot> out;
    const int ready = queue.fifo.getNumReady();
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    queue.fifo.prepareToRead(ready, start1, size1, start2, size2);
    for (int i = start1; i < start1 + size1; ++i)
        out.push_back(queue.slots[static_cast<size_t>(i)]);
    for (int i = start2; i < start2 + size2; ++i)
        out.push_back(queue.slots[static_cast<size_t>(i)]);
    queue.fifo.finishedRead(size1 + size2);
    return out;
}

bool push(UiMidiQueue& queue, std::initializer_list<uint8_t> bytes)
{
    return queue.push(bytes.begin(), static_cast<int>(bytes.size()));
}

// Keys pressed while the audio thread does not drain (a stalled or stopped host), then wheel
// moves, then every key released: whatever went in as a note-on gets its note-off.
TEST(UiMidiQueue, AFullQueueDropsNoteOnsAndControllersNeverAnOwedNoteOff)
{
    const struct
    {
        const char* name;
        bool noteOffAsZeroVelocity;
        int channel;
    } cases[] = {{"note-off", false, 0}, {"velocity 0", true, 0}, {"channel 16", false, 15}};
    for (const auto& c : cases)
    {
        UiMidiQueue queue;
        const auto status = [&](int kind) { return static_cast<uint8_t>(kind | c.channel); };
        for (int key = 0; key < 100; ++key)
            push(queue, {status(0x90), static_cast<uint8_t>(key), 100});
        for (int v = 0; v < 20; ++v)
            push(queue, {status(0xB0), 1, static_cast<uint8_t>(v)});
        for (int key = 0; key < 100; ++key)
            push(queue,
                 c.noteOffAsZeroVelocity
                     ? std::initializer_list<uint8_t>{status(0x90), static_cast<uint8_t>(key), 0}
                     : std::initializer_list<uint8_t>{status(0x80), static_cast<uint8_t>(key), 0});

        std::set<int> sounding;
        int ons = 0;
        for (const auto& slot : drain(queue))
        {
            const int kind = slot.bytes[0] & 0xF0;
            // A note-on with velocity 0 is a release, so it falls through to the erase below.
            if (kind == 0x90 && slot.bytes[2] > 0)
            {
                sounding.insert(slot.bytes[1]);
                ++ons;
            }
            else if (kind == 0x80 || kind == 0x90)
                sounding.erase(slot.bytes[1]);
        }
        // A queue that refused every note-on would also end with nothing sounding, so a fair
        // number must have got through.
        EXPECT_GT(ons, 20) << c.name;
        EXPECT_TRUE(sounding.empty()) << c.name << ": " << sounding.size() << " notes left hanging";
        EXPECT_EQ(queue.owedCount, 0) << c.name;
    }
}

TEST(UiMidiQueue, WithNoNoteOwedEverySlotServes)
{
    UiMidiQueue queue;
    int accepted = 0;
    for (int v = 0; v < 100; ++v)
        accepted += push(queue, {0xB0, 1, static_cast<uint8_t>(v % 128)}) ? 1 : 0;
    // AbstractFifo keeps one place free to tell full from empty, so 63 accepted messages mean a
    // fifo of 64.
    EXPECT_EQ(accepted, 63);
    EXPECT_FALSE(push(queue, {0xF0, 1, 2, 3})) << "longer messages do not fit a slot";
}

} // namespace
} // namespace voskar
