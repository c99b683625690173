#include "engine/Contamination.h"

#include "engine/ContaminationShape.h"

#include "engine/SafeClamp.h"

#include <algorithm>
#include <cmath>

namespace voskar
{

namespace
{

constexpr double twoPi = 6.283185307179586;

} // namespace

void Contamination::prepare(double rate) noexcept
{
    sampleRate = rate;
    dcPole = static_cast<float>(std::exp(-twoPi * 8.0 / rate));
    toneCoefficient = static_cast<float>(1.0 - std::exp(-twoPi * 900.0 / rate));
    smoothing = static_cast<float>(1.0 - std::exp(-1.0 / (0.01 * rate)));
    crossfadeLength = std::max(1, static_cast<int>(0.015 * rate));
    reset();
}

void Contamination::reset() noexcept
{
    current = {};
    previous = {};
    crossfadeRemaining = 0;
    lowKeepState = 0.0f;
    drive = driveTarget;
    gain = contaminationGain(driveTarget);
    curve = contaminationCurve(character, driveTarget);
    mix = mixTarget;
    countdown = 0;
}

void Contamination::setParameters(int newCharacter, float newDrive, float newMix, float tone,
                                  float lowKeepHz) noexcept
{
    newCharacter = std::clamp(newCharacter, 0, contaminationCharacterCount - 1);
    if (newCharacter != character)
    {
        // The old shaper carries on from the current path's state and fades out, so the switch
        // makes no click.
        previousCharacter = character;
        previousCurve = curve;
        previous = current;
        character = newCharacter;
        crossfadeRemaining = crossfadeLength;
    }
    driveTarget = safeClamp(newDrive, 0.0f, 1.0f);
    mixTarget = safeClamp(newMix, 0.0f, 1.0f);
    const float t = safeClamp(tone, -1.0f, 1.0f);
    lowGain = std::pow(10.0f, -3.0f * t / 20.0f);
    highGain = std::pow(10.0f, 6.0f * t / 20.0f);
    lowKeepOn = lowKeepHz >= 1.0f;
    if (lowKeepOn)
        lowKeepCoefficient = static_cast<float>(
            1.0 - std::exp(-twoPi * std::min(static_cast<double>(lowKeepHz), 300.0) / sampleRate));
}

float Contamination::runPath(PathState& path, int shapeCharacter, float input,
                             float level) const noexcept
{
    const float y = contaminationShape(shapeCharacter, gain * input);
    path.dcState = dcPole * path.dcState + y - path.lastShaped;
    path.lastShaped = y;
    path.toneLow += (path.dcState - path.toneLow) * toneCoefficient;
    return ((path.dcState - path.toneLow) * highGain + path.toneLow * lowGain) * level;
}

float Contamination::processSample(float x) noexcept
{
    --countdown;
    drive += (driveTarget - drive) * smoothing;
    mix += (mixTarget - mix) * smoothing;
    if (countdown <= 0)
    {
        gain = contaminationGain(drive);
        curve = contaminationCurve(character, drive);
        countdown = 8;
    }

    float low = 0.0f;
    float input = x;
    if (lowKeepOn)
    {
        lowKeepState += (x - lowKeepState) * lowKeepCoefficient;
        low = lowKeepState;
        input = x - low;
    }

    float out = runPath(current, character, input, curve);
    if (crossfadeRemaining > 0)
    {
        const float a =
            static_cast<float>(crossfadeRemaining) / static_cast<float>(crossfadeLength);
        const float faded = runPath(previous, previousCharacter, input, previousCurve);
        out = faded * a + out * (1.0f - a);
        --crossfadeRemaining;
    }
    return x + (out + low - x) * mix;
}

} // namespace voskar
