#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kdv::fx
{

// Ring buffer shared by the effects. An exact line holds maximum delay + 4 cells and wraps by
// adding or subtracting its size; otherwise the size is a power of two and wraps by the mask.
struct FxDelayLine
{
    std::vector<float> buffer;
    int32_t size = 0;
    uint32_t mask = 0;
    int32_t writeIndex = 0;
    int32_t maxDelay = 0;
    int32_t filledCount = 0;
    uint32_t exactSize = 0;

    // Allocates; call only while preparing.
    void setup(int32_t maximumDelay, bool exact);
    // Zeroes only the cells written since the last clear, so a reset costs what was used.
    void clear() noexcept;
    void write(float value) noexcept;
    // count writes in a row.
    void writeBlock(const float* values, int32_t count) noexcept;
    // Value written d samples before the next write (d >= 0, fractional by 4-point Lagrange).
    float read(double d) const noexcept;
    // The cells read(d), read(d - 1), ... give for count samples without writes between them,
    // taken as they stand now (count <= d: all written already).
    void cellsBack(int32_t d, float* out, int32_t count) const noexcept;
    // Same as read, measured from write index + offset.
    float readAt(int32_t offset, double d) const noexcept;
    // out[k] = readAt(k, delays[k]) for k = 0..count-1: the reads of count samples in a row
    // without writes between them, with the interpolation weights worked out side by side.
    void readRun(const double* delays, int32_t count, float* out) const noexcept;
    // Value written d samples before the next write, interpolated linearly between the two
    // cells around it; d is held to 1..size - 2, so only cells already written are read.
    float readLinear(double d) const noexcept;
    uint64_t memoryBytes() const noexcept { return buffer.size() * sizeof(float); }

private:
    int32_t wrap(int64_t position) const noexcept;
    float readFrom(int64_t origin, double d) const noexcept;
};

// The per-sample operations are defined here so the effects' inner loops can inline them.

// 4-point Lagrange weights of the cells after, at, before and two before a read position.
inline void lagrangeWeights(float f, float& wNext, float& wBase, float& wPrev,
                            float& wPrev2) noexcept
{
    wNext = -f * (f - 1.0f) * (f - 2.0f) / 6.0f;
    wBase = (f + 1.0f) * (f - 1.0f) * (f - 2.0f) / 2.0f;
    wPrev = -(f + 1.0f) * f * (f - 2.0f) / 2.0f;
    wPrev2 = 1.0f - wNext - wBase - wPrev;
}

inline int32_t FxDelayLine::wrap(int64_t position) const noexcept
{
    if (exactSize == 0)
        return static_cast<int32_t>(static_cast<uint64_t>(position) & mask);
    while (position < 0)
        position += size;
    while (position >= size)
        position -= size;
    return static_cast<int32_t>(position);
}

inline void FxDelayLine::write(float value) noexcept
{
    if (size <= 0)
        return;
    buffer[static_cast<size_t>(writeIndex)] = value;
    const int32_t next = writeIndex + 1;
    writeIndex = exactSize != 0 ? (next >= size ? next - size : next)
                                : static_cast<int32_t>(static_cast<uint32_t>(next) & mask);
    if (filledCount < size)
        ++filledCount;
}

inline void FxDelayLine::writeBlock(const float* values, int32_t count) noexcept
{
    if (size <= 0 || count <= 0)
        return;
    const int32_t first = std::min(count, size - writeIndex);
    std::copy_n(values, first, buffer.data() + writeIndex);
    std::copy_n(values + first, count - first, buffer.data());
    writeIndex = count - first > 0 ? count - first : writeIndex + first;
    if (writeIndex >= size)
        writeIndex -= size;
    filledCount = std::min(size, filledCount + count);
}

inline float FxDelayLine::readFrom(int64_t origin, double d) const noexcept
{
    if (size <= 0)
        return 0.0f;
    d = std::clamp(d, 0.0, static_cast<double>(maxDelay));
    const auto whole = static_cast<int64_t>(d);
    const auto f = static_cast<float>(d - static_cast<double>(whole));
    const int64_t base = origin - whole;
    if (f == 0.0f)
        return buffer[static_cast<size_t>(wrap(base))];
    // The four cells are usually in a row inside the buffer; wrap only when they are not.
    const float* cells = base >= 2 && base + 1 < size ? buffer.data() + base : nullptr;
    const auto cell = [this, base, cells](int64_t k) {
        return cells != nullptr ? cells[k] : buffer[static_cast<size_t>(wrap(base + k))];
    };
    float wNext, wBase, wPrev, wPrev2;
    lagrangeWeights(f, wNext, wBase, wPrev, wPrev2);
    return wNext * cell(1) + wBase * cell(0) + wPrev * cell(-1) + wPrev2 * cell(-2);
}

inline void FxDelayLine::cellsBack(int32_t d, float* out, int32_t count) const noexcept
{
    if (size <= 0)
    {
        std::fill(out, out + count, 0.0f);
        return;
    }
    const int32_t start = wrap(static_cast<int64_t>(writeIndex) - d);
    const int32_t first = std::min(count, size - start);
    std::copy_n(buffer.data() + start, first, out);
    std::copy_n(buffer.data(), count - first, out + first);
}

inline float FxDelayLine::read(double d) const noexcept
{
    return readFrom(writeIndex, d);
}

inline float FxDelayLine::readLinear(double d) const noexcept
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

inline void FxDelayLine::readRun(const double* delays, int32_t count, float* out) const noexcept
{
    constexpr int32_t run = 32;
    for (int32_t from = 0; from < count; from += run)
    {
        const int32_t n = std::min(run, count - from);
        int64_t whole[run];
        float f[run], wNext[run], wBase[run], wPrev[run], wPrev2[run];
        for (int32_t k = 0; k < n; ++k)
        {
            const double d = std::clamp(delays[from + k], 0.0, static_cast<double>(maxDelay));
            whole[k] = static_cast<int64_t>(d);
            f[k] = static_cast<float>(d - static_cast<double>(whole[k]));
        }
        for (int32_t k = 0; k < n; ++k)
        {
            lagrangeWeights(f[k], wNext[k], wBase[k], wPrev[k], wPrev2[k]);
        }
        for (int32_t k = 0; k < n; ++k)
        {
            if (size <= 0)
            {
                out[from + k] = 0.0f;
                continue;
            }
            const int64_t base = static_cast<int64_t>(writeIndex) + from + k - whole[k];
            const float* cells = base >= 2 && base + 1 < size ? buffer.data() + base : nullptr;
            const auto cell = [this, base, cells](int64_t i) {
                return cells != nullptr ? cells[i] : buffer[static_cast<size_t>(wrap(base + i))];
            };
            out[from + k] = f[k] == 0.0f ? cell(0)
                                         : wNext[k] * cell(1) + wBase[k] * cell(0) +
                                               wPrev[k] * cell(-1) + wPrev2[k] * cell(-2);
        }
    }
}

inline float FxDelayLine::readAt(int32_t offset, double d) const noexcept
{
    return readFrom(static_cast<int64_t>(writeIndex) + offset, d);
}

} // namespace kdv::fx
