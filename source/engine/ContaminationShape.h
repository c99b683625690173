#pragma once

#include "engine/SharedDsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

inline int32_t bitsOf(float x) noexcept
{
    int32_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float floatOf(int32_t b) noexcept
{
    float x = 0.0f;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// t^(-1/6) for t >= 1: a first guess from the float's bits (3 % off at worst), then three Newton
// steps for r^-6 = t.
inline float inverseSixthRoot(float t) noexcept
{
    float r =
        floatOf(0x4a0e2965 - static_cast<int32_t>(static_cast<float>(bitsOf(t)) * (1.0f / 6.0f)));
    for (int step = 0; step < 3; ++step)
    {
        const float r2 = r * r;
        r = r * (7.0f - t * (r2 * r2 * r2)) * (1.0f / 6.0f);
    }
    return r;
}

// fastTanh without a branch, so that the shaper pass can take several samples at once: beyond
// +-3 the rational form is exactly +-1, so the input's magnitude is held at 3 there instead,
// comparing bit patterns (which order like the values for positive floats); a NaN stays a NaN.
inline float tanhOfShaper(float x) noexcept
{
    const int32_t xBits = bitsOf(x);
    const int32_t magnitude = xBits & 0x7fffffff;
    const int32_t three = bitsOf(3.0f);
    const bool beyond =
        magnitude > three && magnitude <= bitsOf(std::numeric_limits<float>::infinity());
    const float held = floatOf((beyond ? three : magnitude) | (xBits & ~0x7fffffff));
    const float x2 = held * held;
    return held * (27.0f + x2) / (27.0f + 9.0f * x2);
}

inline float glow(float x) noexcept
{
    return (tanhOfShaper(0.4f * x + 0.12f) - fastTanh(0.12f)) * 2.2f;
}

// The negative half, sign bit set, is the quiet one; for -0 and a NaN both halves agree.
inline float smolder(float x) noexcept
{
    const float positive = tanhOfShaper(1.6f * x);
    const float negative = 0.06f * tanhOfShaper(x);
    return bitsOf(x) < 0 ? negative : positive;
}

// Hard-kneed clip toward +-1, 2x / (1 + (2x)^6)^(1/6), within 2.6e-7 of the exact curve (the
// library's cube root of a square root: 1.5e-7). Without a branch or a float comparison, so that
// the drive stage's loop over a run of samples takes several at once: |2x| is held at 1e4 (NaN
// too, as it gives +1), where the curve is 1 to float precision and the sixth power is far from
// overflowing, by comparing bit patterns, which order like the values for positive floats; the
// sign is that of a negative x, not of -0 or a NaN.
inline float plasma(float x) noexcept
{
    const int32_t xBits = bitsOf(x);
    const float a = floatOf(std::min(bitsOf(2.0f * floatOf(xBits & 0x7fffffff)), bitsOf(1.0e4f)));
    const float a2 = a * a;
    const float y = a * inverseSixthRoot(1.0f + a2 * a2 * a2);
    constexpr int32_t signBit = std::numeric_limits<int32_t>::min();
    const bool negative =
        xBits > signBit && xBits <= bitsOf(-std::numeric_limits<float>::infinity());
    return floatOf(bitsOf(y) | (negative ? signBit : 0));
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
