#pragma once

// The main view's controls as tables: parameter, caption (English, never translated) and
// tooltip (English, translated when the control is built).

#include <juce_core/juce_core.h>

#include <vector>

namespace voskar
{

struct EditorKnob
{
    enum Group
    {
        mainKnobs,    // the five large knobs of FILTER and ENVELOPE
        furtherKnobs, // the knobs and chip rows of the middle row; an empty caption is a chip row
    };
    Group group;
    const char* id;
    juce::String caption;
    juce::String tooltip;
    bool bipolar = false;
};

const std::vector<EditorKnob>& editorKnobTable();

struct EditorHoldButton
{
    const char* id;
    juce::String caption;
    juce::String tooltip;
};

const std::vector<EditorHoldButton>& holdButtonTable();

// The sequencer strip's on/off buttons, left and right of the play-mode chips.
const std::vector<EditorHoldButton>& sequencerToggleTable();

// The tooltips of the oscillator's WAVE chips and the sequencer's play-mode chips.
extern const char* const waveChipsTooltip;
extern const char* const playModeChipsTooltip;

// Every text of these tables that is translated when the view is built, and the section titles.
juce::StringArray tableTextsForTranslation();

// The digit key that opens a page (1..6), 0 for the keys view.
int pageDigitKey(int page);

// The titles of the main view's sections, as the canvas paints them.
const juce::StringArray& sectionTitles();

} // namespace voskar
