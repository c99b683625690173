#pragma once

namespace voskar
{

// The fixed deviations an ISOTOPE code gives the whole instance; the defaults change nothing.
struct IsotopeUnitOffsets
{
    double resonanceOffset = 0.0; // added on the 0..1 resonance scale
    double envModFactor = 1.0;
    double accentFactor = 1.0;
    double slideFactor = 1.0;
    double pulseWidthOffset = 0.0;
    double driveFactor = 1.0;
};

} // namespace voskar
