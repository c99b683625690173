/*
 * Supplies the drive characters' names, shapes, input gain and output level. The shapes come from
 * the inline templates in the header, so a caller choosing at run time gets the same curve as a
 * loop compiled for one character. The level is read from a table by character and drive amount.
 */
#include "engine/ContaminationShape.h"

#include "engine/SafeClamp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

// Loudness compensation: the output level of each character at drive amounts 0, 1/15 .. 1, so
// that turning the drive up changes the colour more than the level.
constexpr float curveTable[contaminationCharacterCount][16] = {
    {2.30934f, 1.83619f, 1.46082f, 1.16324f, 0.9276f, 0.74134f, 0.59452f, 0.47929f, 0.38945f,
     0.3201f, 0.26734f, 0.22799f, 0.19941f, 0.1793f, 0.16558f, 0.15638f},
    {2.25455f, 1.82096f, 1.48372f, 1.22432f, 1.02799f, 0.88269f, 0.77828f, 0.70586f, 0.65742f,
     0.6257f, 0.60448f, 0.58971f, 0.57912f, 0.57133f, 0.5655f, 0.56107f},
    {1.00236f, 0.79819f, 0.63991f, 0.52342f, 0.44524f, 0.3962f, 0.36527f, 0.3449f, 0.33087f,
     0.32085f, 0.31351f, 0.30802f, 0.30385f, 0.30066f, 0.2982f, 0.29628f},
    {1.31359f, 1.05631f, 0.8543f, 0.69687f, 0.57578f, 0.48494f, 0.42024f, 0.37977f, 0.3644f,
     0.37809f, 0.41991f, 0.44449f, 0.4054f, 0.38509f, 0.42233f, 0.41727f},
    {0.90407f, 0.94577f, 1.00719f, 0.83108f, 0.89085f, 0.75444f, 0.69508f, 0.66316f, 0.60717f,
     0.48462f, 0.46819f, 0.47052f, 0.47277f, 0.47489f, 0.47638f, 0.47745f},
    {0.47792f, 0.51831f, 0.57904f, 0.62812f, 0.69699f, 0.69524f, 0.54953f, 0.44605f, 0.39488f,
     0.36696f, 0.34899f, 0.33648f, 0.32745f, 0.32077f, 0.31573f, 0.31188f},
};

// In character order, matching the rows of curveTable and the cases of contaminationShape.
constexpr const char* names[contaminationCharacterCount] = {"GLOW", "SMOLDER", "PLASMA",
                                                            "ARC",  "CORRODE", "MELTDOWN"};

} // namespace

const char* characterName(int index) noexcept
{
    return names[std::clamp(index, 0, contaminationCharacterCount - 1)];
}

float contaminationShape(int character, float x) noexcept
{
    switch (character)
    {
    case 0:
        return contaminationShapeOf<0>(x);
    case 1:
        return contaminationShapeOf<1>(x);
    case 2:
        return contaminationShapeOf<2>(x);
    case 3:
        return contaminationShapeOf<3>(x);
    case 4:
        return contaminationShapeOf<4>(x);
    case 5:
        return contaminationShapeOf<5>(x);
    // Only the shape passes an unknown character through; the name and the level use the nearest
    // valid one.
    default:
        return x;
    }
}

// Interpolates linearly between table entries. An amount of 0.5 gives p = 7.5, halfway between
// entries 7 and 8, which for character 0 is about 0.434.
float contaminationCurve(int character, float amount) noexcept
{
    const float* row = curveTable[std::clamp(character, 0, contaminationCharacterCount - 1)];
    const float p = 15.0f * safeClamp(amount, 0.0f, 1.0f);
    // Held at 14 so that row[i + 1] stays inside the row; at amount 1 the fraction is then 1 and
    // the last entry comes out exactly.
    const int i = std::min(static_cast<int>(p), 14);
    return row[i] + (row[i + 1] - row[i]) * (p - static_cast<float>(i));
}

float contaminationGain(float amount) noexcept
{
    // The exponent spans 1.5 decades, so the gain runs from 0.5 through about 2.8 at half drive to
    // about 15.8.
    return 0.5f * std::pow(10.0f, 1.5f * safeClamp(amount, 0.0f, 1.0f));
}

} // namespace voskar
