#pragma once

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
    // Value written d samples before the next write (d >= 0, fractional by 4-point Lagrange).
    float read(double d) const noexcept;
    // Same as read, measured from write index + offset.
    float readAt(int32_t offset, double d) const noexcept;
    // Value written d samples before the next write, interpolated linearly between the two
    // cells around it; d is held to 1..size - 2, so only cells already written are read.
    float readLinear(double d) const noexcept;
    uint64_t memoryBytes() const noexcept { return buffer.size() * sizeof(float); }

private:
    int32_t wrap(int64_t position) const noexcept;
    float readFrom(int64_t origin, double d) const noexcept;
};

} // namespace kdv::fx
