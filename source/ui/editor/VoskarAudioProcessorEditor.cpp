#include "ui/editor/VoskarAudioProcessorEditor.h"

#include "core/VoskarAudioProcessor.h"
#include "ui/toolkit/InterfaceFonts.h"

namespace voskar
{

VoskarAudioProcessorEditor::VoskarAudioProcessorEditor(VoskarAudioProcessor& p)
    : juce::AudioProcessorEditor(p)
    , processor(p)
{
    currentPage = juce::jlimit(0, numPages - 1, processor.page.load());

    setResizable(true, true);
    setResizeLimits(1008, 630, 2880, 1800);
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio(1.6);

    // Smaller screens (a user area below 960 pixels high) open at 90 %.
    double scale = 0.9;
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        if (display->userArea.getHeight() >= 960)
            scale = 1.0;
    setSize(juce::roundToInt(designWidth * scale), juce::roundToInt(designHeight * scale));
    setWantsKeyboardFocus(true);
}

VoskarAudioProcessorEditor::~VoskarAudioProcessorEditor() = default;

void VoskarAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff15181c));
    g.setColour(juce::Colour(0xffc8d64a));
    g.setFont(uiFont(static_cast<float>(getHeight()) * 0.08f, true));
    g.drawText("VOSKAR", getLocalBounds(), juce::Justification::centred);
}

void VoskarAudioProcessorEditor::resized() {}

} // namespace voskar
