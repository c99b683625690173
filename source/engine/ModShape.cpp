/*
 * Resets shapes to the sine wave and samples one sine cycle into the drawn curve: point 0 is 0.5,
 * point 10 is 1.
 */
#include "engine/ModShape.h"

#include <cmath>

namespace voskar
{

void resetModShape(ModShape& shape) noexcept
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    shape.shape = 0;
    for (int i = 0; i < modShapePoints; ++i)
        shape.points[i] = static_cast<float>(0.5 + 0.5 * std::sin(twoPi * i / modShapePoints));
}

void resetModShapes(ModShape (&shapes)[modulatorSlots]) noexcept
{
    for (auto& shape : shapes)
        resetModShape(shape);
}

} // namespace voskar
