#pragma once

// The preset browser's scrolling list: one 30-pixel row per row of the browser, a category
// header or a preset with its heart. It draws what the browser holds at paint time and turns
// clicks into opening a category, loading a preset or toggling a favourite; the browser's
// viewport does the scrolling. Message thread.

#include "ui/editor/PresetBrowser.h"

namespace voskar
{

class PresetBrowser::List : public juce::Component, public juce::TooltipClient
{
public:
    explicit List(PresetBrowser& owner);

    void mouseMove(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    juce::String getTooltip() override;

    int getHover() const { return hover; }

private:
    void paintHeader(juce::Graphics&, const PresetRow& row, float top);
    void paintPreset(juce::Graphics&, const PresetRow& row, int r, float top, bool flat);

    PresetBrowser& owner;
    int hover = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(List)
};

} // namespace voskar
