#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace voskar
{

// Keys held, oldest first; a note is held at most once and a 17th different note is ignored.
struct HeldNotes
{
    static constexpr int32_t capacity = 16;
    std::array<int32_t, capacity> notes{};
    int32_t count = 0;

    // A re-pressed note moves to the end of the press order.
    void add(int note) noexcept
    {
        remove(note);
        if (count < capacity)
            notes[static_cast<std::size_t>(count++)] = note;
    }

    void remove(int note) noexcept
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (notes[static_cast<std::size_t>(i)] != note)
                continue;
            for (int32_t j = i + 1; j < count; ++j)
                notes[static_cast<std::size_t>(j - 1)] = notes[static_cast<std::size_t>(j)];
            --count;
            return;
        }
    }

    bool contains(int note) const noexcept
    {
        for (int32_t i = 0; i < count; ++i)
            if (notes[static_cast<std::size_t>(i)] == note)
                return true;
        return false;
    }

    bool empty() const noexcept { return count == 0; }
    void clear() noexcept { count = 0; }
};

} // namespace voskar
