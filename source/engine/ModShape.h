#pragma once

#include <cstdint>
#include <type_traits>

namespace voskar
{

constexpr int modShapePoints = 40;
constexpr int modulatorSlots = 3;

// One modulator shape: a built-in wave (0 Sine, 1 Triangle, 2 Saw Up, 3 Saw Down,
// 4 Square, 5 Random Steps, 6 Drawn, 7 Loop Random) and the drawn curve that shape 6 plays.
struct ModShape
{
    int32_t shape = 0;
    float points[modShapePoints] = {}; // 0..1
};

static_assert(std::is_trivially_copyable_v<ModShape>, "Shapes are copied as plain records");

// Sine, with the drawn curve holding one sine cycle as the starting point for drawing.
void resetModShape(ModShape& shape) noexcept;

// The same for each of the three modulators.
void resetModShapes(ModShape (&shapes)[modulatorSlots]) noexcept;

} // namespace voskar
