#pragma once

// The painters of the metal look, shared by the look-and-feel and every custom component.
// Each undoes its clips and opacity changes before it returns; the current colour or fill is
// left as its last step set it. Angles are radians clockwise from twelve o'clock. Message thread.

#include <juce_graphics/juce_graphics.h>

namespace voskar
{

// A display well: a dark field with an inner light rim.
void paintInsetField(juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius,
                     bool highlighted);

namespace Metal
{

// A raised panel with the plate texture, its sheen, edges and four screws.
void paintPanel(juce::Graphics& g, juce::Rectangle<float> r);

// A recessed plate.
void paintPlate(juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius);

// The body of a button: lit buttons get a halo and a rim in `colour`.
void paintButtonPlate(juce::Graphics& g, juce::Rectangle<float> r, float cornerRadius, bool lit,
                      bool hovered, juce::Colour colour);

struct KnobLook
{
    float position = 0.0f; // 0..1
    float startAngle = 0.0f, endAngle = 0.0f;
    juce::Colour accent;
    bool enabled = true, hovered = false, bipolar = false;
    float modulationPosition = -1.0f; // below 0: no modulation arc
    bool focused = false;
};

void paintKnobFace(juce::Graphics& g, juce::Rectangle<float> bounds, const KnobLook& look);

// The value arc's origin: the middle of the travel for a bipolar knob, else its start.
float knobArcOrigin(float startAngle, float endAngle, bool bipolar);

// A warning-stripe band.
void paintStripes(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour);

// A caption in semibold text with a dark drop line.
void paintCaption(juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text,
                  juce::Justification justification);

// The tall strip beside the pages: stripe bands, the trefoil sign, the wordmark, the tagline.
void paintHeaderStrip(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour);

// The REACTOR display's bezel (an annulus) and its centre disc, when it draws without OpenGL.
juce::Path ringPath(juce::Rectangle<float> r);
void paintReactorRing(juce::Graphics& g, juce::Rectangle<float> r);
void paintReactorDisc(juce::Graphics& g, juce::Rectangle<float> r);

void paintScrew(juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

// A luminance mask filled with `colour`, with its glow behind it (drawn twice) when
// glowOpacity is above 0.
void drawGlowPicture(juce::Graphics& g, const juce::Image& picture, const juce::Image& glow,
                     juce::Rectangle<float> r, juce::Colour colour, float glowOpacity);

// The header strip's tagline, in the product's words.
juce::String taglineText();

} // namespace Metal

// The gain the filter pictures plot for the four-pole low-pass with feedback: frequency and
// cutoff in Hz, resonance and amount 0..1.
float filterCurveGain(float frequency, float cutoff, float resonance, float amount);

} // namespace voskar
