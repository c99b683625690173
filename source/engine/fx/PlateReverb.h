/*
 * Holds the state of one reverberator and overrides the EffectBase hooks for preparing, resetting,
 * updating and processing. Delay lines, filter states, fades and coefficients are members, so they
 * carry over from one call to the next, and one instance serves a single audio stream. The tail
 * formula is static and can be asked without an instance.
 */
#pragma once

#include "engine/fx/EffectBase.h"
#include "engine/fx/FxDelayLine.h"
#include "engine/fx/FxLfo.h"

#include <array>
#include <cstdint>

namespace kdv::fx
{

// Stereo plate reverberator: mono input through a pre-delay, band limiting and four input
// diffusers into a figure-of-eight tank of two cross-coupled halves, seven output taps per side.
class PlateReverb final : public detail::EffectBase
{
public:
    // Values run on from 0, which makes numParameters 11 as long as it stays last. Inserting an
    // entry renumbers those after it: one placed before width moves width from 8 to 9.
    enum ParameterIndex : int32_t
    {
        decayTimeSec = 0,
        sizeScale,
        preDelayMs,
        lowCutHz,
        highCutHz,
        dampingHz,
        modRateHz,
        modDepthMs,
        width,
        mix,
        mixLaw,
        numParameters
    };

    // Sizes lines, coefficients and lineLengths alike, so an index valid for one is valid for the
    // others.
    static constexpr int32_t numLines = 12;

    PlateReverb();

    double tailSeconds() const override;
    // The tail a plate with these requested settings rings for.
    static double tailSecondsFor(double decaySeconds, double preDelayMs) noexcept
    {
        // The decay is in seconds and the pre-delay in milliseconds, hence the division: 2 s and
        // 100 ms give 3.2 + 0.1 = 3.3 s.
        return 1.6 * decaySeconds + preDelayMs / 1000.0;
    }

    // Coefficients the tank runs with, exposed for inspection.
    double decayGain() const noexcept { return gainDouble; }
    double decayDiffusion() const noexcept { return diffusionDouble; }
    float allpassCoefficient(int32_t line) const noexcept;
    float runningSize() const noexcept { return sizeRunning; }
    // Samples a base length of the reference design spans at the running sample rate.
    int32_t scaledLength(int32_t baseLength) const noexcept;

protected:
    bool prepareImpl() override;
    void resetImpl() override;
    void updateImpl(bool firstUpdate) override;
    void processImpl(float* const* channels, int32_t numChannels, int32_t offset,
                     int32_t length) override;
    uint64_t implMemoryBytes() const override;

private:
    struct FadeSwitch
    {
        float current = 0.0f;
        float target = 0.0f;
        float step = 0.0f;

        float advance() noexcept;
    };

    void updateDecay(float decay, float size);
    void updatePreDelay(bool first);
    void updateFilters(bool first);
    void updateModulation(bool first);
    float preDelayed(float x) noexcept;
    float bandLimited(float y) noexcept;
    void writeOutput(float* const* channels, int32_t numChannels, int32_t index, float l,
                     float r) const noexcept;
    // The lengths and tap offsets come in by pointer without counts, separate from the members
    // that hold them at size 1.
    void processSamples(float* const* channels, int32_t numChannels, int32_t offset, int32_t length,
                        const int32_t* lengths, const int32_t* leftOffsets,
                        const int32_t* rightOffsets);
    void processStaged(float* const* channels, int32_t numChannels, int32_t offset, int32_t n,
                       const int32_t* lengths, const int32_t* leftOffsets,
                       const int32_t* rightOffsets);

    double maxSizeFactor = 2.0;
    double maxPreDelayMs = 250.0;
    std::array<FxDelayLine, numLines> lines;
    FxDelayLine preDelayLine;

    double preDelayCurrent = 1.0;
    double preDelayNew = 1.0;
    double preDelayQueued = 1.0;
    double crossfadePosition = 1.0;
    double crossfadeStep = 0.0;
    bool queuedPending = false;

    float lowA1 = 0.0f, lowA2 = 0.0f, lowA3 = 0.0f, lowK = 0.0f;
    float lowIc1 = 0.0f, lowIc2 = 0.0f;

    float highCoefficient = 0.0f, highState = 0.0f;
    FadeSwitch highEnable;

    // One coefficient and one state per side, because the tank has two halves; the low and high
    // filters work on mono input and need one set.
    float dampCoefficientLeft = 0.0f, dampCoefficientRight = 0.0f;
    float dampStateLeft = 0.0f, dampStateRight = 0.0f;
    FadeSwitch dampEnable;

    FxLfo modulator;

    float sizeStart = 1.0f, sizePrevious = 1.0f, sizeStep = 0.0f, sizeRunning = 1.0f;
    double sizeDouble = 1.0;

    float modLeftStart = 0.0f, modLeftEnd = 0.0f, modRightStart = 0.0f, modRightEnd = 0.0f;

    // Kept in both precisions. decayGain() reports the double, so the two must be written together
    // or inspection would disagree with the float.
    double gainDouble = 0.0;
    float gain = 0.0f;
    double diffusionDouble = 0.0;
    float diffusion = 0.0f;
    double modDepthSamples = 0.0;
    double rateRatio = 1.0;

    float lastLowCut = 100.0f, lastHighCut = 12000.0f, lastDamping = -1.0f;
    std::array<float, numLines> coefficients{};
    // Line lengths and output tap offsets at size 1 for the prepared rate.
    std::array<int32_t, numLines> lineLengths{};
    // The first index is the output side and the second the tap, 2 x 7 = 14 offsets.
    std::array<std::array<int32_t, 7>, 2> tapOffsets{};
    // Starting at -1 keeps these from equalling any non-negative setting before one has been
    // stored.
    float lastDecay = -1.0f, lastSize = -1.0f;
    double lastDiffusion = -1.0;
};

} // namespace kdv::fx
