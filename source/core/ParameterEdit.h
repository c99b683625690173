#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace voskar
{

// Several parameter values changed as one undo step (an effect type with its defaults, a
// modulation target with its amount). Build it empty, add changes, and hand it to the undo
// manager only when it holds one.
class ParameterEdit : public juce::UndoableAction
{
public:
    explicit ParameterEdit(juce::AudioProcessorValueTreeState& tree);
    ~ParameterEdit() override;

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 10; }

    // Adds {parameter, its current value, newValue} (normalised) unless the parameter is null
    // or already within 1e-6 of newValue. Nothing is set until the edit is performed.
    void addChange(juce::RangedAudioParameter* parameter, float newValue);
    bool hasChanges() const { return !changes.empty(); }
    size_t changeCount() const { return changes.size(); }

private:
    struct Change
    {
        juce::RangedAudioParameter* parameter;
        float before, after;
    };

    void apply(bool after);

    juce::AudioProcessorValueTreeState& tree;
    std::vector<Change> changes;
};

// Performs the edit as one undo step with this name; the undo manager then owns it. An edit
// without changes is dropped and leaves no step. Returns whether a step was made.
bool commitParameterEdit(juce::UndoManager& undoManager, const juce::String& name,
                         std::unique_ptr<ParameterEdit> edit);

} // namespace voskar
