#pragma once

// A pattern with every kind of setting a file must carry: notes in every octave, flags, chances,
// ratchets, knob locks and their slots, locked rows, polymetric row lengths, cycle and seed.

#include "engine/Pattern.h"

#include <cstring>

namespace voskar::test
{

inline Pattern patternWithEverything()
{
    Pattern p;
    p.length = 23;
    for (int i = 0; i < stepsPerPattern; ++i)
    {
        auto& s = p.steps[i];
        s.semitone = static_cast<uint8_t>(i * 5 % 12);
        s.octave = static_cast<int8_t>(i % 4 - 1);
        s.flags = static_cast<uint8_t>(i * 37 % 64);
        s.mutateChance = static_cast<uint8_t>(i % 101);
        s.doseChance = static_cast<uint8_t>(i % 3 == 0 ? chanceNotSet : i);
        s.ratchet = static_cast<uint8_t>(1 + i % 4);
        s.knobValue[i % knobLockSlots] = static_cast<uint8_t>(1 + i * 3);
    }
    const uint8_t rows[patternRows] = {7, 64, 3, 16, 12, 5};
    std::memcpy(p.rowLength, rows, sizeof rows);
    p.lockedRows = lockNotes | lockSlide | lockVibrato;
    p.polymetric = true;
    p.cycle = 9;
    p.seed = 0xFEEDFACE12345ull;
    const uint8_t slots[knobLockSlots] = {1, 5, 0, 3};
    std::memcpy(p.knobLockSlot, slots, sizeof slots);
    return p;
}

} // namespace voskar::test
