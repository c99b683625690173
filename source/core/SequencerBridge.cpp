// The processor's side of the step sequencer: its parameters as a settings snapshot, and
// where the notes played in step entry fall.

#include "core/VoskarAudioProcessor.h"
#include "engine/PatternBank.h"
#include "engine/SongStep.h"
#include "engine/StepEvaluation.h"

namespace voskar
{

// Gathers the raw parameter values, each with a fallback, and leaves their conversion to
// sequencerSettingsFrom. keyTranspose is the exception: it comes from a member of the processor,
// not from a parameter.
SequencerSettings VoskarAudioProcessor::currentSequencerSettings() const
{
    SequencerParameterValues v;
    v.rate = valueOr(values.seqRate, 1.0f);
    v.gatePercent = valueOr(values.seqGate, 50.0f);
    v.swingPercent = valueOr(values.seqSwing, 50.0f);
    v.pattern = valueOr(values.seqPattern, 1.0f);
    v.switchBoundary = valueOr(values.seqSwitchBoundary, 0.0f);
    v.transpose = valueOr(values.seqTranspose, 0.0f);
    v.keyTranspose = keyTranspose;
    v.vibrato = valueOr(values.seqVibrato, 0.0f);
    v.direction = valueOr(values.seqDirection, 0.0f);
    v.scale = valueOr(values.seqScale, 0.0f);
    v.root = valueOr(values.seqRoot, 0.0f);
    v.mode = valueOr(values.seqMode, 0.0f);
    v.arpOrder = valueOr(values.arpOrder, 0.0f);
    v.arpOctaves = valueOr(values.arpOctaves, 0.0f);
    v.groove = valueOr(values.seqGroove, 0.0f);
    v.song = valueOr(values.seqSong, 0.0f);
    v.perfDose = valueOr(values.perfDose, 0.0f);
    v.perfSlide = valueOr(values.perfSlide, 0.0f);
    v.perfRest = valueOr(values.perfRest, 0.0f);
    v.perfOctaveUp = valueOr(values.perfOctUp, 0.0f);
    v.perfOctaveDown = valueOr(values.perfOctDown, 0.0f);
    v.perfLoop = valueOr(values.perfLoop, 0.0f);
    v.perfStutter = valueOr(values.perfStutter, 0.0f);
    v.perfHalf = valueOr(values.perfHalf, 0.0f);
    v.swingGate = valueOr(values.seqSwingGate, 0.0f);
    return sequencerSettingsFrom(v);
}

// Turns the notes collected in stepEntries into PlayedStep records and queues them in
// playedStepFifo. beatStart is the beat at sample offset 0 and spb the number of samples per beat,
// which must not be zero when a position is worked out.
void VoskarAudioProcessor::resolveStepEntries(const SequencerState* state,
                                              const PatternBankData* bank,
                                              const SequencerSettings* settings, double beatStart,
                                              double spb)
{
    for (int32_t i = 0; i < stepEntries.count; ++i)
    {
        const auto& entry = stepEntries.entries[static_cast<std::size_t>(i)];
        // Pattern and step stay at -1, and the note stays as played, when the sequencer data is
        // missing or the arpeggiator is on.
        PlayedStep played{entry.note, entry.velocity, -1, -1};
        if (state != nullptr && bank != nullptr && settings != nullptr && !settings->arpeggiate)
        {
            // Rounds to the nearest step, so a note played slightly early counts for the step
            // ahead. With beatStart 4, spb 24000, offset 10000 and steps of 0.25 beat, 4.417 /
            // 0.25 = 17.67 gives step 18. Positions before beat zero count as step 0.
            const auto counter = std::max<int64_t>(
                0, std::llround((entry.sampleOffset / spb + beatStart) / settings->stepBeats));
            const auto position = resolveSongStep(*state, *bank, *settings, counter);
            // Song mode with an empty song falls back to the pattern in the sequencer state.
            const bool song = settings->songMode && bank->songLength > 0;
            const int pattern =
                juce::jlimit(0, patternsPerBank - 1, song ? position.pattern : state->pattern);
            const auto& p = bank->patterns[static_cast<std::size_t>(pattern)];
            // Takes the shifts off again, so that adding them gives back the key that was played:
            // note 50 with an offset of 2 and a song transpose of 5 is kept as 43.
            played.note = entry.note - settings->noteOffset - position.transpose;
            played.pattern = pattern;
            played.step = rowPosition(p, 0, cycleCounter(p, position.counter), settings->direction);
        }

        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        playedStepFifo.prepareToWrite(1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            continue; // the step lane is not reading: what does not fit is dropped
        // Only one slot was asked for, so it lies in either the first or the second region, and
        // size1 tells which.
        playedSteps[static_cast<std::size_t>(size1 > 0 ? start1 : start2)] = played;
        playedStepFifo.finishedWrite(1);
    }
    // Dropped notes are cleared too, so none is tried again with a later block's beat position.
    stepEntries.count = 0;
}

} // namespace voskar
