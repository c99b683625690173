/*
 * Runs an effect's audio in sub-blocks aligned to a fixed sample grid and blends the result with
 * the dry input. At each grid point the parameters are smoothed and new gain ramps are set;
 * between grid points the ramps move per sample. A parameter passes from requested to current
 * value directly if it is realtime, otherwise only after commitParameters() or prepare(). Audio
 * passes through untouched until prepare() has succeeded. The last two rows of the parameter table
 * have fixed roles here: the dry/wet mix, then the mixing law.
 */
#include "engine/fx/EffectBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kdv::fx::detail
{

namespace
{
constexpr double halfPi = 1.57079632679489661923;

bool isSteppedKind(uint32_t kind)
{
    return kind == scaleChoice || kind == scaleStepped;
}

const char* afterFirstDot(const char* id)
{
    const char* dot = std::strchr(id, '.');
    return dot != nullptr ? dot + 1 : nullptr;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

EffectBase::EffectBase(const char* nameText, const ParameterSpec* table, int32_t tableCount)
    : effectName(nameText)
    , specs(table)
    , count(std::clamp<int32_t>(tableCount, 0, maxParameters))
{
    for (int32_t i = 0; i < count; ++i)
    {
        requestedValues[i] = specs[i].defaultValue;
        committedValues[i] = specs[i].defaultValue;
        currentValues[i] = specs[i].defaultValue;
    }
}

const ParameterSpec& EffectBase::parameterSpec(int32_t index) const
{
    return specs[(index >= 0 && index < count) ? index : 0];
}

// Tries the exact id first, then "reverb." as another spelling of "plateReverb.", then the id
// without its prefix, so "mix" finds "plateReverb.mix". In the last pass the earliest row wins
// when several share the same ending, so table order matters.
int32_t EffectBase::findParameter(const char* id) const
{
    if (id == nullptr)
        return -1;
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(specs[i].id, id) == 0)
            return i;
    static constexpr const char* shortPrefix = "reverb.";
    static constexpr const char* longPrefix = "plateReverb.";
    if (startsWith(id, shortPrefix))
        for (int32_t i = 0; i < count; ++i)
            if (startsWith(specs[i].id, longPrefix) &&
                std::strcmp(specs[i].id + std::strlen(longPrefix), id + std::strlen(shortPrefix)) ==
                    0)
                return i;
    for (int32_t i = 0; i < count; ++i)
    {
        const char* rest = afterFirstDot(specs[i].id);
        if (rest != nullptr && std::strcmp(rest, id) == 0)
            return i;
    }
    return -1;
}

void EffectBase::setParameter(int32_t index, float value)
{
    // NaN has to be turned away here because clamp would pass it through.
    if (index < 0 || index >= count || std::isnan(value))
        return;
    const ParameterSpec& spec = specs[index];
    value = std::clamp(value, spec.minimum, spec.maximum);
    // Stepped values round to the nearest whole number, halves upward: 2.5 becomes 3.
    if (isSteppedKind(spec.scaleKind))
        value = std::floor(value + 0.5f);
    requestedValues[index] = value;
}

float EffectBase::getParameter(int32_t index) const
{
    return (index >= 0 && index < count) ? requestedValues[index] : 0.0f;
}

bool EffectBase::isDeferred(int32_t index) const
{
    return !specs[index].realtime;
}

bool EffectBase::hasPendingChanges() const
{
    for (int32_t i = 0; i < count; ++i)
        if (isDeferred(i) && requestedValues[i] != committedValues[i])
            return true;
    return false;
}

void EffectBase::updateLatency()
{
    const int32_t newLatency = computeLatency();
    if (newLatency != latency)
    {
        latency = newLatency;
        latencyChanged.store(true);
    }
}

void EffectBase::commitParameters()
{
    // Must be read before the copy below, which makes both arrays equal and would hide the change.
    // When only realtime values differ, nothing is reset and the audio runs on.
    const bool changed = hasPendingChanges();
    std::copy(requestedValues, requestedValues + count, committedValues);
    if (!changed)
        return;
    onDeferredChange();
    updateLatency();
    if (prepared)
        reset();
}

uint64_t EffectBase::memoryBytes() const
{
    uint64_t bytes = implMemoryBytes();
    for (const auto& line : dryLines)
        bytes += line.memoryBytes();
    return bytes;
}

bool EffectBase::supports(const ProcessSetup& setup) const
{
    return setup.sampleRate >= 44100.0 && setup.sampleRate <= 192000.0 &&
           (setup.numChannels == 1 || setup.numChannels == 2) && setup.maxBlockSize > 0;
}

bool EffectBase::prepare(const ProcessSetup& setup)
{
    // Cleared first, so a failed preparation leaves process() and reset() doing nothing.
    prepared = false;
    if (!supports(setup))
        return false;
    sampleRate = setup.sampleRate;
    channelCount = setup.numChannels;
    maxBlockSize = static_cast<uint32_t>(setup.maxBlockSize);
    seed = setup.seed;
    for (int32_t i = 0; i < count; ++i)
    {
        committedValues[i] = requestedValues[i];
        const ParameterSpec& spec = specs[i];
        ParameterSmoother& smoother = smoothers[i];
        smoother.scaleKind = static_cast<int32_t>(spec.scaleKind);
        smoother.minimum = spec.minimum;
        smoother.maximum = spec.maximum;
        // Stepped parameters jump whatever their smoothing time, since values between two choices
        // have no meaning.
        smoother.instant = !(spec.smoothingSeconds > 0.0f && !isSteppedKind(spec.scaleKind));
        // The share of the remaining distance covered per grid step, not per sample. A smoothing
        // time equal to one grid interval gives 1 - 1/e, about 0.63.
        if (!smoother.instant)
            smoother.coefficient =
                static_cast<float>(1.0 - std::exp(-static_cast<double>(gridSize) /
                                                  (sampleRate * spec.smoothingSeconds)));
    }
    if (!prepareImpl())
        return false;
    dryLines.clear();
    // Sized for the largest latency, so a later latency change needs no new allocation; the two
    // spare samples leave room for the read at latency + 1.
    if (maxLatency() >= 1)
    {
        dryLines.resize(2);
        for (auto& line : dryLines)
            line.setup(maxLatency() + 2, false);
    }
    // Limits a change of mixing law to about 10 ms: at 48000 Hz the blend travels from 0 to 1 over
    // 480 samples.
    lawSlew = static_cast<float>(gridSize) /
              static_cast<float>(std::max(1.0, std::round(0.01 * sampleRate)));
    updateLatency();
    // Has to be set before reset(), which returns at once while it is false.
    prepared = true;
    reset();
    return true;
}

void EffectBase::reset()
{
    if (!prepared)
        return;
    // A zero counter makes the next process() call start on a grid point, so parameters are
    // updated before any audio is produced, and firstUpdate makes them jump instead of glide.
    sampleCounter = 0;
    firstUpdate = true;
    for (auto& line : dryLines)
        line.clear();
    resetImpl();
}

void EffectBase::GainRamp::advance() noexcept
{
    if (step != 0.0f)
        current += step;
}

// Expects to be called once every gridSize advances. Starting from the old target rather than from
// current drops the rounding error the additions left behind, so a gain at rest is exactly its
// target.
void EffectBase::GainRamp::retarget(float value, bool jump) noexcept
{
    if (jump)
    {
        current = target = value;
        step = 0.0f;
        return;
    }
    current = target;
    step = (value - target) / static_cast<float>(gridSize);
    target = value;
}

void EffectBase::updateParameters()
{
    const bool first = firstUpdate;
    for (int32_t i = 0; i < count; ++i)
    {
        const float raw = isDeferred(i) ? committedValues[i] : requestedValues[i];
        currentValues[i] = smoothers[i].step(raw, first);
    }

    // Choice 1 of the last parameter is the linear law; any other choice is equal power.
    const float lawTarget =
        (count >= 1 && static_cast<int32_t>(currentValues[count - 1] + 0.5f) == 1) ? 1.0f : 0.0f;
    if (first)
        lawBlend = lawTarget;
    else
        lawBlend += std::clamp(lawTarget - lawBlend, -lawSlew, lawSlew);

    float dry = 0.0f;
    float wet = 1.0f;
    if (!wetOnlyFlag)
    {
        const float m = count >= 2 ? currentValues[count - 2] : 1.0f;
        float powerDry = 0.0f;
        float powerWet = 1.0f;
        // The ends are set by hand because the cosine of the rounded half pi is not exactly 0, and
        // mixSubBlock() compares the gains with exactly 0 and 1.
        if (m <= 0.0f)
        {
            powerDry = 1.0f;
            powerWet = 0.0f;
        }
        else if (m < 1.0f)
        {
            powerDry = static_cast<float>(std::cos(m * halfPi));
            powerWet = static_cast<float>(std::sin(m * halfPi));
        }
        const float mc = std::clamp(m, 0.0f, 1.0f);
        const float linearDry = 1.0f - mc;
        const float linearWet = mc;
        if (lawBlend <= 0.0f)
        {
            dry = powerDry;
            wet = powerWet;
        }
        else if (lawBlend >= 1.0f)
        {
            dry = linearDry;
            wet = linearWet;
        }
        else
        {
            // At a mix of 0.5 the power gains are about 0.707 and the linear ones 0.5, so a
            // half-finished law change gives about 0.604.
            dry = powerDry + (linearDry - powerDry) * lawBlend;
            wet = powerWet + (linearWet - powerWet) * lawBlend;
        }
    }
    dryGain.retarget(dry, first);
    wetGain.retarget(wet, first);

    firstUpdate = false;
    updateImpl(first);
}

void EffectBase::process(float* const* channels, int32_t numChannels, int32_t numSamples,
                         const TransportInfo& transport)
{
    juce::ScopedNoDenormals noDenormals;
    if (!prepared || channels == nullptr || numSamples <= 0)
        return;
    // Channels beyond the prepared count are left as they came in.
    const int32_t n = std::min(numChannels, channelCount);
    if (n < 1)
        return;
    tempo = (transport.tempo > 0.0 && std::isfinite(transport.tempo)) ? transport.tempo : 120.0;
    playing = transport.playing;
    const double beatsPerSample = tempo / 60.0 / sampleRate;

    int32_t offset = 0;
    while (offset < numSamples)
    {
        // The counter runs on across calls, so parameter updates stay gridSize samples apart
        // however the host cuts its buffers. A call that ends inside a grid interval is continued
        // by the next one.
        const auto phase = static_cast<int32_t>(sampleCounter % gridSize);
        if (phase == 0)
        {
            beatPosition = transport.beatPosition + offset * beatsPerSample;
            updateParameters();
        }
        const int32_t length = std::min(gridSize - phase, numSamples - offset);
        gridPhase = phase;
        mixSubBlock(channels, n, offset, length);
        sampleCounter += static_cast<uint64_t>(length);
        offset += length;
    }
}

void EffectBase::mixSubBlock(float* const* channels, int32_t n, int32_t offset, int32_t length)
{
    // Current and target must both have arrived; during a ramp the per-sample blend below is
    // needed.
    const bool fullyDry = wetGain.current == 0.0f && wetGain.target == 0.0f &&
                          dryGain.target == 1.0f && dryGain.current == 1.0f;
    const bool fullyWet = dryGain.current == 0.0f && dryGain.target == 0.0f &&
                          wetGain.target == 1.0f && wetGain.current == 1.0f;

    // The delay lines are fed even when the output is fully wet, so their history is already right
    // when the dry signal returns. The delay keeps dry and wet aligned.
    if (latency > 0 && !dryLines.empty())
    {
        for (int32_t c = 0; c < n; ++c)
            for (int32_t i = 0; i < length; ++i)
            {
                dryLines[static_cast<size_t>(c)].write(channels[c][offset + i]);
                dryCopy[c][i] =
                    dryLines[static_cast<size_t>(c)].read(static_cast<double>(latency) + 1.0);
            }
    }
    else if (!fullyWet)
    {
        for (int32_t c = 0; c < n; ++c)
            std::copy(channels[c] + offset, channels[c] + offset + length, dryCopy[c]);
    }

    // Works in place on the channels, so the dry signal must be saved beforehand. It runs even
    // when fully dry, which keeps the effect's own state moving.
    processImpl(channels, n, offset, length);

    if (fullyDry || fullyWet)
    {
        if (fullyDry)
            for (int32_t c = 0; c < n; ++c)
                std::copy(dryCopy[c], dryCopy[c] + length, channels[c] + offset);
        for (int32_t i = 0; i < length; ++i)
        {
            dryGain.advance();
            wetGain.advance();
        }
        return;
    }
    // The gains move once per sample, outside the channel loop, so both channels get the same
    // gain.
    for (int32_t i = 0; i < length; ++i)
    {
        dryGain.advance();
        wetGain.advance();
        for (int32_t c = 0; c < n; ++c)
            channels[c][offset + i] =
                dryGain.current * dryCopy[c][i] + wetGain.current * channels[c][offset + i];
    }
}

} // namespace kdv::fx::detail
