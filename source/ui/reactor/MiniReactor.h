#pragma once

// The small REACTOR strip shown while a page covers the large display: the voice as a glowing
// trace, the filter cutoff, and the playing page's sixteen steps. Ticked by the editor; a click
// (any button but the right) calls onClick.

#include "core/Telemetry.h"
#include "ui/toolkit/Animated.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace voskar
{

class VoskarAudioProcessor;

// "ACIDITY 800 Hz", with ", step 5" (translated) while a step plays.
juce::String miniReactorStatusText(float cutoffHz, int currentStep);

class MiniReactor : public juce::Component,
                    public juce::SettableTooltipClient,
                    public Animated
{
public:
    explicit MiniReactor(VoskarAudioProcessor& processor);

    std::function<void()> onClick;

    juce::String statusText() const;
    const Telemetry::Values& shownTelemetry() const { return telemetry; }
    const std::array<uint8_t, 16>& shownSteps() const { return stepFlags; }
    int shownPageStart() const;
    float getPeak() const { return peak; }
    int getUpdates() const { return updates; }

    void tick() override;
    void paint(juce::Graphics&) override;
    void mouseUp(const juce::MouseEvent&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    VoskarAudioProcessor& processor;
    std::array<float, 512> scope{};
    Telemetry::Values telemetry;
    std::array<uint8_t, 16> stepFlags{};
    int lastPublish = 0;
    float peak = 0.0f;
    int updates = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MiniReactor)
};

} // namespace voskar
