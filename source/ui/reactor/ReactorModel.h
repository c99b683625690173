#pragma once

// The REACTOR display's picture state and the pure rules that build it: the layout shared by
// the painter, the filament and the mouse; the filament per CONTAMINATION character; the
// filter curve rows; the step page; the readout texts. No window, no processor: everything
// here is plain data in and out, so that tests reach it directly.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace voskar
{

constexpr int reactorCharacters = 6;

// The colour of a CONTAMINATION character (index taken to 0..5), the same in every skin.
juce::Colour reactorCharacterColour(int character);

// Every colour the picture paints with, copied from the palette on the message thread: the
// render thread must never read the palette, which a skin change rewrites.
struct ReactorColours
{
    uint32_t background = 0, accent = 0, accentMotion = 0, text = 0, textDim = 0,
             textFaint = 0, warning = 0;

    static ReactorColours fromPalette();
};

// Everything one frame of the picture shows; copied whole between the threads.
struct ReactorSnapshot
{
    static constexpr int maxSegments = 96;
    static constexpr int curveRows = 40;
    static constexpr int curvePoints = 64;
    static constexpr int macroPoints = 120;

    std::array<std::array<float, 4>, maxSegments> segments{};
    int segmentCount = 0;
    float coreWidth = 2.0f, glow = 0.6f;
    float peak = 0.0f, flash = 0.0f;
    int character = 0;
    uint32_t characterColour = 0xffc8ff1a;
    std::array<std::array<float, curvePoints>, curveRows> curves{};
    int curveHead = 0, curveCount = 0;
    float cutoff = 800.0f, filterEnvelope = 0.0f, voiceLevel = 0.0f;
    int currentStep = -1;
    bool running = false;
    std::array<uint8_t, 16> stepFlags{};
    std::array<int8_t, 16> stepNotes{};
    int pageStart = 0, patternLength = 16;
    std::array<std::array<float, macroPoints>, 4> macroHistory{};
    int macroHead = 0;
    bool animate = true;
    uint64_t isotopeSeed = 0;
    ReactorColours colours;
};

// Where the picture's parts lie in a display of w x h.
struct ReactorLayout
{
    float w = 0, h = 0;
    float squareX = 0, squareY = 0, side = 0; // the centre square
    float cx = 0, cy = 0, radius = 0;         // the porthole
    juce::Rectangle<float> caption, rows;     // the character column
    juce::Rectangle<float> readouts;          // the right-hand column

    static ReactorLayout of(float w, float h);
};

// The filament for a scope of 512 samples (oldest first) at amplitude a and time t seconds,
// written into the snapshot's segments, count, core width and glow.
void buildFilament(ReactorSnapshot& snapshot, const float* scope512, int character, float a,
                   float t, const ReactorLayout& layout);

// The first step of the 16-step page that holds the step (0 for no step).
int reactorPageStart(int step);

// The filter response in dB (floored at -100) at 64 points from 30 Hz to 16 kHz.
void fillCurveRow(std::array<float, ReactorSnapshot::curvePoints>& row, float cutoff,
                  float resonance, float bassBoost);

// "800 Hz", "1000 Hz" (999.6), "1.00 kHz", "12.50 kHz".
juce::String reactorCutoffText(float hz);
// The voice level in dB, floored at -60; "-inf" below 0.001, else "-6 dB".
float reactorLevelDb(float level);
juce::String reactorLevelText(float level);

// How the ring shows step k (0..15) of the snapshot's page.
struct StepLight
{
    bool lit = false, dose = false, current = false;
};
StepLight reactorStepLight(const ReactorSnapshot& snapshot, int k);

// The character row at a point of a w x h display, or -1 outside the rows.
int reactorCharacterRowAt(juce::Point<float> p, float w, float h);

} // namespace voskar
