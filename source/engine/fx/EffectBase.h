/*
 * Splits an effect into a shared frame and a derived part. The public methods of Effect are
 * overridden here, while the pure virtual hooks leave preparing, clearing, updating and processing
 * the sound to the derived class. Parameter values sit in fixed arrays, where a derived class can
 * reach the current values but not the requested or committed ones. tailSeconds stays pure, so a
 * concrete effect must also state its own tail.
 */
#pragma once

#include "engine/fx/Effect.h"
#include "engine/fx/FxDelayLine.h"
#include "engine/fx/ParameterSmoother.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace kdv::fx::detail
{

// Common frame of every effect: parameter table with smoothing, a fixed 32-sample update grid,
// an optional latency-aligned dry path and a dry/wet stage blending two mix laws. The last two
// parameters of every table are the mix (0..1) and the mix law (0 equal power, 1 linear).
class EffectBase : public Effect
{
public:
    // The value arrays and the smoothers have this fixed size, so a parameter table must not hold
    // more entries.
    static constexpr int32_t maxParameters = 48;
    // Also sizes dryCopy, so a sub-block whose dry signal is kept there can be at most 32 samples,
    // about 0.67 ms at 48 kHz.
    static constexpr int32_t gridSize = 32;

    EffectBase(const char* effectName, const ParameterSpec* specs, int32_t count);
    ~EffectBase() override = default;

    const char* name() const override { return effectName; }
    bool prepare(const ProcessSetup& setup) override;
    void reset() override;
    void process(float* const* channels, int32_t numChannels, int32_t numSamples,
                 const TransportInfo& transport) override;
    bool isPrepared() const override { return prepared; }
    int32_t latencySamples() const override { return latency; }
    // The exchange reads and clears the flag in one step, so a change is reported once and one
    // raised at the same moment is not lost.
    bool takeLatencyChanged() override { return latencyChanged.exchange(false); }
    double tailSeconds() const override = 0;
    int32_t parameterCount() const override { return count; }
    const ParameterSpec& parameterSpec(int32_t index) const override;
    int32_t findParameter(const char* id) const override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) const override;
    bool hasPendingChanges() const override;
    void commitParameters() override;
    uint64_t memoryBytes() const override;
    void setWetOnly(bool wetOnly) override { wetOnlyFlag = wetOnly; }
    bool supports(const ProcessSetup& setup) const override;

protected:
    virtual bool prepareImpl() = 0;
    virtual void resetImpl() = 0;
    virtual void updateImpl(bool firstUpdate) = 0;
    virtual void processImpl(float* const* channels, int32_t numChannels, int32_t offset,
                             int32_t length) = 0;
    // An effect that adds no delay can leave both latency hooks at 0.
    virtual int32_t computeLatency() const { return 0; }
    virtual int32_t maxLatency() const { return 0; }
    virtual uint64_t implMemoryBytes() const = 0;
    virtual bool isDeferred(int32_t index) const;
    virtual void onDeferredChange() {}

    double sampleRate = 48000.0;
    int32_t channelCount = 2;
    uint32_t maxBlockSize = 512;
    uint32_t seed = 0x9e3779b9u;
    int32_t gridPhase = 0;
    double tempo = 120.0;
    double beatPosition = 0.0;
    bool playing = false;
    bool prepared = false;
    float currentValues[maxParameters] = {};

private:
    struct GainRamp
    {
        float current = 0.0f;
        float target = 0.0f;
        float step = 0.0f;

        void advance() noexcept;
        void retarget(float value, bool jump) noexcept;
    };

    void updateParameters();
    void updateLatency();
    void mixSubBlock(float* const* channels, int32_t numChannels, int32_t offset, int32_t length);

    // Neither pointer is freed by the defaulted destructor, so the name and the table must outlive
    // the effect.
    const char* effectName;
    const ParameterSpec* specs;
    int32_t count;
    float requestedValues[maxParameters] = {};
    float committedValues[maxParameters] = {};
    ParameterSmoother smoothers[maxParameters];
    int32_t latency = 0;
    std::atomic<bool> latencyChanged{false};
    bool wetOnlyFlag = false;
    bool firstUpdate = true;
    uint64_t sampleCounter = 0;
    GainRamp dryGain;
    GainRamp wetGain;
    float lawBlend = 0.0f;
    float lawSlew = 0.0f;
    std::vector<FxDelayLine> dryLines;
    // Dry copy of one sub-block per channel, filled before the effect overwrites its input.
    float dryCopy[2][gridSize] = {};
};

} // namespace kdv::fx::detail
