#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace voskar
{

// The reference loop's first channel on its way from the audio thread to the editor: one
// producer, one consumer, no lock. What does not fit is dropped.
struct LoopScopeFifo
{
    static constexpr int32_t capacity = 8192;
    std::atomic<int32_t> readIndex{0};
    std::atomic<int32_t> writeIndex{0};
    std::array<float, capacity> samples{};

    // Audio thread.
    void push(const float* data, int32_t count) noexcept
    {
        const int32_t w = writeIndex.load(std::memory_order_relaxed);
        const int32_t r = readIndex.load(std::memory_order_acquire);
        const int32_t space = capacity - 1 - (w - r + capacity) % capacity;
        const int32_t n = count < space ? count : space;
        for (int32_t i = 0; i < n; ++i)
            samples[static_cast<std::size_t>((w + i) % capacity)] = data[i];
        writeIndex.store((w + n) % capacity, std::memory_order_release);
    }

    // Consumer: takes at most maxCount waiting samples into out; returns how many.
    int32_t pull(float* out, int32_t maxCount) noexcept
    {
        const int32_t r = readIndex.load(std::memory_order_relaxed);
        const int32_t w = writeIndex.load(std::memory_order_acquire);
        const int32_t waiting = (w - r + capacity) % capacity;
        const int32_t n = waiting < maxCount ? waiting : maxCount;
        for (int32_t i = 0; i < n; ++i)
            out[i] = samples[static_cast<std::size_t>((r + i) % capacity)];
        readIndex.store((r + n) % capacity, std::memory_order_release);
        return n;
    }
};

} // namespace voskar
