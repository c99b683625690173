#pragma once

namespace voskar
{

// The deviations an ISOTOPE code gives one note number; the defaults change nothing.
struct IsotopeNoteOffsets
{
    double pitchCents = 0.0;
    double cutoffFactor = 1.0;
    double decayFactor = 1.0;
    double onsetDelay = 0.0; // seconds
};

} // namespace voskar
