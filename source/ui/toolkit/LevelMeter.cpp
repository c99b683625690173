/*
 * Shows published peak levels as falling bars and collects scope samples in a ring. `tick` copies
 * the shared atomics into the meter's own fields, applies the decay and asks for a repaint only on
 * a visible change; `paint` draws from those fields alone. A click clears the shared clip latch as
 * well as the local copies. `meterLayout` divides the area, and the dB helpers keep bars, hold
 * lines and scale on the same mapping.
 */
#include "ui/toolkit/LevelMeter.h"

#include "core/LoopScopeFifo.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

#include <cmath>

namespace voskar
{

float meterDb(float v)
{
    // The threshold is itself -120 dB, so the curve has no jump there. Zero never reaches the
    // logarithm, which keeps the sum in `tick` finite.
    return v > 0.000001f ? 20.0f * std::log10(v) : -120.0f;
}

float meterPosition(float db)
{
    // Linear in dB: -60 gives 0, 0 gives 60/63 or 0.952, and +3 gives 1.
    return juce::jlimit(0.0f, 1.0f, (db + 60.0f) / 63.0f);
}

MeterLayout meterLayout(float w, float h)
{
    MeterLayout m{};
    m.scaleWidth = juce::jmin(w, 22.0f);
    m.meterX = m.scaleWidth;
    m.meterWidth = w - m.scaleWidth;
    m.title = juce::jmin(h, 13.0f);
    m.number = juce::jmin(h - m.title, 14.0f);
    // Each part takes at most what is left, so a low meter loses its bars first instead of getting
    // negative heights. At 60 by 200, 171 remain after the 2 pixel margin; the light takes 7 and
    // the gap 3, leaving bars 161 high from y 23, each 17.5 wide.
    float r = h - m.title - m.number;
    r -= juce::jmin(r, 2.0f);
    m.lightHeight = juce::jmin(r, 7.0f);
    const float gap = juce::jmin(r - m.lightHeight, 3.0f);
    m.barTop = m.title + m.lightHeight + gap;
    m.barHeight = r - m.lightHeight - gap;
    // A meter narrower than the scale plus the bar gap has no room for bars.
    m.barWidth = juce::jmax(0.0f, (m.meterWidth - 3.0f) / 2.0f);
    return m;
}

// Both arguments are kept as references and must outlive the meter.
LevelMeter::LevelMeter(const std::array<std::atomic<float>, 2>& p, std::atomic<bool>& latch)
    : peaks(p)
    , clipLatch(latch)
{
    setTooltip(
        tr("Output level (dBFS). The number is the highest peak; the red LED latches when the "
           "signal exceeds 0 dBFS before the clip guard. Click to reset."));
}

void LevelMeter::tick()
{
    for (int i = 0; i < 2; ++i)
    {
        const float v = peaks[static_cast<size_t>(i)].load(std::memory_order_relaxed);
        // Rises at once and falls by about 1.3 dB per tick.
        level[i] = juce::jmax(level[i] * 0.86f, v);
        maxPeak = juce::jmax(maxPeak, v);
        if (v >= peakHold[i])
        {
            peakHold[i] = v;
            holdTicks[i] = 45;
        }
        else if (--holdTicks[i] < 0)
            peakHold[i] *= 0.93f;
    }
    clip = clipLatch.load(std::memory_order_relaxed);
    const float s =
        meterDb(level[0]) + meterDb(level[1]) + meterDb(peakHold[0]) + meterDb(peakHold[1]);
    // Compared with the last sum that caused a repaint, not the previous tick, so slow drifts
    // still add up to one.
    if (std::abs(s - lastLogSum) >= 0.1f || clip != clipShown)
    {
        lastLogSum = s;
        clipShown = clip;
        ++repaintsAsked;
        repaint();
    }
}

void LevelMeter::mouseDown(const juce::MouseEvent&)
{
    // Without clearing the shared latch, the next tick would light the clip again. `level` is left
    // alone, so the bars keep falling smoothly.
    clipLatch.store(false);
    clip = false;
    peakHold[0] = peakHold[1] = 0.0f;
    maxPeak = 0.0f;
    repaint();
}

void LevelMeter::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const auto m = meterLayout(w, h);

    g.setColour(palette::textDim);
    g.setFont(uiFont(10.5f, true));
    g.drawText("OUT", juce::Rectangle<float>(m.meterX, 0.0f, m.meterWidth, m.title),
               juce::Justification::centred, false);

    g.setColour(clip ? palette::alarm : palette::text);
    g.setFont(uiFont(10.5f));
    const auto number = maxPeak > 0.00001f ? juce::String(meterDb(maxPeak), 1) : juce::String("--");
    g.drawText(number, juce::Rectangle<float>(m.meterX, h - m.number, m.meterWidth, m.number),
               juce::Justification::centred, false);

    const auto light = juce::Rectangle<float>(m.meterX + 1.0f, m.title,
                                              juce::jmax(0.0f, m.meterWidth - 2.0f), m.lightHeight);
    g.setColour(clip ? palette::alarm : palette::alarm.withAlpha(juce::uint8(0x26)));
    g.fillRoundedRectangle(light, 2.0f);

    const float a = m.barTop, b = m.barHeight, j = a + b;
    for (int i = 0; i < 2 && m.barWidth > 0.0f; ++i)
    {
        const float x = m.meterX + static_cast<float>(i) * (m.barWidth + 3.0f);
        g.setColour(palette::shade);
        g.fillRoundedRectangle(x, a, m.barWidth, b, 2.0f);

        const float top = j - meterPosition(meterDb(level[i])) * b;
        // The gradient spans the full bar height, not the filled part, so a colour marks a fixed
        // level: the stop at 0.12 lies near -4.6 dB and the one at 0.30 near -15.9 dB.
        juce::ColourGradient fill(palette::alarm, 0.0f, a, palette::accentFallout, 0.0f, j, false);
        fill.addColour(0.12, palette::warning);
        fill.addColour(0.30, palette::accentFallout);
        g.setGradientFill(fill);
        g.fillRoundedRectangle(x, top, m.barWidth, j - top, 2.0f);

        g.setColour(peakHold[i] > 1.0f ? palette::alarm
                                       : palette::text.withAlpha(juce::uint8(0xcc)));
        g.fillRect(juce::Rectangle<float>(x, j - meterPosition(meterDb(peakHold[i])) * b,
                                          m.barWidth, 1.5f));
    }

    g.setColour(palette::textDim);
    // The line marks 0 dBFS, as 0.952381 is 60/63; rounding down puts it on a whole pixel.
    g.fillRect(juce::Rectangle<float>(m.meterX, std::floor(j - 0.952381f * b), m.meterWidth, 1.0f));

    g.setFont(uiFont(9.0f));
    for (const int n : {0, 12, 24, 48})
    {
        // Labels are dB below zero, placed as `meterPosition` would: 12 sits at 48/63 of the
        // height.
        const float y = j - static_cast<float>(60 - n) / 63.0f * b;
        g.drawText(
            juce::String(n),
            juce::Rectangle<float>(0.0f, y - 6.0f, juce::jmax(0.0f, m.scaleWidth - 4.0f), 12.0f),
            juce::Justification::centredRight, false);
    }
}

int ScopeHistory::pull(LoopScopeFifo& fifo)
{
    int passes = 0;
    for (;;)
    {
        // Repeats until the queue is empty, so a backlog longer than the ring leaves just its
        // newest 4096 samples.
        const int k = fifo.pull(scratch.data(), chunk);
        if (k == 0)
            return passes;
        ++passes;
        for (int i = 0; i < k; ++i)
        {
            ring[static_cast<size_t>(writePos)] = scratch[static_cast<size_t>(i)];
            // Wraps at the end: 200 samples from position 4000 finish at 104. Once the ring is
            // full, this is the index of the oldest sample.
            writePos = (writePos + 1) % size;
        }
    }
}

} // namespace voskar
