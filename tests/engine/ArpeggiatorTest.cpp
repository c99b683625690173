/*
 * Checks the arpeggiator as a function of held notes, order, octave range, step counter and seed.
 * pressed() builds a HeldNotes list in key order, and play() asks arpNote for consecutive counter
 * values and collects the notes for comparison. The last test changes the list itself and uses the
 * played order to make its contents visible.
 */
#include "engine/Arpeggiator.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar
{
namespace
{

HeldNotes pressed(std::initializer_list<int> notes)
{
    HeldNotes held;
    for (const int n : notes)
        held.add(n);
    return held;
}

std::vector<int> play(const HeldNotes& held, int order, int octaves, int64_t from, int count,
                      uint64_t seed = 0)
{
    std::vector<int> notes;
    // Every step is asked for by its counter, so a line can begin anywhere in the cycle without
    // playing the steps before it.
    for (int64_t c = from; c < from + count; ++c)
        notes.push_back(arpNote(held, order, octaves, c, seed));
    return notes;
}

TEST(ArpNote, OrdersWalkTheHeldNotesThroughTheOctaves)
{
    const HeldNotes gce = pressed({55, 48, 52}); // G3, C3, E3 pressed in that order
    const HeldNotes c = pressed({48});
    const struct
    {
        const HeldNotes* held;
        int order, octaves;
        int64_t from;
        // Three notes over four octaves make 12 positions, so counter 9 is the lowest note of the
        // top octave, 48 + 36 = 84, and counter 12 wraps to 48. Up-down does not repeat its end
        // notes: three positions cycle in 4 steps. A single position would make that length 0,
        // which the 48, 48, 48 row covers.
        std::vector<int> notes;
    } cases[] = {
        {&gce, arpUp, 2, 0, {48, 52, 55, 60, 64, 67, 48}},
        {&gce, arpPlayed, 2, 0, {55, 48, 52, 67, 60, 64, 55}},
        {&gce, arpDown, 1, 0, {55, 52, 48, 55}},
        {&gce, arpDown, 2, 0, {67, 64, 60, 55, 52, 48, 67}},
        {&gce, arpUpDown, 1, 0, {48, 52, 55, 52, 48, 52, 55}},
        {&gce, arpUpDown, 2, 0, {48, 52, 55, 60, 64, 67, 64, 60, 55, 52, 48, 52}},
        {&gce, arpUp, 4, 9, {84, 88, 91, 48}},
        {&gce, arpUp, 9, 9, {84, 88, 91, 48}}, // beyond four octaves plays four
        {&gce, arpUp, 0, 0, {48, 52, 55, 48}}, // below one plays one
        {&c, arpUpDown, 1, 0, {48, 48, 48}},
        {&c, arpUpDown, 3, 0, {48, 60, 72, 60, 48}},
        {&gce, arpUp, 1, -5, {48, 48}}, // a negative counter plays the first position
        {&gce, arpDown, 1, -1, {55, 55, 52}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(play(*k.held, k.order, k.octaves, k.from, static_cast<int>(k.notes.size())),
                  k.notes)
            << k.order << " " << k.octaves;
}

TEST(ArpNote, NothingHeldOrUnknownOrderPlaysNothing)
{
    const HeldNotes none;
    const HeldNotes chord = pressed({48, 52});
    EXPECT_EQ(arpNote(none, arpUp, 1, 0, 0), -1);
    EXPECT_EQ(arpNote(none, arpRandom, 2, 3, 9), -1);
    EXPECT_EQ(arpNote(chord, 5, 1, 0, 0), -1);
    EXPECT_EQ(arpNote(chord, -1, 1, 0, 0), -1);
}

TEST(ArpNote, RandomIsReproducibleAndPlaysOnlyHeldNotes)
{
    const HeldNotes chord = pressed({60, 48, 52, 55});
    const auto line = play(chord, arpRandom, 2, 0, 200, 42);
    EXPECT_EQ(play(chord, arpRandom, 2, 0, 200, 42), line);
    EXPECT_NE(play(chord, arpRandom, 2, 0, 200, 43), line);
    bool reachedUpperOctave = false;
    for (const int n : line)
    {
        // Folds the upper octave back onto the chord: 64, 67 and 72 become 52, 55 and 60.
        const int base = n >= 61 ? n - 12 : n; // 60 is held itself
        EXPECT_TRUE(base == 48 || base == 52 || base == 55 || base == 60) << n;
        // 60 may be the held key or 48 an octave up, so it does not prove that the upper octave
        // was used; higher notes do.
        reachedUpperOctave = reachedUpperOctave || n > 60;
    }
    EXPECT_TRUE(reachedUpperOctave);
}

TEST(HeldNotes, RepressMovesToTheEndAndASeventeenthNoteIsIgnored)
{
    HeldNotes held = pressed({55, 48, 52});
    held.add(55);
    EXPECT_EQ(play(held, arpPlayed, 1, 0, 4), (std::vector<int>{48, 52, 55, 48}));
    EXPECT_EQ(held.count, 3);

    held.remove(48);
    held.remove(70); // not held: nothing happens
    EXPECT_EQ(play(held, arpPlayed, 1, 0, 3), (std::vector<int>{52, 55, 52}));

    HeldNotes full;
    for (int n = 40; n < 56; ++n)
        full.add(n);
    // Unlike the voice's key list, a full HeldNotes list ignores a new note and keeps the
    // sixteenth.
    full.add(90);
    EXPECT_FALSE(full.contains(90));
    full.remove(90);
    EXPECT_EQ(full.count, HeldNotes::capacity);
    // Positions 15 and 16 show the last slot still holding 55 and then the wrap to 40.
    EXPECT_EQ(play(full, arpPlayed, 1, 15, 2), (std::vector<int>{55, 40}));
}

} // namespace
} // namespace voskar
