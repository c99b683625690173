#pragma once

#include <cstdint>

namespace kdv::fx
{

// What an effect is prepared for; the seed feeds its random generators so runs repeat exactly.
struct ProcessSetup
{
    double sampleRate = 48000.0;
    int32_t maxBlockSize = 512;
    int32_t numChannels = 2;
    uint32_t seed = 0x9e3779b9u;
};

// The host's transport at the first sample of a process call.
struct TransportInfo
{
    double tempo = 120.0;
    double beatPosition = 0.0;
    bool playing = false;
};

enum ScaleKind : uint32_t
{
    scaleLinear = 0,
    scaleLog = 1,
    scaleChoice = 3,
    scaleStepped = 4
};

// One row of an effect's static parameter table.
struct ParameterSpec
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
    const char* unit;
    uint32_t scaleKind;
    const char* const* choices;
    uint32_t choiceCount;
    float smoothingSeconds;
    bool realtime;
};

// The interface every effect of the library offers its host.
class Effect
{
public:
    virtual ~Effect() = default;
    virtual const char* name() const = 0;
    virtual bool prepare(const ProcessSetup& setup) = 0;
    virtual void reset() = 0;
    virtual void process(float* const* channels, int32_t numChannels, int32_t numSamples,
                         const TransportInfo& transport) = 0;
    virtual bool isPrepared() const = 0;
    virtual int32_t latencySamples() const = 0;
    virtual bool takeLatencyChanged() = 0;
    virtual double tailSeconds() const = 0;
    virtual int32_t parameterCount() const = 0;
    virtual const ParameterSpec& parameterSpec(int32_t index) const = 0;
    virtual int32_t findParameter(const char* id) const = 0;
    virtual void setParameter(int32_t index, float value) = 0;
    virtual float getParameter(int32_t index) const = 0;
    virtual bool hasPendingChanges() const = 0;
    virtual void commitParameters() = 0;
    virtual uint64_t memoryBytes() const = 0;
    virtual void setWetOnly(bool wetOnly) = 0;
    virtual bool supports(const ProcessSetup& setup) const = 0;
};

} // namespace kdv::fx
