/*
 * Draws a small strip from a private copy of what the processor last published, and reports the
 * same data as text to screen readers. tick is the one place where new data comes in: it copies
 * the telemetry, the voice scope and the page's step flags into members, updates the fading peak
 * and asks for a repaint. paint and statusText read those members alone, so the picture and the
 * spoken text belong to the same tick. A click and the accessibility press action both end in
 * onClick.
 */
#include "ui/reactor/MiniReactor.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/reactor/ReactorModel.h"
#include "ui/reactor/ReactorSources.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"

namespace voskar
{

juce::String miniReactorStatusText(float cutoffHz, int currentStep)
{
    auto text = "ACIDITY " + reactorCutoffText(cutoffHz);
    // Steps count from zero, so 4 reads as step 5; a negative step leaves only the cutoff.
    if (currentStep >= 0)
        text << ", " << tr("step {n}", {{"n", juce::String(currentStep + 1)}});
    return text;
}

MiniReactor::MiniReactor(VoskarAudioProcessor& p)
    : processor(p)
{
    setTitle("REACTOR");
    const auto about = tr("REACTOR strip: the voice, the steps and the cutoff. Click to return "
                          "to MAIN");
    setDescription(about);
    setTooltip(about);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

juce::String MiniReactor::statusText() const
{
    return miniReactorStatusText(telemetry.cutoffHz, telemetry.currentStep);
}

int MiniReactor::shownPageStart() const
{
    return reactorPageStart(telemetry.currentStep);
}

void MiniReactor::tick()
{
    // A hidden strip leaves lastPublish alone, so the first tick after it shows again still counts
    // newer telemetry as fresh.
    if (!isShowing())
        return;
    const auto t = processor.telemetry.snapshot();
    // Nothing new and nothing left to fade: no repaint.
    if (t.publishCount == lastPublish && peak < 0.01f)
        return;
    // Must come before shownPageStart below, which takes its step from this copy.
    telemetry = t;
    copyVoiceScope(processor.voiceScope, scope);

    // The last peak published stays in the telemetry once the audio stops: only a new one
    // lifts the trace, so that it fades and the strip comes to rest.
    const bool fresh = t.publishCount != lastPublish;
    // A block peak of 0.25 or more already gives the full 1.0.
    const float target = fresh ? juce::jlimit(0.0f, 1.0f, 4.0f * t.blockPeak) : 0.0f;
    // Rises at once and falls by 12 percent a tick: from 1.0 it takes 37 ticks to drop below 0.01,
    // where the early return above can stop the repaints.
    peak = target > peak ? target : peak * 0.88f;
    lastPublish = t.publishCount;

    // Without a live bank the flags of the last tick stay on show.
    if (const auto* bank = processor.patternBank.liveBank())
        readPageSteps(*bank, t.currentPattern, shownPageStart(), stepFlags, nullptr);
    ++updates;
    repaint();
}

void MiniReactor::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    // The corner radius never exceeds half the height, so a very low strip ends in half circles.
    const float c = juce::jmin(12.0f, h / 2.0f);
    g.setColour(palette::shade);
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, c);
    const auto colour = reactorCharacterColour(telemetry.driveCharacter);
    g.setColour(colour.withAlpha(0.35f + 0.5f * juce::jmin(peak, 1.0f)));
    g.drawRoundedRectangle(0.5f, 0.5f, juce::jmax(0.0f, w - 1.0f), juce::jmax(0.0f, h - 1.0f), c,
                           1.2f);

    const float y0 = juce::jmax(3.0f, 0.12f * h);
    const float v = juce::jmax(0.0f, h - 2.0f * y0);
    const float x0 = c + 4.0f;
    const float W = juce::jmax(0.0f, w - 2.0f * (c + 4.0f));
    // The left 62 percent holds the trace and the cutoff text, the rest the steps. With W at 400
    // the steps start 248 px in, the text takes its full 78 px and the trace keeps S = 170 px. On
    // a narrow strip the text takes the whole left part and S is 0.
    const float stepsX = x0 + 0.62f * W;
    const float u = juce::jmin(0.62f * W, 78.0f);
    const float S = 0.62f * W - u;

    // The floor keeps a silent scope from dividing by zero.
    float norm = 0.001f;
    for (const auto sample : scope)
        norm = juce::jmax(norm, std::abs(sample));
    juce::Path trace;
    for (int j = 0; j < 128; ++j)
    {
        const float x = x0 + 4.0f * static_cast<float>(j) * S / 511.0f;
        // The loudest sample sets the scale, so the wave keeps its shape at any level and peak
        // alone sets its height. The 0.15 floor keeps a quiet trace from going flat.
        const float y = y0 + v / 2.0f -
                        scope[static_cast<size_t>(4 * j)] / norm * v * 0.42f * juce::jmax(peak, 0.15f);
        if (j == 0)
            trace.startNewSubPath(x, y);
        else
            trace.lineTo(x, y);
    }
    // A wide, faint stroke under a narrow, brighter one makes the glow.
    g.setColour(colour.withAlpha(juce::jlimit(0.0f, 1.0f, (peak + 0.3f) * 0.25f)));
    g.strokePath(trace, juce::PathStrokeType(4.0f));
    g.setColour(colour.withAlpha(juce::jlimit(0.0f, 1.0f, 0.35f + 0.65f * peak)));
    g.strokePath(trace, juce::PathStrokeType(1.4f));

    g.setFont(uiFont(h > 60.0f ? 13.0f : 10.0f, true));
    g.setColour(palette::textDim);
    g.drawText(reactorCutoffText(telemetry.cutoffHz), juce::Rectangle<float>(stepsX - u, y0, u, v),
               juce::Justification::centred, false);

    const float P = 0.38f * W / 16.0f;
    const float N = juce::jmax(0.0f, P - 3.0f);
    const float top = y0 + 2.0f, H = juce::jmax(0.0f, v - 4.0f);
    // Folds the step into its page of sixteen: step 18 marks cell 2. A stopped sequencer gives -1,
    // which matches no cell.
    const int current =
        telemetry.sequencerRunning && telemetry.currentStep >= 0 ? telemetry.currentStep % 16 : -1;
    for (int i = 0; i < 16; ++i)
    {
        const float x = stepsX + static_cast<float>(i) * P + 1.5f;
        const auto stepBits = stepFlags[static_cast<size_t>(i)];
        // Bit 0x01 draws a bar instead of a dot, 0x02 makes it full height instead of 55 percent,
        // and 0x04 adds a link towards the next cell. With cells 9.5 px wide the bars are 6.5 px,
        // and the link crosses the 3 px gap between them.
        if ((stepBits & 0x01) != 0)
        {
            const float b = (stepBits & 0x02) != 0 ? H : 0.55f * H;
            g.setColour(i == current ? palette::text
                                     : palette::accentSequence.withAlpha(juce::uint8(0xcc)));
            g.fillRoundedRectangle(x, top + H - b, N, b, 1.5f);
            if ((stepBits & 0x04) != 0)
                g.fillRect(x + N - 1.0f, top + H - 2.0f, P / 2.0f + 1.0f, 1.5f);
        }
        else
        {
            g.setColour(palette::textFaint);
            g.fillRect(x + N / 2.0f - 1.25f, top + H / 2.0f - 1.25f, 2.5f, 2.5f);
        }
        if (i == current)
        {
            g.setColour(palette::text);
            g.drawRoundedRectangle(x - 1.0f, top - 1.0f, N + 2.0f, H + 2.0f, 2.0f, 1.0f);
        }
    }
}

void MiniReactor::mouseUp(const juce::MouseEvent& e)
{
    if (!e.mods.isRightButtonDown() && onClick)
        onClick();
}

std::unique_ptr<juce::AccessibilityHandler> MiniReactor::createAccessibilityHandler()
{
    struct Status : juce::AccessibilityTextValueInterface
    {
        explicit Status(const MiniReactor& s)
            : strip(s)
        {
        }
        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return strip.statusText(); }
        void setValueAsString(const juce::String&) override {}
        // A reference is enough, as the component owns its accessibility handler and so outlives
        // it.
        const MiniReactor& strip;
    };
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press,
                                               [this] {
                                                   // Calling an empty std::function would throw, hence
                                                   // the check here and in mouseUp.
                                                   if (onClick)
                                                       onClick();
                                               }),
        juce::AccessibilityHandler::Interfaces{std::make_unique<Status>(*this)});
}

} // namespace voskar
