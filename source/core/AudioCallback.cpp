// The audio callback: one block of the instrument, in a fixed order of steps. Audio thread
// only; it never waits, allocates or reports.

#include "core/OutputFinish.h"
#include "core/VoskarAudioProcessor.h"
#include "engine/BarLine.h"
#include "engine/IsotopeDeviations.h"
#include "engine/OversampledSoundPath.h"
#include "engine/SoundPathControls.h"
#include "engine/StepScheduler.h"

namespace voskar
{

namespace
{

constexpr int renderChunk = 2048;

struct BlockTransport
{
    double tempo = 120.0;
    bool hasHostPpq = false;
    double hostPpq = 0.0;
    bool hostPlaying = false;
    bool ownTransport = false;
    bool playing = false;
    bool justStarted = false;
    bool justStopped = false;
};

} // namespace

void VoskarAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // 1. Denormals flushed for the whole call; the start time for the load measurement.
    juce::ScopedNoDenormals noDenormals;
    const double startMs = juce::Time::getMillisecondCounterHiRes();

    // 2.-3. The live bank is read once; a bank swapped in at a bar line takes over from there.
    const PatternBankData* bank = patternBank.beginBlock();
    const int n = buffer.getNumSamples();
    const int channels =
        std::max(1, std::min(buffer.getNumChannels(), std::min(getTotalNumOutputChannels(), 2)));
    const double sr = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    buffer.clear();
    midiActivity = 0.0f;

    // 4. An unprepared processor stays silent and leaves the MIDI as it came.
    const int factor = oversamplingFactor.load();
    const auto& oversampler = factor >= 4 ? oversamplers[1] : oversamplers[0];
    if (oversampler == nullptr || n <= 0 || buffer.getNumChannels() == 0)
    {
        patternBank.inBlock = false;
        return;
    }

    // 5. The filter and drive follow a changed oversampling factor.
    if (std::abs(filter.oversampledRate - factor * sr) > 1.0)
    {
        setOversampledRate(filter, factor * sr);
        drive.prepare(factor * sr);
    }

    // 6. Transport: the host's play head, or the standalone program's own transport. A host
    // figure that is not finite counts as not given (the tempo stays 120).
    BlockTransport t;
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            if (const auto bpm = position->getBpm(); bpm && std::isfinite(*bpm))
                t.tempo = *bpm;
            if (const auto ppq = position->getPpqPosition(); ppq && std::isfinite(*ppq))
            {
                t.hasHostPpq = true;
                t.hostPpq = *ppq;
            }
            t.hostPlaying = position->getIsPlaying();
        }
    t.ownTransport = hasOwnTransport() && !t.hasHostPpq;
    if (t.ownTransport)
    {
        t.tempo = transportTempo.load();
        t.playing = transportPlaying.load();
        t.justStarted = t.playing && !transportWasPlaying;
        t.justStopped = !t.playing && transportWasPlaying;
    }

    // 7. A started transport counts from here, or from the running MIDI clock.
    if (t.justStarted)
    {
        transportOrigin = sampleCounter;
        if (clockRunning && clockActive.load() && lastClockSample >= 0)
            transportOrigin =
                lastClockSample - static_cast<int64_t>(juce::roundToInt(
                                      static_cast<double>(std::max<int64_t>(clockTicks - 1, 0)) /
                                      24.0 * sr * 60.0 / transportTempo.load()));
    }

    // 8. Half a second without a tick: the clock is gone.
    if (clockActive.load() && lastClockSample >= 0 &&
        sampleCounter - lastClockSample > static_cast<int64_t>(sr * 0.5))
    {
        clockActive = false;
        clockInterval = 0.0;
        lastClockSample = -1;
    }

    // 9.
    const double tempo = t.tempo < 20.0 ? 20.0 : std::min(t.tempo, 400.0);
    currentTempo = tempo;
    const double spb = sr * 60.0 / tempo;

    // 10.-11. Requests from the message thread.
    if (positionResetRequest.exchange(false))
    {
        sampleCounter = 0;
        sequenceOrigin = 0;
        transportOrigin = 0;
        voiceEvents.clear();
        nextTelemetrySample = 0;
    }
    if (panicRequest.exchange(false))
    {
        voice.silence();
        voiceEvents.clear();
        clearSoundingNotes(sequencerState);
        ++panicCount;
    }

    // 12.-13. The interface's MIDI (wheels and keys, forwarded without a lock) joins the
    // block's, then every message is handled in order.
    passHostNotesToKeyboard(midi);
    drainUiMidiQueue(midi);
    for (const auto metadata : midi)
        handleMidiMessage(metadata.getMessage(), juce::jlimit(0, n - 1, metadata.samplePosition));

    // 14.-15.
    bendSemitones = valueOr(values.pbRange, 2.0f) * bend;
    const bool trigger = isOn(values.mutTrigger);
    if (trigger && !mutateTriggerWasOn)
        ++mutateTriggerCount;
    mutateTriggerWasOn = trigger;

    // 16. Sequencer switches and the hold latch.
    const int mode = choiceIndex(values.seqMode);
    const bool seqActive = mode != 2 && isOn(values.seqOn);
    const bool hostSync = choiceIndex(values.seqSync) == 0 && t.hasHostPpq;
    const bool hold = isOn(values.seqHold);
    if (!hold && holdWasOn)
    {
        latchedNotes = pressedNotes;
        if (latchedNotes.empty())
            keyTranspose = 0;
    }
    holdWasOn = hold;
    const HeldNotes& arpList = hold ? latchedNotes : pressedNotes;

    // 17. Run conditions.
    const bool stopped = hostSync ? !t.hostPlaying : (t.ownTransport && !t.playing);
    const bool freeRunning = seqActive && stopped && !arpList.empty();
    const bool restartRequest =
        seqActive && restartOffset >= 0 && (stopped || (!hostSync && !t.ownTransport));
    const bool arpeggiate = mode == 1;
    const bool hostBeatNow = hostSync && t.hostPlaying;
    sequencerEvents.clear();
    // What the sequencer holds before this block's events; a reset from elsewhere (prepare,
    // a restore) may have dropped the note the MIDI output still holds.
    const int soundingAtStart = sequencerState.soundingNote;

    // 18.-19. The sequencer's events for the block. A note the sequencer ends by restarting or
    // switching off also ends at the MIDI output, so an external synth is not left hanging.
    int endedNote = -1;
    const auto endSoundingNote = [&] {
        if (sequencerState.soundingNote < 0)
            return;
        SequencerEvent noteOff;
        noteOff.note = endedNote = sequencerState.soundingNote;
        pushVoiceEvent(noteOff, sampleCounter);
    };
    if (seqActive)
    {
        const bool restart = !wasSequencing || (hostSync && t.hostPlaying != hostWasPlaying) ||
                             (t.ownTransport && t.playing != transportWasPlaying) ||
                             restartRequest || freeRunning != wasFreeRunning;
        if (restart)
        {
            endSoundingNote();
            resetSequencerState(sequencerState);
            sequenceOrigin = t.ownTransport && t.playing ? transportOrigin
                             : restartRequest            ? sampleCounter + restartOffset
                                                         : sampleCounter;
        }

        const auto settings = currentSequencerSettings();
        const bool running = stopped ? freeRunning : !(arpeggiate && arpList.empty());
        const double beatStart =
            hostBeatNow ? t.hostPpq : static_cast<double>(sampleCounter - sequenceOrigin) / spb;
        const double beatEnd = beatStart + n / spb;
        sequencerRunning.exchange(running);
        resolveStepEntries(running ? &sequencerState : nullptr, bank, &settings, beatStart, spb);

        const double nextBar = nextBarBeat(beatStart, settings.barBeats);
        const SequencerBlock window{beatStart, beatEnd, spb, n};
        // Only the host's position restarts the line when it moves back; the own count moves
        // back only by tempo changes and the MIDI clock's corrections, which must not.
        if (!hostBeatNow)
            sequencerState.windowEndBeat = noWindowEnd;
        if (running && patternBank.hasPending() &&
            bankSwapDue(nextBar, beatEnd, settings.barBeats, patternBank.state.load(),
                        choiceIndex(values.mutEvolveBars, 2)))
        {
            bank = &scheduleStepsAcrossBarLine(sequencerState, *bank, settings, window, nextBar,
                                               sequencerEvents, &arpList, [this] {
                                                   const auto* swapped = patternBank.swapPending();
                                                   if (swapped != nullptr)
                                                       ++evolveSwapCount;
                                                   return swapped;
                                               });
        }
        else
        {
            scheduleSteps(sequencerState, *bank, settings, beatStart, beatEnd, spb, n, running,
                          sequencerEvents, &arpList);
        }

        // A preset's sound waits for the bar line while the sequencer plays.
        if (soundChangePending.load())
        {
            if (!running)
                soundChangePending = false;
            else if (beatEnd > nextBar && !soundChangeMarkerQueued)
            {
                SequencerEvent marker;
                marker.note = soundChangeMarkerNote;
                // Marked as queued only when it found room, so a full list retries next block.
                soundChangeMarkerQueued = voiceEvents.push(
                    marker, sampleCounter + std::min(barLineSample(window, nextBar), n - 1));
            }
        }

        // Events at one offset share the ISOTOPE onset delay of the DOSE or slide note-on there.
        const double age = valueOr(values.chrAge, 0.0f) * 0.01;
        const uint64_t code = isotopeCode.load();
        for (int32_t i = 0; i < sequencerEvents.count; ++i)
        {
            const auto& e = sequencerEvents.events[static_cast<std::size_t>(i)];
            int64_t delay = 0;
            if (age > 0.0)
                for (int32_t j = sequencerEvents.count - 1; j >= 0; --j)
                {
                    const auto& on = sequencerEvents.events[static_cast<std::size_t>(j)];
                    if (on.sampleOffset == e.sampleOffset && on.noteOn && (on.dose || on.slide))
                    {
                        delay = juce::roundToInt(
                            isotopeNoteOffsets(code, age, on.note, true).onsetDelay * sr);
                        break;
                    }
                }
            pushVoiceEvent(e, sampleCounter + e.sampleOffset + delay);
        }
    }
    else
    {
        sequencerRunning.exchange(false);
        soundChangePending = false;
        resolveStepEntries(nullptr, nullptr, nullptr, 0.0, spb);
        if (wasSequencing)
        {
            endSoundingNote();
            clearSoundingNotes(sequencerState);
        }
    }

    // 20.
    restartOffset = -1;
    wasSequencing = seqActive;
    hostWasPlaying = t.hostPlaying;
    transportWasPlaying = t.playing;
    wasFreeRunning = freeRunning;

    // 21.-22.
    const bool hostBeat = hostBeatNow;
    songTime = hostBeat ? t.hostPpq * 60.0 / tempo : static_cast<double>(sampleCounter) / sr;
    updateVoiceSettings(songTime);
    takeOverShapesAndMacroMap();
    refreshModulation();
    timeInfo.tempo = tempo;
    timeInfo.samplesPerBeat = spb;
    if (hostBeat)
        timeInfo.beat = t.hostPpq;
    else if (seqActive && !hostSync && (!t.ownTransport || t.playing))
        timeInfo.beat = static_cast<double>(sampleCounter - sequenceOrigin) / spb;
    else
        timeInfo.beat = -1.0;

    // 23. The voice in spans between its events, then the oversampled filter and drive.
    int32_t applied = 0;
    float* out = buffer.getWritePointer(0);
    for (int pos = 0; pos < n; pos += renderChunk)
    {
        const int m = std::min(n - pos, renderChunk);
        timeInfo.sample = sampleCounter + pos;
        renderOffset = pos;
        int local = 0;
        while (applied < voiceEvents.count &&
               voiceEvents.entries[static_cast<std::size_t>(applied)].time <
                   sampleCounter + pos + m)
        {
            const auto& entry = voiceEvents.entries[static_cast<std::size_t>(applied++)];
            const int o =
                static_cast<int>(juce::jlimit<int64_t>(local, m, entry.time - sampleCounter - pos));
            if (o > local)
            {
                renderVoiceSpan(local, o - local);
                local = o;
            }
            applyVoiceEvent(entry.event);
        }
        renderVoiceSpan(local, m - local);

        SoundPathControls controls;
        controls.cutoff = cutoffBuffer.getReadPointer(0);
        controls.resonance = resonanceBuffer.getReadPointer(0);
        controls.drive = driveBuffer.getReadPointer(0);
        controls.mix = mixBuffer.getReadPointer(0);
        controls.tone = toneBuffer.getReadPointer(0);
        controls.bassBoost = juce::jlimit(0.0f, 1.0f, valueOr(values.twBassBoost, 0.0f) * 0.01f);
        controls.peakMode = juce::jlimit(0, 2, choiceIndex(values.fltPeak));
        controls.character = choiceIndex(values.drvCharacter);
        controls.lowKeepHz = valueOr(values.drvLowKeep, 0.0f);
        processSoundPath(*oversampler, voiceBuffer.getWritePointer(0), m, filter, drive, controls);

        const float* voiceOut = voiceBuffer.getReadPointer(0);
        const float* gain = gainBuffer.getReadPointer(0);
        for (int i = 0; i < m; ++i)
            out[pos + i] = voiceOut[i] * gain[i];
        voiceScope.push(out + pos, m);
    }

    // 24.-26. MIDI out: the sequencer's notes and, in the standalone program, its clock.
    midi.clear();
    const bool midiOut = isOn(values.midiOut);
    // A note started at the output ends there even when the output is switched off meanwhile
    // or the sequencer lost it to a reset, so an external synth is not left hanging.
    const auto endMidiOutNote = [&](int note) {
        if (note == midiOutNote)
            midiOutNote = -1;
    };
    if (midiOutNote >= 0 &&
        (!midiOut || soundingAtStart < 0 || (soundingAtStart & 0x7F) != midiOutNote))
    {
        midi.addEvent(juce::MidiMessage::noteOff(1, midiOutNote, static_cast<juce::uint8>(0)), 0);
        midiOutNote = -1;
    }
    if (midiOut)
    {
        if (endedNote >= 0)
        {
            midi.addEvent(
                juce::MidiMessage::noteOff(1, endedNote & 0x7F, static_cast<juce::uint8>(0)), 0);
            endMidiOutNote(endedNote & 0x7F);
        }
        for (int32_t i = 0; i < sequencerEvents.count; ++i)
        {
            const auto& e = sequencerEvents.events[static_cast<std::size_t>(i)];
            if (e.note < 0)
                continue;
            const int note = e.note & 0x7F;
            midi.addEvent(e.noteOn
                              ? juce::MidiMessage::noteOn(
                                    1, note, static_cast<juce::uint8>(e.dose ? 120 : 80))
                              : juce::MidiMessage::noteOff(1, note, static_cast<juce::uint8>(0)),
                          juce::jlimit(0, n - 1, e.sampleOffset));
            if (e.noteOn)
                midiOutNote = note;
            else
                endMidiOutNote(note);
        }

        if (t.ownTransport && !clockActive.load())
        {
            if (t.justStarted)
                midi.addEvent(juce::MidiMessage::midiStart(), 0);
            if (t.playing)
            {
                const auto p = static_cast<double>(sampleCounter - transportOrigin);
                for (auto k = static_cast<int64_t>(std::ceil(p * 24.0 / spb - 1e-9));; ++k)
                {
                    const double offset = static_cast<double>(k) * spb / 24.0 - p;
                    if (offset >= n)
                        break;
                    if (offset >= 0.0)
                        midi.addEvent(juce::MidiMessage::midiClock(), static_cast<int>(offset));
                }
            }
            if (t.justStopped)
                midi.addEvent(juce::MidiMessage::midiStop(), 0);
        }
    }

    // 27.
    voiceEvents.removeFront(applied);

    // 28. The effect slots' settings; targets 16..19 move the four slot mixes.
    for (size_t k = 0; k < falloutSettings.size(); ++k)
    {
        const auto& slotValues = values.fx[k];
        auto& s = falloutSettings[k];
        s.type = std::clamp(choiceIndex(slotValues.type), 0, fxTypeCount - 1);
        s.on = isOn(slotValues.on);
        s.mix = std::clamp(valueOr(slotValues.mix, 0.0f) * 0.01f + modOffsets[16 + k], 0.0f, 1.0f);
        for (size_t v = 0; v < slotValues.values.size(); ++v)
            s.values[v] = valueOr(slotValues.values[v], 0.0f) * 0.01f;
    }
    for (size_t i = 0; i < displayModOffsets.size(); ++i)
        displayModOffsets[i].store(voiceSilent ? 0.0f : modOffsets[i], std::memory_order_relaxed);
    const float volume = modOffsets[13] * 24.0f + volumeDb;

    // 29. Bypass fades over 20 ms.
    bypassRamp.setTarget(isOn(values.bypass) ? 1.0f : 0.0f);

    // 30. Output stage, bypass fade, repair of non-finite samples and the soft clip.
    float* left = buffer.getWritePointer(0);
    float* right = channels > 1 ? buffer.getWritePointer(1) : nullptr;
    float peak = 0.0f;
    for (int pos = 0; pos < n; pos += renderChunk)
    {
        const int m = std::min(n - pos, renderChunk);
        peak = std::max(peak, buffer.getMagnitude(0, pos, m));
        float* r = rightBuffer.getWritePointer(0);
        std::copy(left + pos, left + pos + m, r);
        fallout.process(left + pos, r, m, falloutSettings, tempo,
                        timeInfo.beat >= 0.0 ? timeInfo.beat + pos / spb : -1.0);

        outputStage.process(left + pos, r, m, valueOr(values.outTrim, 0.0f),
                            valueOr(values.outDensity, 0.0f) * 0.01f, volume);

        const auto finished =
            finishOutput(left + pos, r, right != nullptr ? right + pos : nullptr, m, bypassRamp);
        nonFiniteCount += finished.nonFiniteFrames;
        if (finished.clipped)
            clipped = true;
    }

    // 31. Telemetry, at most 120 times a second.
    if (sampleCounter + n >= nextTelemetrySample)
    {
        nextTelemetrySample = sampleCounter + n + static_cast<int64_t>(sr / 120.0);
        voiceSilent = peak < 0.0001f && voice.heldNoteCount() == 0;
        Telemetry::Values v;
        const int lastVoiceSample = (n - 1) % renderChunk;
        v.cutoffHz =
            voiceSilent ? latestVoiceParams.cutoff : cutoffBuffer.getSample(0, lastVoiceSample);
        v.resonance = resonanceView;
        v.bassBoost = bassBoostView;
        v.filterEnvelope = voice.filterEnvelope();
        v.accentEnvelope = voice.accentEnvelope();
        v.blockPeak = peak;
        v.currentStep = seqActive ? sequencerState.step : -1;
        v.currentPattern = sequencerState.pattern;
        v.driveCharacter = choiceIndex(values.drvCharacter);
        v.doseCount = voice.doseNoteCount();
        v.sequencerRunning = sequencerRunning.load();
        v.voiceActive = voice.heldNoteCount() > 0;
        telemetry.publish(v);
    }

    // 32. The recording takes the output before the loop, or with it for "REC LOOP"; then
    // the output peaks.
    const bool recordWithLoop = recordLoop.load();
    if (!recordWithLoop)
        feedRecorder(buffer, n, channels);
    mixReferenceLoop(buffer, n, channels, t.ownTransport, t.playing);
    outputPeak[0] = buffer.getMagnitude(0, 0, n);
    outputPeak[1] = channels > 1 ? buffer.getMagnitude(1, 0, n) : outputPeak[0].load();
    if (recordWithLoop)
        feedRecorder(buffer, n, channels);

    // 33.
    sampleCounter += n;
    patternBank.endBlock();
    hasRendered = 1;
    voiceActive = voice.heldNoteCount() > 0 ? 1 : 0;
    ++blockCount;
    largestBlock = std::max(largestBlock.load(), n);

    // 34. Load, when the measurer is free at once.
    loadMeasurer.registerRenderTime(juce::Time::getMillisecondCounterHiRes() - startMs, n);
}

} // namespace voskar
