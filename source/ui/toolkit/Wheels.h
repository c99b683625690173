#pragma once

// PITCH and MOD wheels beside the on-screen keyboard, and the keyboard itself in the metal look.
// The wheels reach the audio thread only through the processor's interface MIDI queue, on MIDI
// channel 1.

#include <juce_audio_utils/juce_audio_utils.h>

namespace voskar
{

class VoskarAudioProcessor;

// The MIDI message a wheel at this position sends: controller 1 for MOD, pitch bend for PITCH.
juce::MidiMessage wheelMessage(bool isMod, float value);

class Wheel : public juce::Component, public juce::SettableTooltipClient
{
public:
    Wheel(VoskarAudioProcessor& processor, bool isMod);
    ~Wheel() override;

    void setValue(float x);
    float getValue() const { return value; }
    juce::Rectangle<float> getTrackArea() const { return trackArea; }

    void paint(juce::Graphics&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed(const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    VoskarAudioProcessor& processor;
    const bool isMod;
    float value;
    float dragStartValue = 0.0f, dragStartY = 0.0f;
    juce::Rectangle<float> trackArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Wheel)
};

class Keys : public juce::MidiKeyboardComponent, public juce::SettableTooltipClient
{
public:
    Keys(juce::MidiKeyboardState& state, Orientation orientation);

protected:
    void drawWhiteNote(int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int note, juce::Graphics&, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;
};

} // namespace voskar
