// Between the block frame and the voice: what the voice is told and when. The time-ordered
// events, the knob locks sequencer steps carry, and the per-block hand-over of the sound
// parameters, held back while a preset's sound waits for the bar line. Audio thread only.

#include "core/VoskarAudioProcessor.h"
#include "engine/ChunkControls.h"
#include "engine/MacroEvaluation.h"
#include "engine/ModulatorSettings.h"

namespace voskar
{

namespace
{

// A lock value v in 1..255 stands for the normalised position (v - 1) / 254; 0 is no lock.
float knobLockValue(const juce::RangedAudioParameter* parameter, uint8_t v, float fallback)
{
    // The zero test keeps v - 1 from falling below the range. A lock of 1 gives the parameter's
    // lowest position, 128 gives 127 / 254 = 0.5 and 255 its highest.
    if (v == 0 || parameter == nullptr)
        return fallback;
    return parameter->convertFrom0to1(static_cast<float>(v - 1) / 254.0f);
}

} // namespace

void VoskarAudioProcessor::pushVoiceEvent(const SequencerEvent& event, int64_t time)
{
    voiceEvents.push(event, time);
}

// The marker is tested first, so it is never taken for a note or for the release of all notes that
// the other negative note numbers mean.
void VoskarAudioProcessor::applyVoiceEvent(const SequencerEvent& e)
{
    if (e.note == soundChangeMarkerNote)
    {
        // The flag must drop before the call below: updateVoiceSettings returns early with the old
        // sound while it is set.
        soundChangePending.exchange(false);
        soundChangeMarkerQueued = false;
        updateVoiceSettings(songTime);
        return;
    }
    if (e.note < 0)
    {
        voice.releaseAllNotes();
        return;
    }
    if (!e.noteOn)
    {
        voice.releaseNote(e.note);
        return;
    }

    if (e.knobValue != lastKnobValues)
    {
        // Locks belong to sequencer steps. A note-on without a step fills them with 0, which hands
        // the sound back to the knobs.
        if (e.step >= 0)
            lastKnobValues = e.knobValue;
        else
            lastKnobValues.fill(0);
        // Comes before the note is started, so its attack already has the locked cutoff, envelope
        // and accent.
        applyKnobLocks();
    }
    // The count is read before the note is pressed, so it covers only notes that were already
    // down.
    modulators.restartForNote(voice.heldNoteCount() > 0, e.dose);
    if (e.step >= 0)
        modulators.restartForStep(e.step == 0);

    // A slide into the note that is already sounding carries on: the sequencer sends no
    // note-off in between, and a fresh attack here would turn the slide into a retrigger.
    if (e.slide && voice.newestHeldNote() == e.note)
    {
        voice.noteOn(e.note, e.dose, e.vibrato, true);
        return;
    }
    voice.pressNote(e.note, e.dose, e.vibrato);
}

// Lays the step's locks over the unlocked values in latestVoiceParams. It starts from what the
// voice now holds and sets each lockable field one way or the other, so a lock that has ended
// falls back to the knob's value and the remaining fields stay as they are.
void VoskarAudioProcessor::applyKnobLocks()
{
    auto applied = voice.parameters();
    const auto& latest = latestVoiceParams;
    // Both tests are needed: slot 0 has no parameter and so never counts as locked.
    const auto locked = [this](size_t k) {
        return lastKnobValues[k] != 0 && knobLockParameters[k] != nullptr;
    };
    const auto lockValue = [this](size_t k) {
        return knobLockValue(knobLockParameters[k], lastKnobValues[k], 0.0f);
    };

    // The factors must match those in updateVoiceSettings, or a lock would land on another value
    // than the knob does: a decay of 300 becomes 0.3 on both paths.
    applied.cutoff = locked(1) ? lockValue(1) : latest.cutoff;
    applied.envMod = locked(3) ? lockValue(3) * 0.01f : latest.envMod;
    applied.decay = locked(4) ? lockValue(4) * 0.001f : latest.decay;
    applied.accent = locked(5) ? lockValue(5) * 0.01f : latest.accent;
    // Here -1 stands for no lock. renderVoiceSpan reads this member too, because it fills the
    // resonance stream itself.
    lockedResonance = locked(2) ? lockValue(2) * 0.01f : -1.0f;
    applied.resonance = lockedResonance >= 0.0f ? lockedResonance : latest.resonance;
    voice.replaceParameters(applied); // only the per-block hand-over restarts the drift clock
}

// Hands the voice the parameters' current values or, while a preset's sound waits, the last ones
// taken. latestVoiceParams holds the values without locks, so applyKnobLocks must follow each
// setParameters call to put the locks back on top.
void VoskarAudioProcessor::updateVoiceSettings(double time)
{
    if (soundChangePending.load())
    {
        // The voice keeps the sound it had before the preset load until the bar line.
        latestVoiceParams.bend = bendSemitones;
        voice.setParameters(latestVoiceParams, time);
        applyKnobLocks();
        return;
    }

    // Written through a reference, so the values outlive this call as the sound to hold during a
    // later wait. Percentages become fractions and milliseconds become seconds: a resonance of 40
    // gives 0.4, a slide time of 60 gives 0.06.
    auto& p = latestVoiceParams;
    const auto& v = values;
    p.wave = choiceIndex(v.oscShape) == 1 ? 1 : 0;
    p.pulseWidth = valueOr(v.oscPw, 50.0f) * 0.01f;
    p.tune = valueOr(v.oscTune, 0.0f);
    p.fine = valueOr(v.oscFine, 0.0f);
    p.referencePitch = valueOr(v.masterTune, 440.0f);
    p.phaseReset = isOn(v.oscPhaseMode);
    p.subOctaves = choiceIndex(v.subOctave) == 1 ? 2 : 1;
    p.subShape = choiceIndex(v.subShape) == 1 ? 3 : 2;
    p.subLevel = valueOr(v.subLevel, 0.0f) * 0.01f;
    p.noiseLevel = valueOr(v.noiseLevel, 0.0f) * 0.01f;
    p.cutoff = valueOr(v.fltCutoff, 800.0f);
    p.keyTrack = valueOr(v.fltKeytrack, 0.0f) * 0.01f;
    p.envMod = valueOr(v.envMod, 50.0f) * 0.01f;
    p.decay = valueOr(v.envDecay, 300.0f) * 0.001f;
    p.cutoffRange = valueOr(v.twCutoffRange, 50.0f) * 0.01f;
    p.accent = valueOr(v.accAmount, 50.0f) * 0.01f;
    p.accentAttack = valueOr(v.accAttack, 3.0f) * 0.001f;
    p.slideTime = valueOr(v.slideTime, 60.0f) * 0.001f;
    p.vibratoRate = valueOr(v.vibRate, 5.0f);
    p.vibratoDepth = valueOr(v.vibDepth, 30.0f);
    p.vibratoAlways = isOn(v.seqVibrato);
    p.clip = valueOr(v.twClip, 0.0f) * 0.01f;
    p.vcaRelease = valueOr(v.twVcaRelease, 8.0f) * 0.001f;
    p.hazard = isOn(v.oscSquare);
    p.accentSnap = valueOr(v.accSnap, 0.0f) * 0.01f;
    p.accentLevel = valueOr(v.accLevel, 100.0f) * 0.01f;
    p.accentBuild = valueOr(v.accBuild, 0.0f) * 0.01f;
    p.resonance = valueOr(v.fltReso, 40.0f) * 0.01f;
    p.bend = bendSemitones;
    p.isotopeSeed = isotopeCode.load();
    p.exposure = valueOr(v.chrAge, 0.0f) * 0.01f;

    voice.setParameters(p, time);
    resonanceView = valueOr(v.fltReso, 40.0f) * 0.01f;
    bassBoostView = valueOr(v.twBassBoost, 0.0f) * 0.01f;
    peakMode = choiceIndex(v.fltPeak);
    applyKnobLocks();
    volumeDb = valueOr(v.outVolume, -6.0f);
    drive.setParameters(choiceIndex(v.drvCharacter), valueOr(v.drvDrive, 0.0f) * 0.01f,
                        valueOr(v.drvMix, 100.0f) * 0.01f, valueOr(v.drvTone, 0.0f) * 0.01f,
                        valueOr(v.drvLowKeep, 0.0f));
}

void VoskarAudioProcessor::refreshModulation()
{
    for (size_t m = 0; m < macroValues.size(); ++m)
        macroValues[m] = valueOr(values.macro[m], 0.0f) * 0.01f;

    for (size_t s = 0; s < static_cast<size_t>(numModulators); ++s)
    {
        const auto& p = values.modulators[s];
        ModulatorRawValues raw;
        raw.mode = valueOr(p.mode, 0.0f);
        raw.rate = valueOr(p.rate, 2.0f);
        raw.sync = valueOr(p.sync, 0.0f);
        raw.polarity = valueOr(p.polarity, 1.0f);
        raw.retrig = valueOr(p.retrig, 0.0f);
        raw.phase = valueOr(p.phase, 0.0f);
        raw.morph = valueOr(values.modMorph[s], 0.0f);
        for (size_t r = 0; r < static_cast<size_t>(numModRoutes); ++r)
        {
            raw.target[r] = valueOr(p.target[r], 0.0f);
            raw.amount[r] = valueOr(p.amount[r], 0.0f);
        }
        const double rateNormalised =
            modRateParameters[s] != nullptr ? modRateParameters[s]->convertTo0to1(raw.rate) : 0.0;
        modulators.modulators[s].settings = makeModulatorSettings(raw, rateNormalised);
        modulators.modulators[s].followSettings();
    }
    // The map and the knobs stay for the whole block, so the chunks only add what they give.
    macroEvaluator.follow(audioMacroMap, macroValues);
}

// Fills seven streams for the span: the voice writes oscillator, cutoff and gain, and the other
// four hold one value per chunk. Positions index the buffers directly, so start + count must not
// exceed the 2048 samples prepareToPlay gives them.
void VoskarAudioProcessor::renderVoiceSpan(int start, int count)
{
    float* osc = voiceBuffer.getWritePointer(0);
    float* cutoff = cutoffBuffer.getWritePointer(0);
    float* gain = gainBuffer.getWritePointer(0);
    float* resonance = resonanceBuffer.getWritePointer(0);
    float* driveStream = driveBuffer.getWritePointer(0);
    float* mix = mixBuffer.getWritePointer(0);
    float* tone = toneBuffer.getWritePointer(0);

    const float baseResonance =
        lockedResonance >= 0.0f ? lockedResonance : valueOr(values.fltReso, 40.0f) * 0.01f;
    const float driveKnob = valueOr(values.drvDrive, 0.0f) * 0.01f;
    const float mixKnob = valueOr(values.drvMix, 100.0f) * 0.01f;
    const float toneKnob = valueOr(values.drvTone, 0.0f) * 0.01f;

    // Control chunks end at multiples of 16 of the running sample time, so the control rate
    // does not depend on where the host cuts its blocks.
    int position = start;
    const int end = start + count;
    while (position < end)
    {
        const int64_t absolute = sampleCounter + renderOffset + position;
        // The result is 1 to 16, never 0, so the loop always moves on. At sample 37 the remainder
        // is 5 and the chunk takes at most 11 samples, up to 48.
        const int untilBoundary = 16 - static_cast<int>(absolute % 16);
        const int length = std::min(end - position, untilBoundary);

        // Zeroed for each chunk, because the macros and the mod wheel add to what is already
        // there.
        std::array<float, 21> offsets{};
        // timeInfo.beat belongs to the start of the block, so the way into the block is added: 240
        // samples at 24000 per beat make 0.01. A negative beat is passed on as -1, meaning none.
        const double beat = timeInfo.beat >= 0.0
                                ? timeInfo.beat + static_cast<double>(renderOffset + position) /
                                                      timeInfo.samplesPerBeat
                                : -1.0;
        modulators.advance(length, beat, timeInfo.tempo, offsets.data());
        macroEvaluator.addKeptTo(offsets.data());
        offsets[20] += 0.5f * modWheel;
        modOffsets = offsets;
        voice.setModulationOffsets(modOffsets.data());
        voice.render(osc, cutoff, gain, position, length);

        const auto controls =
            chunkControls(baseResonance, driveKnob, mixKnob, toneKnob, modOffsets.data(),
                          latestVoiceParams.isotopeSeed, latestVoiceParams.exposure);
        std::fill(resonance + position, resonance + position + length, controls.resonance);
        std::fill(driveStream + position, driveStream + position + length, controls.drive);
        std::fill(mix + position, mix + position + length, controls.mix);
        std::fill(tone + position, tone + position + length, controls.tone);
        position += length;
    }
}

} // namespace voskar
