#pragma once

// What the FALLOUT slots' setting knobs are called and the texts their values read as, by
// effect type (0 Empty .. 11 PLATE). Pure functions of the knob's proportion 0..1.

#include <juce_core/juce_core.h>

#include <array>

namespace voskar
{

constexpr int numFxTypes = 12;

struct FxSettingNames
{
    int count;                        // settings the type uses, from the first
    std::array<const char*, 6> names; // "-" at and beyond count
};

const FxSettingNames& falloutSettingNames(int type);

// The value text of setting 0..5 of an effect type at knob proportion x.
juce::String fxSettingText(int type, int setting, float x);

// The synced note length a proportion stands for: "1/32" .. "1 bar".
juce::String noteValueName(float x);
// One decimal and " dB"; a "+" above 0.05.
juce::String decibelText(double decibels);
// Whole hertz below 1 kHz, else kilohertz with two decimals.
juce::String frequencyText(double hertz);

} // namespace voskar
