#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voskar
{

// Rational saturation shared by the filter, the voice, the drive and the effects.
// Cheaper than std::tanh and exactly +-1 beyond +-3, where the rational form meets its limit.
inline float fastTanh(float x) noexcept
{
    if (x > 3.0f)
        return 1.0f;
    if (x < -3.0f)
        return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// The nearest integer, halves to even, as every choice and stepped value is read; a
// non-finite value reads as 0.
inline int32_t nearestInt(float value) noexcept
{
    if (!std::isfinite(value))
        return 0;
    const double x = std::clamp(static_cast<double>(value), -2.0e9, 2.0e9);
    const double below = std::floor(x);
    const double fraction = x - below;
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    return static_cast<int32_t>(result);
}

// One SplitMix64 output step.
inline uint64_t splitMix64(uint64_t z) noexcept
{
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Stateless hash behind every reproducible random decision: the same (seed, salt, index)
// gives the same value on every machine, so patterns and deviations replay exactly.
inline uint64_t mixHash(uint64_t seed, uint64_t salt, uint64_t index) noexcept
{
    return splitMix64(splitMix64(splitMix64(seed) ^ salt) ^ index);
}

// Maps a hash to [0, 1) using its top 53 bits, so the result never reaches 1.
inline double hashToUnit(uint64_t hash) noexcept
{
    return static_cast<double>(hash >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace voskar
