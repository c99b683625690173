#pragma once

#include "engine/Pattern.h"

namespace voskar
{

// A step's note as one offset from the base note: 12 x octave + semitone, -12..35.
inline int stepNote(const Step& step) noexcept
{
    return 12 * step.octave + step.semitone;
}

inline int floorDiv12(int n) noexcept
{
    return n >= 0 ? n / 12 : -((11 - n) / 12);
}

// The semitone always lands in 0..11; the octave is kept inside -1..2.
inline void setStepNote(Step& step, int n) noexcept
{
    const int octave = floorDiv12(n);
    step.semitone = static_cast<uint8_t>(n - 12 * octave);
    step.octave = static_cast<int8_t>(octave < -1 ? -1 : octave > 2 ? 2 : octave);
}

} // namespace voskar
