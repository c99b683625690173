#pragma once

#include "engine/ParameterIds.h"

#include <cstdint>

namespace voskar
{

namespace modMode
{
constexpr int32_t cycle = 0, oneShot = 1, free = 2;
}

namespace modRestart
{
constexpr int32_t note = 0, step = 1, dose = 2, patternStart = 3;
}

// What one modulator plays, taken from its parameters at every block.
struct ModulatorSettings
{
    int32_t mode = modMode::cycle;
    double rateHz = 2.0;
    bool sync = false;
    double beatsPerCycle = 1.0; // used when synced
    bool bipolar = true;
    int32_t restart = modRestart::note;
    double phaseOffset = 0.0;               // cycles
    float shapeBend = 0.0f;                 // -1..1
    int32_t routeTarget[numModRoutes] = {}; // 1..20, 0 = no target
    float routeAmount[numModRoutes] = {};   // -1..1
};

// One modulator's parameters as their real values, defaulting to a fresh instance's.
struct ModulatorRawValues
{
    float mode = 0.0f;
    float rate = 2.0f; // Hz
    float sync = 0.0f;
    float polarity = 1.0f;
    float retrig = 0.0f;
    float phase = 0.0f; // degrees
    float morph = 0.0f; // percent
    float target[numModRoutes] = {};
    float amount[numModRoutes] = {}; // percent
};

// Cycle length in beats for the rate knob's normalised position when the slot is synced:
// sixteen divisions from 16 beats down to a twelfth of a beat.
double syncBeatsForPosition(double position) noexcept;

// The settings for a slot's parameter values; rateNormalised is the rate knob's normalised
// position, which picks the synced cycle length. Values are limited to their ranges, so an
// automation glitch cannot reach the running state.
ModulatorSettings makeModulatorSettings(const ModulatorRawValues& raw,
                                        double rateNormalised) noexcept;

} // namespace voskar
