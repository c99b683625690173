/*
 * Checks the scale functions: looking up a twelve-bit mask, testing a note against it and moving a
 * note to the nearest member. Bit 0 of a mask is the root and bit n the note n semitones above it.
 * The final sweep uses inScale to judge snapToScale, so when both fail, look at inScale first.
 */
#include "engine/Scales.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voskar
{
namespace
{

TEST(ScaleMask, NamedScalesAndCustom)
{
    struct Case
    {
        int index;
        uint16_t custom;
        uint16_t mask;
    };
    // The custom mask counts only from index 13 up; 99 still reads it, while negative indices give
    // the full scale. Bits above the twelfth are dropped, so 0xF001 becomes 0x001, and 0xF000 is
    // left empty and falls back to 0xFFF.
    const Case cases[] = {
        {0, 0x123, 0xFFF},   {1, 0, 0xAB5},       {2, 0, 0x5AD},      {3, 0, 0x6AD},
        {4, 0, 0x5AB},       {5, 0, 0xAD5},       {6, 0, 0x6B5},      {7, 0, 0x56B},
        {8, 0, 0x9AD},       {9, 0, 0xAAD},       {10, 0, 0x4A9},     {11, 0, 0x295},
        {12, 0x123, 0x4E9},  {13, 0x091, 0x091},  {13, 0, 0xFFF},     {20, 0, 0xFFF},
        {13, 0xF001, 0x001}, {13, 0xF000, 0xFFF}, {99, 0x800, 0x800}, {-1, 0x091, 0xFFF},
        {-50, 0, 0xFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleMask(c.index, c.custom), c.mask) << c.index << " / " << c.custom;
}

TEST(InScale, CountsPitchClassesFromTheRootInBothDirections)
{
    const uint16_t major = 0xAB5;
    struct Case
    {
        int root, note;
        bool in;
    };
    // Distances below the root must wrap upwards: note 1 from root 5 is -4, which is pitch class 8
    // and not in major.
    const Case cases[] = {
        {0, 60, true},  {0, 61, false}, {0, 71, true}, {2, 63, false}, {2, 64, true},
        {5, 1, false},  {5, 0, true},   {0, -1, true}, {0, -2, false}, {7, -14, false},
        {7, -12, true}, {11, 0, false}, {11, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inScale(c.root, major, c.note), c.in) << c.root << " / " << c.note;
}

TEST(SnapToScale, NamedCases)
{
    struct Case
    {
        int note, root;
        uint16_t mask;
        int snapped;
    };
    // A mask without any of the twelve bits leaves the note alone, as with 42. With only the root
    // set, 66 is six away from both 60 and 72 and goes down.
    const Case cases[] = {
        {61, 0, 0xAB5, 60}, // C sharp in C major: C and D tie, the lower wins
        {60, 0, 0xAB5, 60}, {66, 0, 0xAB5, 65}, {63, 2, 0x4A9, 62}, {-7, 0, 0xAB5, -7},
        {-6, 0, 0xAB5, -7}, {3, 9, 0x5AD, 2},   {42, 5, 0x000, 42}, {42, 5, 0xF000, 42},
        {70, 0, 0x001, 72}, {66, 0, 0x001, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapToScale(c.note, c.root, c.mask), c.snapped)
            << c.note << " root " << c.root << " mask " << c.mask;
}

TEST(SnapToScale, GivesANearestScaleNoteLowerOnTies)
{
    const uint16_t masks[] = {0xFFF, 0xAB5, 0x4A9, 0x001, 0x801, 0x041};
    for (const auto mask : masks)
        for (int root = 0; root < 12; ++root)
            for (int note = -30; note < 140; ++note)
            {
                const int snapped = snapToScale(note, root, mask);
                ASSERT_TRUE(inScale(root, mask, snapped)) << note;
                const int distance = std::abs(snapped - note);
                // Searches all notes no farther away than the result. A closer scale note fails
                // the distance test, and a lower one at equal distance fails the order test. For
                // 61 in C major the window is 60 to 62: answering 60 passes, answering 62 would
                // fail on 60.
                for (int other = note - distance; other <= note + distance; ++other)
                {
                    if (inScale(root, mask, other))
                    {
                        ASSERT_TRUE(std::abs(other - note) == distance && other >= snapped)
                            << "note " << note << " root " << root << " mask " << mask;
                    }
                }
            }
}

} // namespace
} // namespace voskar
