#pragma once

// Records and small functions the FALLOUT rack and its effect types share.

#include <cstdint>

namespace voskar
{

constexpr int32_t falloutSlotCount = 4;
constexpr int32_t falloutValueCount = 6;

enum FalloutType : int32_t
{
    fxEmpty = 0,
    fxVapor,
    fxFlux,
    fxSpin,
    fxRelay,
    fxChamber,
    fxCrush,
    fxScorch,
    fxSpectra,
    fxGate,
    fxWidth,
    fxPlate,
    fxTypeCount
};

// What the callback hands one slot every block; the rack only reads it.
struct FalloutSlotSettings
{
    int32_t type = fxEmpty;
    bool on = false;
    float mix = 0.0f; // wet share 0..1
    float values[falloutValueCount] = {};
};

// Transposed direct form II biquad with coefficients already divided by a0.
struct FxBiquad
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;

    float process(float x) noexcept
    {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    void clearState() noexcept { z1 = z2 = 0.0f; }
};

enum BiquadKind : int32_t
{
    biquadLowShelf = 0,
    biquadPeaking = 1,
    biquadHighShelf = 2,
    biquadLowPass = 3
};

// Sets the coefficients (the cookbook formulas, q standing for the shelf slope too); the states
// stay, so a redesign between chunks does not click.
void designBiquad(FxBiquad& filter, int32_t kind, double sampleRate, double frequencyHz,
                  double gainDb, double q) noexcept;

// The display name of a type; out-of-range indices are held to 0..11.
const char* fxTypeName(int32_t type) noexcept;

// A synced note length in beats, from 1/32 (x <= 0, or not a number) to one bar (x >= 1).
double syncNoteBeats(float x) noexcept;

// That note length as whole samples at a tempo (held to 20..400 BPM) and sample rate.
int64_t syncedDelaySamples(float x, double tempo, double sampleRate) noexcept;

// lo * (hi / lo)^x with x held to 0..1.
double expRange(float x, double lo, double hi) noexcept;

} // namespace voskar
