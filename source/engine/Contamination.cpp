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
    lowKeepAsked = -1.0f;
    reset();
}

void Contamination::reset() noexcept
{
    current = {};
    previous = {};
    crossfadeRemaining = 0;
    lowKeepState = 0.0f;
    drive = driveTarget;
    updateDriveCurve();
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
    if (t != gainTone)
    {
        gainTone = t;
        lowGain = std::pow(10.0f, -3.0f * t / 20.0f);
        highGain = std::pow(10.0f, 6.0f * t / 20.0f);
    }
    lowKeepOn = lowKeepHz >= 1.0f;
    if (lowKeepOn && lowKeepHz != lowKeepAsked)
    {
        lowKeepAsked = lowKeepHz;
        lowKeepCoefficient = static_cast<float>(
            1.0 - std::exp(-twoPi * std::min(static_cast<double>(lowKeepHz), 300.0) / sampleRate));
    }
}

void Contamination::updateDriveCurve() noexcept
{
    if (drive == curveDrive && character == curveCharacter)
        return;
    curveDrive = drive;
    curveCharacter = character;
    gain = contaminationGain(drive);
    curve = contaminationCurve(character, drive);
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
        updateDriveCurve();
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

template<int Character, bool Settled>
void Contamination::processWith(float* x, int n) noexcept
{
    // processSample without the crossfade, with the state and settings in locals, in three
    // passes over up to 64 samples: the smoothing, low-keep split and shaper input in order, then
    // the shaper, which keeps nothing from sample to sample and so lets the compiler take several
    // at once, then the DC blocker, tone and mix in order.
    // Settled: the smoothing no longer moves drive and mix, and the gain and level are those of
    // the drive, so neither the smoothing nor the periodic update would change anything.
    constexpr int chunk = 64;
    float shaped[chunk];
    float kept[chunk];
    float levels[Settled ? 1 : chunk];
    float mixes[Settled ? 1 : chunk];
    PathState path = current;
    float low = lowKeepState;
    float d = drive;
    float m = mix;
    int32_t count = countdown;
    float inputGain = gain;
    float level = curve;
    const float dTarget = driveTarget;
    const float mTarget = mixTarget;
    const float s = smoothing;
    const bool keepLows = lowKeepOn;
    const float lowCoefficient = lowKeepCoefficient;
    const float pole = dcPole;
    const float toneC = toneCoefficient;
    const float highG = highGain;
    const float lowG = lowGain;
    for (int start = 0; start < n; start += chunk)
    {
        float* const xs = x + start;
        const int length = std::min(chunk, n - start);
        for (int i = 0; i < length; ++i)
        {
            if constexpr (!Settled)
            {
                --count;
                d += (dTarget - d) * s;
                m += (mTarget - m) * s;
                if (count <= 0)
                {
                    drive = d;
                    updateDriveCurve();
                    inputGain = gain;
                    level = curve;
                    count = 8;
                }
                levels[i] = level;
                mixes[i] = m;
            }
            const float in = xs[i];
            float input = in;
            float k = 0.0f;
            if (keepLows)
            {
                low += (in - low) * lowCoefficient;
                k = low;
                input = in - k;
            }
            kept[i] = k;
            shaped[i] = inputGain * input;
        }
        for (int i = 0; i < length; ++i)
            shaped[i] = contaminationShapeOf<Character>(shaped[i]);
        for (int i = 0; i < length; ++i)
        {
            const float in = xs[i];
            const float y = shaped[i];
            path.dcState = pole * path.dcState + y - path.lastShaped;
            path.lastShaped = y;
            path.toneLow += (path.dcState - path.toneLow) * toneC;
            float out = (path.dcState - path.toneLow) * highG + path.toneLow * lowG;
            float wet = m;
            if constexpr (Settled)
                out *= level;
            else
            {
                out *= levels[i];
                wet = mixes[i];
            }
            xs[i] = in + (out + kept[i] - in) * wet;
        }
    }
    if constexpr (Settled)
    {
        // Where the countdown of every eighth sample would be after n samples.
        const int32_t from = std::max(count, int32_t{1});
        count = from > n ? from - n : 8 - (n - from) % 8;
    }
    current = path;
    lowKeepState = low;
    drive = d;
    mix = m;
    countdown = count;
}

void Contamination::process(float* x, int n) noexcept
{
    int i = 0;
    for (; i < n && crossfadeRemaining > 0; ++i)
        x[i] = processSample(x[i]);
    x += i;
    n -= i;
    if (n <= 0)
        return;
    // A smoothing step that no longer moves a value (its target reached, or closer than the
    // step can resolve) leaves it where it is for the whole run.
    const bool settled = drive + (driveTarget - drive) * smoothing == drive &&
                         mix + (mixTarget - mix) * smoothing == mix && drive == curveDrive &&
                         character == curveCharacter;
    if (settled)
        dispatch<true>(x, n);
    else
        dispatch<false>(x, n);
}

template<bool Settled>
void Contamination::dispatch(float* x, int n) noexcept
{
    switch (character)
    {
    case 0:
        return processWith<0, Settled>(x, n);
    case 1:
        return processWith<1, Settled>(x, n);
    case 2:
        return processWith<2, Settled>(x, n);
    case 3:
        return processWith<3, Settled>(x, n);
    case 4:
        return processWith<4, Settled>(x, n);
    default:
        return processWith<5, Settled>(x, n);
    }
}

} // namespace voskar
