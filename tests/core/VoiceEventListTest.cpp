/*
 * Checks the order in which waiting note events leave a fixed-size list sorted by time. Each test
 * pushes events out of order or past the limit, then reads the entries from the front, where the
 * next event due stands. Three rules bend plain time order: a note-off waits behind its own
 * note-on, a full list gives up note-ons to make room for note-offs, and an all-notes-off removes
 * note-ons due after it.
 */
#include "core/VoiceEventList.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

SequencerEvent noteOn(int note)
{
    SequencerEvent e;
    e.noteOn = true;
    e.note = note;
    return e;
}

// Leaves noteOn at its default, which has to be false for these tests.
SequencerEvent noteOff(int note)
{
    SequencerEvent e;
    e.note = note;
    return e;
}

TEST(VoiceEventList, KeepsTimeOrderAndArrivalOrderAtEqualTimes)
{
    VoiceEventList list;
    list.push(noteOn(40), 100);
    list.push(noteOff(41), 50);
    list.push(noteOn(42), 100);
    list.push(noteOff(43), 100);
    list.push(noteOn(44), 0);

    const std::pair<int64_t, int> expected[] = {{0, 44}, {50, 41}, {100, 40}, {100, 42}, {100, 43}};
    ASSERT_EQ(list.count, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(list.entries[static_cast<size_t>(i)].time, expected[i].first);
        EXPECT_EQ(list.entries[static_cast<size_t>(i)].event.note, expected[i].second);
    }

    list.removeFront(2);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[0].event.note, 40);
}

TEST(VoiceEventList, ANoteOffNeverOvertakesItsDelayedNoteOn)
{
    VoiceEventList list;
    list.push(noteOn(45), 1200); // delayed onset
    list.push(noteOff(45), 300); // the key was released before the delayed onset
    // Note 45's release moves from 300 to 1200, right behind its onset, while the one for 47 keeps
    // its time and comes first.
    list.push(noteOff(47), 300); // another note is not held back

    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[0].event.note, 47);
    EXPECT_EQ(list.entries[1].event.note, 45);
    EXPECT_TRUE(list.entries[1].event.noteOn);
    EXPECT_EQ(list.entries[2].event.note, 45);
    EXPECT_FALSE(list.entries[2].event.noteOn);
    EXPECT_EQ(list.entries[2].time, 1200);
}

TEST(VoiceEventList, AFullListDropsNoteOnsNeverANoteOff)
{
    VoiceEventList list;
    for (int i = 0; i < VoiceEventList::capacity; ++i)
        ASSERT_TRUE(list.push(noteOn(100), i));
    EXPECT_FALSE(list.push(noteOn(1), 0)) << "a new note-on gives way";

    // A note-off takes the place of the latest waiting note-on.
    EXPECT_TRUE(list.push(noteOff(1), 0));
    ASSERT_EQ(list.count, VoiceEventList::capacity);
    EXPECT_FALSE(list.entries[1].event.noteOn);
    EXPECT_EQ(list.entries[1].event.note, 1);
    // The onsets had times 0 to 255. The one at 255 gave way, so 254 is now the latest, and the
    // note-off went in second, after the onset that shares its time 0.
    EXPECT_EQ(list.entries[static_cast<size_t>(list.count - 1)].time, 254);
}

TEST(VoiceEventList, AllNotesOffCancelsTheDelayedNoteOnsStillWaiting)
{
    VoiceEventList list;
    list.push(noteOn(40), 100); // due before the all-notes-off: it plays, then ends
    list.push(noteOn(45), 400); // delayed onset (the ISOTOPE onset of a DOSE note)
    list.push(noteOff(41), 500);
    // Of the four events only the onset at 400 goes: the one at 100 is due earlier, and the
    // release at 500 is not an onset.
    list.push(noteOff(allNotesOffNote), 200);

    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[0].event.note, 40);
    EXPECT_EQ(list.entries[1].event.note, allNotesOffNote);
    EXPECT_EQ(list.entries[2].event.note, 41);
}

} // namespace
} // namespace voskar
