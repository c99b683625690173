#pragma once

// The processor's own undo records: each holds the two states it switches between and writes
// them through the processor's direct paths. Only the processor's implementation (and its
// MUTATE service) creates them; the undo manager owns them once performed.

#include "engine/MacroMap.h"
#include "engine/ModShape.h"
#include "engine/PatternBank.h"

#include <juce_data_structures/juce_data_structures.h>

namespace voskar
{

class VoskarAudioProcessor;

// One modulator shape.
class ShapeEdit : public juce::UndoableAction
{
public:
    ShapeEdit(VoskarAudioProcessor& processor, int slot, const ModShape& before,
              const ModShape& after);
    ~ShapeEdit() override;
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 10; }

private:
    VoskarAudioProcessor* processor;
    int slot;
    ModShape before, after;
};

// The macro map. A series performed within one transaction (a drag) merges into one record
// that returns to the map from before the series.
class MacroMapEdit : public juce::UndoableAction
{
public:
    MacroMapEdit(VoskarAudioProcessor& processor, const MacroMap& before, const MacroMap& after);
    ~MacroMapEdit() override;
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 32; }
    juce::UndoableAction* createCoalescedAction(juce::UndoableAction* next) override;

private:
    VoskarAudioProcessor* processor;
    MacroMap before, after;
};

// The pattern bank, published at once when performed.
class PatternEdit : public juce::UndoableAction
{
public:
    PatternEdit(VoskarAudioProcessor& processor, const PatternBankData& before,
                const PatternBankData& after);
    ~PatternEdit() override;
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 13000; }

private:
    VoskarAudioProcessor* processor;
    PatternBankData before, after;
};

// A pattern bank the audio thread has already switched to (a MUTATE result swapped in at a
// bar line): the first perform only records it; undo and redo publish like a PatternEdit.
class AppliedEdit : public PatternEdit
{
public:
    using PatternEdit::PatternEdit;
    ~AppliedEdit() override;
    bool perform() override;

private:
    bool firstPerformPending = true;
};

} // namespace voskar
