#pragma once

#include "core/MessageThreadCall.h"
#include "presets/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace voskar
{

// The index that previous (forward false) or next (forward true) loads from `current` in a list
// of `count` presets; -1 for an empty list. From none or the first preset, next goes to index 1
// (index 0 in a list of one) and previous to the last.
int steppedPresetIndex(int current, int count, bool forward);

// The preset list and what loading a preset does to the parameters, the current preset with
// its dirty flag, A/B compare, and the manager's part of the saved state. It knows nothing
// of the processor's other state: the processor reaches in through the four hooks.
class PresetManager : public juce::AudioProcessorValueTreeState::Listener
{
public:
    PresetManager(juce::AudioProcessorValueTreeState& parameters, juce::UndoManager* undoManager);
    ~PresetManager() override;

    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // --- hooks the processor fills; an empty one is skipped ----------------------------------
    std::function<std::unique_ptr<juce::XmlElement>()> getExtraState;
    std::function<void(const juce::XmlElement*)> applyExtraState;
    std::function<void()> beforeLoad;
    // Asked with parameter IDs and with "PATTERNS" while a preset loads: true leaves it alone.
    std::function<bool(const juce::String&)> isKept;

    // --- presets -------------------------------------------------------------------------------
    // One undo step "Load Preset"; false, with nothing changed, for an index outside the list.
    bool loadPreset(int index);
    // Every ranged parameter but main.bypass (and the main. ones unless includeMain) takes its
    // listed value, clamped and snapped, or its default.
    void applyValues(const ParameterValues& values, bool includeMain);
    void setCurrent(int index, const juce::String& name);

    // previousPreset from the first preset and from none loads the last; nextPreset from none
    // and from the first loads index 1; both wrap around (see steppedPresetIndex).
    void previousPreset();
    void nextPreset();
    bool loadInitPreset();
    // A random index among candidates inside the list, not the current one while another
    // remains; the first candidate when none remains, -1 for no candidates.
    int pickRandom(const std::vector<int>& candidates, juce::Random& random) const;

    // Message thread: the list only changes there.
    const std::vector<Preset>& getPresets() const { return presets; }
    int getFactoryCount() const { return factoryCount; }
    // For the host's program list, from any thread but the audio thread.
    int getPresetCount() const;
    juce::String getPresetName(int index) const; // "Init" outside the list
    int getCurrentIndex() const { return currentIndex.load(); }
    juce::String getCurrentName() const;
    bool isDirty() const { return dirty.load(); }
    // True only while loadPreset applies a preset's values and extra element.
    bool isLoadingPreset() const { return loadingPreset; }

    // --- user presets (message thread) ----------------------------------------------------
    // Rebuilds the user part of the list from the user preset folder.
    void rescanUserPresets();
    // The current sound as a user preset; false for an empty name or a failed write.
    bool saveUserPreset(const juce::String& name, const juce::String& subfolder);
    bool exportPreset(int index, const juce::File& target);
    // Copies preset files into the user folder (or its subfolder) under free names; returns
    // how many were copied.
    int importPresets(const juce::Array<juce::File>& files, const juce::String& subfolder);

    // --- search -------------------------------------------------------------------------------
    // Genres (true) or character tags used by at least three presets, most used first.
    juce::StringArray getFilterChoices(bool genres) const;
    // The user presets' categories in list order.
    juce::StringArray getUserCategories() const;

    // --- A/B compare -----------------------------------------------------------------------
    int getCompareSide() const { return compareSide.load(); }
    ParameterValues captureSoundValues() const;
    void toggleCompare();
    void copyToOtherSide();

    // --- the manager's part of the saved state ---------------------------------------------
    std::unique_ptr<juce::XmlElement> createStateXml() const;
    bool restoreState(const juce::XmlElement& element);

private:
    // The parameter tree records value changes into the undo manager from a timer, up to half
    // a second late and into whatever transaction is open by then; this records them now.
    void flushToUndoManager();

    juce::AudioProcessorValueTreeState& parameters;
    juce::UndoManager* undoManager;
    // The load's undo step, started on the message thread: a host may change the program on a
    // thread of its own while the message thread edits the undo history (MUTATE, knob turns).
    MessageThreadCall loadStep{[this] {
        if (undoManager != nullptr)
            undoManager->beginNewTransaction("Load Preset");
    }};
    std::vector<juce::RangedAudioParameter*> rangedParameters; // in the processor's order
    std::vector<Preset> presets;
    int factoryCount = 0;

    // A host may save the state, read program names or change the program on its own thread
    // while the user switches sides or the user presets are rescanned. Never the audio thread.
    mutable juce::CriticalSection listLock;
    std::array<ParameterValues, 2> compareValues;
    std::atomic<int> compareSide{0};

    mutable juce::CriticalSection nameLock;
    juce::String currentName{"Init"};
    std::atomic<int> currentIndex{-1};
    std::atomic<bool> dirty{false};
    std::atomic<bool> applying{false};
    bool loadingPreset = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetManager)
};

} // namespace voskar
