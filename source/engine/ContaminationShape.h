#pragma once

#include "engine/SharedDsp.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace voskar
{

// The six CONTAMINATION characters, shared by the drive stage and the editor's curve drawing.
constexpr int contaminationCharacterCount = 6;

// "GLOW" .. "MELTDOWN"; indices out of range give the nearest end.
const char* characterName(int index) noexcept;

// The character's transfer function; an unknown character passes x unchanged.
float contaminationShape(int character, float x) noexcept;

// The character's output level at a drive amount (0..1), so louder drive does not simply mean
// louder.
float contaminationCurve(int character, float amount) noexcept;

// Input gain at a drive amount: -6 dB at 0 up to +24 dB at 1.
float contaminationGain(float amount) noexcept;

// The transfer functions one by one, inline so that the drive stage's per-sample loop can be
// compiled for one character without a switch per sample.
namespace shapes
{

constexpr float pi = 3.14159265358979f;

// (1 + a^6)^(-1/6) for t = 1 + a^6 >= 1: a first guess from the float's bits, then three Newton
// steps for r^-6 = t. Within 2.6e-7 of the exact curve over the whole range (the library's cube
// root of a square root: 1.5e-7), at a fraction of its cost.
inline float inverseSixthRoot(float t) noexcept
{
    uint32_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    bits = 0x4a0e2965u - bits / 6u;
    float r = 0.0f;
    std::memcpy(&r, &bits, sizeof r);
    for (int step = 0; step < 3; ++step)
    {
        const float r2 = r * r;
        r = r * (7.0f - t * (r2 * r2 * r2)) * (1.0f / 6.0f);
    }
    return r;
}

inline float glow(float x) noexcept
{
    return (fastTanh(0.4f * x + 0.12f) - fastTanh(0.12f)) * 2.2f;
}

inline float smolder(float x) noexcept
{
    return x >= 0.0f ? fastTanh(1.6f * x) : 0.06f * fastTanh(x);
}

// Hard-kneed clip toward +-1, 2x / (1 + (2x)^6)^(1/6); beyond |2x| = 1e4 the sixth power would
// overflow, and the curve is 1 to float precision there anyway.
inline float plasma(float x) noexcept
{
    const float a = 2.0f * std::abs(x);
    float y = 1.0f;
    if (a < 1.0e4f)
    {
        const float a2 = a * a;
        y = a * inverseSixthRoot(1.0f + a2 * a2 * a2);
    }
    return x < 0.0f ? -y : y;
}

inline float arc(float x) noexcept
{
    return std::sin(pi * 0.5f * x / (1.0f + 0.08f * std::abs(x)));
}

inline float corrode(float x) noexcept
{
    const float t = fastTanh(x);
    return 0.6f * t + 0.4f * std::sin(11.0f * pi * t);
}

inline float meltdown(float x) noexcept
{
    return 0.62f * std::sin(2.6f * pi * fastTanh(1.4f * x)) + 0.38f * fastTanh(3.0f * x);
}

} // namespace shapes

// contaminationShape for a character known when compiling.
template<int Character>
inline float contaminationShapeOf(float x) noexcept
{
    if constexpr (Character == 0)
        return shapes::glow(x);
    else if constexpr (Character == 1)
        return shapes::smolder(x);
    else if constexpr (Character == 2)
        return shapes::plasma(x);
    else if constexpr (Character == 3)
        return shapes::arc(x);
    else if constexpr (Character == 4)
        return shapes::corrode(x);
    else if constexpr (Character == 5)
        return shapes::meltdown(x);
    else
        return x;
}

} // namespace voskar
