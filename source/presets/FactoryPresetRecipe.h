#pragma once

// How a factory preset is written in code: a recipe built from the preset's identity, filled
// by chained setters, then committed into the list, where three patches may still rewrite
// parts of its extra element.

#include "engine/MacroMap.h"
#include "engine/ModShape.h"
#include "engine/PatternBank.h"
#include "presets/Preset.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace voskar
{

// A modulator route: a modulation target (1..20) and its amount.
struct RecipeRoute
{
    int32_t target;
    float amount;
};

// Values are real values in each parameter's own range; whole numbers and switches are stored
// as the equal float. Texts are UTF-8. A call outside the limits its comment gives changes
// nothing.
struct FactoryPresetRecipe
{
    FactoryPresetRecipe(const char* code, const char* name, const char* category,
                        const char* subcategory, const char* description);

    // --- metadata ---------------------------------------------------------------------------
    FactoryPresetRecipe& setDescriptionRu(const char* text);
    FactoryPresetRecipe& setDescriptionEs(const char* text);
    FactoryPresetRecipe& addGenres(std::initializer_list<const char*> genres);
    FactoryPresetRecipe& addCharacter(std::initializer_list<const char*> tags);
    FactoryPresetRecipe& setRange(const char* text);
    FactoryPresetRecipe& setTempo(int bpm);
    // index 0 FLARE .. 3 SWIRL, clamped into that range.
    FactoryPresetRecipe& setMacroHint(int index, const char* text);

    // --- parameters -------------------------------------------------------------------------
    // Replaces the value of an ID already listed in its place, else appends it.
    FactoryPresetRecipe& setValue(const juce::String& id, float value);
    FactoryPresetRecipe& oscillator(int shape, float pulseWidth, int tune, float fine);
    FactoryPresetRecipe& sub(float level, bool octave, bool shape);
    FactoryPresetRecipe& filter(float cutoff, float resonance, float envMod, float decay,
                                float keytrack);
    FactoryPresetRecipe& accent(float amount, float attack);
    FactoryPresetRecipe& slide(float time);
    FactoryPresetRecipe& drive(int character, float drive, float mix, float tone, float lowKeep);
    // slot 0..3: type, on, mix and p1.. from the first six values.
    FactoryPresetRecipe& fxSlot(int slot, int type, float mix, const std::vector<float>& values);
    FactoryPresetRecipe& density(float amount);
    // slot 0..2: its settings, its shape number (the drawn points stay) and up to eight routes.
    FactoryPresetRecipe& modulator(int slot, int shape, float rate,
                                   const std::vector<RecipeRoute>& routes, int mode, int retrig,
                                   bool polarity, bool sync, float phase);
    FactoryPresetRecipe& sequencer(int rate, float swing, float gate, int scale, int root,
                                   int direction);
    // octaves counts from 1 as a musician says it; stored as the choice 0..3.
    FactoryPresetRecipe& arpeggiator(int order, int octaves, int rate, float gate, float swing);
    FactoryPresetRecipe& evolve(int bars, float amount);
    // A code that does not read leaves the preset without one; the age is set either way.
    FactoryPresetRecipe& isotope(const char* code, float age);
    FactoryPresetRecipe& vibrato(float depth, float rate);
    FactoryPresetRecipe& tweaks(float cutoffRange, float bassBoost, float clip, float vcaRelease);
    FactoryPresetRecipe& noise(float level);
    FactoryPresetRecipe& phaseMode();

    // --- shapes, macros, pattern ------------------------------------------------------------
    // The first modulator's shape becomes Drawn, its 40 points resampled from the values
    // (at least one) and held to 0..1.
    FactoryPresetRecipe& drawnShape(const std::vector<float>& values);
    // macro 0..3
    FactoryPresetRecipe& clearMacro(int macro);
    // macro 0..3, slot 0..7
    FactoryPresetRecipe& macroTarget(int macro, int slot, int target, float min, float max,
                                     float curve);
    // Pattern 1 from step text (see writeStepText).
    FactoryPresetRecipe& pattern(const char* text);
    // Pattern 1's six row lengths (pitch, octave, gate, slide, DOSE, vibrato), made polymetric;
    // after pattern, which sets them all to its length.
    FactoryPresetRecipe& rowLengths(int pitch, int octave, int gate, int slide, int dose,
                                    int vibrato);

    Preset preset;
    std::unique_ptr<PatternBankData> bank; // 13 kB: kept off the stack
    ModShape shapes[modulatorSlots];
    MacroMap macros;
    uint64_t isotopeSeed = 0; // 0: no code
};

// Writes the recipe's extra element (PATTERNS, MODSHAPES, MACROMAP and, with a code,
// CHARACTER) into its preset and appends a copy of the preset to list.
void commitFactoryPreset(FactoryPresetRecipe& recipe, std::vector<Preset>& list);

// --- patches of a committed preset ----------------------------------------------------------
// Each gives the preset a rewritten copy of its extra element, so that other copies of the
// record keep theirs, and changes nothing when the element it needs is missing or does not
// decode.

// Rewrites the notes and flags of pattern 1's steps from five lists of tokens split at single
// blanks, each cycling on its own: note names, octaves (-1..2), gates ("." rest, "_" tie,
// anything else a gate), slides ("~") and DOSE ("^"). Every list needs a token.
void setLivingLine(Preset& preset, const char* notes, const char* octaves, const char* gates,
                   const char* slides, const char* doses);

// Sets the step lock on these steps (0..63) of pattern 1.
void setStepLocks(Preset& preset, const std::vector<int>& steps);

// The first modulator becomes a Drawn step shape of exactly 16 values, each held over two or
// three of its 40 points.
void setCustomShape(Preset& preset, const std::vector<float>& values);

// The modulator rate (Hz) at the middle of position n of 16 along the rate knob's skewed
// 0.02..40 travel, whose midpoint is 2.0.
float rateAtStep(int n);

} // namespace voskar
