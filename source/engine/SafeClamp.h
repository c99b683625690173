#pragma once

namespace voskar
{

// clamp that sends NaN to the low limit: a non-finite control value must not reach a state or an
// integer conversion, where it would stay or be undefined.
template<typename T>
constexpr T safeClamp(T value, T low, T high) noexcept
{
    return value > low ? (value < high ? value : high) : low;
}

} // namespace voskar
