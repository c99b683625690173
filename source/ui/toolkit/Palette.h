#pragma once

// The interface's named colours, filled from the current skin (0 TOXIC, 1 SULFUR). Plain
// colours written only by setSkin on the message thread; painters read them whenever they paint
// (the REACTOR display's render thread reads `background` too). A skin change raises the skin
// generation, and each editor rebuilds when it sees it move.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

namespace voskar
{

namespace palette
{
extern juce::Colour background, surface, shade, outline, frame, hairline, haze;
extern juce::Colour text, textDim, textFaint;
extern juce::Colour accent, accentExposure, accentSequence, accentFallout;
extern juce::Colour accentMotion, selection; // derived from the skin's accents
extern const juce::Colour warning, alarm;    // the same in every skin
} // namespace palette

constexpr int numSkins = 2;
constexpr int skinEntries = 26;
extern const std::array<std::array<std::uint32_t, skinEntries>, numSkins> skinPalettes;

// Fills the palette from a skin row; an index outside 0..1 is taken to the nearest skin.
void setSkin(int index);
int getSkin();
int getSkinGeneration();

// A component's accent colour is its "accent" property (ARGB), inherited by its children.
void setAccent(juce::Component& component, juce::Colour colour);
juce::Colour findAccent(const juce::Component* component, juce::Colour fallback);

} // namespace voskar
