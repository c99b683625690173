#pragma once

#include "engine/HeldNotes.h"

#include <cstdint>

namespace voskar
{

enum ArpOrder : int32_t
{
    arpUp = 0,
    arpDown = 1,
    arpUpDown = 2,
    arpPlayed = 3,
    arpRandom = 4,
};

// The note the arpeggiator plays at a step counter: the positions walk through every held note
// in the first octave, then all of them an octave higher, and so on. -1 when nothing is held or
// the order is unknown.
int arpNote(const HeldNotes& held, int order, int octaves, int64_t counter, uint64_t seed) noexcept;

} // namespace voskar
