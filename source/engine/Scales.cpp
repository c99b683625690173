/*
 * Turns a scale index into a 12-bit pitch-class mask and tests or moves notes against it. Callers
 * take the mask from scaleMask, then pass it with a root to snapToScale, which probes candidates
 * through inScale.
 */
#include "engine/Scales.h"

#include <iterator>

namespace voskar
{

namespace
{

constexpr uint16_t namedScales[] = {
    0xFFF, // Chromatic
    0xAB5, // Major
    0x5AD, // Minor
    0x6AD, // Dorian
    0x5AB, // Phrygian
    0xAD5, // Lydian
    0x6B5, // Mixolydian
    0x56B, // Locrian
    0x9AD, // Harmonic Minor
    0xAAD, // Melodic Minor
    0x4A9, // Minor Pentatonic
    0x295, // Major Pentatonic
    0x4E9, // Blues
};

int pitchClass(int x) noexcept
{
    // The second modulo folds negatives into 0..11: -1 stays -1, then becomes 11, so the shift
    // count in inScale is valid.
    return ((x % 12) + 12) % 12;
}

} // namespace

uint16_t scaleMask(int scaleIndex, uint16_t customMask) noexcept
{
    if (scaleIndex < 0)
        return namedScales[0];
    if (scaleIndex < static_cast<int>(std::size(namedScales)))
        return namedScales[scaleIndex];
    const uint16_t custom = customMask & 0xFFF;
    return custom != 0 ? custom : uint16_t{0xFFF};
}

bool inScale(int root, uint16_t mask, int note) noexcept
{
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(pitchClass(note - root))) & 1u) !=
           0;
}

int snapToScale(int note, int root, uint16_t mask) noexcept
{
    for (int i = 0; i < 12; ++i)
    {
        // Trying below first settles ties downwards: 61 in C major becomes 60, not 62.
        if (inScale(root, mask, note - i))
            return note - i;
        if (inScale(root, mask, note + i))
            return note + i;
    }
    return note;
}

} // namespace voskar
