#pragma once

// The instrument's 203 parameters: one declarative table (parameterTable) that the layout,
// the processor and the module pages all read. The position of a row is the host's
// parameter index and the index that MIDI learn stores, so rows are only ever appended.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <utility>
#include <vector>

namespace voskar
{

enum class ParameterKind
{
    decimal, // juce::AudioParameterFloat
    integer, // juce::AudioParameterInt
    choice,  // juce::AudioParameterChoice
    toggle,  // juce::AudioParameterBool
};

struct ParameterSpec
{
    ParameterKind kind = ParameterKind::decimal;
    juce::String id;
    juce::String name;
    int version = 1;

    float min = 0.0f;
    float max = 1.0f;
    float step = 0.0f;   // linear ranges
    float centre = 0.0f; // centred ranges (continuous), when `centred`
    bool centred = false;
    float defaultValue = 0.0f;

    juce::String unit;                            // decimal and integer kinds
    juce::StringArray choices;                    // choice kind
    juce::String (*integerTextFn)(int) = nullptr; // integer kind, else `integerText` with the unit
    bool automatable = true;
};

// All rows in layout order; built once, constant afterwards.
const std::vector<ParameterSpec>& parameterTable();

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// A continuous range whose centre value sits at the middle of the control's travel.
juce::NormalisableRange<float> centredRange(float min, float max, float centre);

// The knob sets of the module pages, in page order: macros, sequencer extras,
// arpeggiator, core sound, drive, oscillator, sub oscillator, tweaks, global,
// sequencer, vibrato, output.
struct ParameterGroupSpan
{
    const char* const* begin;
    const char* const* end;
};
constexpr int numModuleParameterGroups = 12;
const std::array<ParameterGroupSpan, numModuleParameterGroups>& moduleParameterGroups();

} // namespace voskar
