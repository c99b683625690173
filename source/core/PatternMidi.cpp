#include "core/PatternMidi.h"

#include "engine/SafeClamp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace voskar
{

namespace
{

constexpr int midiFileBufferBytes = 16384;

int noteNumber(const Step& step)
{
    return std::clamp(36 + step.semitone + 12 * step.octave, 0, 127);
}

bool has(const Step& step, uint8_t flag)
{
    return (step.flags & flag) != 0;
}

struct ImportedNote
{
    double start = 0.0, end = 0.0;
    int number = 0, velocity = 0;
};

std::vector<ImportedNote> notesOf(const juce::MidiMessageSequence& merged, double stepTicks)
{
    std::vector<ImportedNote> notes;
    for (const auto* event : merged)
    {
        const auto& m = event->message;
        if (!m.isNoteOn())
            continue;
        const double start = m.getTimeStamp();
        const double end = event->noteOffObject != nullptr
                               ? event->noteOffObject->message.getTimeStamp()
                               : start + stepTicks / 2.0;
        notes.push_back({start, end, m.getNoteNumber(), m.getVelocity()});
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    return notes;
}

} // namespace

juce::MidiFile patternToMidiSequence(const Pattern& pattern, double stepQuarters, double gate,
                                     double tempo)
{
    const int s = juce::roundToInt(safeClamp(stepQuarters * midiTicksPerQuarter, 1.0, 1.0e6));
    const int d = std::clamp(juce::roundToInt(s * safeClamp(gate, 0.05, 1.0)), 1, s);
    const int microsPerQuarter = juce::roundToInt(60000000.0 / safeClamp(tempo, 20.0, 400.0));
    const int length = std::clamp(pattern.length, 1, stepsPerPattern);

    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::tempoMetaEvent(microsPerQuarter), 0.0);
    track.addEvent(juce::MidiMessage::timeSignatureMetaEvent(4, 4), 0.0);
    const auto noteOff = [&track](int number, int tick) {
        track.addEvent(juce::MidiMessage::noteOff(1, number, static_cast<juce::uint8>(0)), tick);
    };

    int sounding = -1;   // note number, or none
    int plannedEnd = -1; // tick, or none: the note goes on into the next step
    bool previousSlide = false;
    for (int k = 0; k < length; ++k)
    {
        const int t = k * s;
        const auto& step = pattern.steps[k];
        if (sounding >= 0 && plannedEnd >= 0 && plannedEnd <= t)
        {
            noteOff(sounding, plannedEnd);
            sounding = -1;
        }
        if (!has(step, stepGate))
        {
            if (sounding >= 0)
                noteOff(sounding, t);
            sounding = -1;
            continue;
        }
        if (!has(step, stepTie) || sounding < 0)
        {
            const int number = noteNumber(step);
            // The same key again must end before it starts anew: a note-off after the new
            // note-on would be paired with the new note and leave it one tick long.
            const bool sameKey = sounding == number;
            if (sameKey)
                noteOff(sounding, t);
            track.addEvent(juce::MidiMessage::noteOn(
                               1, number, static_cast<juce::uint8>(has(step, stepDose) ? 120 : 80)),
                           t);
            if (sounding >= 0 && !sameKey)
                noteOff(sounding, previousSlide ? t + 1 : t); // a slide overlaps by one tick
            sounding = number;
        }
        const bool nextTied = k + 1 < length && has(pattern.steps[k + 1], stepGate) &&
                              has(pattern.steps[k + 1], stepTie);
        plannedEnd = has(step, stepSlide) || nextTied ? -1 : t + d;
        previousSlide = has(step, stepSlide);
    }
    if (sounding >= 0)
        noteOff(sounding, plannedEnd >= 0 ? plannedEnd : length * s);

    track.sort();
    track.addEvent(juce::MidiMessage::endOfTrack(), length * s);
    track.updateMatchedPairs();

    juce::MidiFile file;
    file.setTicksPerQuarterNote(midiTicksPerQuarter);
    file.addTrack(track);
    return file;
}

bool writeMidiFile(const Pattern& pattern, double stepQuarters, double gate, double tempo,
                   const juce::File& file)
{
    juce::MemoryOutputStream bytes;
    if (!patternToMidiSequence(pattern, stepQuarters, gate, tempo).writeTo(bytes, 0))
        return false;
    // The stream would append to what is there.
    file.deleteFile();
    bool ok = false;
    {
        juce::FileOutputStream out(file, midiFileBufferBytes);
        if (!out.openedOk())
            return false;
        ok = out.write(bytes.getData(), bytes.getDataSize());
        out.flush();
        ok = ok && out.getStatus().wasOk();
    }
    // The stream does not report a write cut short (a full disk); the size on disk does. Half a
    // file would still be offered to a drag or copied on.
    ok = ok && file.getSize() == static_cast<juce::int64>(bytes.getDataSize());
    if (!ok)
        file.deleteFile();
    return ok;
}

bool midiFileToPattern(const juce::MidiFile& file, double stepQuarters, Pattern& out)
{
    juce::MidiMessageSequence merged;
    double end = 0.0;
    for (int i = 0; i < file.getNumTracks(); ++i)
    {
        const auto* track = file.getTrack(i);
        merged.addSequence(*track, 0.0);
        merged.updateMatchedPairs();
        end = std::max(end, track->getEndTime());
    }
    merged.sort();

    // SMPTE time formats are negative: they count as one tick per quarter note.
    const int ticksPerQuarter = std::max<int>(file.getTimeFormat(), 1);
    const double h = stepQuarters * ticksPerQuarter;
    if (!(h > 0.0) || !std::isfinite(h))
        return false;

    const auto notes = notesOf(merged, h);
    if (notes.empty())
        return false;

    Pattern pattern;
    Step rest;
    rest.flags = 0;
    std::fill(std::begin(pattern.steps), std::end(pattern.steps), rest);
    const int length =
        static_cast<int>(safeClamp(std::ceil(end / h - 0.000001), 1.0, double{stepsPerPattern}));
    pattern.length = length;

    // The note each step received; with several, the one that starts last wins.
    const ImportedNote* onStep[stepsPerPattern] = {};
    for (const auto& note : notes)
    {
        const double position = note.start / h;
        if (!(position > -1.0 && position < stepsPerPattern + 1.0))
            continue;
        const int k = juce::roundToInt(position);
        if (k >= 0 && k < length)
            onStep[k] = &note;
    }
    // Notes only after the last step a pattern holds would replace it with rests.
    if (std::all_of(std::begin(onStep), std::end(onStep),
                    [](const ImportedNote* note) { return note == nullptr; }))
        return false;

    const auto beyond = [h](const ImportedNote& note, int step) {
        return note.end > step * h + 0.5;
    };
    for (int k = 0; k < length; ++k)
    {
        const auto* note = onStep[k];
        if (note == nullptr)
            continue;
        auto& step = pattern.steps[k];
        const int offset = std::clamp(note->number - 36, -12, 35);
        const int octave = offset >= 0 ? offset / 12 : -1; // offset is never below -12
        step.octave = static_cast<int8_t>(octave);
        step.semitone = static_cast<uint8_t>(offset - 12 * octave);
        step.flags = static_cast<uint8_t>(stepGate | (note->velocity >= 100 ? stepDose : 0));
        if (!beyond(*note, k + 1))
            continue;
        if (k + 1 < length && onStep[k + 1] != nullptr)
        {
            step.flags |= stepSlide;
            continue;
        }
        for (int j = k + 1; j < length && onStep[j] == nullptr && beyond(*note, j); ++j)
        {
            pattern.steps[j] = step;
            pattern.steps[j].flags = stepGate | stepTie;
        }
    }

    // A held note that runs into the next note glides into it.
    for (int j = 0; j + 1 < length; ++j)
    {
        if (!has(pattern.steps[j], stepTie) || onStep[j + 1] == nullptr)
            continue;
        int holder = j;
        while (holder > 0 && has(pattern.steps[holder], stepTie))
            --holder;
        if (onStep[holder] != nullptr && beyond(*onStep[holder], j + 1))
            pattern.steps[j].flags |= stepSlide;
    }

    out = pattern;
    return true;
}

bool readMidiFile(const juce::File& file, double stepQuarters, Pattern& out)
{
    juce::FileInputStream in(file);
    if (!in.openedOk() || in.getTotalLength() > maxMidiFileBytes)
        return false;
    juce::MidiFile midi;
    // Notes without an end stay so: the conversion gives them half a step.
    if (!midi.readFrom(in, false))
        return false;
    return midiFileToPattern(midi, stepQuarters, out);
}

} // namespace voskar
