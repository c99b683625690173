#pragma once

// One rendered note and its level, as figures every build and every deliverable must give:
// the Windows build (another compiler, C runtime and maths library) must sound like the Linux
// one. When the instrument's sound is meant to change, measure again on Linux and update them.

#include <algorithm>
#include <cmath>

namespace voskar::test
{

// Note 45 at velocity 100 on a new instance's sound ("Init"), held for 48 stereo blocks of 512
// at 48 kHz.
struct ReferenceNote
{
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;
    static constexpr int blocks = 48;
    static constexpr int key = 45;
    static constexpr int velocity = 100;

    static constexpr double rmsDb = -19.546;
    static constexpr double peakDb = -9.059;
    static constexpr double toleranceDb = 0.05;
};

// Accumulates what a render puts out.
class LevelMeter
{
public:
    void add(const float* samples, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            sumOfSquares += static_cast<double>(samples[i]) * samples[i];
            peak = std::max(peak, std::abs(samples[i]));
            finite = finite && std::isfinite(samples[i]);
        }
        measured += count;
    }

    double rmsDb() const { return 10.0 * std::log10(sumOfSquares / std::max(1, measured)); }
    double peakDb() const { return 20.0 * std::log10(peak); }
    bool allFinite() const { return finite; }

private:
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    int measured = 0;
    bool finite = true;
};

} // namespace voskar::test
