#include "engine/fx/FxDelayLine.h"

#include <algorithm>
#include <cmath>

namespace kdv::fx
{

void FxDelayLine::setup(int32_t maximumDelay, bool exact)
{
    maxDelay = std::max<int32_t>(1, maximumDelay);
    exactSize = exact ? 1u : 0u;
    size = maxDelay + 4;
    mask = 0;
    if (!exact)
    {
        int32_t powerOfTwo = 1;
        while (powerOfTwo < size)
            powerOfTwo <<= 1;
        size = powerOfTwo;
        mask = static_cast<uint32_t>(size - 1);
    }
    buffer.assign(static_cast<size_t>(size), 0.0f);
    writeIndex = 0;
    filledCount = 0;
}

void FxDelayLine::clear() noexcept
{
    if (filledCount >= size)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
    else
        for (int32_t i = 0; i < filledCount; ++i)
            buffer[static_cast<size_t>(wrap(static_cast<int64_t>(writeIndex) - 1 - i))] = 0.0f;
    writeIndex = 0;
    filledCount = 0;
}

int32_t FxDelayLine::wrap(int64_t position) const noexcept
{
    if (exactSize == 0)
        return static_cast<int32_t>(static_cast<uint64_t>(position) & mask);
    while (position < 0)
        position += size;
    while (position >= size)
        position -= size;
    return static_cast<int32_t>(position);
}

void FxDelayLine::write(float value) noexcept
{
    if (size <= 0)
        return;
    buffer[static_cast<size_t>(writeIndex)] = value;
    writeIndex = wrap(static_cast<int64_t>(writeIndex) + 1);
    if (filledCount < size)
        ++filledCount;
}

float FxDelayLine::readFrom(int64_t origin, double d) const noexcept
{
    if (size <= 0)
        return 0.0f;
    d = std::clamp(d, 0.0, static_cast<double>(maxDelay));
    const auto whole = static_cast<int64_t>(d);
    const auto f = static_cast<float>(d - static_cast<double>(whole));
    const int64_t base = origin - whole;
    const auto cell = [this, base](int64_t k) {
        return buffer[static_cast<size_t>(wrap(base + k))];
    };
    if (f == 0.0f)
        return cell(0);
    const float wNext = -f * (f - 1.0f) * (f - 2.0f) / 6.0f;
    const float wBase = (f + 1.0f) * (f - 1.0f) * (f - 2.0f) / 2.0f;
    const float wPrev = -(f + 1.0f) * f * (f - 2.0f) / 2.0f;
    const float wPrev2 = 1.0f - wNext - wBase - wPrev;
    return wNext * cell(1) + wBase * cell(0) + wPrev * cell(-1) + wPrev2 * cell(-2);
}

float FxDelayLine::read(double d) const noexcept
{
    return readFrom(writeIndex, d);
}

float FxDelayLine::readLinear(double d) const noexcept
{
    if (size <= 2)
        return 0.0f;
    // Written so that a delay that is not a number reads as 1.
    d = d >= 1.0 ? std::min(d, static_cast<double>(size - 2)) : 1.0;
    const double position = static_cast<double>(writeIndex) - d;
    const double below = std::floor(position);
    const auto frac = static_cast<float>(position - below);
    const auto i = static_cast<int64_t>(below);
    const float x0 = buffer[static_cast<size_t>(wrap(i))];
    const float x1 = buffer[static_cast<size_t>(wrap(i + 1))];
    return x0 + (x1 - x0) * frac;
}

float FxDelayLine::readAt(int32_t offset, double d) const noexcept
{
    return readFrom(static_cast<int64_t>(writeIndex) + offset, d);
}

} // namespace kdv::fx
