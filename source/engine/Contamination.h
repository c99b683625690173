#pragma once

#include <cstdint>

namespace voskar
{

// The CONTAMINATION drive stage. It runs at the oversampled rate on the filter's output: a
// low-keep split, one of six shapers with its loudness curve, a DC blocker, a tilt tone and a
// dry/wet mix. A character change crossfades from the old shaper to the new one over 15 ms.
class Contamination
{
public:
    // The oversampled rate; ends with reset.
    void prepare(double rate) noexcept;
    void reset() noexcept;

    // Called every 16 base-rate samples with the live values and once per block.
    void setParameters(int character, float drive, float mix, float tone, float lowKeepHz) noexcept;

    float processSample(float x) noexcept;

    // processSample over n samples in place, with the current character's shaper compiled into
    // the loop while no crossfade runs.
    void process(float* x, int n) noexcept;

    int currentCharacter() const noexcept { return character; }
    int crossfadeSamplesLeft() const noexcept { return crossfadeRemaining; }

private:
    // Shaper -> DC blocker -> tone for one character.
    struct PathState
    {
        float lastShaped = 0.0f;
        float dcState = 0.0f;
        float toneLow = 0.0f;
    };

    float runPath(PathState& path, int shapeCharacter, float input, float level) const noexcept;
    template<bool Settled>
    void dispatch(float* x, int n) noexcept;
    template<int Character, bool Settled>
    void processWith(float* x, int n) noexcept;
    // Input gain and level follow the smoothed drive; worked out again only when it moved.
    void updateDriveCurve() noexcept;

    double sampleRate = 96000.0;
    int32_t character = 0;
    int32_t previousCharacter = 0;
    int32_t crossfadeRemaining = 0;
    int32_t crossfadeLength = 1;
    PathState current;
    PathState previous;
    float gain = 1.0f;
    float curve = 1.0f;
    float previousCurve = 1.0f;
    float mix = 1.0f;
    float lowGain = 1.0f;
    float highGain = 1.0f;
    float dcPole = 0.999f;
    float toneCoefficient = 0.05f;
    float lowKeepCoefficient = 0.0f;
    bool lowKeepOn = false;
    float lowKeepState = 0.0f;
    float driveTarget = 0.0f;
    float drive = 0.0f;
    float mixTarget = 1.0f;
    float smoothing = 0.001f;
    int32_t countdown = 0;
    // The inputs the derived values were last worked out from (NaN: never).
    float curveDrive = -1.0f;
    int32_t curveCharacter = -1;
    float gainTone = -2.0f;
    float lowKeepAsked = -1.0f;
};

} // namespace voskar
