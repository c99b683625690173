#pragma once

// The live picture in a module box: the filter's response (with the curve of half a second
// ago), the sub oscillator under the main wave, the drive's transfer curve, a modulator's shape
// (drawn with the mouse when the shape is Drawn) and the effect chain. Message thread only.

#include "engine/ModShape.h"
#include "ui/toolkit/Animated.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace voskar
{

class VoskarAudioProcessor;

enum ModulePictureKind
{
    pictureFilter = 0,
    pictureSub = 1,
    pictureDrive = 2,
    pictureShape = 3,
    pictureChain = 4,
    pictureKindCount = 5
};

// The caption of a kind, in English (shown through tr).
const char* modulePictureCaption(int kind) noexcept;

// A filter cutoff as the picture writes it: "999 Hz", "1.00 kHz".
juce::String cutoffText(float hz);

// The one-line description of what the picture shows now.
juce::String modulePictureStateText(const VoskarAudioProcessor& processor, int kind,
                                    int modulator);

// Where a picture of this size draws, under a caption of height captionHeight and a state
// text of one or two lines.
juce::Rectangle<float> modulePicturePlotArea(float width, float height, float captionHeight,
                                             int stateLines);

// The drawn point under a pointer position: column 0..39 and value 0..1. False when the plot
// has no area to draw in (a picture squeezed below its text), so nothing can be drawn.
bool drawnPointAt(juce::Rectangle<float> plot, juce::Point<float> position, int& column,
                  float& value);

class ModulePicture : public juce::Component, public Animated
{
public:
    ModulePicture(VoskarAudioProcessor& processor, int kind, int modulator);
    ~ModulePicture() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void tick() override;

    juce::String stateText() const;
    juce::Rectangle<float> plotArea() const;
    int getKind() const { return kind; }
    // How many times the tick found something new to show.
    int getTickRepaints() const { return tickRepaints; }
    const std::array<float, 64>& getLiveCurve() const { return liveCurve; }
    const std::array<float, 64>& getOldCurve() const { return oldCurve; }

private:
    int stateLines(const juce::String& state) const;
    juce::String changeKey() const;
    void applyPointer(juce::Point<float> position);
    void paintFilter(juce::Graphics&, juce::Rectangle<float>);
    void paintSub(juce::Graphics&, juce::Rectangle<float>);
    void paintDrive(juce::Graphics&, juce::Rectangle<float>);
    void paintShape(juce::Graphics&, juce::Rectangle<float>);
    void paintChain(juce::Graphics&, juce::Rectangle<float>);
    float raw(const juce::String& id) const;

    VoskarAudioProcessor& processor;
    const int kind;
    const int modulator;
    juce::String caption;
    juce::TextLayout captionLayout;
    std::array<float, 64> liveCurve{}, oldCurve{};
    std::array<std::array<float, 64>, 15> ring{};
    int ringIndex = 0;
    int seenPublishCount = -1;
    juce::String lastKey;
    ModShape shapeBefore, strokeShape;
    bool dragging = false;
    int tickRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModulePicture)
};

} // namespace voskar
