/*
 * Works out an arpeggio note purely from its arguments, with no state kept between calls. The held
 * notes are copied and, unless played order is asked for, sorted; the counter then folds into one
 * position over notes times octaves, which is split into a note and an octave.
 */
#include "engine/Arpeggiator.h"

#include "engine/SharedDsp.h"

#include <algorithm>
#include <array>

namespace voskar
{

int arpNote(const HeldNotes& held, int order, int octaves, int64_t counter, uint64_t seed) noexcept
{
    const int64_t count = std::clamp<int32_t>(held.count, 0, HeldNotes::capacity);
    if (count < 1)
        return -1;
    octaves = std::clamp(octaves, 1, 4);

    std::array<int32_t, HeldNotes::capacity> notes = held.notes;
    if (order != arpPlayed)
        std::sort(notes.begin(), notes.begin() + count);

    const int64_t c = std::max<int64_t>(counter, 0);
    const int64_t d = octaves * count;
    int64_t f = 0;
    switch (order)
    {
    case arpUp:
    case arpPlayed:
        f = c % d;
        break;
    case arpDown:
        f = d - 1 - (c % d);
        break;
    case arpUpDown:
    {
        // A single position would make the cycle length 2 * d - 2 zero, and the modulo below
        // undefined.
        if (d < 2)
            return notes[0];
        // The top and bottom are not repeated at the turns.
        const int64_t g = c % (2 * d - 2);
        // Three positions give a cycle of four: g = 0, 1, 2, 3 becomes f = 0, 1, 2, 1.
        f = g < d ? g : 2 * d - 2 - g;
        break;
    }
    case arpRandom:
    {
        const double u = hashToUnit(mixHash(seed, 200, static_cast<uint64_t>(c)));
        f = static_cast<int64_t>(u * static_cast<double>(d)) % d;
        break;
    }
    default:
        return -1;
    }
    return notes[static_cast<size_t>(f % count)] + 12 * static_cast<int>(f / count);
}

} // namespace voskar
