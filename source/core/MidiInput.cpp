// What each incoming MIDI message does: clock, learnt controllers, macros, the modulation
// wheel, the default controller map, pattern selection, MUTATE, and notes into the voice or
// into the held-note lists the sequencer and arpeggiator play from. Audio thread, except
// queueUiMidi.

#include "core/VoskarAudioProcessor.h"
#include "engine/IsotopeDeviations.h"

namespace voskar
{

namespace
{

SequencerEvent midiNoteEvent(int note, bool on, bool dose)
{
    SequencerEvent e;
    e.noteOn = on;
    e.note = note;
    e.dose = dose;
    return e;
}

} // namespace

// Works in stages, and a stage that consumes the message returns. Controllers may pass through
// several of them, so the order decides which assignment wins. The offset within the block plus
// sampleCounter gives the time that voice events and the clock use.
void VoskarAudioProcessor::handleMidiMessage(const juce::MidiMessage& m, int offset)
{
    const auto* raw = m.getRawData();
    const int size = m.getRawDataSize();
    if (size < 1)
        return;

    const int status = raw[0];
    const int kind = status & 0xF0;
    // Missing data bytes read as 0, which is why later tests check the size as well.
    const int c = size >= 2 ? (raw[1] & 0x7F) : 0;
    const int v = size >= 3 ? (raw[2] & 0x7F) : 0;
    const bool isController = kind == 0xB0 && size >= 3;

    // These bytes carry no channel, so they are handled before the channel filter, and they end
    // here even when the clock is not followed.
    if (status == 0xF8 || status == 0xFA || status == 0xFB || status == 0xFC)
    {
        if (hasOwnTransport())
            followMidiClock(m, sampleCounter + offset);
        return;
    }

    // Learning and learnt controllers work on every channel, before the channel filter.
    bool learnt = false;
    if (isController && c < MidiLearnTable::numControllers)
    {
        // The exchange disarms in the same step, so one controller takes the assignment. The
        // lookup comes afterwards, so this same message can already move the parameter.
        const int armed = midiLearn.armedParameter.exchange(-1);
        if (armed >= 0)
            midiLearn.assign(c, armed);

        const auto slot = static_cast<std::size_t>(c);
        const int p = midiLearn.parameterIndex[slot].load();
        const auto& list = getParameters();
        if (p >= 0 && p < list.size() && list[p] != nullptr)
        {
            learnt = true;
            const float lo = midiLearn.min[slot].load();
            const float hi = midiLearn.max[slot].load();
            // With limits 0.2 and 0.8, value 64 gives about 0.502. A minimum above the maximum
            // reverses the direction.
            setParameterFromAudioThread(list[p], lo + (hi - lo) * static_cast<float>(v) / 127.0f);
        }
    }

    const int channel = choiceIndex(values.midiChannel);
    // Choice 0 accepts every channel; choice 3 accepts status 0x92, whose low half is 2.
    if (channel > 0 && status < 0xF0 && (status & 0x0F) + 1 != channel)
        return;

    // False makes played notes sound directly; true sends them to the held-note lists instead.
    const bool sequencerDrives = choiceIndex(values.seqMode) != 2 && isOn(values.seqOn);
    const int64_t time = sampleCounter + offset;
    const int patternController = patternCC.load();

    // A learnt controller does not also move a macro. Two macros on the same controller both
    // follow it.
    if (isController && (c >= MidiLearnTable::numControllers || !learnt))
        for (int i = 0; i < 4; ++i)
            if (macroControllers[static_cast<std::size_t>(i)] == c)
                setParameterFromAudioThread(macroParameters[static_cast<std::size_t>(i)],
                                            static_cast<float>(v) / 127.0f);

    if (isController && c < MidiLearnTable::numControllers && !learnt && c != patternController)
    {
        // A macro assignment takes the controller away from both the modulation wheel and the
        // default map.
        const bool isMacro = std::find(macroControllers.begin(), macroControllers.end(), c) !=
                             macroControllers.end();
        if (c == 1 && !isMacro)
            modWheel = static_cast<float>(v) / 127.0f;
        if (auto* mapped = controllerMap[static_cast<std::size_t>(c)];
            mapped != nullptr && !isMacro)
            setParameterFromAudioThread(mapped, mapped->getNumSteps() == 2
                                                    ? (v < 64 ? 0.0f : 1.0f)
                                                    : static_cast<float>(v) / 127.0f);
    }

    if (isController && c == patternController)
    {
        // Divides the range into 16 bands of eight: 0 to 7 give index 0, 8 gives 1 and 127 gives
        // 15.
        selectPattern((v * 16) / 128);
        return;
    }

    // By MIDI convention a note-on with velocity 0 is a release.
    const bool noteOn = kind == 0x90 && size >= 3 && v > 0;
    const bool noteOff = kind == 0x80 || (kind == 0x90 && size >= 3 && v == 0);
    const int mutate = mutateNote.load();

    // Tested before the pattern notes, so a MUTATE note below 16 still mutates. Its release is
    // swallowed too and does not reach the note lists.
    if (noteOn && c == mutate)
    {
        ++mutateTriggerCount;
        return;
    }
    if (noteOff && c == mutate)
        return;

    // Notes 0 to 15 select patterns and make no sound: note 5 selects the sixth.
    if ((noteOn || noteOff) && c < 16)
    {
        if (noteOn)
            selectPattern(c);
        return;
    }

    if (noteOn)
    {
        // Once the entry list is full, further notes are not recorded but still sound through the
        // branch below.
        const bool entry = stepEntryArmed.load();
        if (entry && stepEntries.count < static_cast<int32_t>(stepEntries.entries.size()))
            stepEntries.entries[static_cast<std::size_t>(stepEntries.count++)] = {c, v, offset};
        midiActivity = 1.0f;

        if (!sequencerDrives || entry)
        {
            const int threshold = juce::jlimit(1, 127, choiceIndex(values.accentThreshold, 100));
            const bool dose = v >= threshold;
            int64_t onset = time;
            // Only accented notes are shifted: a delay of 0.002 s at 48 kHz moves the onset by 96
            // samples.
            if (dose)
            {
                const auto delay = isotopeNoteOffsets(isotopeCode.load(),
                                                      valueOr(values.chrAge, 0.0f) * 0.01, c, true)
                                       .onsetDelay;
                onset += static_cast<int64_t>(std::llround(delay * getSampleRate()));
            }
            pushVoiceEvent(midiNoteEvent(c, true, dose), onset);
            // Remembered so that the release is sent even if the sequencer has taken over by then.
            directNotes.add(c);
            return;
        }

        // In this hold mode, the first key after all were released starts a new chord: with C, E
        // and G latched, pressing A leaves A alone. It must run before the key is added below, or
        // pressedNotes would not be empty.
        if (isOn(values.seqHold) && choiceIndex(values.arpHoldMode) == 1 && pressedNotes.empty())
            latchedNotes.clear();
        if (pressedNotes.empty())
            restartOffset = offset;
        pressedNotes.add(c);
        latchedNotes.add(c);
        // Transposition is counted from note 36, so note 40 gives +4, and the latest key pressed
        // wins.
        keyTranspose = c - 36;
        return;
    }

    if (noteOff)
    {
        pressedNotes.remove(c);
        // With hold on, the latched notes and the transposition outlast the key. Without it, the
        // transposition returns to 0 when the last key is up.
        if (!isOn(values.seqHold))
        {
            latchedNotes.remove(c);
            if (pressedNotes.empty())
                keyTranspose = 0;
        }

        // A note that sounded directly always gets its note-off, even when the play mode
        // changed while the key was down.
        const bool wentDirect = directNotes.contains(c);
        directNotes.remove(c);
        // The key only fed the note lists, so the voice has nothing to release for it.
        if (!wentDirect && sequencerDrives && !stepEntryArmed.load())
            return;
        pushVoiceEvent(midiNoteEvent(c, false, false), time);
        return;
    }

    if (kind == 0xE0 && size >= 3)
    {
        // Joins the two 7-bit halves and centres them: v 64 with c 0 is 8192 and gives 0. The
        // range runs from -1 to just under 1.
        bend = static_cast<float>((v * 128 + c) - 8192) / 8192.0f;
        return;
    }

    if (isController && (c == 123 || c == 120))
    {
        // Sends the voice a single release with a special note number instead of one for each held
        // note.
        pushVoiceEvent(midiNoteEvent(allNotesOffNote, false, false), time);
        // No held-note state may outlive an all-notes-off.
        pressedNotes.clear();
        // With hold on, latched notes stay even here.
        if (!isOn(values.seqHold))
            latchedNotes.clear();
        directNotes.clear();
        keyTranspose = 0;
    }
}

void VoskarAudioProcessor::queueUiMidi(const juce::MidiMessage& m)
{
    uiMidi.push(m.getRawData(), m.getRawDataSize());
}

void VoskarAudioProcessor::drainUiMidiQueue(juce::MidiBuffer& midi)
{
    const int ready = uiMidi.fifo.getNumReady();
    if (ready <= 0)
        return;
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // The waiting entries may wrap round the end of the ring, so they come as two ranges, and
    // reading them in this order keeps the order of play. The slots are given back last, once
    // their bytes are in the buffer, where they take effect at the start of the block.
    uiMidi.fifo.prepareToRead(ready, start1, size1, start2, size2);
    auto add = [&](int start, int count) {
        for (int i = start; i < start + count; ++i)
        {
            const auto& slot = uiMidi.slots[static_cast<std::size_t>(i)];
            if (slot.length > 0)
                midi.addEvent(slot.bytes, slot.length, 0);
        }
    };
    add(start1, size1);
    add(start2, size2);
    uiMidi.fifo.finishedRead(size1 + size2);
}

void VoskarAudioProcessor::passHostNotesToKeyboard(const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
    {
        // The length is tested before the first byte is read, and other messages get kind 0, which
        // matches neither note type.
        const int kind = metadata.numBytes == 3 ? metadata.data[0] & 0xF0 : 0;
        if (kind == 0x80 || kind == 0x90)
            hostNotes.push(metadata.data, 3); // a full queue drops the note-ons first
    }
}

void VoskarAudioProcessor::showHostNotesOnKeyboard()
{
    const int ready = hostNotes.fifo.getNumReady();
    if (ready <= 0)
        return;
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    hostNotes.fifo.prepareToRead(ready, start1, size1, start2, size2);
    // The keyboard state calls its listeners from within noteOn and noteOff, so the flag must be
    // up for the whole loop; it is restored on leaving.
    const juce::ScopedValueSetter<bool> showOnly(keyboardForwarder.showingOnly, true);
    auto show = [&](int start, int count) {
        for (int i = start; i < start + count; ++i)
        {
            const auto& slot = hostNotes.slots[static_cast<std::size_t>(i)];
            const int channel = (slot.bytes[0] & 0x0F) + 1;
            const int note = slot.bytes[1] & 0x7F;
            const int velocity = slot.bytes[2] & 0x7F;
            if ((slot.bytes[0] & 0xF0) == 0x90 && velocity > 0)
                keyboardState.noteOn(channel, note, static_cast<float>(velocity) / 127.0f);
            else
                keyboardState.noteOff(channel, note, static_cast<float>(velocity) / 127.0f);
        }
    };
    show(start1, size1);
    show(start2, size2);
    hostNotes.fifo.finishedRead(size1 + size2);
}

// Derives the tempo from the spacing of clock ticks, 24 to a quarter note, and shifts
// transportOrigin so that the beat position agrees with the tick count.
void VoskarAudioProcessor::followMidiClock(const juce::MidiMessage& m, int64_t time)
{
    const int status = m.getRawData()[0];
    if (status == 0xFA || status == 0xFB)
    {
        // Start counts from zero; continue (0xFB) keeps the count and resumes there.
        if (status == 0xFA)
            clockTicks = 0;
        clockRunning = true;
        transportRequest.exchange(1);
        return;
    }
    if (status == 0xFC)
    {
        clockRunning = false;
        transportRequest.exchange(2);
        return;
    }

    const double sr = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    if (lastClockSample >= 0)
    {
        const auto d = static_cast<double>(time - lastClockSample);
        // A gap of a second or more is taken as a pause and leaves the tempo alone, but the next
        // gap is measured from this tick.
        if (d > 0.0 && d < sr)
        {
            // The first gap is used as it is; later ones move the average by a tenth, so 1000
            // followed by 1100 gives 1010. At 48 kHz, 1000 samples per tick is 120 BPM.
            clockInterval = clockInterval <= 0.0 ? d : clockInterval + (d - clockInterval) * 0.1;
            transportTempo.exchange(juce::jlimit(20.0, 300.0, sr * 60.0 / (clockInterval * 24.0)));
            clockActive.exchange(true);
        }
    }
    lastClockSample = time;

    if (clockRunning)
    {
        if (transportPlaying.load())
        {
            const double spb = sr * 60.0 / transportTempo.load();
            // The error is how late this tick falls. At 24000 samples per beat, tick 12 is due
            // 12000 after the origin; arriving at 12100, it is 100 late and the origin moves by
            // 50. An error above a quarter beat, 6000 here, is corrected in full.
            const double e = static_cast<double>(time) -
                             (static_cast<double>(clockTicks) / 24.0) * spb -
                             static_cast<double>(transportOrigin);
            transportOrigin +=
                static_cast<int64_t>(std::llround(std::abs(e) > spb * 0.25 ? e : e * 0.5));
        }
        // Counted even while the transport is not yet playing, so no tick is lost from the
        // position.
        ++clockTicks;
    }
}

void VoskarAudioProcessor::selectPattern(int index)
{
    // The index counts from 0 and the parameter from 1, so index 20 is limited to pattern 16.
    if (patternParameter != nullptr)
        setParameterFromAudioThread(
            patternParameter,
            patternParameter->convertTo0to1(static_cast<float>(juce::jlimit(1, 16, index + 1))));
}

bool VoskarAudioProcessor::setIsotopeCode(uint64_t value)
{
    if (isotopeLocked.load())
        return false;
    // Keeps the low 40 bits. The result is true only if the stored code changed, so a locked code
    // and a repeated one both give false.
    const uint64_t code = value & 0xFFFFFFFFFFull;
    return isotopeCode.exchange(code) != code;
}

bool VoskarAudioProcessor::isLearnable(int index) const
{
    const auto& list = getParameters();
    if (index < 0 || index >= list.size())
        return false;
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(list[index]);
    if (ranged == nullptr || !ranged->isAutomatable())
        return false;
    const auto id = ranged->getParameterID();
    return id != "main.quality" && id != "main.bypass";
}

int32_t VoskarAudioProcessor::parameterIndexForId(const juce::String& id) const
{
    const auto& list = getParameters();
    for (int i = 0; i < list.size(); ++i)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(list[i]);
            ranged != nullptr && ranged->getParameterID() == id)
            return i;
    return -1;
}

} // namespace voskar
