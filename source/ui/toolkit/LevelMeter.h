#pragma once

// The stereo output meter (two bars in dBFS, falling peak-hold lines, the highest peak as a
// number, a latching clip light and a dB scale; a click resets it) and the scope history of
// the reference loop. Both consume what the audio thread publishes; message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/toolkit/Animated.h"

#include <array>
#include <atomic>

namespace voskar
{

struct LoopScopeFifo;

float meterDb(float linear);
// The height fraction of a dB value on the meter, -60..+3 dBFS.
float meterPosition(float db);

// Where the meter's parts go in a meter of this size.
struct MeterLayout
{
    float scaleWidth, meterX, meterWidth;
    float title, number, lightHeight, barTop, barHeight, barWidth;
};
MeterLayout meterLayout(float width, float height);

class LevelMeter : public juce::Component, public juce::SettableTooltipClient, public Animated
{
public:
    LevelMeter(const std::array<std::atomic<float>, 2>& peaks, std::atomic<bool>& clipLatch);

    void tick() override;
    void paint(juce::Graphics&) override;
    void mouseDown(const juce::MouseEvent&) override;

    float level[2] = {0.0f, 0.0f};
    float peakHold[2] = {0.0f, 0.0f};
    float maxPeak = 0.0f;
    int holdTicks[2] = {0, 0};
    bool clip = false;
    // Repaints asked for by the ticks (a silent or steady signal asks for none).
    int repaintsAsked = 0;

private:
    const std::array<std::atomic<float>, 2>& peaks;
    std::atomic<bool>& clipLatch;
    bool clipShown = false;
    float lastLogSum = 4.0f * -120.0f; // what silence sums to

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LevelMeter)
};

struct ScopeHistory
{
    static constexpr int size = 4096, chunk = 1024;
    std::array<float, size> ring{};
    std::array<float, chunk> scratch{};
    int writePos = 0;

    // Moves everything waiting in the queue into the ring, at most one chunk per pass; returns
    // the number of passes that moved samples.
    int pull(LoopScopeFifo& fifo);
};

} // namespace voskar
