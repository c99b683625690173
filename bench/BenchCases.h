#pragma once

// The measured cases, shared by the timed benchmarks and the instruction-count driver: each is
// set up once and then renders one 512-sample block per run() call at 48 kHz.

#include "core/VoskarAudioProcessor.h"
#include "engine/AcidVoice.h"
#include "engine/Contamination.h"
#include "engine/LadderFilter.h"
#include "engine/OversampledSoundPath.h"

#include <juce_dsp/juce_dsp.h>

#include <functional>
#include <vector>

namespace voskar::bench
{

constexpr double rate = 48000.0;
constexpr int block = 512;

// The voice with its oversampled filter and drive (PLASMA, resonance 0.8), without a processor.
class VoiceCase
{
public:
    explicit VoiceCase(int factor)
        : oversampler(1, factor == 4 ? 2 : 1,
                      juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true)
        , osc(block)
        , cutoff(block)
        , gain(block)
        , reso(block, 0.8f)
        , driveStream(block, 0.6f)
        , mix(block, 1.0f)
        , tone(block, 0.0f)
    {
        voice.prepare(rate);
        setOversampledRate(filter, factor * rate);
        drive.prepare(factor * rate);
        drive.setParameters(2, 0.6f, 1.0f, 0.0f, 0.0f);
        oversampler.initProcessing(2048);

        VoiceParams params;
        params.resonance = 0.8f;
        voice.setParameters(params, 0.0);
        float offsets[AcidVoice::modTargetCount] = {};
        voice.setModulationOffsets(offsets);
        voice.pressNote(45, true, false);

        controls.cutoff = cutoff.data();
        controls.resonance = reso.data();
        controls.drive = driveStream.data();
        controls.mix = mix.data();
        controls.tone = tone.data();
        controls.character = 2;
    }

    const float* run() noexcept
    {
        for (int pos = 0; pos < block; pos += AcidVoice::controlPeriod)
            voice.render(osc.data(), cutoff.data(), gain.data(), pos, AcidVoice::controlPeriod);
        processSoundPath(oversampler, osc.data(), block, filter, drive, controls);
        return osc.data();
    }

private:
    AcidVoice voice;
    LadderFilter filter;
    Contamination drive;
    juce::dsp::Oversampling<float> oversampler;
    std::vector<float> osc, cutoff, gain, reso, driveStream, mix, tone;
    SoundPathControls controls;
};

// Sets a parameter by its real value.
inline void setValue(VoskarAudioProcessor& processor, const juce::String& id, float value)
{
    if (auto* parameter = processor.parameters.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// A prepared processor at the quality of the factor, holding a note; `configure` sets further
// parameters before the processor is prepared.
class ProcessBlockCase
{
public:
    explicit ProcessBlockCase(int factor,
                              const std::function<void(VoskarAudioProcessor&)>& configure = {})
        : processor(true)
        , buffer(2, block)
    {
        setValue(processor, "main.quality", factor == 4 ? 1.0f : 0.0f);
        if (configure)
            configure(processor);
        processor.setPlayConfigDetails(0, 2, rate, block);
        processor.prepareToPlay(rate, block);
        midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
        processor.processBlock(buffer, midi);
    }

    ~ProcessBlockCase() { processor.releaseResources(); }

    const float* run()
    {
        midi.clear();
        processor.processBlock(buffer, midi);
        return buffer.getReadPointer(0);
    }

private:
    juce::ScopedJuceInitialiser_GUI framework; // before the processor, which needs it
    VoskarAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

} // namespace voskar::bench
