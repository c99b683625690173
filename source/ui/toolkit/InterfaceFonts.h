#pragma once

// The interface's fonts. A face the system lacks draws no text at all on Linux, so the product
// carries its own faces and makes every font from them: "Segoe UI" is DejaVu Sans, "Segoe UI
// Semibold" DejaVu Sans Bold and "Consolas" DejaVu Sans Mono Bold, whatever the machine has
// installed. Every place that names a face goes through here.

#include <juce_graphics/juce_graphics.h>

namespace voskar
{

// The embedded typeface standing for one of the face names above; any other name gets the
// regular face.
juce::Typeface::Ptr interfaceTypeface(const juce::String& faceName);

// A font of that face at the given height.
juce::Font interfaceFont(const juce::String& faceName, float height);

// The interface font: "Segoe UI Semibold" or "Segoe UI", never below 11 high.
juce::Font uiFont(float height, bool semibold = false);

// The semibold interface font at this height with extra letter spacing (a factor of the height),
// for spaced captions.
juce::Font uiFontSpaced(float height, float kerning);

// The width of the text on one line in the font, over its visible glyphs (white space at
// either end does not count).
float textWidth(const juce::Font& font, const juce::String& text);

// The largest `uiFont` from `height` down in steps of 0.5, but not below max(minHeight, 11),
// in which the text fits `maxWidth`; at the lowest step it may still be too wide.
juce::Font fitFont(const juce::String& text, float maxWidth, float height, bool semibold,
                   float minHeight);

// The font with up to `kerning` extra letter spacing: less (down to none) when the spaced text
// would not fit `maxWidth`. Spacing is decoration; the last letters are not.
juce::Font withFittingKerning(const juce::Font& font, const juce::String& text, float maxWidth,
                              float kerning);

// The font narrowed (down to `narrowest` of its width) so that the text fits `maxWidth`: for a
// short label in a fixed box, where a letter cut off would change the word.
juce::Font narrowedToFit(const juce::Font& font, const juce::String& text, float maxWidth,
                         float narrowest = 0.8f);

} // namespace voskar
