/*
 * Holds the main view's texts and parameter ids as constant tables that the code building the view
 * can loop over. Each table is a function-local static, built on the first call and returned by
 * reference, so references to it stay valid while the program runs. tableTextsForTranslation
 * gathers the translatable texts from the same tables, so a new row is picked up without a second
 * list. pageDigitKey and sectionTitles are tied by number to the layout code, so their order must
 * not be changed alone.
 */
#include "ui/editor/EditorTexts.h"

#include "ui/editor/AboutBuildSettings.h"

namespace voskar
{

// The ids are the keys by which the layout looks up controls; a changed id here leaves its control
// unplaced. Rows with an empty caption are the chip rows, and the last field is set just for
// tuning and tone, whose ranges have two sides.
const std::vector<EditorKnob>& editorKnobTable()
{
    using G = EditorKnob;
    static const std::vector<EditorKnob> table{
        {G::mainKnobs, "snd.flt.cutoff", "ACIDITY",
         "ACIDITY - filter cutoff: how bright the bass is."},
        {G::mainKnobs, "snd.flt.reso", "TOXICITY",
         "TOXICITY - filter resonance: the squelch around the cutoff."},
        {G::mainKnobs, "snd.env.decay", "HALF-LIFE",
         "HALF-LIFE - envelope decay: how long the filter sweep of a note lasts."},
        {G::mainKnobs, "snd.env.mod", "REACTION RATE",
         "REACTION RATE - envelope modulation: how far each note opens the filter."},
        {G::mainKnobs, "snd.acc.amount", "DOSE",
         "DOSE - accent: how much louder and brighter accented steps and notes are."},
        {G::furtherKnobs, "snd.osc.tune", "STABILITY", "STABILITY - tuning in semitones.", true},
        {G::furtherKnobs, "snd.osc.pw", "PULSE WIDTH", "Width of the pulse wave (with Pulse)"},
        {G::furtherKnobs, "snd.sub.octave", "", "SUB REACTOR - one or two octaves below the note."},
        {G::furtherKnobs, "snd.sub.shape", "", "SUB REACTOR - waveform of the sub oscillator."},
        {G::furtherKnobs, "snd.sub.level", "LEVEL", "SUB REACTOR - level of the sub oscillator."},
        {G::furtherKnobs, "snd.slide.time", "TIME",
         "Slide time: how long the pitch takes to glide to the next note"},
        {G::furtherKnobs, "snd.vib.depth", "VIBRATO", "VIBRATO - depth of the vibrato"},
        {G::furtherKnobs, "snd.vib.rate", "RATE", "VIBRATO - speed of the vibrato"},
        {G::furtherKnobs, "snd.drv.drive", "DRIVE",
         "CONTAMINATION - how hard the voice is driven."},
        {G::furtherKnobs, "snd.drv.tone", "TONE",
         "CONTAMINATION - tilts the spectrum after the distortion: darker to the left, brighter to "
         "the right.",
         true},
        {G::furtherKnobs, "snd.drv.mix", "MIX",
         "CONTAMINATION - blend of the clean and the distorted voice."},
        {G::furtherKnobs, "snd.drv.lowKeep", "LOW KEEP",
         "CONTAMINATION - the lows below this frequency pass around the distortion. 0 Hz is off."},
        {G::furtherKnobs, "snd.macro1", "FLARE", "FLARE - macro for the filter."},
        {G::furtherKnobs, "snd.macro2", "BURN", "BURN - macro for the character of the sound."},
        {G::furtherKnobs, "snd.macro3", "LINGER", "LINGER - macro for note length."},
        {G::furtherKnobs, "snd.macro4", "SWIRL", "SWIRL - macro for movement."},
    };
    return table;
}

// The order here is the table's only ordering, so keep related buttons next to each other. Each
// tooltip also explains the latch gesture, because the captions leave no room for it.
const std::vector<EditorHoldButton>& holdButtonTable()
{
    static const std::vector<EditorHoldButton> table{
        {"main.perf.dose", "ALL DOSE",
         "While held: every note plays with DOSE. Right click or Shift + click: stays on"},
        {"main.perf.slide", "ALL SLIDE",
         "While held: every note slides into the next. Right click or Shift + click: stays on"},
        {"main.perf.rest", "REST",
         "While held: silence, the pattern runs on underneath. Right click or Shift + click: stays "
         "on"},
        {"main.perf.octUp", "OCT +",
         "While held: one octave up. Right click or Shift + click: stays on"},
        {"main.perf.octDown", "OCT -",
         "While held: one octave down. Right click or Shift + click: stays on"},
        {"main.perf.loop", "LOOP",
         "While held: the beat that was playing repeats; let go and the line goes on where it "
         "would be. "
         "Right click or Shift + click: stays on"},
        {"main.perf.stutter", "STUTTER",
         "While held: the step that was playing repeats. Right click or Shift + click: stays on"},
        {"main.perf.half", "HALF",
         "While held: the line plays at half speed over the same tempo. Right click or Shift + "
         "click: stays on"},
    };
    return table;
}

const std::vector<EditorHoldButton>& sequencerToggleTable()
{
    static const std::vector<EditorHoldButton> table{
        {"seq.on", "SEQ ON", "Sequencer on or off. With it off, MIDI notes play the voice"},
        {"seq.hold", "HOLD",
         "Hold: the pattern or the arpeggio goes on after you let go of the keys, until you press "
         "Hold again"},
    };
    return table;
}

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this source.
const char* const waveChipsTooltip = "Waveform of the oscillator: saw, pulse, or HAZARD - a square "
                                     "with sloped tops whose width follows the note";
const char* const playModeChipsTooltip =
    "Seq plays the pattern; Arp plays the keys you hold in turn; Ext plays your MIDI notes";

juce::StringArray tableTextsForTranslation()
{
    // Starts from a copy, so the shared title list is not extended.
    juce::StringArray texts(sectionTitles());
    texts.addArray({waveChipsTooltip, playModeChipsTooltip});
    // Knobs contribute their tooltips only, while the buttons below contribute captions as well.
    for (const auto& knob : editorKnobTable())
        texts.add(knob.tooltip);
    // Loops over pointers because a braced list of the vectors themselves would copy them.
    for (const auto* table : {&holdButtonTable(), &sequencerToggleTable()})
        for (const auto& button : *table)
        {
            texts.add(button.caption);
            texts.add(button.tooltip);
        }
    texts.addArray({"Off", "On"}); // the chips of an on/off parameter
    texts.add("Close");            // the overlays' close button (an icon button's name)
    // Decoded as UTF-8, since juce::String's plain constructor expects ASCII.
    for (const auto* aboutText :
         {buildAboutSettings.subtitle, buildAboutSettings.tagline, buildAboutSettings.notice})
        texts.add(juce::String::fromUTF8(aboutText));
    return texts;
}

// Indexed by page: page 2 opens with 1, page 6 with 4 and page 1 with 6. Page 0 and numbers
// outside 0 to 6 give 0. The tab order 2, 3, 4, 6, 5, 1 in layoutBottomArea reads as 1 to 6
// through this table, so change both together.
int pageDigitKey(int page)
{
    static const int keys[] = {0, 6, 1, 2, 3, 5, 4};
    return page >= 0 && page < 7 ? keys[page] : 0;
}

// layoutSections takes entry 5 from here and writes the other titles out itself, so a renamed
// section must be changed in both places. The middle dot is given as UTF-8 bytes.
const juce::StringArray& sectionTitles()
{
    static const juce::StringArray titles{
        "FILTER",        "REACTOR",     "ENVELOPE",
        "OSCILLATOR",    "SUB REACTOR", juce::String::fromUTF8("SLIDE \xc2\xb7 VIBRATO"),
        "CONTAMINATION", "MACROS",      "OUTPUT"};
    return titles;
}

} // namespace voskar
