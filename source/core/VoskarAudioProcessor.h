#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include "core/ParameterPointers.h"
#include "core/Telemetry.h"

#include <array>
#include <atomic>
#include <memory>

namespace voskar
{

// A linear fade of the dry/processed balance when the host toggles bypass.
struct BypassRamp
{
    float current = 0.0f;
    float target = 0.0f;
    int32_t countdown = 0;
    float step = 0.0f;
    int32_t steps = 0;
};

bool isMonoOrStereo(const juce::AudioChannelSet& set);

// The plug-in's audio processor: the one object every deliverable creates, owning everything
// on the audio side. The editor and the other parts of the product read its members directly.
class VoskarAudioProcessor : public juce::AudioProcessor, public juce::Timer
{
public:
    explicit VoskarAudioProcessor(bool isMainInstance);
    ~VoskarAudioProcessor() override;

    // --- framework overrides -------------------------------------------------------------
    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int blockLength) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void timerCallback() override;

    // The latency reported for an oversampling factor: the oversampler's own latency rounded
    // to whole samples, plus the two samples of the filter's processing delay.
    int32_t latencyForFactor(int factor) const;

    // --- members, in the order the rest of the product relies on --------------------------
    std::atomic<bool> stepEntryArmed{false};

    const bool isMainInstance;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;

    ParameterPointers values;

    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 2> oversamplers;
    std::atomic<int32_t> oversamplingFactor{2};
    int32_t appliedQuality = -1;
    juce::AudioBuffer<float> voiceBuffer, cutoffBuffer, gainBuffer;

    std::atomic<int32_t> patternCC{-1};
    std::atomic<int32_t> page{0};
    std::atomic<bool> full{false};

    std::array<juce::RangedAudioParameter*, 120> controllerMap{};
    std::array<int32_t, 4> macroControllers{21, 22, 23, 24};

    juce::AudioBuffer<float> resonanceBuffer, driveBuffer, mixBuffer, toneBuffer, rightBuffer;

    std::atomic<bool> firstRestoreArmed{false};
    std::atomic<bool> firstRestoreDone{false};

    Telemetry telemetry;
    int64_t nextTelemetrySample = 0;
    juce::MidiKeyboardState keyboardState;
    juce::AudioProcessLoadMeasurer loadMeasurer;

    BypassRamp bypassRamp;

private:
    void installDefaultControllerMap();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VoskarAudioProcessor)
};

} // namespace voskar
